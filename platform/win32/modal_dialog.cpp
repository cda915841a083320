#include "platform/win32/modal_dialog.h"

namespace {

INT_PTR systemDialogBox(HINSTANCE module, int dialogId, HWND owner, DLGPROC procedure, LPARAM param)
{
    return DialogBoxParamW(module, MAKEINTRESOURCEW(dialogId), owner, procedure, param);
}

}  // namespace

DialogBoxFn g_dialogBox = systemDialogBox;

INT_PTR runModalDialog(HINSTANCE module, int dialogId, HWND owner, DLGPROC procedure, LPARAM param)
{
    return g_dialogBox(module, dialogId, owner, procedure, param);
}
