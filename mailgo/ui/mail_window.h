// The mail side of a board window: the desk with the window's hooks, the program's
// cloud registry, and the commands of correspondence Go.
#pragma once

#include "mailgo/mail_clock.h"
#include "mailgo/mail_desk.h"

class CIgoBoard;

class CWindowMailDesk : public CMailGoDesk {
public:
    explicit CWindowMailDesk(CIgoBoard& window);

    bool confirmNewGame(MAIL_NEW_GAME& proposal) override;
    bool openGame(int gameNumber) override;
    bool saveCurrentGame() override;
    void showStatus(const std::u16string& text) override;
    void informationBeep() override;
    void showGameChanged() override;

    CIgoBoard& window;
    UNSENT_REMINDER reminder;
    int timerTicks = 0;  // ticks of timer 25 towards the next second
};

// The desk of a board window, once registerMailCommands has run; null before.
CWindowMailDesk* mailDeskOf(CIgoBoard& board);

// The program's registry of cloud files, loaded on first use.
CLOUD_REGISTRY& programCloudRegistry();

// Seconds since the user's last key or mouse input.
int userIdleSeconds();
