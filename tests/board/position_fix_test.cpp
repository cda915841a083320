/*
 * Checks how the stone of the shown move is shifted to another point, and the rules for when board
 * commands may run and what they interrupt. fixPosition changes the move's entry and replays the
 * line, and its result says whether the stone moved or why not. After a refusal, the record, the
 * view and the stones must be as before.
 */
#include "board/position_fix.h"

#include "board/board_window_rules.h"
#include "platform/host/host_platform.h"
#include "resources/resource.h"
#include "test_board.h"

#include <gtest/gtest.h>

namespace {

struct PositionFixTest : testing::Test {
    ScopedHostPlatform host;
    TestBoard board;
};

TEST_F(PositionFixTest, TheShownStoneMovesToAnEmptyPoint)
{
    ASSERT_TRUE(board.play({"dd", "pp", "dp"}));
    const int changes = board.modificationCount;
    // The view is at the end of the line, so the shown move is number 3. Column 2, row 14 is the
    // point co.
    EXPECT_EQ(fixPosition(board, 2, 14, nullptr), PositionFixResult::Moved);
    EXPECT_EQ(board.getEntryAtNumber(3)->x, 2);
    EXPECT_EQ(board.at("co"), 'X');
    EXPECT_EQ(board.at("dp"), '.');
    EXPECT_EQ(board.modificationCount, changes + 1);
}

TEST_F(PositionFixTest, RefusalsLeaveTheRecordAsItWas)
{
    ASSERT_TRUE(board.play({"dd", "pp", "dp", "tt"}));
    // The shown move is a pass.
    EXPECT_EQ(fixPosition(board, 5, 5, nullptr), PositionFixResult::NotMovable);
    // Steps back from the pass to Black 3, so that a stone is there to move and the target decides
    // the result.
    board.viewMove = 3;
    board.rebuildPosition(false);
    EXPECT_EQ(fixPosition(board, 15, 15, nullptr), PositionFixResult::Occupied);  // White's stone
    EXPECT_EQ(fixPosition(board, 3, 3, nullptr), PositionFixResult::Occupied);    // Black's stone
    // Indexes end at 18, so column 19 is off the board, which is reported as NotMovable, not
    // Occupied.
    EXPECT_EQ(fixPosition(board, 19, 3, nullptr), PositionFixResult::NotMovable);
    EXPECT_EQ(board.getEntryAtNumber(3)->x, 3);
    EXPECT_EQ(board.getEntryAtNumber(3)->y, 15);
}

TEST_F(PositionFixTest, AMoveWhoseReplayWouldMeetALaterStoneIsRefused)
{
    ASSERT_TRUE(board.play({"dd", "pp", "dp", "pd", "qf"}));
    board.viewMove = 3;
    board.rebuildPosition(false);
    // Move 3 onto the point where move 5 is played later.
    EXPECT_EQ(fixPosition(board, 16, 5, nullptr), PositionFixResult::Collides);
    EXPECT_EQ(board.getEntryAtNumber(3)->x, 3);
    EXPECT_EQ(board.viewMove, 3);
    EXPECT_EQ(board.at("dp"), 'X');
    EXPECT_EQ(board.at("qf"), '.');
    board.viewMove = -1;
    board.rebuildPosition(false);
    // Replaying to the end shows that the refused try cost no stone.
    EXPECT_EQ(board.stones(), 5);
}

TEST_F(PositionFixTest, HandicapStonesStayWhereTheyAre)
{
    board.placeFixedHandicap(2, false);
    board.rebuildPosition(false);
    // The target is empty, but no move has been played, so there is none to shift.
    EXPECT_EQ(fixPosition(board, 9, 9, nullptr), PositionFixResult::NotMovable);
}

TEST(BoardWindowRulesTest, WhatACommandDoesToTheAnimationAndTheAnalysis)
{
    struct Case {
        int command;
        CommandEffect effect;
    };
    // Stepping through the game pauses the animation. Commands that bring in another record or
    // mode stop the analysis too, while placing a stone or saving stops just the animation.
    const Case cases[] = {
        {IDM_BACK, CommandEffect::PauseAnimation},
        {IDM_SHOW_END, CommandEffect::PauseAnimation},
        {IDM_ANIMATION_PLAY, CommandEffect::None},
        {IDM_TERRITORY, CommandEffect::None},
        {IDM_PASTE_RECORD, CommandEffect::StopAll},
        {IDM_OPEN_FILE, CommandEffect::StopAll},
        {IDC_GAME_LIST_BOX, CommandEffect::StopAll},
        {IDM_MODE_VIEW, CommandEffect::StopAll},
        {IDM_PLACE_STONE, CommandEffect::StopAnimation},
        {IDM_SAVE_SGF, CommandEffect::StopAnimation},
    };
    for (const Case& c : cases) EXPECT_EQ(commandEffect(c.command), c.effect) << c.command;
}

TEST_F(PositionFixTest, PointCommandsAreRefusedOnProtectedGamesDuringAnalysisAndFreePlacement)
{
    // The starting state allows the commands. Each flag is then set alone and cleared again, so
    // every refusal is down to one flag.
    EXPECT_TRUE(pointCommandsAllowed(board));
    board.gameProtected = true;
    EXPECT_FALSE(pointCommandsAllowed(board));
    board.gameProtected = false;
    board.territoryShown = true;
    EXPECT_FALSE(pointCommandsAllowed(board));
    board.territoryShown = false;
    board.freePlacementActive = true;
    EXPECT_FALSE(pointCommandsAllowed(board));
}

}  // namespace
