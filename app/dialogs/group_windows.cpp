/*
 * Runs two modal dialogs over the board's groups: a list of them and a settings box for one.
 * openGroupList and editGroup each keep a state struct on their own stack and pass its address to
 * runModalDialog; the dialog procedure stores it in DWLP_USER for later messages. The list calls
 * editGroup to add or edit and updates one row from the group number it returns. The settings box
 * works on a GROUP_DIALOG model, and editGroup hands that to storeGroupDialog only after the box
 * has closed with confirmed set.
 */
#include "app/dialogs/group_windows.h"

#include "app/dialogs/settings_window.h"
#include "board/ui/igo_board.h"
#include "platform/win32/dialog_text.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "platform/win32/modal_dialog.h"
#include "platform/win32/win32_platform.h"
#include "resources/resource.h"
#include "shell/group_dialogs.h"
#include "store/external_folder_setting.h"
#include "store/game_list.h"

#include <commctrl.h>
#include <commdlg.h>

#include <vector>

namespace {

// Heading texts of the group list. Their numeric order is not the column order;
// initialiseGroupList puts 12301 and 12302 before 12300.
constexpr int kTextGroupName = 12300;
constexpr int kTextNumber = 12301;
constexpr int kTextGames = 12302;
constexpr int kTextType = 12303;

// The hooks capture the board by reference, so neither they nor the context may outlive it.
// editGroup uses the context for a single store call.
EXTERNAL_SYNC_CONTEXT syncContext(CIgoBoard& board, EXTERNAL_SYNC_STATE& sync)
{
    EXTERNAL_SYNC_HOOKS hooks;
    hooks.showStatus = [&board](const std::u16string& text) { board.setStatusText(0, text); };
    hooks.refreshGameList = [&board] { board.refreshGameList(); };
    // The shell switches to game 0 first, so that refreshBoard draws the new state and not the
    // game being left.
    hooks.clearBoard = [&board] {
        board.shell.openGame(0);
        board.refreshBoard();
    };
    return {board.shell.groups, board.shell.games, board.shell.members, sync, hooks};
}

// --- Dialog 153 --------------------------------------------------------------------------

struct GROUP_WINDOW {
    GROUP_DIALOG* model = nullptr;
    // Set only when confirmGroupDialog answers Done. Any other way out leaves it false, and
    // editGroup then stores nothing.
    bool confirmed = false;
};

// Puts the model's view onto the controls. It runs over the whole view after each box click, so a
// click that changes other boxes in the model shows on them as well.
void showBoxes(HWND window, const GROUP_DIALOG& d)
{
    for (const GROUP_BOX& b : groupDialogView(d)) {
        // The folder label, edit and button have no check mark; they take only the enabled state
        // below.
        if (b.id != kGroupFolderLabel && b.id != kGroupFolderEdit && b.id != kGroupFolderButton)
            CheckDlgButton(window, b.id, b.checked ? BST_CHECKED : BST_UNCHECKED);
        EnableWindow(GetDlgItem(window, b.id), b.enabled ? TRUE : FALSE);
    }
}

// Changes only the text of the folder edit. The model sees the folder when OK reads that edit, and
// cancelling the file box leaves the old text in place.
void chooseFolder(HWND window)
{
    // A file save box whose folder is taken: the user walks to the folder and confirms.
    wchar_t path[MAX_PATH] = L"*.sgf";
    OPENFILENAMEW ofn = {};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = window;
    ofn.lpstrFilter = L"SGF (*.sgf)\0*.sgf\0";
    // The buffer serves both ways: it goes in holding the pattern and comes back with the full
    // path, of which folderOfChosenPath keeps the folder.
    ofn.lpstrFile = path;
    ofn.nMaxFile = MAX_PATH;
    // Walking through folders would otherwise change the current directory of the whole process.
    // No file is written here, so picking an existing one needs no overwrite question.
    ofn.Flags = OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    ModalScope modal;
    if (GetSaveFileNameW(&ofn))
        SetDlgItemTextW(window, IDC_GS2_FOLDER, toWide(folderOfChosenPath(fromWide(path))).c_str());
}

INT_PTR CALLBACK groupSettingsProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* state = reinterpret_cast<GROUP_WINDOW*>(GetWindowLongPtrW(window, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG: {
        state = reinterpret_cast<GROUP_WINDOW*>(lParam);
        // Stored before the texts are set, because filling an edit control sends notifications
        // back to this procedure.
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        const GROUP_DIALOG& d = *state->model;
        SetDlgItemTextW(window, IDC_GS2_NUMBER, toWide(formatText(u"%d", d.shownNumber)).c_str());
        SetDlgItemTextW(window, IDC_GS2_NAME, toWide(d.name).c_str());
        SetDlgItemTextW(window, IDC_GS2_FOLDER, toWide(d.folder).c_str());
        showBoxes(window, d);
        return TRUE;
    }
    case WM_HELP: showDialogHelp(window, kGroupSettingsDialog); return TRUE;
    case WM_COMMAND: {
        // DWLP_USER reads as zero until WM_INITDIALOG has stored the pointer, so an earlier
        // command is left unhandled.
        if (!state) return FALSE;
        const int id = LOWORD(wParam);
        GROUP_DIALOG& d = *state->model;
        switch (id) {
        // Name and folder are read from the edits now, as typing does not update the model.
        // NeedsFolder puts the request text into the folder edit, NeedsName moves the focus to the
        // name, and both keep the box open; only Done closes it.
        case IDC_GS2_OK: {
            std::u16string request;
            switch (confirmGroupDialog(d, dialogItemText(window, IDC_GS2_NAME), dialogItemText(window, IDC_GS2_FOLDER), request)) {
            case GroupConfirm::NeedsFolder: SetDlgItemTextW(window, IDC_GS2_FOLDER, toWide(request).c_str()); break;
            case GroupConfirm::NeedsName: SetFocus(GetDlgItem(window, IDC_GS2_NAME)); break;
            case GroupConfirm::Done: state->confirmed = true; EndDialog(window, IDOK); break;
            }
            return TRUE;
        }
        case IDC_GS2_CANCEL: EndDialog(window, IDCANCEL); return TRUE;
        case IDC_SET_HELP: showDialogHelp(window, kGroupSettingsDialog); return TRUE;
        case IDC_GS2_BROWSE: chooseFolder(window); return TRUE;
        case IDC_GS2_MAIL: case IDC_GS2_FINISHED_MAIL: case IDC_GS2_PLAY: case IDC_GS2_FINISHED_PLAY:
        case IDC_GS2_VIEWING: case IDC_GS2_EXTERNAL:
            // The high word holds the notification code, and only a real click may change the
            // model.
            if (HIWORD(wParam) != BN_CLICKED) return TRUE;
            // The control's new state goes into the model, then all boxes are shown again from the
            // model. The model therefore has the last word on what is checked and enabled.
            clickGroupBox(d, id, IsDlgButtonChecked(window, id) == BST_CHECKED);
            showBoxes(window, d);
            return TRUE;
        default: return FALSE;
        }
    }
    default: return FALSE;
    }
}

// --- Dialog 152 --------------------------------------------------------------------------

struct GROUP_LIST_WINDOW {
    CIgoBoard* board = nullptr;
    // Not used by the list itself; it is passed on to editGroup for the store.
    EXTERNAL_SYNC_STATE* sync = nullptr;
    std::vector<int> rowGroups;   // the group of each row
    // A group number, not a row index, so deleting another row does not make it point elsewhere.
    // -1 means that nothing is selected.
    int selected = -1;
};

// Writes one row of four cells. Column 0 is the item itself and must exist before its other cells
// can be set, so insert matters only for the first message.
void setRow(HWND list, int row, const GROUP_LIST_ROW& r, bool insert)
{
    LVITEMW item = {};
    item.mask = LVIF_TEXT;
    item.iItem = row;
    // Same order as the headings. The array keeps the converted strings alive while pszText points
    // into them.
    const std::wstring texts[] = {toWide(r.number), toWide(r.games), toWide(r.name), toWide(r.type)};
    item.pszText = const_cast<wchar_t*>(texts[0].c_str());
    if (insert)
        SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    else
        SendMessageW(list, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    for (int column = 1; column < 4; ++column) {
        item.iSubItem = column;
        item.pszText = const_cast<wchar_t*>(texts[column].c_str());
        SendMessageW(list, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
}

// The group must exist, since the found entry is dereferenced at once. Callers pass a number that
// editGroup has just returned.
GROUP_LIST_ROW rowOf(CIgoBoard& board, int group)
{
    return groupListRow(*findGroup(board.shell.groups, group), storedGameCount(group));
}

void initialiseGroupList(HWND window, GROUP_LIST_WINDOW& state)
{
    HWND list = GetDlgItem(window, IDC_GRP_LIST);
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    RECT client;
    GetClientRect(list, &client);
    // The scroll bar's width is taken off first, so the columns still fit once the bar appears: a
    // client width of 400 with a bar of 17 leaves 383 to divide.
    const std::vector<int> widths = groupListColumnWidths(client.right - GetSystemMetrics(SM_CXVSCROLL));
    const int titles[] = {kTextNumber, kTextGames, kTextGroupName, kTextType};
    for (int column = 0; column < 4; ++column) {
        const std::wstring title = toWide(loadTextCopy(titles[column]));
        LVCOLUMNW c = {};
        c.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
        c.fmt = column < 2 ? LVCFMT_CENTER : LVCFMT_LEFT;
        c.cx = widths[column];
        c.pszText = const_cast<wchar_t*>(title.c_str());
        SendMessageW(list, LVM_INSERTCOLUMNW, column, reinterpret_cast<LPARAM>(&c));
    }
    for (const GROUP_LIST_ROW& r : groupListRows(state.board->shell.groups, storedGameCount)) {
        // The size before the push is the index of the new row: the first group goes to row 0, and
        // rowGroups then has one entry. Control and vector must grow together, or later lookups
        // hit the wrong group.
        setRow(list, static_cast<int>(state.rowGroups.size()), r, true);
        state.rowGroups.push_back(r.group);
    }
    // Nothing is selected yet; selectRow turns the buttons on as the chosen group allows.
    EnableWindow(GetDlgItem(window, IDC_GRP_EDIT), FALSE);
    EnableWindow(GetDlgItem(window, IDC_GRP_DELETE), FALSE);
}

// Translates a row into its group number, then lets selectGroupRow decide from the current group
// and the stored game count which buttons apply and what the status line says.
void selectRow(HWND window, GROUP_LIST_WINDOW& state, int row)
{
    // The list view reports a change to all items as row -1. Such rows are ignored and the former
    // selection stays.
    if (row < 0 || row >= static_cast<int>(state.rowGroups.size())) return;
    CIgoBoard& board = *state.board;
    state.selected = state.rowGroups[row];
    const GROUP_LIST_SELECTION s =
        selectGroupRow(state.selected, board.shell.currentGroup(), storedGameCount(state.selected));
    EnableWindow(GetDlgItem(window, IDC_GRP_EDIT), s.editEnabled ? TRUE : FALSE);
    EnableWindow(GetDlgItem(window, IDC_GRP_DELETE), s.deleteEnabled ? TRUE : FALSE);
    board.setStatusText(0, s.status);
}

// Looks the row up afresh each time, because deletions shift the rows. -1 means the group has no
// row.
int rowOfGroup(const GROUP_LIST_WINDOW& state, int group)
{
    for (size_t row = 0; row < state.rowGroups.size(); ++row)
        if (state.rowGroups[row] == group) return static_cast<int>(row);
    return -1;
}

// Serves the buttons and also the double click, which calls it with IDC_GRP_EDIT so that both ways
// of editing run the same code.
void groupListCommand(HWND window, GROUP_LIST_WINDOW& state, int id)
{
    CIgoBoard& board = *state.board;
    HWND list = GetDlgItem(window, IDC_GRP_LIST);
    switch (id) {
    case IDC_GRP_ADD: {
        // The last argument -1 asks for a new group. A negative result means cancelled or refused,
        // and then no row is added.
        const int group = editGroup(board, window, *state.sync, -1);
        if (group >= 0) {
            setRow(list, static_cast<int>(state.rowGroups.size()), rowOf(board, group), true);
            state.rowGroups.push_back(group);
        }
        board.setStatusText(0, u"");
        break;
    }
    case IDC_GRP_EDIT: {
        if (state.selected < 0) break;
        const int group = editGroup(board, window, *state.sync, state.selected);
        // The row is found by the returned number and rewritten in place, so the order of the list
        // does not change.
        if (group >= 0 && rowOfGroup(state, group) >= 0) setRow(list, rowOfGroup(state, group), rowOf(board, group), false);
        board.setStatusText(0, u"");
        break;
    }
    case IDC_GRP_DELETE: {
        if (state.selected < 0) break;
        // Asked again with a fresh game count, because the button's state dates from the moment
        // the row was selected.
        const std::u16string refusal =
            groupDeleteRefusal(state.selected, board.shell.currentGroup(), storedGameCount(state.selected));
        if (!refusal.empty()) {
            board.setStatusText(0, refusal);
            break;
        }
        // The list is saved and the row removed only after the group has really gone from the
        // table.
        if (deleteGroup(board.shell.groups, state.selected, board.shell.currentGroup())) {
            saveGroupList(board.shell.groups);
            const int row = rowOfGroup(state, state.selected);
            SendMessageW(list, LVM_DELETEITEM, static_cast<WPARAM>(row), 0);
            // Keeps the vector in step with the control: with groups 1, 2, 5, deleting group 2
            // leaves 1, 5, and row 1 means group 5 in both.
            state.rowGroups.erase(state.rowGroups.begin() + row);
            // The number no longer names a group, so Edit and Delete stay off until another row is
            // chosen.
            state.selected = -1;
            EnableWindow(GetDlgItem(window, IDC_GRP_EDIT), FALSE);
            EnableWindow(GetDlgItem(window, IDC_GRP_DELETE), FALSE);
            afterGroupDialog(board.shell);
        }
        break;
    }
    case IDC_GRP_CLOSE:
        board.setStatusText(0, u"");
        EndDialog(window, IDCANCEL);
        break;
    case IDC_SET_HELP: showDialogHelp(window, kGroupListDialog); break;
    default: break;
    }
}

INT_PTR CALLBACK groupListProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto* state = reinterpret_cast<GROUP_LIST_WINDOW*>(GetWindowLongPtrW(window, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        // state was read before the pointer was stored and is still null here, so lParam is used
        // instead.
        initialiseGroupList(window, *reinterpret_cast<GROUP_LIST_WINDOW*>(lParam));
        return TRUE;
    case WM_HELP: showDialogHelp(window, kGroupListDialog); return TRUE;
    case WM_COMMAND:
        if (!state) return FALSE;
        groupListCommand(window, *state, LOWORD(wParam));
        return TRUE;
    case WM_NOTIFY: {
        if (!state) return FALSE;
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header->idFrom != IDC_GRP_LIST) return FALSE;
        if (header->code == LVN_ITEMCHANGED) {
            const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
            // Losing the selection and moving the focus raise this notification too. Only the step
            // from unselected to selected counts.
            if ((change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED))
                selectRow(window, *state, change->iItem);
        } else if (header->code == NM_DBLCLK && state->selected >= 0) {
            // The first click of the pair has already selected the row, so selected names its
            // group by now.
            groupListCommand(window, *state, IDC_GRP_EDIT);
        }
        return TRUE;
    }
    default: return FALSE;
    }
}

}  // namespace

int editGroup(CIgoBoard& board, HWND owner, EXTERNAL_SYNC_STATE& sync, int group)
{
    CBoardShell& shell = board.shell;
    const bool newGroup = group < 0;
    // Refused before a dialog appears, so the user does not fill in a group that cannot be added.
    if (newGroup && !mayAddGroup(shell.groups)) return -1;
    const GROUP_INFO* entry = newGroup ? nullptr : findGroup(shell.groups, group);
    if (!newGroup && !entry) return -1;
    GROUP_DIALOG model = newGroup ? newGroupDialog(shell.groups) : editGroupDialog(*entry);
    GROUP_WINDOW state{&model};
    runModalDialog(board.resourceModule(), kGroupSettingsDialog, owner, groupSettingsProc,
                   reinterpret_cast<LPARAM>(&state));
    int result = -1;
    if (state.confirmed) {
        EXTERNAL_SYNC_CONTEXT context = syncContext(board, sync);
        result = storeGroupDialog(shell, context, model);
    }
    // Runs after a cancel as well as after a store, but not after the early returns above.
    afterGroupDialog(shell);
    return result;
}

void openGroupList(CIgoBoard& board, EXTERNAL_SYNC_STATE& sync)
{
    // The list view class must be registered before a dialog containing one is created, or the
    // creation fails.
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&controls);
    GROUP_LIST_WINDOW state{&board, &sync};
    runModalDialog(board.resourceModule(), kGroupListDialog, board.ownerWindow(), groupListProc,
                   reinterpret_cast<LPARAM>(&state));
    // Done however the list was closed, since groups may have been added, changed or deleted
    // meanwhile.
    board.refreshGameList();
}
