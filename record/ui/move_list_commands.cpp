// The commands of comments, marks, elapsed times and variation editing, registered
// on each board window. Commands of the board popup act on the point it was opened
// on; those of the move list's popup on its selected row.
#include "app/app_state.h"
#include "app/command_modules.h"
#include "board/ui/board_window.h"
#include "board/ui/igo_board.h"
#include "resources/resource.h"

namespace {

constexpr int kCommandSetMark = 32830;
constexpr int kCommandModifyMark = 32854;
constexpr int kCommandDeleteMark = 32857;
constexpr int kCommandEditElapsed = 32965;
constexpr int kCommandReferenceOfLast = 32877;
constexpr int kCommandReflectStudy = 32837;

bool fromBoardPopup(const CIgoBoard& board)
{
    return board.popupKind == POPUP_BOARD;
}

// The board point the board popup was opened on; (-1, -1) when there is none.
POINT boardPopupPoint(const CIgoBoard& board)
{
    int x = -1;
    int y = -1;
    if (!board.boardView || !board.boardView->popupPointOnBoard(x, y)) return POINT{-1, -1};
    return POINT{x, y};
}

}  // namespace

void registerMoveListCommands(CIgoBoard& board)
{
    CIgoBoard* b = &board;
    board.commands.add(IDM_EDIT_COMMENT, [b](const COMMAND_CALL&) {
        if (fromBoardPopup(*b)) {
            const POINT p = boardPopupPoint(*b);
            b->editCommentAt(p.x, p.y);
        } else {
            b->editComment();
        }
    });
    board.commands.add(kCommandSetMark, [b](const COMMAND_CALL&) {
        const POINT p = boardPopupPoint(*b);
        b->setMark(p.x, p.y);
    });
    board.commands.add(kCommandModifyMark, [b](const COMMAND_CALL&) {
        const MOVE_ROW_TARGET t = b->selectedRowTarget();
        if (t.entry) b->modifyMark(t.record, t.entry);
    });
    board.commands.add(kCommandDeleteMark, [b](const COMMAND_CALL&) {
        const MOVE_ROW_TARGET t = b->selectedRowTarget();
        if (t.entry) b->deleteSelectedMark(t.record, t.entry);
    });
    board.commands.add(kCommandEditElapsed, [b](const COMMAND_CALL&) {
        const MOVE_ROW_TARGET t = b->selectedRowTarget();
        if (t.entry) b->editElapsed(t.record, t.entry);
    });
    board.commands.add(IDM_NEW_BRANCH, [b](const COMMAND_CALL&) {
        const POINT p = boardPopupPoint(*b);
        b->startLineAt(0, p.x, p.y);
    });
    board.commands.add(IDM_BRANCH_AFTER_LAST, [b](const COMMAND_CALL&) {
        const POINT p = boardPopupPoint(*b);
        b->startLineAt(1, p.x, p.y);
    });
    board.commands.add(kCommandReferenceOfLast, [b](const COMMAND_CALL&) {
        const POINT p = boardPopupPoint(*b);
        b->startLineAt(2, p.x, p.y);
    });
    board.commands.add(IDM_COPY_TO_BRANCH, [b](const COMMAND_CALL&) {
        const POINT p = boardPopupPoint(*b);
        b->copyFollowingToNewLine(p.x, p.y);
    });
    board.commands.add(IDM_DELETE_BRANCH, [b](const COMMAND_CALL&) { b->deleteShownVariation(); });
    // Only the review board has a study line to bring back.
    if (!board.isMainBoard)
        board.commands.add(kCommandReflectStudy, [b](const COMMAND_CALL&) { b->reflectReviewLine(); });
}
