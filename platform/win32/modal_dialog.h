// Modal resource dialogs go through a replaceable pointer, so GUI tests can answer
// them (or run them modeless) instead of blocking on a modal loop.
#pragma once

#include <windows.h>

using DialogBoxFn = INT_PTR (*)(HINSTANCE module, int dialogId, HWND owner, DLGPROC procedure, LPARAM param);
extern DialogBoxFn g_dialogBox;

// Told when a dialog of an owner opens and closes (the help context follows it); may be null.
using DialogScopeFn = void (*)(HWND owner, int dialogId, bool opening);
extern DialogScopeFn g_dialogScope;

// DialogBoxParamW through g_dialogBox. A dialog the module lacks (a language library
// older than the program) comes from the program's own resources.
INT_PTR runModalDialog(HINSTANCE module, int dialogId, HWND owner, DLGPROC procedure, LPARAM param);

// While a modal loop of the program runs (a dialog, a message box, a common dialog), a
// message that would destroy the window under it waits until the last loop ends.
class ModalScope {
public:
    ModalScope();
    ~ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;
};
int modalDepth();
// Posts message to window once no modal loop runs any more (at once when none does).
void postWhenNoModalLoop(HWND window, UINT message);
