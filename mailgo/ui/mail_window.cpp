/*
 * Ties the mail desk to its board window: the desk's hooks for asking, opening, saving and showing
 * are passed on to the window, its shell or the system. The desks share one cloud registry, which
 * is loaded once for the whole program.
 */
#include "mailgo/ui/mail_window.h"

#include "board/ui/igo_board.h"
#include "mailgo/cloud_store.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "store/game_file_save.h"

#include <windows.h>

namespace {

constexpr int kTextCreateReceivedGame = 14110;
constexpr int kTitleIntake = 14021;

}  // namespace

CWindowMailDesk::CWindowMailDesk(CIgoBoard& w)
    : CMailGoDesk(w, w.shell.settings, w.shell.groups, w.shell.games, w.shell.members), window(w)
{
    cloud.registry = &programCloudRegistry();
}

// A proposal without a name is refused without asking the user.
bool CWindowMailDesk::confirmNewGame(MAIL_NEW_GAME& proposal)
{
    return !proposal.name.empty() &&
           askYesNo(loadTextCopy(kTextCreateReceivedGame), loadTextCopy(kTitleIntake), proposal.name);
}

bool CWindowMailDesk::openGame(int gameNumber)
{
    // The current game is saved before another replaces it. Only a failed save stops the change.
    if (window.shell.saveBeforeLeaving(false) == SaveOutcome::Failed) return false;
    return window.shell.openGame(gameNumber);
}

bool CWindowMailDesk::saveCurrentGame()
{
    GAME_SAVE_CONTEXT context = window.shell.saveContext();
    return autoSaveCurrentGame(context, false);
}

void CWindowMailDesk::showStatus(const std::u16string& text)
{
    window.setStatusText(0, text);
}

void CWindowMailDesk::informationBeep()
{
    MessageBeep(MB_ICONASTERISK);
}

void CWindowMailDesk::showGameChanged()
{
    CMailGoDesk::showGameChanged();
    window.showGameTexts();
    window.refreshGameList();
    window.updateCommandStates();
}

CLOUD_REGISTRY& programCloudRegistry()
{
    static CLOUD_REGISTRY registry;
    static bool loaded = false;
    if (!loaded) {
        // Set before loading, so the load is tried just once, whatever its outcome.
        loaded = true;
        loadCloudRegistry(registry);
    }
    return registry;
}

int userIdleSeconds()
{
    LASTINPUTINFO info{sizeof info, 0};
    if (!GetLastInputInfo(&info)) return 0;
    // Unsigned subtraction stays right when the tick count wraps: from 0xFFFFFF00 to 0x300 is
    // 0x400, or 1024 ms, which gives 1 second.
    return static_cast<int>((GetTickCount() - info.dwTime) / 1000);
}
