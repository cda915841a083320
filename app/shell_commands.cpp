// The commands whose work is done by the core already: navigation, pass and undo,
// the mode switches and the finished games, saving, the data folder, the review
// window and the hand-over from a second instance.
#include "app/app_state.h"
#include "app/command_modules.h"
#include "app/dialogs/version_dialog.h"
#include "app/review_window.h"
#include "app/single_instance.h"
#include "board/navigation.h"
#include "board/ui/igo_board.h"
#include "mailgo/mail_clock.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "resources/resource.h"
#include "shell/modes.h"
#include "store/data_folder.h"
#include "store/game_transfer.h"

#include <utility>

namespace {

// The handlers run long after this function returns, so each copies its command number, while the
// board is held by reference and must outlive them.
void registerNavigation(CIgoBoard& board)
{
    for (int command : {IDM_SHOW_START, IDM_BACK, IDM_FORWARD, IDM_SHOW_END, IDM_BRANCH_FIRST,
                        IDM_BACK_ACROSS_BRANCHES, IDM_FORWARD_INTO_BRANCH, IDM_BRANCH_LAST,
                        IDM_BRANCH_NUMBERS_FROM_ONE})
        board.commands.add(command, [&board, command](const COMMAND_CALL&) {
            runNavigationCommand(board, command);
            board.refreshBoard();
        });
    board.commands.add(IDM_MOVE_NUMBERS, [&board](const COMMAND_CALL&) {
        board.showMoveNumbers = !board.showMoveNumbers;
        // The rebuild gets the new value of the flag, so toggling must come first.
        board.rebuildPosition(board.showMoveNumbers);
        board.refreshBoard();
    });
}

void registerRecordEditing(CIgoBoard& board)
{
    board.commands.add(IDM_PASS, [&board](const COMMAND_CALL&) {
        board.passMove();
        board.refreshBoard();
    });
    board.commands.add(IDM_TAKE_BACK, [&board](const COMMAND_CALL&) {
        board.undoMove();
        board.refreshBoard();
    });
    board.commands.add(IDM_CLEAR_RECORD, [&board](const COMMAND_CALL&) {
        // Asked before anything changes: answering no leaves the record as it was.
        if (!askYesNo(loadTextCopy(IDS_CLEAR_RECORD_QUESTION), loadTextCopy(IDS_CLEAR_RECORD_TITLE))) return;
        board.clearRecord();
        board.refreshBoard();
    });
    board.commands.add(IDM_REVERT_GAME, [&board](const COMMAND_CALL&) {
        if (!askYesNo(loadTextCopy(IDS_REVERT_GAME_QUESTION), loadTextCopy(IDS_REVERT_GAME_TITLE))) return;
        // The change marks are cleared before the same game is opened again by its index.
        clearChangeMarks(board);
        board.shell.openGame(board.shell.games.currentGame);
    });
    // The free handicap placement box's end button.
    board.commands.add(1148, [&board](const COMMAND_CALL&) {
        board.terminatePlaceBlackStone();
        board.refreshBoard();
    });
}

// Mode switches, the move to the finished games and the selection in the game list, where a
// refused change has to be undone on screen.
void registerModes(CIgoBoard& board)
{
    for (int command : {IDM_MODE_MAIL, IDM_MODE_PLAY, IDM_MODE_VIEW})
        board.commands.add(command, [&board, command](const COMMAND_CALL&) {
            const int mode = modeOfSwitchCommand(command);
            // changeMode runs for each of the three commands. The time limits are checked only
            // after a successful switch to mail mode, and only on the main board.
            if (board.changeMode(mode) && mode == kModeMailGo && board.isMainBoard)
                checkMailTimeLimits(board, board.shell.settings, board.shell.games);
        });
    // Both commands share one toggle, so either one leaves the finished games when they are shown
    // and enters them when they are not.
    for (int command : {IDM_FINISHED_GROUP, IDM_BACK_TO_BASE_MODE})
        board.commands.add(command, [&board](const COMMAND_CALL&) { board.toggleFinished(); });
    board.commands.add(IDM_MOVE_TO_FINISHED, [&board](const COMMAND_CALL&) {
        // When nothing was moved, the command states are left alone.
        if (board.shell.moveCurrentGameToFinished()) board.updateCommandStates();
    });
    board.commands.add(IDC_GAME_LIST_BOX, [&board](const COMMAND_CALL& call) {
        const int number = board.selectedGameListNumber();
        // The order of the tests matters: selectGame runs only for a real selection change with a
        // valid number. If it returns false, the list already highlights the new row while the old
        // game is still open, hence the refresh.
        if (call.notifyCode == LBN_SELCHANGE && number >= 0 && !board.shell.selectGame(number)) {
            board.reportFailedSave();
            board.refreshGameList();  // stayed on the current game: show it selected again
        }
        // Reached for every notification, also when the selection failed or did not change.
        board.showGameTexts();
    });
}

void registerSaving(CIgoBoard& board)
{
    board.commands.add(IDM_SAVE_STATE, [&board](const COMMAND_CALL&) {
        GAME_SAVE_CONTEXT context = board.shell.saveContext();
        saveGameNow(context, false);
        // An optional callback: a board without one saves only its own game.
        if (board.saveExternalRecords) board.saveExternalRecords();
    });
    board.commands.add(IDM_OPEN_DATA_FOLDER, [&board](const COMMAND_CALL&) {
        openDataFolder(board.shell.currentGroup());
    });
}

void registerWindows(CIgoBoard& board)
{
    // Decided once, at registration. The review board gets a single command here, and
    // IDM_REVIEW_BAR has opposite effects: it shows the window from the main board and hides it
    // from the review board.
    if (board.isMainBoard) {
        board.commands.add(IDM_REVIEW_WINDOW, [](const COMMAND_CALL&) { toggleReviewWindow(); });
        board.commands.add(IDM_REVIEW_BAR, [](const COMMAND_CALL&) { showReviewWindow(); });
        board.commands.add(IDM_WINDOW_SIZE, [&board](const COMMAND_CALL&) {
            showWindowSizeDialog(board.hostWindow());
        });
        board.commands.add(IDM_BRING_FORWARD, [&board](const COMMAND_CALL&) { bringWindowForward(board.hostWindow()); });
        board.commands.add(IDM_OPEN_HANDED_FILE, [&board](const COMMAND_CALL&) {
            // The main window took the path from the block as the command arrived.
            const std::u16string path = std::exchange(app().handedOverPath, {});
            if (!checkUnsentMove(board)) return;
            if (!path.empty() && board.openRecordFile) board.openRecordFile(path);
        });
        board.commands.add(IDM_OPEN_SHARED_FILE, [&board](const COMMAND_CALL&) {
            // Unlike the handed path, this one is still in the shared block and is fetched and
            // cleared only now.
            const std::u16string path = takeSharedOpenPath();
            if (!path.empty() && board.openRecordFile) board.openRecordFile(path);
        });
        board.commands.add(kCommandUnsentMoveNotice, [](const COMMAND_CALL&) { showUnsentMoveNotice(); });
    } else {
        board.commands.add(IDM_REVIEW_BAR, [](const COMMAND_CALL&) { hideReviewWindow(); });
    }
}

}  // namespace

// Serves both kinds of board; registerModes and registerWindows look at isMainBoard where they
// differ.
void registerShellCommands(CIgoBoard& board)
{
    registerNavigation(board);
    registerRecordEditing(board);
    registerModes(board);
    registerSaving(board);
    registerWindows(board);
}
