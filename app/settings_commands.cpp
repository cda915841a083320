// The settings, group and member commands: 32835, 32914, 32828, 32801.
#include "app/command_modules.h"
#include "app/dialogs/group_windows.h"
#include "app/dialogs/member_windows.h"
#include "app/dialogs/settings_window.h"
#include "app/external_sync_window.h"
#include "board/ui/igo_board.h"
#include "formats/intake_guard.h"
#include "resources/resource.h"

#include <memory>

void registerSettingsCommands(CIgoBoard& board)
{
    if (!board.isMainBoard) return;
    // A changed folder drops the group's snapshot from the periodic step's state
    // (its own one when the board has no periodic step).
    auto ownSync = std::make_shared<EXTERNAL_SYNC_STATE>();
    // No import or mail intake may change the lists while one of these is open.
    board.commands.add(IDM_FUNCTION_SETTINGS, [&board](const COMMAND_CALL&) {
        IntakeGuard guard;
        editSettings(board, false);
    });
    board.commands.add(IDM_DISPLAY_SETTINGS, [&board](const COMMAND_CALL&) {
        IntakeGuard guard;
        editSettings(board, true);
    });
    board.commands.add(IDM_GROUP_LIST, [&board, ownSync](const COMMAND_CALL&) {
        IntakeGuard guard;
        EXTERNAL_SYNC_STATE* shared = externalSyncStateOf(board);
        openGroupList(board, shared ? *shared : *ownSync);
    });
    board.commands.add(IDM_MEMBER_LIST, [&board](const COMMAND_CALL&) {
        IntakeGuard guard;
        openMemberList(board);
    });
}
