/*
 * Passes one board through fifteen registration functions in a fixed order. A function may itself
 * leave a board out: registerGameListCommands returns at once unless isMainBoard is set, so a call
 * here does not mean that the command exists on that board.
 */
#include "app/command_modules.h"
#include "app/dialogs/game_list_window.h"
#include "app/dialogs/record_selection_window.h"
#include "app/dialogs/result_list_window.h"
#include "app/dialogs/search_window.h"
#include "app/external_sync_window.h"
#include "app/printing/print_command.h"
#include "board/ui/correction_dialog.h"

void registerCommandHandlers(CIgoBoard& board)
{
    registerShellCommands(board);
    registerImportCommands(board);
    registerHelpCommands(board);
    registerSettingsCommands(board);
    registerMailCommands(board);
    registerBoardWindowCommands(board);
    registerPrintCommands(board);
    registerSgfSaveCommand(board);
    registerCorrectionCommands(board);
    registerMoveListCommands(board);
    registerGameListCommands(board);
    registerExternalSync(board);
    registerResultListCommands(board);
    registerRecordSelectionCommands(board);
    registerSearchCommands(board);
}
