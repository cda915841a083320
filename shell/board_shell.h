// What a board window keeps beside its board: the lists of the data store, the
// working mode and its group, and the games it opens and saves. Portable, so the
// mode switches and the save-before-leaving rules are tested without a window.
#pragma once

#include "board/igo_board_base.h"
#include "store/game_file_save.h"
#include "store/game_list.h"
#include "store/group_list.h"
#include "store/member_list.h"
#include "store/settings.h"

enum class SaveOutcome { NothingToSave, Saved, Failed };

class CBoardShell {
public:
    CBoardShell(CIgoBoardBase& board, SETTINGS_INFO& settings);
    virtual ~CBoardShell() = default;
    CBoardShell(const CBoardShell&) = delete;
    CBoardShell& operator=(const CBoardShell&) = delete;

    CIgoBoardBase& board;
    SETTINGS_INFO& settings;
    GROUP_TABLE groups;
    GAME_LIST games;                // the current group's
    MEMBER_TABLE members;
    ExternalGameWriter saveExternalGame;

    int mode = 0;
    bool saveFailed = false;        // the last save before leaving failed (the caller stayed)
    int finishedCounterpart = 0;    // 2 or 32 beside 1 or 16; 1 or 16 while finished games show
    int groupBeforeFinished = -1;   // the group to return to from a finished mode
    bool mayMoveToFinished = false;

    // Reads the group list (adding the default groups to an empty one) and the members.
    void loadStore();
    int currentGroup() const { return games.groupNumber; }
    // The open game's entry, or null.
    GAME_ID_INFO* currentGame(bool forChange = false);

    // Saves a changed game of the main board before it is left. Failed means the
    // changes are still unsaved (the write failed), so the caller must stay.
    SaveOutcome saveBeforeLeaving(bool ask);
    // The closing, switching and "save now" save, without asking.
    GAME_SAVE_CONTEXT saveContext();

    // Switches the mode and opens its group's current game. False (nothing
    // changed) when the game could not be saved or no group exists.
    bool changeMode(int newMode);
    // 1 <-> 2 and 16 <-> 32. False when the mode has no finished counterpart.
    bool toggleFinished();

    // Makes a group current and opens its current game.
    bool openGroup(int group);
    // Opens a game of the current group; an entry without a data file yet opens
    // empty, a damaged file leaves no game open (so nothing overwrites it).
    bool openGame(int gameNumber);
    // Leaves the board without a game (the open game was deleted): empty record,
    // no change marks, the window redrawn.
    void closeGame();
    // A game chosen in the record bar's list: save, unsent check, open.
    bool selectGame(int gameNumber);

    // Moves the open game into the finished group of the mode after asking.
    bool moveCurrentGameToFinished();

    // The place the next start restores (mode in the high half, group in the low).
    void storeLastPlace();

    // Before a game or mode is left, the board's own work stops (animation,
    // counting, pending input); the window overrides it.
    virtual void stopBoardActivity() {}
    // The opened game is on the board; the window redraws and refills.
    virtual void gameOpened() {}

private:
    void takeGameIntoBoard(const GAME_ID_INFO& game);
    void clearBoard();
};
