// The mail side of a board window: the board, the lists of the data store it works
// on, what the mail commands keep between calls, and hooks for whatever needs a
// window (dialogs, the status line, redrawing). The board window overrides the
// hooks; tests and morivo-cli use the plain forms.
#pragma once

#include "board/igo_board_base.h"
#include "mailgo/cloud_session.h"
#include "store/game_list.h"
#include "store/group_list.h"
#include "store/member_list.h"
#include "store/settings.h"

#include <string>

// What the mail commands keep between calls.
struct MAIL_SESSION {
    std::u16string lastSentText;  // the user's own last text, kept for the clipboard check
    int lastSentCountdown = 0;    // checks left before that text leaves the clipboard
    int unansweredMoves = 0;      // mails with moves that have not been answered yet
    bool intakeBusy = false;
    bool suppressMessages = false;  // automatic use: no message about a missing text or heading
    int mainLineSends = 0;          // every third next-move send saves the game
};

// A game offered from a received mail.
struct MAIL_NEW_GAME {
    std::u16string name;
    std::u16string white;
    std::u16string black;
    int handicap = 0;
    double komi = 0;
    int boardSize = 19;
    bool english = false;
};

class CMailGoDesk {
public:
    CMailGoDesk(CIgoBoardBase& board, SETTINGS_INFO& settings, GROUP_TABLE& groups, GAME_LIST& games,
                MEMBER_TABLE& members);
    virtual ~CMailGoDesk() = default;
    CMailGoDesk(const CMailGoDesk&) = delete;
    CMailGoDesk& operator=(const CMailGoDesk&) = delete;

    CIgoBoardBase& board;
    SETTINGS_INFO& settings;
    GROUP_TABLE& groups;
    GAME_LIST& games;  // the current group's
    MEMBER_TABLE& members;
    MAIL_SESSION session;
    CLOUD_SESSION cloud;

    // The open game's entry, or null.
    GAME_ID_INFO* currentGame(bool forChange = false);
    // The member that plays Black is the user.
    bool userPlaysBlack();
    // The same for any game of the group: its black member is of the kind self.
    virtual bool userPlaysBlackIn(const GAME_ID_INFO& game);

    // --- Hooks ------------------------------------------------------------------
    // The new-game question and the game settings dialog; the user may change the
    // proposal. True when the game is to be created.
    virtual bool confirmNewGame(MAIL_NEW_GAME& /*proposal*/) { return false; }
    // Saves the open game when it has changes, then opens another one.
    virtual bool openGame(int gameNumber);
    // Writes the open game and the changed lists; false when a file could not be written.
    virtual bool saveCurrentGame();
    virtual void showStatus(const std::u16string& text) { board.showStatusText(text); }
    virtual void informationBeep() {}
    // Drops the display of other records (search results, kept copies) before a game is opened.
    virtual void resetOtherRecords() {}
    // The intake or the sender changed the record or the game entry.
    virtual void showGameChanged();
    // A study line was taken in: show it at its link and replay it.
    virtual void showReceivedStudy(CKifuRecord& /*child*/) {}
    // Cloud polling (next-move files) waits a while after an intake; a send ends the wait.
    virtual void pauseCloudPolling(bool on) { cloud.pauseSeconds = on ? kCloudPollPauseSeconds : 0; }
    // One of the board window's settings dialogs is open: the cloud is not polled.
    virtual bool settingsDialogOpen() { return false; }

    // Creates the game of a received mail in the current group and opens it.
    // False when the list is full.
    bool createGame(const MAIL_NEW_GAME& game);
};
