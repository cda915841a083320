// The capture search on chains that fill the board, in the Windows build: its stack
// and optimiser differ from the native build's.
#include "board/igo_board_base.h"

#include <gtest/gtest.h>

namespace {

// Every point but (0, 0) holds a stone of the given colour.
void fillBoard(CIgoBoardBase& board, int colour)
{
    for (int x = 0; x < kGridLines; ++x)
        for (int y = 0; y < kGridLines; ++y)
            board.point(x, y).colour = static_cast<uint8_t>((x || y) ? colour : COLOUR_EMPTY);
}

}  // namespace

TEST(BoardRulesTest, ChainsFillingTheBoardAreCapturedAndTested)
{
    CIgoBoardBase board;
    fillBoard(board, COLOUR_WHITE);
    GRID_STATE& corner = board.point(0, 0);
    corner.colour = COLOUR_BLACK;
    corner.moveNumber = 1;
    EXPECT_EQ(board.captureAround(board.grid, corner, true), kGridPoints - 1);
    EXPECT_EQ(board.point(18, 18).colour, COLOUR_EMPTY);
    EXPECT_EQ(board.captureLogCount, kCaptureLogSize);

    fillBoard(board, COLOUR_BLACK);
    corner.colour = COLOUR_BLACK;
    EXPECT_TRUE(board.isSuicide(corner));
    EXPECT_EQ(board.capturedStones, kGridPoints);
    EXPECT_EQ(board.point(18, 18).colour, COLOUR_BLACK);
}
