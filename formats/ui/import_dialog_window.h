// Dialog 156 "ファイルの読み込み" on screen: shows the model, passes the user's
// changes back into it and reports the button pressed.
#pragma once

#include "formats/import_dialog.h"

#include <windows.h>

// Modal to owner; fills dialog's answer (choice, typed name, group, merge, apply-to-all).
void runImportDialog(HINSTANCE resources, HWND owner, IMPORT_DIALOG& dialog);

// The dialog procedure, for tests that run the dialog modeless (lParam: IMPORT_DIALOG*).
INT_PTR CALLBACK importDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
