/*
 * Runs modal dialogs through a replaceable function pointer and counts the modal loops now open.
 * While that count is above zero, postWhenNoModalLoop only stores its window and message in
 * globals, and the destructor of the outermost ModalScope posts them.
 */
#include "platform/win32/modal_dialog.h"

#include <utility>

namespace {

INT_PTR systemDialogBox(HINSTANCE module, int dialogId, HWND owner, DLGPROC procedure, LPARAM param)
{
    return DialogBoxParamW(module, MAKEINTRESOURCEW(dialogId), owner, procedure, param);
}

int g_modalDepth = 0;
HWND g_pendingWindow = nullptr;
UINT g_pendingMessage = 0;

}  // namespace

DialogBoxFn g_dialogBox = systemDialogBox;
DialogScopeFn g_dialogScope = nullptr;

INT_PTR runModalDialog(HINSTANCE module, int dialogId, HWND owner, DLGPROC procedure, LPARAM param)
{
    // Declared first, so it is destroyed after g_dialogScope has been told of the closing.
    const ModalScope scope;
    if (module && !FindResourceW(module, MAKEINTRESOURCEW(dialogId), MAKEINTRESOURCEW(5)))  // RT_DIALOG
        module = GetModuleHandleW(nullptr);
    if (g_dialogScope) g_dialogScope(owner, dialogId, true);
    const INT_PTR result = g_dialogBox(module, dialogId, owner, procedure, param);
    if (g_dialogScope) g_dialogScope(owner, dialogId, false);
    return result;
}

ModalScope::ModalScope() { ++g_modalDepth; }

ModalScope::~ModalScope()
{
    // Going from depth 2 to 1 keeps the message waiting for the outer scope.
    if (--g_modalDepth > 0 || !g_pendingWindow) return;
    const HWND window = std::exchange(g_pendingWindow, nullptr);
    // The window may have been destroyed while its message waited.
    if (IsWindow(window)) PostMessageW(window, g_pendingMessage, 0, 0);
}

int modalDepth() { return g_modalDepth; }

void postWhenNoModalLoop(HWND window, UINT message)
{
    if (g_modalDepth == 0) {
        PostMessageW(window, message, 0, 0);
        return;
    }
    // There is one slot, so a later request replaces an earlier one.
    g_pendingWindow = window;
    g_pendingMessage = message;
}
