// The main window: class "MORIVO" (string 119), title (string 103), menu 119,
// icons 117 and 118, and the status bar along its bottom edge.
#pragma once

#include <string>
#include <string_view>

#include <windows.h>

// Longest window title and class name taken from the string table.
constexpr size_t kMainNameLimit = 64;

// The class name and title, each cut to kMainNameLimit characters.
std::wstring mainWindowClassName();
std::wstring mainWindowTitle();

bool registerMainWindowClass(HINSTANCE resources);
// Creates and shows the main window; null when that fails.
HWND createMainWindow(HINSTANCE resources, int showCommand);

HWND mainStatusBar(HWND mainWindow);
// Writes a text into part 0 or 1 of the status bar.
void setStatusText(HWND mainWindow, int part, std::wstring_view text);
