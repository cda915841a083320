// Mouse and wheel on the board: clicks play, select, jump into branches or go to the
// analysis and the free placement; the right button opens the board popup; the
// cursor shows the stone that a click would play.
#include "board/ui/board_window.h"
#include "board/ui/correction_dialog.h"

#include "board/ui/igo_board.h"
#include "platform/texts.h"
#include "resources/resource.h"

namespace {

// Ghost colours fail this test just as empty points do, so they are not treated as stones to
// select or jump to.
bool holdsStone(const GRID_STATE& p)
{
    return p.colour == COLOUR_BLACK || p.colour == COLOUR_WHITE;
}

// The mask strips the flag bits first. The range test then relies on the branch codes lying
// between these two constants.
bool isBranchStateMark(uint8_t kind)
{
    const int code = kind & kMarkCodeMask;
    return code >= MARK_BRANCH_PARENT_BLACK && code <= MARK_BRANCH_START_WHITE;
}

// The line that starts after the shown move with its first stone on (x, y), or null.
CKifuRecord* branchStartingAt(CIgoBoardBase& board, int x, int y, KIFU_REC** link)
{
    // A negative viewMove means the end of the line is shown, so moveCount stands in for it.
    const int shown = board.viewMove >= 0 ? board.viewMove : board.moveCount;
    // Called for its side effect: lastLookupRecord then names the record that holds the shown
    // move, and the returned entry is not needed.
    board.getEntryAtNumber(shown);
    CKifuRecord* holder = board.lastLookupRecord;
    if (!holder)
        return nullptr;
    for (int i = 0; i < holder->getEntryCount(); ++i) {
        KIFU_REC* e = holder->entryAt(i);
        if (e->kind != KIFU_LINK || e->number != shown || e->childSlot < 1)
            continue;
        CKifuRecord* child = holder->childAt(e->childSlot);
        if (!child)
            continue;
        // Entries before the first stone move are skipped. Only that first stone is compared, so a
        // later move of the line on the same point does not match.
        for (int j = 0; j < child->getEntryCount(); ++j) {
            const KIFU_REC* first = child->entryAt(j);
            if (!isStoneMove(*first))
                continue;
            // The link is written on a match alone; otherwise the caller's pointer keeps its
            // value.
            if (first->x == x && first->y == y) {
                *link = e;
                return child;
            }
            break;
        }
    }
    return nullptr;
}

}  // namespace

bool CBoardWindow::pointAt(int mx, int my, int& x, int& y) const
{
    return pointAtCanvasPixel(renderer.geometry(), renderer.canvasWidth(), renderer.canvasHeight(), mx, my, x, y);
}

// Uses the point stored by rightClick, so a popup command applies to where the menu was opened and
// not to where the mouse is now.
bool CBoardWindow::popupPointOnBoard(int& x, int& y) const
{
    return pointAt(popupPoint.x, popupPoint.y, x, y);
}

// The first matching case takes the click, so the order of the tests decides what it means: a
// running animation and the correction come before the modes, and playing a move is the last
// resort.
void CBoardWindow::leftClick(int mx, int my, WPARAM keys)
{
    if (!board_.shell.currentGame())
        return;
    idleSeconds = 0;
    board_.setStatusText(0, u"");
    int x = 0;
    int y = 0;
    if (!pointAt(mx, my, x, y))
        return;
    // The click that stops an animation is used up by it and plays no stone.
    if (animation.running()) {
        animation.stopAnimation();
        board_.updateCommandStates();
        return;
    }
    if (correctionTakesClick(board_, x, y)) {
        board_.updateCommandStates();
        return;
    }
    GRID_STATE& p = board_.point(x, y);
    const bool shift = (keys & MK_SHIFT) != 0;
    if (board_.freePlacementActive) {
        board_.placecBlackStone(x, y);
    } else if (board_.territoryShown) {
        board_.clickAnalysis(x, y, true, shift);
    } else if (holdsStone(p)) {
        // Setup stones have number 0 and no entry to select, so a click on one changes nothing
        // here.
        if (p.moveNumber > 0) {
            if (KIFU_REC* e = board_.getEntryAtNumber(p.moveNumber)) {
                board_.selectedNumber = p.moveNumber;
                board_.selectMoveListEntry(board_.lastLookupRecord, e);
            }
        }
    } else if (!(keys & MK_CONTROL) && isBranchStateMark(board_.labels[pointIndex(x, y)].kind)) {
        KIFU_REC* link = nullptr;
        if (CKifuRecord* child = branchStartingAt(board_, x, y, &link)) {
            // Relies on lastLookupRecord still being the parent record that branchStartingAt
            // looked up, so this must come before the path changes.
            board_.expandMoveListEntry(board_.lastLookupRecord, link);
            board_.selectPathRecord(child);
            // The position is rebuilt just before the branch and then stepped once. With
            // firstNumber 12, viewMove becomes 11 and stepForward goes on to move 12.
            board_.viewMove = child->firstNumber - 1;
            board_.rebuildPosition(board_.branchNumbersFromOne);
            board_.stepForward();
            board_.refreshBoard();
        } else if (board_.pathDepth > 0) {
            // The parent line's stone: back to the parent at the branch's first move.
            const int number = board_.pathStartNumbers[board_.pathDepth];
            board_.popPathRecord();
            board_.viewMove = number;
            board_.rebuildPosition(board_.numberingFlag);
            board_.refreshBoard();
        }
    } else if (board_.gameProtected) {
        board_.showRuleMessage(loadTextCopy(11401));
    } else {
        // Clears the kind that an earlier right click may have left, before the move is played.
        board_.popupKind = POPUP_NONE;
        board_.playMove(x, y);
    }
    board_.updateCommandStates();
}

// Jumps to the position in which the clicked stone was played, by making its move number the shown
// move.
void CBoardWindow::doubleClick(int mx, int my)
{
    int x = 0;
    int y = 0;
    if (board_.territoryShown || !pointAt(mx, my, x, y))
        return;
    const GRID_STATE& p = board_.point(x, y);
    // Setup stones (number 0) belong to no move; handicap stones all are move 1.
    if (!holdsStone(p) || p.moveNumber < 1 || (p.moveNumber == 1 && board_.handicapCount >= 2))
        return;
    if (animation.running())
        animation.stopAnimation();
    board_.viewMove = p.moveNumber;
    // Inside a branch that counts from one the numbers are switched on whatever numberingFlag
    // says; elsewhere the flag decides.
    board_.rebuildPosition(board_.pathDepth > 0 && board_.branchNumbersFromOne ? true : board_.numberingFlag);
    board_.refreshBoard();
    board_.updateCommandStates();
}

void CBoardWindow::rightClick(int mx, int my)
{
    if (board_.territoryShown && board_.territory.panel().rightButtonOtherColour) {
        int x = 0;
        int y = 0;
        if (pointAt(mx, my, x, y))
            board_.clickAnalysis(x, y, false, GetKeyState(VK_SHIFT) < 0);
        // Returns even when the click missed the board: while the right button plays the other
        // colour, no popup opens.
        return;
    }
    board_.popupKind = POPUP_BOARD;
    // Kept in canvas pixels for popupPointOnBoard; the menu itself needs the screen coordinates
    // made below.
    popupPoint = {mx, my};
    POINT screen = {mx, my};
    ClientToScreen(canvas_, &screen);
    board_.openPopup(0, screen);
}

// Cursors are loaded on first use and kept in cursors_, one slot for each id. The eight ids must
// follow each other from kCursorBlack; an id outside them gives null.
HCURSOR CBoardWindow::cursor(int id)
{
    const int index = id - kCursorBlack;
    if (index < 0 || index >= 8)
        return nullptr;
    if (!cursors_[index])
        cursors_[index] = static_cast<HCURSOR>(
            LoadImageW(resources_ ? resources_ : GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_CURSOR, 0, 0, 0));
    if (!cursors_[index] && resources_ != GetModuleHandleW(nullptr))
        cursors_[index] = static_cast<HCURSOR>(
            LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), IMAGE_CURSOR, 0, 0, 0));
    return cursors_[index];
}

void CBoardWindow::mouseMove(int mx, int my)
{
    int x = 0;
    int y = 0;
    const bool onPoint = pointAt(mx, my, x, y);
    CURSOR_INPUT in;
    in.gameOpen = board_.shell.currentGame() != nullptr;
    in.atLineEnd = board_.viewMove < 0 || board_.viewMove == board_.moveCount;
    // The test of onPoint comes first because x and y name no point when the mouse is off the
    // grid.
    in.pointEmpty = onPoint && board_.point(x, y).colour == COLOUR_EMPTY;
    in.nextColour = board_.nextColour();
    in.analysisShown = board_.territoryShown;
    in.clickMode = board_.territory.panel().clickMode;
    in.rightButtonOtherColour = board_.territory.panel().rightButtonOtherColour;
    // How many image pixels fall on one canvas pixel: an image 1000 wide on a canvas 500 wide
    // gives 2.0. Before the first layout the width is 0, and 1.0 avoids the division.
    in.shrink = renderer.canvasWidth() > 0
                    ? static_cast<float>(renderer.geometry().bitmapWidth) / static_cast<float>(renderer.canvasWidth())
                    : 1.0f;
    const int id = stoneCursorFor(in);
    // With id 0 or a failed load shownCursor_ becomes null, and the cursor is left as it is.
    shownCursor_ = id ? cursor(id) : nullptr;
    if (shownCursor_)
        SetCursor(shownCursor_);
}

void CBoardWindow::mouseWheel(int delta)
{
    // Only the sign of delta counts, so one message makes one step however far the wheel turned.
    if (delta < 0) {
        board_.doCommand(nullptr, MAKEWPARAM(IDM_FORWARD, 0));
        return;
    }
    animation.pauseAnimation();
    if (board_.moveCount > 1 && board_.stateOf(IDM_BACK, CommandSource::Menu).enabled)
        board_.doCommand(nullptr, MAKEWPARAM(IDM_BACK, 0));
}
