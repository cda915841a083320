/*
 * Runs the settings dialogs on a working copy and hands the result to the program after OK.
 * editSettings builds the copy, and the dialog procedure fills the controls from a view computed
 * from it. List choices and button clicks go into the copy, after which the buttons are shown
 * afresh from a new view. Nothing reaches app().settings until confirm has set the confirmed flag,
 * so Cancel needs no undoing. After OK the record is replaced, the coordinate values are handed
 * on, the file is saved and the boards are redrawn, in that order.
 */
#include "app/dialogs/settings_window.h"

#include "app/app_state.h"
#include "app/command_modules.h"
#include "app/help_window.h"
#include "board/coordinates.h"
#include "board/ui/igo_board.h"
#include "platform/win32/dialog_text.h"
#include "platform/platform.h"
#include "platform/win32/modal_dialog.h"
#include "platform/win32/win32_platform.h"
#include "resources/resource.h"

namespace {

SETTINGS_WINDOW* stateOf(HWND window)
{
    // Null until initialise has stored the pointer, so the dialog procedure has to test the result
    // before using it.
    return reinterpret_cast<SETTINGS_WINDOW*>(GetWindowLongPtrW(window, DWLP_USER));
}

void showButtons(HWND window, const SETTINGS_VIEW& view)
{
    for (const SETTINGS_CONTROL& c : view.buttons) {
        CheckDlgButton(window, c.id, c.checked ? BST_CHECKED : BST_UNCHECKED);
        EnableWindow(GetDlgItem(window, c.id), c.enabled ? TRUE : FALSE);
    }
    if (HWND pattern = GetDlgItem(window, IDC_SET_TITLE_PATTERN))
        EnableWindow(pattern, view.titlePatternEnabled ? TRUE : FALSE);
}

void fillLists(HWND window, const SETTINGS_VIEW& view)
{
    for (const SETTINGS_LIST& list : view.lists) {
        HWND combo = GetDlgItem(window, list.id);
        SendMessageW(combo, CB_RESETCONTENT, 0, 0);
        for (const SETTINGS_LIST_ENTRY& e : list.entries) {
            // The row number comes from the combo box's answer, so the value is attached to the
            // right row even if the box sorts its entries. An entry placed in row 2 with value 48
            // later gives back 48, not 2.
            const LRESULT row = SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(toWide(e.text).c_str()));
            SendMessageW(combo, CB_SETITEMDATA, static_cast<WPARAM>(row), static_cast<LPARAM>(e.value));
        }
        SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(list.selected), 0);
    }
}

void initialise(HWND window, SETTINGS_WINDOW& state)
{
    SetWindowLongPtrW(window, DWLP_USER, reinterpret_cast<LONG_PTR>(&state));
    const SETTINGS_VIEW view = settingsDialogView(*state.model);
    fillLists(window, view);
    showButtons(window, view);
    if (state.model->dialog == kMailFunctionDialog)
        SetDlgItemTextW(window, IDC_SET_TITLE_PATTERN, toWide(view.titlePattern).c_str());
    if (state.model->dialog == kDisplayDialog)
        SetDlgItemTextW(window, IDC_SET_NUMBERED_MOVES, toWide(view.numberedMoves).c_str());
    else
        CheckDlgButton(window, IDC_SET_SGF_ASSOCIATION, sgfAssociationState() ? BST_CHECKED : BST_UNCHECKED);
}

// A refused entry leaves the dialog open with a beep and the focus on the title pattern, and
// confirmed stays false. On success the flag is set before EndDialog, because editSettings decides
// by the flag and ignores the dialog's result.
void confirm(HWND window, SETTINGS_WINDOW& state)
{
    if (!confirmSettingsDialog(*state.model, dialogItemText(window, IDC_SET_TITLE_PATTERN),
                               dialogItemText(window, IDC_SET_NUMBERED_MOVES))) {
        platform().beep();
        SetFocus(GetDlgItem(window, IDC_SET_TITLE_PATTERN));
        return;
    }
    state.confirmed = true;
    EndDialog(window, IDOK);
}

bool command(HWND window, SETTINGS_WINDOW& state, int id, int code)
{
    SETTINGS_DIALOG& d = *state.model;
    switch (id) {
    case IDOK: confirm(window, state); return true;
    case IDCANCEL: EndDialog(window, IDCANCEL); return true;
    case IDC_SET_HELP: showDialogHelp(window, d.dialog); return true;
    case IDC_SET_MAX_MOVES: case IDC_SET_WARNING_HOURS: case IDC_SET_REPLAY_SPEED: {
        if (code != CBN_SELCHANGE) return true;
        const LRESULT row = SendDlgItemMessageW(window, id, CB_GETCURSEL, 0, 0);
        // CB_GETCURSEL answers -1 when no row is selected, and the model is then left as it was.
        // Otherwise it receives the value stored by fillLists, not the row.
        if (row >= 0)
            chooseSettingsEntry(d, id, static_cast<int>(SendDlgItemMessageW(window, id, CB_GETITEMDATA,
                                                                             static_cast<WPARAM>(row), 0)));
        return true;
    }
    default: break;
    }
    if (code != BN_CLICKED || !findControl(settingsDialogView(d), id)) return false;
    // The model gets the check state the button has at the click. A click may change or disable
    // other buttons too, so the whole set is then shown again from a fresh view, which also
    // overrides what the clicked button shows.
    clickSettingsButton(d, id, IsDlgButtonChecked(window, id) == BST_CHECKED);
    showButtons(window, settingsDialogView(d));
    return true;
}

// What the board draws with comes from the settings record; the coordinate names
// are process-wide.
void handSettingsToBoards(const SETTINGS_INFO& s)
{
    COORDINATE_SETTINGS c;
    c.coordinateOrigin = s.coordinateOrigin;
    c.xLabelStyle = s.columnLabels;
    c.yLabelStyle = s.rowLabels;
    c.hideCoordinates = s.coordinatesHidden != 0;
    setCoordinateSettings(c);
}

void redrawBoards(const SETTINGS_REDRAW& redraw)
{
    if (!redraw.repaint) return;
    CIgoBoard* review = app().reviewBoard;
    // The layout is done before the repaint so that painting uses the new geometry. A review board
    // is laid out even while its window is hidden, but is repainted only when that window is
    // visible.
    if (redraw.layout) {
        app().board->layout(0);
        if (review) review->layout(0);
    }
    RedrawWindow(app().mainWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
    app().board->refreshMoveList();
    if (review && app().reviewWindow && IsWindowVisible(app().reviewWindow)) {
        RedrawWindow(app().reviewWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        review->refreshMoveList();
    }
}

}  // namespace

INT_PTR CALLBACK settingsDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        initialise(window, *reinterpret_cast<SETTINGS_WINDOW*>(lParam));
        return TRUE;
    case WM_COMMAND:
        if (SETTINGS_WINDOW* state = stateOf(window))
            return command(window, *state, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
        return FALSE;
    case WM_HELP:
        if (SETTINGS_WINDOW* state = stateOf(window)) showDialogHelp(window, state->model->dialog);
        return TRUE;
    default:
        return FALSE;
    }
}

// The model and the window state live on this stack frame, which is enough because the modal call
// returns only after the dialog has closed.
bool editSettings(CIgoBoard& board, bool display)
{
    SETTINGS_INFO& settings = app().settings;
    SETTINGS_DIALOG model = openSettingsDialog(settings, settingsDialogFor(display, board.shell.mode));
    SETTINGS_WINDOW state{&model};
    runModalDialog(board.resourceModule(), model.dialog, board.ownerWindow(), settingsDialogProc,
                   reinterpret_cast<LPARAM>(&state));
    if (!state.confirmed) return false;
    // Copied before the record is overwritten, since settingsRedraw compares the old values with
    // the new ones.
    const SETTINGS_INFO before = settings;
    settings = model.work;
    handSettingsToBoards(settings);
    saveSettings(settings);
    redrawBoards(settingsRedraw(before, settings));
    return true;
}

void showDialogHelp(HWND, int)
{
    // runModalDialog pushed the dialog's id as the help context.
    answerDialogHelpButton();
}
