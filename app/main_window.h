// The main window: class "MORIVO" (string 119), title (string 103), menu 119,
// icons 117 and 118, the main board with its frame and bars, and the status bar
// along its bottom edge.
#pragma once

#include <string>
#include <string_view>

#include <windows.h>

// Longest window title and class name taken from the string table.
constexpr size_t kMainNameLimit = 64;
// Timer of the boards' periodic work.
constexpr UINT_PTR kBoardTimer = 25;
constexpr UINT kBoardTimerPeriod = 25;

// The class name and title, each cut to kMainNameLimit characters.
std::wstring mainWindowClassName();
std::wstring mainWindowTitle();

bool registerMainWindowClass(HINSTANCE resources);
// Loads the settings, creates the main window at the saved (fitted) rectangle
// and shows it; null when that fails.
HWND createMainWindow(HINSTANCE resources, int showCommand);

HWND mainStatusBar(HWND mainWindow);
// Writes a text into part 0 or 1 of the status bar.
void setStatusText(HWND mainWindow, int part, std::wstring_view text);

// The closing checks: saves the game, asks about unsent moves and opponents past
// their time limit. True when the program may close.
bool runClosingChecks();
