// Dialog 136 "コメント編集".
#include "platform/win32/modal_dialog.h"
#include "record/ui/annotation_dialogs.h"
#include "platform/win32/dialog_text.h"
#include "resources/resource.h"

namespace {

// Working copy for the dialog; the caller's text is replaced only after OK.
struct COMMENT_DIALOG {
    std::u16string label;
    std::u16string text;
    bool accepted = false;
};

INT_PTR CALLBACK commentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Null until WM_INITDIALOG stores the pointer. Messages such as WM_SETFONT come earlier, so a
    // new case must not use d without thinking of that.
    auto* d = reinterpret_cast<COMMENT_DIALOG*>(GetWindowLongPtrW(window, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        d = reinterpret_cast<COMMENT_DIALOG*>(lParam);
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        setDialogItemText(window, IDC_COMMENT_MOVE, d->label);
        setDialogItemText(window, IDC_COMMENT_TEXT, d->text);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            // The text is read while the edit control still exists; after the dialog closes only
            // this copy is left.
            d->text = dialogItemText(window, IDC_COMMENT_TEXT);
            d->accepted = true;
            EndDialog(window, IDOK);
        } else if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(window, IDCANCEL);
        }
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

bool runCommentDialog(HINSTANCE resources, HWND owner, const std::u16string& label, std::u16string& text)
{
    // Lives on the stack and is reached by pointer from commentProc, so the call below must not
    // return before the dialog has ended.
    COMMENT_DIALOG d{label, text};
    runModalDialog(resources, IDD_COMMENT, owner, commentProc, reinterpret_cast<LPARAM>(&d));
    if (d.accepted) text = d.text;
    return d.accepted;
}
