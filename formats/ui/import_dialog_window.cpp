/*
 * Shows the import dialog for an IMPORT_DIALOG model and writes the user's answer back into it.
 * initialise stores the model's address in the window and fills the controls, and command updates
 * the model as the group or a check box changes. The buttons that end the dialog go through
 * finish, which reads the typed name and records the choice. The caller owns the model and must
 * keep it alive while the dialog is open.
 */
#include "formats/ui/import_dialog_window.h"

#include "platform/win32/dialog_text.h"
#include "platform/win32/modal_dialog.h"
#include "platform/win32/win32_platform.h"
#include "resources/resource.h"

#include <string>

namespace {

constexpr UINT_PTR kRaiseOwnerTimer = 1;
constexpr UINT kRaiseOwnerDelay = 1000;

// Null until WM_INITDIALOG has stored the model, so commands sent before that are left unhandled.
IMPORT_DIALOG* modelOf(HWND window)
{
    return reinterpret_cast<IMPORT_DIALOG*>(GetWindowLongPtrW(window, DWLP_USER));
}

// Takes the button states from the model, so the model has to be updated before this is called.
void showEnabling(HWND window, const IMPORT_DIALOG& d)
{
    EnableWindow(GetDlgItem(window, IDC_IMPORT_TEMPORARY), choiceEnabled(d, ImportChoice::Temporary));
    EnableWindow(GetDlgItem(window, IDC_IMPORT_OVERWRITE), choiceEnabled(d, ImportChoice::Overwrite));
    EnableWindow(GetDlgItem(window, IDC_IMPORT_NEW), choiceEnabled(d, ImportChoice::New));
    EnableWindow(GetDlgItem(window, IDC_IMPORT_SKIP), choiceEnabled(d, ImportChoice::Skip));
}

void initialise(HWND window, IMPORT_DIALOG& d)
{
    SetWindowLongPtrW(window, DWLP_USER, reinterpret_cast<LONG_PTR>(&d));
    SetDlgItemTextW(window, IDC_IMPORT_FILE_NAME, toWide(d.fileName).c_str());
    SetDlgItemTextW(window, IDC_IMPORT_GAME_NAME, toWide(d.proposedName).c_str());
    HWND groups = GetDlgItem(window, IDC_IMPORT_GROUP);
    // Rows are added in the order of d.groups, and a row number later serves as an index into it.
    // The combo box must therefore not sort its entries.
    for (const IMPORT_GROUP_CHOICE& g : d.groups)
        SendMessageW(groups, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(toWide(g.text).c_str()));
    SendMessageW(groups, CB_SETCURSEL, static_cast<WPARAM>(groupRowOf(d, d.groupChoice)), 0);
    // The model takes the value of the row selected above, so both agree even if the user never
    // touches the list. With no groups there is no row to read.
    if (!d.groups.empty()) d.groupChoice = d.groups[static_cast<size_t>(groupRowOf(d, d.groupChoice))].value;
    CheckDlgButton(window, IDC_IMPORT_MERGE, d.merge ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(window, IDC_IMPORT_APPLY_ALL, d.applyToAll ? BST_CHECKED : BST_UNCHECKED);
    showEnabling(window, d);
    // A minimised main window comes back, and a moment later to the top.
    if (HWND owner = GetWindow(window, GW_OWNER)) {
        if (IsIconic(owner)) ShowWindow(owner, SW_RESTORE);
        SetTimer(window, kRaiseOwnerTimer, kRaiseOwnerDelay, nullptr);
    }
}

void finish(HWND window, IMPORT_DIALOG& d, ImportChoice choice)
{
    // A command can arrive without a click on an enabled button, so the choice is checked against
    // the model again. A refused choice leaves the dialog open and the model unchanged.
    if (!choiceEnabled(d, choice)) return;
    // The name is read only here, while the control still exists; the other answers are already in
    // the model.
    d.typedName = dialogItemText(window, IDC_IMPORT_GAME_NAME);
    d.choice = choice;
    KillTimer(window, kRaiseOwnerTimer);
    EndDialog(window, static_cast<INT_PTR>(choice));
}

bool command(HWND window, IMPORT_DIALOG& d, int id, int code)
{
    switch (id) {
    case IDC_IMPORT_TEMPORARY: finish(window, d, ImportChoice::Temporary); return true;
    case IDC_IMPORT_OVERWRITE: finish(window, d, ImportChoice::Overwrite); return true;
    case IDC_IMPORT_NEW: finish(window, d, ImportChoice::New); return true;
    // The close box and Esc count as "スキップ" where it is offered, else as "終了".
    case IDC_IMPORT_SKIP: finish(window, d, d.skipEnabled ? ImportChoice::Skip : ImportChoice::End); return true;
    case IDC_IMPORT_END: finish(window, d, ImportChoice::End); return true;
    case IDC_IMPORT_HELP:
        // Posted rather than sent, so the dialog does not wait for the owner to handle the help
        // command.
        if (HWND owner = GetWindow(window, GW_OWNER)) PostMessageW(owner, WM_COMMAND, IDM_CONTEXT_HELP, 0);
        return true;
    case IDC_IMPORT_GROUP:
        if (code == CBN_SELCHANGE) {
            const LRESULT row = SendDlgItemMessageW(window, IDC_IMPORT_GROUP, CB_GETCURSEL, 0, 0);
            // CB_GETCURSEL gives a negative value when no row is selected; the earlier group then
            // stays.
            if (row >= 0 && static_cast<size_t>(row) < d.groups.size()) d.groupChoice = d.groups[static_cast<size_t>(row)].value;
            showEnabling(window, d);
        }
        return true;
    case IDC_IMPORT_MERGE:
        d.merge = IsDlgButtonChecked(window, IDC_IMPORT_MERGE) == BST_CHECKED;
        return true;
    case IDC_IMPORT_APPLY_ALL:
        d.applyToAll = IsDlgButtonChecked(window, IDC_IMPORT_APPLY_ALL) == BST_CHECKED;
        showEnabling(window, d);
        return true;
    default: return false;
    }
}

}  // namespace

INT_PTR CALLBACK importDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        initialise(window, *reinterpret_cast<IMPORT_DIALOG*>(lParam));
        return TRUE;
    case WM_TIMER:
        if (wParam == kRaiseOwnerTimer) {
            // Windows timers repeat, so this one is stopped at its first tick and raises the owner
            // once, about a second after the dialog opened. The owner is not activated, which
            // leaves the focus where it is.
            KillTimer(window, kRaiseOwnerTimer);
            if (HWND owner = GetWindow(window, GW_OWNER))
                SetWindowPos(owner, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        }
        return TRUE;
    case WM_COMMAND:
        if (IMPORT_DIALOG* d = modelOf(window)) return command(window, *d, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
        return FALSE;
    default:
        return FALSE;
    }
}

void runImportDialog(HINSTANCE resources, HWND owner, IMPORT_DIALOG& dialog)
{
    // Set beforehand, so a dialog that cannot be opened counts as End. The answer is read from the
    // model, not from the dialog's return value.
    dialog.choice = ImportChoice::End;
    runModalDialog(resources, IDD_IMPORT, owner, importDialogProc, reinterpret_cast<LPARAM>(&dialog));
}
