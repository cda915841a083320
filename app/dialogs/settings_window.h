// Dialogs 250, 251 and 252 on screen, and the two commands that open them.
#pragma once

#include "shell/settings_dialog.h"

#include <windows.h>

class CIgoBoard;

struct SETTINGS_WINDOW {
    SETTINGS_DIALOG* model = nullptr;
    bool confirmed = false;
};

// The dialog procedure (lParam: SETTINGS_WINDOW*).
INT_PTR CALLBACK settingsDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The whole edit: the working copy, the dialog, and after OK the settings record,
// the board's display values, Settings.dat and the redraw. True after OK.
bool editSettings(CIgoBoard& board, bool display);

// The "？" button and F1 in this group's dialogs: help for the dialog.
void showDialogHelp(HWND dialog, int dialogId);
