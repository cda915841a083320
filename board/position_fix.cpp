/*
 * Moves a recorded entry to another point by editing its coordinates in place and replaying the
 * record. For the shown move's stone, a trial replay of the whole line decides whether the edit
 * stays or the old coordinates return. A given markEntry skips that trial.
 */
#include "board/position_fix.h"

#include "board/igo_board_base.h"

namespace {

// Whether the replay of the whole line reached its last stone: a replay stops at the
// first stone that meets an occupied point.
bool replayReachesTheEnd(CIgoBoardBase& board)
{
    // Walks back over passes to the last stone on the board and checks that its point holds that
    // colour and number. If the replay stopped earlier, that stone was never placed and the
    // comparison fails.
    for (int n = board.moveCount; n >= 1; --n) {
        const KIFU_REC* e = board.getEntryAtNumber(n);
        if (!e || !isStoneMove(*e) || !board.isOnBoard(e->x, e->y))
            continue;
        const GRID_STATE& p = board.point(e->x, e->y);
        return p.colour == e->kind && p.moveNumber == e->number;
    }
    return true;
}

}  // namespace

PositionFixResult fixPosition(CIgoBoardBase& board, int x, int y, KIFU_REC* markEntry)
{
    if (!board.isOnBoard(x, y))
        return PositionFixResult::NotMovable;
    // A negative viewMove means the end of the line is shown.
    const int shown = board.viewMove >= 0 ? board.viewMove : board.moveCount;
    KIFU_REC* entry = markEntry ? markEntry : board.getEntryAtNumber(shown);
    if (!entry)
        return PositionFixResult::NotMovable;
    const bool handicapStone = entry->number == 1 && board.handicapCount >= 2;
    if (!markEntry && (!isStoneMove(*entry) || entry->number < 1 || handicapStone))
        return PositionFixResult::NotMovable;
    const GRID_STATE& target = board.point(x, y);
    if (target.colour == COLOUR_WHITE || (target.colour == COLOUR_BLACK && !markEntry))
        return PositionFixResult::Occupied;
    if (entry->x == x && entry->y == y)
        return PositionFixResult::Occupied;

    const uint8_t oldX = entry->x;
    const uint8_t oldY = entry->y;
    entry->x = static_cast<uint8_t>(x);
    entry->y = static_cast<uint8_t>(y);
    const int savedView = board.viewMove;
    if (!markEntry) {
        // With viewMove at -1 the replay runs past the shown move, so a collision with a later
        // stone is found too.
        board.viewMove = -1;
        board.rebuildPosition(false);
        const bool whole = replayReachesTheEnd(board);
        board.viewMove = savedView;
        if (!whole) {
            entry->x = oldX;
            entry->y = oldY;
            board.rebuildPosition(board.numberingFlag);
            board.refreshBoard();
            return PositionFixResult::Collides;
        }
    }
    if (markEntry)
        if (CKifuRecord* holder = board.findEntryHolder(markEntry))
            holder->rebuildSignLabels();
    board.rebuildMoveList();
    board.rebuildPosition(board.numberingFlag);
    board.refreshBoard();
    ++board.modificationCount;
    return PositionFixResult::Moved;
}
