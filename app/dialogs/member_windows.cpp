/*
 * Runs three modal dialogs over the board's member table: the list of members, the settings of one
 * member and a choice of a name. Each works on a state struct on its opener's stack, reached
 * through DWLP_USER, and member numbers travel back with -1 for none. The list calls editMember,
 * whose dialog calls chooseMemberName for the alias and reference buttons. Edits gather in a
 * MEMBER_DIALOG model and the edit controls until OK hands them to storeMemberDialog. The list
 * shows cached rows, so after a change to the table it computes them again.
 */
#include "app/dialogs/member_windows.h"

#include "app/dialogs/settings_window.h"
#include "board/ui/igo_board.h"
#include "platform/win32/dialog_text.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/platform.h"
#include "platform/texts.h"
#include "platform/win32/modal_dialog.h"
#include "platform/win32/win32_platform.h"
#include "resources/resource.h"
#include "shell/member_dialogs.h"

#include <commctrl.h>

#include <vector>

namespace {

// First of five consecutive heading texts; the column number is added, so column 2 loads 12403.
constexpr int kTextFirstColumn = 12401;
constexpr int kTextDeleteQuestion = 12414;
constexpr int kTextMemberTitle = 12415;

// Local date in the packed form that newMemberDialog takes. The casts narrow the values to the
// field sizes, and the last field is 0.
PACKED_DATE today()
{
    const DATE_TIME now = platform().localNow();
    return {static_cast<int16_t>(now.year), static_cast<int16_t>(now.month), static_cast<uint8_t>(now.day), 0};
}

// --- Dialog 148 --------------------------------------------------------------------------

struct NAME_WINDOW {
    std::vector<MEMBER_NAME_CHOICE> choices;
    // When empty, the caption from the dialog resource stays.
    std::u16string title;
    // A member number, not a row. It stays -1 unless a row is confirmed, and chooseMemberName
    // returns it as it is.
    int chosen = -1;
};

// Shared by OK and the double click. Without a selected row LB_GETCURSEL gives a negative value,
// so chosen stays -1 although the dialog still closes with IDOK; callers must go by chosen, not by
// the dialog's result.
void takeChosenName(HWND window, NAME_WINDOW& state)
{
    const LRESULT row = SendDlgItemMessageW(window, IDC_MN_LIST, LB_GETCURSEL, 0, 0);
    if (row >= 0)
        state.chosen = static_cast<int>(SendDlgItemMessageW(window, IDC_MN_LIST, LB_GETITEMDATA, static_cast<WPARAM>(row), 0));
    EndDialog(window, IDOK);
}

INT_PTR CALLBACK memberNameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* state = reinterpret_cast<NAME_WINDOW*>(GetWindowLongPtrW(window, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG: {
        state = reinterpret_cast<NAME_WINDOW*>(lParam);
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        if (!state->title.empty()) SetWindowTextW(window, toWide(state->title).c_str());
        for (const MEMBER_NAME_CHOICE& c : state->choices) {
            // The returned row is used for the item data, because a sorted list box may insert the
            // string anywhere. The converted text lives until the end of the statement, which is
            // long enough for the message.
            const LRESULT row = SendDlgItemMessageW(window, IDC_MN_LIST, LB_ADDSTRING, 0,
                                                    reinterpret_cast<LPARAM>(toWide(c.name).c_str()));
            SendDlgItemMessageW(window, IDC_MN_LIST, LB_SETITEMDATA, static_cast<WPARAM>(row), c.member);
        }
        return TRUE;
    }
    case WM_HELP: showDialogHelp(window, kMemberNameDialog); return TRUE;
    case WM_COMMAND:
        if (!state) return FALSE;
        switch (LOWORD(wParam)) {
        case IDC_MN_OK: takeChosenName(window, *state); return TRUE;
        case IDC_MN_CANCEL: EndDialog(window, IDCANCEL); return TRUE;
        case IDC_SET_HELP: showDialogHelp(window, kMemberNameDialog); return TRUE;
        case IDC_MN_LIST:
            // Only a double click acts; the other notifications of the list box are accepted
            // without effect.
            if (HIWORD(wParam) == LBN_DBLCLK) takeChosenName(window, *state);
            return TRUE;
        default: return FALSE;
        }
    default: return FALSE;
    }
}

// --- Dialog 145 --------------------------------------------------------------------------

struct MEMBER_WINDOW {
    CIgoBoard* board = nullptr;
    MEMBER_DIALOG* model = nullptr;
    // Empty until storeMemberDialog has given a number, so a cancelled dialog can be told from a
    // stored one.
    std::optional<int> result;
};

// Overwrites all the boxes from the model. Text typed since the last call is lost unless it was
// copied into the model first, as the alias commands do with the name.
void showMember(HWND window, MEMBER_WINDOW& state)
{
    const MEMBER_DIALOG& d = *state.model;
    MEMBER_TABLE& members = state.board->shell.members;
    SetDlgItemTextW(window, IDC_MS_NUMBER, toWide(formatText(u"%d", d.work.memberNumber)).c_str());
    SetDlgItemTextW(window, IDC_MS_NAME, toWide(d.work.name).c_str());
    SetDlgItemTextW(window, IDC_MS_DATE, toWide(memberDateText(d.work.registered)).c_str());
    // Each button is compared with the one for the model's kind, so at most one ends up checked.
    for (int id : {IDC_MS_SELF, IDC_MS_OPPONENT, IDC_MS_GENERAL})
        CheckDlgButton(window, id, id == kindButtonOf(d.work.memberKind) ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemTextW(window, IDC_MS_ADDRESS, toWide(memberBoxText(members, d)).c_str());
    // An alias has no address of its own: the box only names its main member.
    SendDlgItemMessageW(window, IDC_MS_ADDRESS, EM_SETREADONLY, d.work.aliasOf != 0, 0);
    // aliasOf is 0 for a member that is not an alias, and then there is nothing to clear.
    EnableWindow(GetDlgItem(window, IDC_MS_CLEAR_ALIAS), d.work.aliasOf != 0 ? TRUE : FALSE);
}

void memberCommand(HWND window, MEMBER_WINDOW& state, int id)
{
    MEMBER_DIALOG& d = *state.model;
    CIgoBoard& board = *state.board;
    switch (id) {
    case IDC_MS_OK: {
        // The name in the dialog survives a reference or alias choice.
        const std::optional<int> number =
            storeMemberDialog(d, board.shell.members, dialogItemText(window, IDC_MS_NAME), dialogItemText(window, IDC_MS_ADDRESS));
        // No number means the store was refused: the dialog stays open with what was typed, and
        // the focus goes to the name.
        if (!number) {
            SetFocus(GetDlgItem(window, IDC_MS_NAME));
            return;
        }
        state.result = number;
        EndDialog(window, IDOK);
        return;
    }
    case IDC_MS_CANCEL: EndDialog(window, IDCANCEL); return;
    case IDC_SET_HELP: showDialogHelp(window, kMemberSettingsDialog); return;
    case IDC_MS_MAKE_ALIAS: {
        // A new member has no number of its own yet, so -1 goes in its place. A negative answer
        // means nothing was chosen and leaves the dialog as it was.
        const int main = chooseMemberName(board, window, false, d.newMember ? -1 : d.member);
        if (main < 0) return;
        // The typed name must reach the model before showMember refills the box from it, or it
        // would be lost.
        d.work.name = dialogItemText(window, IDC_MS_NAME);
        makeAlias(d, board.shell.members, main);
        showMember(window, state);
        return;
    }
    case IDC_MS_CLEAR_ALIAS:
        // The typed name is kept here too, while the address box is refilled from the model once
        // the alias is gone.
        d.work.name = dialogItemText(window, IDC_MS_NAME);
        clearAlias(d);
        showMember(window, state);
        return;
    case IDC_MS_REFERENCE: {
        const int other = chooseMemberName(board, window, true, d.newMember ? -1 : d.member);
        if (other < 0) return;
        // The boxes are then refilled from the model as this call left it. A later OK can return
        // the number of a member that is already in the list, which the list's Add command allows
        // for.
        referToMember(d, board.shell.members, other);
        showMember(window, state);
        return;
    }
    // Changes the model only. The boxes are not refilled, so typed text stays.
    case IDC_MS_SELF: case IDC_MS_OPPONENT: case IDC_MS_GENERAL: chooseMemberKind(d, id); return;
    default: return;
    }
}

INT_PTR CALLBACK memberSettingsProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* state = reinterpret_cast<MEMBER_WINDOW*>(GetWindowLongPtrW(window, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        // These limits hold for typing and pasting; text set by showMember is not cut by them.
        SendDlgItemMessageW(window, IDC_MS_NAME, EM_LIMITTEXT, kMemberTextUnits, 0);
        SendDlgItemMessageW(window, IDC_MS_ADDRESS, EM_LIMITTEXT, kMemberTextUnits, 0);
        showMember(window, *reinterpret_cast<MEMBER_WINDOW*>(lParam));
        SetFocus(GetDlgItem(window, IDC_MS_NAME));
        // FALSE keeps the focus just set on the name. TRUE would let Windows move it to the first
        // control.
        return FALSE;
    case WM_HELP: showDialogHelp(window, kMemberSettingsDialog); return TRUE;
    case WM_COMMAND:
        if (!state) return FALSE;
        memberCommand(window, *state, LOWORD(wParam));
        return TRUE;
    default: return FALSE;
    }
}

// --- Dialog 147 --------------------------------------------------------------------------

struct MEMBER_LIST_WINDOW {
    CIgoBoard* board = nullptr;
    std::vector<MEMBER_LIST_ROW> rows;   // in the order shown
    // Changed by clicks on the headings and applied only then; a member added later goes to the
    // end of the list.
    MEMBER_SORT sort;
    int selected = -1;                   // member number
};

// The insert flag matters only for column 0, which creates the item; the other four cells are then
// set on it. The array keeps the strings alive while pszText points into them.
void setMemberRow(HWND list, int row, const MEMBER_LIST_ROW& r, bool insert)
{
    const std::wstring texts[] = {toWide(r.name), toWide(r.number), toWide(r.kindText), toWide(r.address),
                                  toWide(r.date)};
    LVITEMW item = {};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    item.pszText = const_cast<wchar_t*>(texts[0].c_str());
    SendMessageW(list, insert ? LVM_INSERTITEMW : LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    for (int column = 1; column < 5; ++column) {
        item.iSubItem = column;
        item.pszText = const_cast<wchar_t*>(texts[column].c_str());
        SendMessageW(list, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
}

// Builds the control again from state.rows. This drops the highlighted row but not state.selected,
// so a caller that wants the highlight back must select the row again.
void fillMemberRows(HWND window, MEMBER_LIST_WINDOW& state)
{
    HWND list = GetDlgItem(window, IDC_ML_LIST);
    SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    for (size_t row = 0; row < state.rows.size(); ++row)
        setMemberRow(list, static_cast<int>(row), state.rows[row], true);
}

// The index holds only until the rows are next sorted or erased; -1 means the member has no row.
int rowOfMember(const MEMBER_LIST_WINDOW& state, int member)
{
    for (size_t row = 0; row < state.rows.size(); ++row)
        if (state.rows[row].member == member) return static_cast<int>(row);
    return -1;
}

// Setting the state raises LVN_ITEMCHANGED, and memberListProc then puts the row's member into
// state.selected. The row must therefore already be in state.rows when this is called.
void selectMemberRow(HWND list, int row)
{
    LVITEMW item = {};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    SendMessageW(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
}

void initialiseMemberList(HWND window, MEMBER_LIST_WINDOW& state)
{
    HWND list = GetDlgItem(window, IDC_ML_LIST);
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    RECT client;
    GetClientRect(list, &client);
    // Room for a vertical scroll bar is kept free, so its appearance does not push the last column
    // out of view.
    const std::vector<int> widths = memberListColumnWidths(client.right - GetSystemMetrics(SM_CXVSCROLL));
    for (int column = 0; column < 5; ++column) {
        const std::wstring title = toWide(loadTextCopy(kTextFirstColumn + column));
        LVCOLUMNW c = {};
        c.mask = LVCF_TEXT | LVCF_WIDTH;
        c.cx = widths[column];
        c.pszText = const_cast<wchar_t*>(title.c_str());
        SendMessageW(list, LVM_INSERTCOLUMNW, column, reinterpret_cast<LPARAM>(&c));
    }
    // Shown in the order memberListRows gives; no sort is applied until a heading is clicked.
    state.rows = memberListRows(state.board->shell.members);
    fillMemberRows(window, state);
}

void memberListCommand(HWND window, MEMBER_LIST_WINDOW& state, int id)
{
    CIgoBoard& board = *state.board;
    MEMBER_TABLE& members = board.shell.members;
    HWND list = GetDlgItem(window, IDC_ML_LIST);
    switch (id) {
    case IDC_ML_ADD: {
        const int member = editMember(board, window, -1);
        // A cancelled dialog gives -1 and skips the lookup. In that case, or when the number is
        // not found, the list is left alone.
        const MEMBER_INFO* m = member >= 0 ? findMember(members, member) : nullptr;
        if (!m) return;
        const int row = rowOfMember(state, member);
        if (row >= 0) {   // "参照..." turned the new member into an edit
            state.rows[row] = memberListRow(members, *m);
            setMemberRow(list, row, state.rows[row], false);
            selectMemberRow(list, row);
            return;
        }
        // Pushed before the row is selected, because the selection handler checks the index
        // against state.rows and reads the member from there.
        state.rows.push_back(memberListRow(members, *m));
        setMemberRow(list, static_cast<int>(state.rows.size()) - 1, state.rows.back(), true);
        selectMemberRow(list, static_cast<int>(state.rows.size()) - 1);
        return;
    }
    case IDC_ML_EDIT: {
        if (state.selected < 0) return;
        const int member = editMember(board, window, state.selected);
        // Renaming a main member changes its aliases' rows too.
        if (member >= 0) {
            // The rows are computed again in place, so the order stays even when the new name
            // would sort elsewhere.
            for (MEMBER_LIST_ROW& r : state.rows)
                if (const MEMBER_INFO* m = findMember(members, r.member)) r = memberListRow(members, *m);
            fillMemberRows(window, state);
            // Refilling removed the highlight, so the edited member is selected again.
            if (const int row = rowOfMember(state, member); row >= 0) selectMemberRow(list, row);
        }
        return;
    }
    case IDC_ML_DELETE: {
        if (state.selected < 0) return;
        // Asked before the question, so the user is not asked to confirm a deletion that will be
        // refused.
        const std::u16string refusal = memberDeleteRefusal(board.shell, state.selected);
        if (!refusal.empty()) {
            showNotice(u"%s", loadTextCopy(kTextMemberTitle), refusal);
            return;
        }
        if (!askYesNo(loadTextCopy(kTextDeleteQuestion), loadTextCopy(kTextMemberTitle))) return;
        if (removeMemberAndLinks(members, state.selected)) {
            // selected was taken from one of these rows, so the lookup finds it. The control is
            // refilled only after all rows are up to date.
            state.rows.erase(state.rows.begin() + rowOfMember(state, state.selected));
            // Removing a member also changes the links to it, so the remaining rows may show
            // different texts now.
            for (MEMBER_LIST_ROW& r : state.rows)
                if (const MEMBER_INFO* m = findMember(members, r.member)) r = memberListRow(members, *m);
            // Makes Edit, Delete and the double click do nothing until another row is selected.
            state.selected = -1;
            fillMemberRows(window, state);
        }
        return;
    }
    // Additions, edits and deletions are already in the table by now, so neither way of closing
    // takes them back.
    case IDC_ML_CLOSE: EndDialog(window, IDOK); return;
    case IDCANCEL: EndDialog(window, IDCANCEL); return;
    case IDC_SET_HELP: showDialogHelp(window, kMemberListDialog); return;
    default: return;
    }
}

INT_PTR CALLBACK memberListProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* state = reinterpret_cast<MEMBER_LIST_WINDOW*>(GetWindowLongPtrW(window, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        // state was read before the pointer was stored and is still null, so the struct comes from
        // lParam.
        initialiseMemberList(window, *reinterpret_cast<MEMBER_LIST_WINDOW*>(lParam));
        return TRUE;
    case WM_HELP: showDialogHelp(window, kMemberListDialog); return TRUE;
    case WM_COMMAND:
        if (!state) return FALSE;
        memberListCommand(window, *state, LOWORD(wParam));
        return TRUE;
    case WM_NOTIFY: {
        if (!state) return FALSE;
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->idFrom != IDC_ML_LIST) return FALSE;
        const auto* view = reinterpret_cast<const NMLISTVIEW*>(lParam);
        if (header->code == LVN_ITEMCHANGED) {
            // The bounds check also drops row -1, which the list view uses for a change to all
            // items. Losing the selection is ignored, so selected keeps the last member chosen.
            if ((view->uNewState & LVIS_SELECTED) && view->iItem >= 0 &&
                view->iItem < static_cast<int>(state->rows.size()))
                state->selected = state->rows[view->iItem].member;
        } else if (header->code == NM_DBLCLK && state->selected >= 0) {
            memberListCommand(window, *state, IDC_ML_EDIT);
        } else if (header->code == LVN_COLUMNCLICK) {
            // Sorting reorders state.rows and the control is filled from it, so row indexes match
            // again afterwards. As selected is a member number, the same member is found in its
            // new place: one moving from row 0 to row 4 is selected at row 4.
            clickMemberColumn(state->sort, view->iSubItem);
            sortMemberRows(state->rows, state->sort);
            fillMemberRows(window, *state);
            if (const int row = rowOfMember(*state, state->selected); row >= 0)
                selectMemberRow(GetDlgItem(window, IDC_ML_LIST), row);
        }
        return TRUE;
    }
    default: return FALSE;
    }
}

}  // namespace

int chooseMemberName(CIgoBoard& board, HWND owner, bool reference, int editing)
{
    NAME_WINDOW state{memberNameChoices(board.shell.members, editing), memberNameDialogTitle(reference)};
    runModalDialog(board.resourceModule(), kMemberNameDialog, owner, memberNameProc, reinterpret_cast<LPARAM>(&state));
    // The dialog's own result is not needed, since cancelling leaves chosen at -1.
    return state.chosen;
}

int editMember(CIgoBoard& board, HWND owner, int member)
{
    MEMBER_TABLE& members = board.shell.members;
    // A negative number starts a new member from the board's mode and today's date; otherwise the
    // model is loaded for the given member.
    MEMBER_DIALOG model =
        member < 0 ? newMemberDialog(members, board.shell.mode, today()) : editMemberDialog(members, member);
    MEMBER_WINDOW state{&board, &model};
    runModalDialog(board.resourceModule(), kMemberSettingsDialog, owner, memberSettingsProc,
                   reinterpret_cast<LPARAM>(&state));
    // A dialog left without storing has no result and gives -1, which the list tests for.
    return state.result.value_or(-1);
}

void openMemberList(CIgoBoard& board)
{
    // Registers the list view class, without which the list dialog could not be created.
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    // Built anew at each opening, so sort order and selection do not carry over from the last
    // time.
    MEMBER_LIST_WINDOW state{&board};
    runModalDialog(board.resourceModule(), kMemberListDialog, board.ownerWindow(), memberListProc,
                   reinterpret_cast<LPARAM>(&state));
}
