// Dialog 143 "検討手順の追加・挿入": captions and enabling from the portable model.
#include "board/igo_board_base.h"
#include "board/line_dialog.h"
#include "platform/win32/modal_dialog.h"
#include "record/ui/annotation_dialogs.h"
#include "platform/win32/dialog_text.h"
#include "resources/resource.h"

namespace {

struct LINE_DIALOG_STATE {
    LINE_DIALOG model;
    // Starts as cancel, so every way of closing without a chosen button reports LINE_CANCEL.
    int type = LINE_CANCEL;
    std::u16string comment;
};

// Brings the controls in line with the model. It runs at the start and again after the check box
// changes, because captions and enabling are computed from the model.
void show(HWND window, const LINE_DIALOG& d)
{
    setDialogItemText(window, IDC_LINE_FIRST, lineButtonCaption(d, LineButton::First));
    setDialogItemText(window, IDC_LINE_SECOND, lineButtonCaption(d, LineButton::Second));
    EnableWindow(GetDlgItem(window, IDC_LINE_FIRST), lineButtonEnabled(d, LineButton::First));
    EnableWindow(GetDlgItem(window, IDC_LINE_SECOND), lineButtonEnabled(d, LineButton::Second));
    CheckDlgButton(window, IDC_LINE_ENTER_REFERENCE, d.enterMakesReference ? BST_CHECKED : BST_UNCHECKED);
}

void choose(HWND window, LINE_DIALOG_STATE& s, LineButton button)
{
    // show greys only the first two buttons, so for the pass button this test is the one that
    // refuses a choice the model does not allow.
    if (!lineButtonEnabled(s.model, button)) return;
    s.type = lineTypeOfButton(s.model, button);
    // Taken only with a valid choice and before closing, while the control can still be read.
    s.comment = dialogItemText(window, IDC_LINE_COMMENT);
    EndDialog(window, IDOK);
}

INT_PTR CALLBACK lineProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* s = reinterpret_cast<LINE_DIALOG_STATE*>(GetWindowLongPtrW(window, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        s = reinterpret_cast<LINE_DIALOG_STATE*>(lParam);
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        show(window, s->model);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_LINE_FIRST: choose(window, *s, LineButton::First); break;
        case IDC_LINE_SECOND: choose(window, *s, LineButton::Second); break;
        case IDC_LINE_PASS_BRANCH: choose(window, *s, LineButton::PassBranch); break;
        case IDC_LINE_ENTER_REFERENCE:
            s->model.enterMakesReference = IsDlgButtonChecked(window, IDC_LINE_ENTER_REFERENCE) == BST_CHECKED;
            // The option is written at once, not on closing, so the new setting stays for the next
            // dialog even if this one is cancelled.
            enterMakesReferenceOption() = s->model.enterMakesReference;
            show(window, s->model);
            break;
        case IDCANCEL: EndDialog(window, IDCANCEL); break;
        default: break;
        }
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

int runLineDialog(HINSTANCE resources, HWND owner, bool branchAllowed, bool afterLastMove, std::u16string& comment)
{
    LINE_DIALOG_STATE s;
    // The model starts from the stored option, followed by the caller's two conditions; the order
    // must match the fields of LINE_DIALOG.
    s.model = {enterMakesReferenceOption(), branchAllowed, afterLastMove};
    runModalDialog(resources, IDD_LINE_TYPE, owner, lineProc, reinterpret_cast<LPARAM>(&s));
    // Assigned after cancel too, when it is empty: the caller's former comment does not survive,
    // unlike the text in runCommentDialog.
    comment = s.comment;
    return s.type;
}
