// The version information dialog (103) and the window size dialog (291).
#pragma once

#include <string>

#include <windows.h>

// The support home page the version dialog opens.
inline constexpr char16_t kSupportHomePage[] = u"https://morivo.example.jp/support/";

void showVersionDialog(HWND owner);
// The text of item 1178.
std::wstring versionText();

void showWindowSizeDialog(HWND mainWindow);
