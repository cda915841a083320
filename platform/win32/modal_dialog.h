// Modal resource dialogs go through a replaceable pointer, so GUI tests can answer
// them (or run them modeless) instead of blocking on a modal loop.
#pragma once

#include <windows.h>

using DialogBoxFn = INT_PTR (*)(HINSTANCE module, int dialogId, HWND owner, DLGPROC procedure, LPARAM param);
extern DialogBoxFn g_dialogBox;

// DialogBoxParamW through g_dialogBox.
INT_PTR runModalDialog(HINSTANCE module, int dialogId, HWND owner, DLGPROC procedure, LPARAM param);
