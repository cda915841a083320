/*
 * Connects the external group synchronisation to the main board's window. registerExternalSync
 * creates one state per board and adds a periodic duty, while syncCurrentGroupOnWindow does the
 * same work on request for the current group. Both use the same state through a freshly built
 * context.
 */
#include "app/external_sync_window.h"

#include "app/command_modules.h"
#include "app/dialogs/game_list_window.h"
#include "app/dialogs/search_window.h"
#include "board/ui/board_window.h"
#include "board/ui/igo_board.h"
#include "formats/intake_guard.h"
#include "store/external_sync.h"
#include "store/game_file_save.h"

#include <map>
#include <memory>

namespace {

std::map<CIgoBoard*, std::shared_ptr<EXTERNAL_SYNC_STATE>>& states()
{
    static std::map<CIgoBoard*, std::shared_ptr<EXTERNAL_SYNC_STATE>> table;
    return table;
}

// The context refers to the board's lists and its hooks capture the board by reference, so it is
// built for one call and must not be kept beyond the board's life.
EXTERNAL_SYNC_CONTEXT contextOf(CIgoBoard& board, EXTERNAL_SYNC_STATE& state)
{
    CBoardShell& shell = board.shell;
    EXTERNAL_SYNC_CONTEXT c{shell.groups, shell.games, shell.members, state, {}};
    c.hooks.showStatus = [&board](const std::u16string& text) { board.setStatusText(0, text); };
    c.hooks.clearBoard = [&board] { board.shell.closeGame(); };
    c.hooks.refreshGameList = [&board] { board.refreshGameList(); };
    // Rows of an open dialog hold game numbers that a removal would renumber.
    c.hooks.boardDialogOpen = [] { return gameListDialogOpen() || intakeBlocked() || searchWindow() != nullptr; };
    c.hooks.openGameChanged = [&board] { return hasUnsavedChanges(board); };
    c.hooks.idleSeconds = [&board] { return board.boardView ? board.boardView->idleSeconds : 0; };
    return c;
}

}  // namespace

EXTERNAL_SYNC_STATE* externalSyncStateOf(CIgoBoard& board)
{
    const auto found = states().find(&board);
    return found == states().end() ? nullptr : found->second.get();
}

// False means either no change or a board that was never registered. The command states are
// updated even when nothing changed.
bool syncCurrentGroupOnWindow(CIgoBoard& board)
{
    const auto found = states().find(&board);
    if (found == states().end()) return false;
    EXTERNAL_SYNC_CONTEXT c = contextOf(board, *found->second);
    const bool changed = syncCurrentExternalGroup(c).changed();
    board.updateCommandStates();
    return changed;
}

void registerExternalSync(CIgoBoard& board)
{
    if (!board.isMainBoard || !board.boardView) return;
    auto state = std::make_shared<EXTERNAL_SYNC_STATE>();
    states()[&board] = state;
    // The board keeps the state alive; the table forgets it with the board.
    struct FORGET {
        CIgoBoard* board = nullptr;
        ~FORGET()
        {
            if (board) states().erase(board);
        }
    };
    // Shared, because copying the duty's function object must not multiply the FORGET. The table
    // entry goes when the last copy is destroyed; a FORGET held by value would erase it with the
    // first copy.
    auto forget = std::make_shared<FORGET>();
    forget->board = &board;
    board.boardView->secondDuties.push_back([&board, state, forget] {
        EXTERNAL_SYNC_CONTEXT c = contextOf(board, *state);
        if (syncNextExternalGroup(c).changed()) board.updateCommandStates();
    });
}
