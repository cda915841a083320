// What the program keeps for the whole run: its module handles, the main window,
// the boards, the settings record and the start-up argument.
#pragma once

#include "store/settings.h"

#include <string>

#include <windows.h>

class CIgoBoard;

struct APP_STATE {
    HINSTANCE instance = nullptr;       // the program's own module (accelerators)
    HINSTANCE resources = nullptr;      // menus, dialogs, strings, images
    HMODULE languageLibrary = nullptr;  // loaded for a language other than Japanese
    HWND mainWindow = nullptr;
    CIgoBoard* board = nullptr;         // the main board
    HWND reviewWindow = nullptr;        // dialog 151, once created
    CIgoBoard* reviewBoard = nullptr;
    SETTINGS_INFO settings;
    std::u16string startupPath;         // the record file named on the command line
    std::u16string handedOverPath;      // taken from the block when command 32773 arrives
    bool handingOver = false;           // a second start that found the resident late: save nothing
    bool japaneseInterface = true;
    bool firstPaintDone = false;
    int activationCountdown = 0;        // timer ticks until the clipboard check
    bool clipboardHadText = false;      // at the last activation
    ULONGLONG lastActivation = 0;       // tick count of the last activation change
};

APP_STATE& app();
