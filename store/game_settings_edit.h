// editGameSettings: a new game or the settings of an existing one through dialog
// 144, and what follows on the board and in the lists. The board window derives
// from CGameSettingsEditor and shows the real dialog; tests and morivo-cli answer
// it in code.
#pragma once

#include "board/igo_board_base.h"
#include "store/game_list.h"
#include "store/game_settings_dialog.h"
#include "store/group_list.h"
#include "store/member_list.h"
#include "store/settings.h"

#include <string>

struct GAME_SETTINGS_REQUEST {
    bool newGame = true;
    int gameNumber = kCurrentGame;   // the game to edit
    int sizeHint = 19;               // 13 asks for a 13x13 board
    NEW_GAME_REQUEST proposal;       // name, players, handicap and komi given by the caller
};

class CGameSettingsEditor {
public:
    CGameSettingsEditor(CIgoBoardBase& board, SETTINGS_INFO& settings, GROUP_TABLE& groups, GAME_LIST& games,
                        MEMBER_TABLE& members);
    virtual ~CGameSettingsEditor() = default;
    CGameSettingsEditor(const CGameSettingsEditor&) = delete;
    CGameSettingsEditor& operator=(const CGameSettingsEditor&) = delete;

    CIgoBoardBase& board;
    SETTINGS_INFO& settings;
    GROUP_TABLE& groups;
    GAME_LIST& games;
    MEMBER_TABLE& members;

    // True when the user confirmed (and, for a new game, the game was added).
    bool editGameSettings(const GAME_SETTINGS_REQUEST& request);

    // --- Hooks ----------------------------------------------------------------------
    // Runs dialog 144 until confirmed (true) or cancelled. The plain form confirms
    // the working copy as it stands; its alert line says why it did not.
    virtual bool runGameSettingsDialog(GAME_SETTINGS_DIALOG& dialog);
    // Writes the shown game when it has unsaved changes.
    virtual void saveCurrentGame();
    // Title, players' display and the game list after a change of the game.
    virtual void showGameChanged() {}
    // The board was drawn at another size.
    virtual void boardSizeChanged() {}

    // The alert of the last dialog that was not confirmed.
    std::u16string lastAlert;

private:
    bool askRestoreOld(GAME_SETTINGS_DIALOG& dialog);
    bool startNewGame(GAME_SETTINGS_DIALOG& dialog);
    bool storeEditedGame(GAME_SETTINGS_DIALOG& dialog, int gameNumber);
};

// The game the group's scratch slot still holds from before (a name and a record),
// when it is not the game shown; null otherwise.
const GAME_ID_INFO* leftoverTemporaryGame(GAME_LIST& games);
