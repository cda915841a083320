// Dialog 154 "マークの設定": shows the program-wide mark dialog state and feeds the
// user's choices into it.
#include "platform/win32/modal_dialog.h"
#include "record/ui/annotation_dialogs.h"
#include "platform/win32/dialog_text.h"
#include "resources/resource.h"

namespace {

struct MARK_DIALOG {
    std::u16string pointText;
    MARK_CHOICE choice;
    bool accepted = false;
};

// The order matters: the button at index i stands for mark type i + 1, so the square at index 1 is
// type 2.
constexpr int kShapeButtons[] = {IDC_MARK_CIRCLE, IDC_MARK_SQUARE, IDC_MARK_TRIANGLE, IDC_MARK_CROSS};

// Only the two letter lists are switched; the shape buttons stay enabled so that the user can
// change over at any time.
void showLetters(HWND window, const MARK_DIALOG_STATE& s)
{
    const bool enabled = markLettersEnabled(s);
    EnableWindow(GetDlgItem(window, IDC_MARK_CAPITALS), enabled);
    EnableWindow(GetDlgItem(window, IDC_MARK_SMALLS), enabled);
}

void fillLetters(HWND window, int id, std::u16string_view letters)
{
    for (const char16_t c : letters) {
        // CB_ADDSTRING needs a zero-terminated string, so each letter is wrapped in one. The cast
        // keeps its value, as wchar_t is 16 bits wide on Windows.
        const wchar_t text[2] = {static_cast<wchar_t>(c), 0};
        SendDlgItemMessageW(window, id, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
    }
}

// Shows the state as proposeMark left it, so runMarkDialog must call that first.
void initialise(HWND window, MARK_DIALOG& d)
{
    MARK_DIALOG_STATE& s = markDialogState();
    setDialogItemText(window, IDC_MARK_POINT, d.pointText);
    fillLetters(window, IDC_MARK_CAPITALS, kCapitalLetterList);
    fillLetters(window, IDC_MARK_SMALLS, kSmallLetterList);
    const int index = proposedListIndex(s);
    // The proposed index counts only for the list of the current type, 5 for capitals and 6 for
    // small letters. With type 6 and index 3, the small letters show entry 3 and the capitals
    // entry 0.
    SendDlgItemMessageW(window, IDC_MARK_CAPITALS, CB_SETCURSEL, s.lastType == 5 ? index : 0, 0);
    SendDlgItemMessageW(window, IDC_MARK_SMALLS, CB_SETCURSEL, s.lastType == 6 ? index : 0, 0);
    for (int type = 1; type <= 4; ++type)
        CheckDlgButton(window, kShapeButtons[type - 1], s.lastType == type ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(window, IDC_MARK_LETTERS, markLettersEnabled(s) ? BST_CHECKED : BST_UNCHECKED);
    showLetters(window, s);
}

void command(HWND window, MARK_DIALOG& d, int id, int code)
{
    // The state is shared by all uses of the dialog and changed with each click, so choices made
    // before a cancel remain in it. Only d.choice is held back until OK.
    MARK_DIALOG_STATE& s = markDialogState();
    for (int type = 1; type <= 4; ++type)
        if (id == kShapeButtons[type - 1] && code == BN_CLICKED) {
            chooseMarkShape(s, type);
            showLetters(window, s);
            return;
        }
    switch (id) {
    case IDC_MARK_LETTERS:
        if (code == BN_CLICKED) {
            chooseLetterMarks(s);
            showLetters(window, s);
        }
        break;
    case IDC_MARK_CAPITALS:
    case IDC_MARK_SMALLS:
        if (code == CBN_SELCHANGE) {
            const int index = static_cast<int>(SendDlgItemMessageW(window, id, CB_GETCURSEL, 0, 0));
            // Entry 0 counts as no letter, and CB_GETCURSEL gives -1 without a selection; neither
            // changes the state.
            if (index <= 0) break;
            if (id == IDC_MARK_CAPITALS) {
                chooseCapitalLetter(s, index);
                // Only one list may show a letter, so the other goes back to entry 0. Setting a
                // selection by message sends no CBN_SELCHANGE, so this does not come back into
                // command.
                SendDlgItemMessageW(window, IDC_MARK_SMALLS, CB_SETCURSEL, 0, 0);
            } else {
                chooseSmallLetter(s, index);
                SendDlgItemMessageW(window, IDC_MARK_CAPITALS, CB_SETCURSEL, 0, 0);
            }
            // A chosen letter replaces any shape, so the buttons are set to match by hand;
            // CheckDlgButton sends no BN_CLICKED.
            for (const int shape : kShapeButtons) CheckDlgButton(window, shape, BST_UNCHECKED);
            CheckDlgButton(window, IDC_MARK_LETTERS, BST_CHECKED);
        }
        break;
    case IDOK:
        // Stays open without a type, or a letter type without its letter.
        if (acceptMarkDialog(s, d.choice)) {
            d.accepted = true;
            EndDialog(window, IDOK);
        } else {
            MessageBeep(MB_ICONEXCLAMATION);
        }
        break;
    case IDCANCEL: EndDialog(window, IDCANCEL); break;
    default: break;
    }
}

INT_PTR CALLBACK markProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* d = reinterpret_cast<MARK_DIALOG*>(GetWindowLongPtrW(window, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        d = reinterpret_cast<MARK_DIALOG*>(lParam);
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        initialise(window, *d);
        return TRUE;
    case WM_COMMAND:
        // The notification code is passed on because buttons and combo boxes also send WM_COMMAND
        // for events other than a click or a new selection, such as a list dropping down.
        command(window, *d, LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

int runMarkDialog(HINSTANCE resources, HWND owner, int currentType, const std::u16string& pointText,
                  MARK_CHOICE& choice)
{
    // Must come before the dialog opens, as initialise reads the proposal from the shared state.
    // The incoming letter and text are used only here.
    proposeMark(markDialogState(), currentType, choice.letter, choice.text);
    MARK_DIALOG d{pointText};
    runModalDialog(resources, IDD_MARK, owner, markProc, reinterpret_cast<LPARAM>(&d));
    // On cancel choice keeps its incoming values, and 0 lies outside the mark types 1 to 6 used by
    // the dialog.
    if (!d.accepted) return 0;
    choice = d.choice;
    return choice.type;
}
