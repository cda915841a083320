/*
 * Lets the user choose who won a stored game and how, and changes the game only when OK passes the
 * checks. setGameResult puts the game and both names in a RESULT_DIALOG on its stack, and
 * resultProc keeps a pointer to it in the dialog's user data for later messages. In between, the
 * buttons themselves hold the choice: initialise sets them from the stored result, enableStatus
 * greys what does not apply, and confirm reads them back.
 */
#include "app/dialogs/game_result_window.h"

#include "app/app_state.h"
#include "platform/format.h"
#include "platform/texts.h"
#include "platform/win32/modal_dialog.h"
#include "platform/win32/win32_platform.h"
#include "resources/resource.h"
#include "store/result_entry_form.h"
#include "store/result_text.h"

namespace {

constexpr int kTextWhitePlayer = 12205;
constexpr int kTextBlackPlayer = 12206;

struct RESULT_DIALOG {
    GAME_ID_INFO* game;
    std::u16string black;
    std::u16string white;
};

// Winner codes of the entry (0 in progress, 1 Black, 2 White, 3 draw) by radio button.
constexpr std::pair<int, int> kWinners[] = {
    {IDC_GR_IN_PROGRESS, 0}, {IDC_GR_BLACK, 1}, {IDC_GR_WHITE, 2}, {IDC_GR_DRAW, 3}};

// -1 means that no winner button is checked, which differs from 0, a game in progress.
int chosenWinner(HWND dialog)
{
    for (const auto& [id, winner] : kWinners)
        if (IsDlgButtonChecked(dialog, id) == BST_CHECKED) return winner;
    return -1;
}

void enableStatus(HWND dialog)
{
    const bool win = winStatusEnabled(chosenWinner(dialog));
    EnableWindow(GetDlgItem(dialog, IDC_GR_RESIGNATION), win);
    EnableWindow(GetDlgItem(dialog, IDC_GR_COUNTED), win);
    // The points box needs both a winner and "counted": with White and resignation checked it
    // stays grey.
    EnableWindow(GetDlgItem(dialog, IDC_GR_POINTS), win && IsDlgButtonChecked(dialog, IDC_GR_COUNTED) == BST_CHECKED);
}

void initialise(HWND dialog, const RESULT_DIALOG& r)
{
    SetDlgItemTextW(dialog, IDC_GR_BLACK, toWide(formatText(loadTextCopy(kTextBlackPlayer), r.black)).c_str());
    SetDlgItemTextW(dialog, IDC_GR_WHITE, toWide(formatText(loadTextCopy(kTextWhitePlayer), r.white)).c_str());
    SendDlgItemMessageW(dialog, IDC_GR_POINTS, EM_LIMITTEXT, kMaxPointsTextLength, 0);
    const RESULT_VIEW view = describeResult(r.game->result, r.game->margin);
    // A draw is told by its kind, not by view.winner, so it is mapped to button code 3 here.
    for (const auto& [id, winner] : kWinners)
        if (winner == (view.kind == ResultKind::Draw ? 3 : view.winner)) CheckDlgButton(dialog, id, BST_CHECKED);
    if (view.kind == ResultKind::Resignation) CheckDlgButton(dialog, IDC_GR_RESIGNATION, BST_CHECKED);
    if (view.kind == ResultKind::Points) {
        CheckDlgButton(dialog, IDC_GR_COUNTED, BST_CHECKED);
        // The margin comes in tenths: 65 is shown as "6.5".
        SetDlgItemTextW(dialog, IDC_GR_POINTS, toWide(formatText(u"%0.1f", view.tenths / 10.0)).c_str());
    }
    // Comes last because it reads the buttons checked above.
    enableStatus(dialog);
}

bool confirm(HWND dialog, RESULT_DIALOG& r)
{
    GAME_RESULT_CHOICE choice;
    choice.winner = chosenWinner(dialog);
    // Greying a button leaves its check mark, so a status can be read here even when the winner
    // does not allow one.
    if (IsDlgButtonChecked(dialog, IDC_GR_RESIGNATION) == BST_CHECKED) choice.status = WinStatus::Resignation;
    if (IsDlgButtonChecked(dialog, IDC_GR_COUNTED) == BST_CHECKED) choice.status = WinStatus::Counted;
    wchar_t points[32] = {};
    GetDlgItemTextW(dialog, IDC_GR_POINTS, points, 32);
    choice.pointsText = fromWide(points);
    int16_t winner = 0;
    float margin = 0;
    // An incomplete choice keeps the dialog open.
    if (!checkGameResult(choice, winner, margin)) {
        MessageBeep(MB_ICONEXCLAMATION);
        return false;
    }
    // Reached only after the check, so a refused or cancelled choice leaves the game as it was.
    r.game->result = winner;
    r.game->margin = margin;
    return true;
}

INT_PTR CALLBACK resultProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Still null during WM_INITDIALOG, which therefore takes the pointer from lParam.
    auto* r = reinterpret_cast<RESULT_DIALOG*>(GetWindowLongPtrW(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        initialise(dialog, *reinterpret_cast<RESULT_DIALOG*>(lParam));
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            if (r && confirm(dialog, *r)) EndDialog(dialog, IDOK);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, IDCANCEL);
            return TRUE;
        case IDC_GR_HELP:
            if (HWND owner = GetWindow(dialog, GW_OWNER)) PostMessageW(owner, WM_COMMAND, IDM_CONTEXT_HELP, 0);
            return TRUE;
        default:
            enableStatus(dialog);
            return FALSE;
        }
    default:
        return FALSE;
    }
}

}  // namespace

bool setGameResult(GAME_ID_INFO& game, const std::u16string& blackName, const std::u16string& whiteName, HWND owner)
{
    RESULT_DIALOG r{&game, blackName, whiteName};
    const HINSTANCE resources = app().resources ? app().resources : GetModuleHandleW(nullptr);
    return runModalDialog(resources, IDD_GAME_RESULT, owner, resultProc, reinterpret_cast<LPARAM>(&r)) == IDOK;
}
