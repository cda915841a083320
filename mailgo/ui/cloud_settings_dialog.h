// The cloud settings dialog of one game.
#pragma once

#include "mailgo/cloud_settings.h"

#include <string>

#include <windows.h>

// Asks for a next-move file: a new one (a save dialog) or an existing one. GUI
// tests replace it, as the common dialogs cannot be answered from a test.
using CloudPathPicker = bool (*)(HWND owner, bool newFile, const std::u16string& proposedName, std::u16string& path);
extern CloudPathPicker g_pickCloudPath;

// Modal to owner. On OK the game entry holds the chosen file's id (0 when the
// cloud was stopped); true for OK, false for Cancel.
bool runCloudSettingsDialog(HINSTANCE resources, HWND owner, CLOUD_REGISTRY& registry, GAME_ID_INFO& game);
// The dialog procedure, for tests that run it modeless (lParam: CLOUD_SETTINGS_EDIT*).
INT_PTR CALLBACK cloudSettingsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
