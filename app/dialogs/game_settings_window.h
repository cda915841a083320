// Dialog 144 "対局設定" on screen, and editGameSettings on a board window.
#pragma once

#include "store/game_settings_edit.h"

#include <windows.h>

class CIgoBoard;

struct GAME_SETTINGS_WINDOW {
    GAME_SETTINGS_DIALOG* model = nullptr;
    MEMBER_TABLE* members = nullptr;
    bool confirmed = false;
};

// Modal to owner; true when confirmed (the checks passed).
bool runGameSettingsWindow(HINSTANCE resources, HWND owner, GAME_SETTINGS_DIALOG& model, MEMBER_TABLE& members);
// The dialog procedure, for tests that run the dialog modeless (lParam: GAME_SETTINGS_WINDOW*).
INT_PTR CALLBACK gameSettingsProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

class CBoardGameSettings : public CGameSettingsEditor {
public:
    explicit CBoardGameSettings(CIgoBoard& window);
    CIgoBoard& window;

    bool runGameSettingsDialog(GAME_SETTINGS_DIALOG& dialog) override;
    void saveCurrentGame() override;
    void showGameChanged() override;
    void boardSizeChanged() override;
};
