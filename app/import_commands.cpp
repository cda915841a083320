// The commands that bring records in and start games: the open dialogs, the
// clipboard, the drop-receive window, the sample records, new game and game settings.
#include "app/command_modules.h"
#include "app/dialogs/game_settings_window.h"
#include "board/ui/igo_board.h"
#include "formats/ui/board_import.h"
#include "mailgo/mail_clock.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "resources/resource.h"

#include <memory>

namespace {

constexpr int kTextPasteTitle = 11613;
constexpr int kTextPasteFailed = 11614;

struct IMPORT_COMMANDS {
    explicit IMPORT_COMMANDS(CIgoBoard& board) : import(board), settings(board) {}
    CBoardImport import;
    CBoardGameSettings settings;
};

void editSettings(CIgoBoard& board, IMPORT_COMMANDS& c, bool newGame)
{
    GAME_SETTINGS_REQUEST request;
    request.newGame = newGame;
    request.gameNumber = board.shell.games.currentGame;
    request.sizeHint = board.isSmallBoard ? 13 : 19;
    if (!newGame && request.gameNumber < 0) return;
    c.settings.editGameSettings(request);
    // Drops and hand-overs that came while the dialog was open.
    c.import.takeWaitingRecords();
}

}  // namespace

void registerImportCommands(CIgoBoard& board)
{
    if (!board.isMainBoard) return;
    auto c = std::make_shared<IMPORT_COMMANDS>(board);
    board.commands.add(IDM_OPEN_FILE, [&board, c](const COMMAND_CALL&) {
        if (checkUnsentMove(board)) chooseRecordFiles(c->import, false);
    });
    board.commands.add(IDM_OPEN_AUTOSAVED, [&board, c](const COMMAND_CALL&) {
        if (checkUnsentMove(board)) chooseRecordFiles(c->import, true);
    });
    board.commands.add(IDM_PASTE_RECORD, [&board, c](const COMMAND_CALL&) {
        if (checkUnsentMove(board) && !c->import.openClipboard())
            showNotice(loadTextCopy(kTextPasteFailed), loadTextCopy(kTextPasteTitle));
    });
    board.commands.add(IDM_DROP_RECEIVE, [c](const COMMAND_CALL&) { showDropReceiveWindow(c->import); });
    board.commands.add(IDM_LOAD_SAMPLES, [&board, c](const COMMAND_CALL&) {
        if (checkUnsentMove(board)) c->import.openSampleRecords();
    });
    board.commands.add(IDM_NEW_GAME, [&board, c](const COMMAND_CALL&) { editSettings(board, *c, true); });
    board.commands.add(IDM_EDIT_GAME_INFO, [&board, c](const COMMAND_CALL&) { editSettings(board, *c, false); });
    // The start-up file and the files handed over by a second start (32773, 32771).
    board.openRecordFile = [c](const std::u16string& path) { return c->import.openFiles({path}); };
    acceptFileDrops(board.frameWindow(), c->import);
}
