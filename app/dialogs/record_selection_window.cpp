/*
 * Searches the open group's games in a modal dialog and opens a game as soon as its row is
 * selected. openRecordSelection saves the current game first and holds an IntakeGuard while the
 * dialog runs. A change of filter, sort or group ends in fillRows, which gets the matching rows
 * from selectGames and rebuilds the list. fillRows also highlights the current game's row, and the
 * filling flag keeps that from being taken for the user's choice.
 */
#include "app/dialogs/record_selection_window.h"

#include "app/command_modules.h"
#include "app/dialogs/game_list_window.h"
#include "board/ui/igo_board.h"
#include "formats/intake_guard.h"
#include "platform/texts.h"
#include "platform/win32/modal_dialog.h"
#include "platform/win32/win32_platform.h"
#include "resources/resource.h"
#include "store/record_selection.h"
#include "store/results_texts.h"

#include <commctrl.h>

#include <algorithm>

namespace {

constexpr int kTextLoadFailed = 11603;

// Kept for the run, as the user left them.
SELECTION_FILTER g_filter;
// Replaced on each heading click by what clickSortColumn makes of the present order and the
// column.
SELECTION_SORT g_sort;

struct SELECTION_STATE {
    CIgoBoard& board;
    std::vector<SELECTION_ROW> rows;
    // True while fillRows works. Selecting a row from code raises the same notification as a
    // click, and openRow must not run for it.
    bool filling = false;
};

// Null until initialise has stored the pointer; selectionProc leaves such early messages
// unhandled.
SELECTION_STATE* stateOf(HWND dialog) { return reinterpret_cast<SELECTION_STATE*>(GetWindowLongPtrW(dialog, DWLP_USER)); }

HWND listOf(HWND dialog) { return GetDlgItem(dialog, IDC_RS_LIST); }

// The value goes to the row that CB_ADDSTRING returns, as a sorted box may insert the line
// anywhere.
void addLine(HWND box, const std::u16string& text, int value)
{
    const LRESULT row = SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(toWide(text).c_str()));
    SendMessageW(box, CB_SETITEMDATA, static_cast<WPARAM>(row), value);
}

// With no line selected CB_GETCURSEL is negative and the fallback is returned.
int chosen(HWND dialog, int id, int fallback)
{
    const LRESULT row = SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0);
    return row < 0 ? fallback : static_cast<int>(SendDlgItemMessageW(dialog, id, CB_GETITEMDATA, static_cast<WPARAM>(row), 0));
}

// Finds the line by its stored value and changes nothing when none matches. CB_SETCURSEL sends no
// CBN_SELCHANGE, so setting the group box from code does not start changeGroup.
void select(HWND dialog, int id, int value)
{
    HWND box = GetDlgItem(dialog, id);
    const int count = static_cast<int>(SendMessageW(box, CB_GETCOUNT, 0, 0));
    for (int row = 0; row < count; ++row)
        if (SendMessageW(box, CB_GETITEMDATA, static_cast<WPARAM>(row), 0) == value)
            SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
}

void fillPlayers(HWND dialog, SELECTION_STATE& s)
{
    HWND box = GetDlgItem(dialog, IDC_RS_PLAYER);
    SendMessageW(box, CB_RESETCONTENT, 0, 0);
    addLine(box, loadTextCopy(kTextAllPlayers), -1);
    for (const SELECTION_PLAYER& p : selectionPlayers(s.board.shell.games, s.board.shell.members))
        addLine(box, p.name, p.member);
    select(dialog, IDC_RS_PLAYER, g_filter.player);
    // The remembered player may have no line in this group. With player 7 missing, select finds
    // nothing, the box stays without a selection, and the filter falls back to -1 for all players.
    if (SendMessageW(box, CB_GETCURSEL, 0, 0) < 0) {
        g_filter.player = -1;
        SendMessageW(box, CB_SETCURSEL, 0, 0);
    }
}

// Must run after anything that changes g_filter, g_sort or the open group, since it reads all
// three through selectGames.
void fillRows(HWND dialog, SELECTION_STATE& s)
{
    s.filling = true;
    HWND list = listOf(dialog);
    ListView_DeleteAllItems(list);
    CBoardShell& shell = s.board.shell;
    s.rows = selectGames(shell.games, shell.members, g_filter, g_sort);
    for (const SELECTION_ROW& r : s.rows) {
        const std::u16string texts[] = {r.name, r.white, r.black, r.terms, r.status, r.date};
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        // The item count is the next free index, so the rows keep the order of s.rows.
        item.iItem = ListView_GetItemCount(list);
        // The game number travels with the item and comes back in the selection notification, so
        // openRow needs no row lookup.
        item.lParam = r.gameNumber;
        const std::wstring first = toWide(texts[0]);
        item.pszText = const_cast<wchar_t*>(first.c_str());
        const int row = ListView_InsertItem(list, &item);
        for (int c = 1; c < 6; ++c) {
            const std::wstring text = toWide(texts[c]);
            ListView_SetItemText(list, row, c, const_cast<wchar_t*>(text.c_str()));
        }
        if (r.gameNumber == shell.games.currentGame) {
            ListView_SetItemState(list, row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
            ListView_EnsureVisible(list, row, FALSE);
        }
    }
    SetDlgItemTextW(dialog, IDC_RS_FOUND, toWide(gamesFoundText(s.rows.size())).c_str());
    s.filling = false;
}

void readFilter(HWND dialog)
{
    wchar_t name[256] = {};
    // Takes at most 255 characters plus the terminator; a longer text is cut.
    GetDlgItemTextW(dialog, IDC_RS_NAME, name, 256);
    g_filter.namePart = fromWide(name);
    g_filter.player = chosen(dialog, IDC_RS_PLAYER, -1);
    g_filter.colour = chosen(dialog, IDC_RS_COLOUR, kColourBoth);
    g_filter.result = chosen(dialog, IDC_RS_RESULT, kResultFilterAll);
}

void fillGroups(HWND dialog, SELECTION_STATE& s)
{
    HWND box = GetDlgItem(dialog, IDC_RS_GROUP);
    SendMessageW(box, CB_RESETCONTENT, 0, 0);
    for (const SELECTION_GROUP& g : selectionGroups(s.board.shell.groups)) addLine(box, g.line, g.group);
    select(dialog, IDC_RS_GROUP, s.board.shell.currentGroup());
}

void initialise(HWND dialog, SELECTION_STATE& s)
{
    // Stored first, so that stateOf works for messages sent while the controls are being filled.
    SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(&s));
    fillGroups(dialog, s);
    HWND colour = GetDlgItem(dialog, IDC_RS_COLOUR);
    addLine(colour, loadTextCopy(kTextColourBoth), kColourBoth);
    addLine(colour, loadTextCopy(kTextColourBlackFilter), kColourBlack);
    addLine(colour, loadTextCopy(kTextColourWhiteFilter), kColourWhite);
    select(dialog, IDC_RS_COLOUR, g_filter.colour);
    HWND result = GetDlgItem(dialog, IDC_RS_RESULT);
    addLine(result, loadTextCopy(kTextResultAll), kResultFilterAll);
    addLine(result, loadTextCopy(kTextResultDrawFilter), kResultFilterDraw);
    addLine(result, loadTextCopy(kTextResultWinFilter), kResultFilterWin);
    addLine(result, loadTextCopy(kTextResultLossFilter), kResultFilterLoss);
    select(dialog, IDC_RS_RESULT, g_filter.result);
    SetDlgItemTextW(dialog, IDC_RS_NAME, toWide(g_filter.namePart).c_str());
    // Has to come before fillRows, as it may reset the player in the filter that the rows are
    // chosen by.
    fillPlayers(dialog, s);

    HWND list = listOf(dialog);
    ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT);
    RECT client{};
    GetClientRect(list, &client);
    const int headings[] = {12000, 12003, 12004, 12005, 12007, 12008};
    // Widths of the first five columns in fiftieths, 44 in all; the last takes the rest but at
    // least 40. A client width of 500 gives 190, 60, 60, 50, 80 and a last column of 60. At 300
    // the first five use 264, and the remaining 36 is raised to 40.
    const int fiftieths[] = {19, 6, 6, 5, 8};
    int used = 0;
    for (int c = 0; c < 6; ++c) {
        const std::wstring text = toWide(loadTextCopy(headings[c]));
        LVCOLUMNW col{};
        col.mask = LVCF_TEXT | LVCF_WIDTH;
        col.cx = c < 5 ? client.right * fiftieths[c] / 50 : std::max(static_cast<int>(client.right) - used, 40);
        used += col.cx;
        col.pszText = const_cast<wchar_t*>(text.c_str());
        ListView_InsertColumn(list, c, &col);
    }
    fillRows(dialog, s);
}

// A chosen row opens its game at once; the game being left is saved first.
void openRow(SELECTION_STATE& s, int game)
{
    CIgoBoard& board = s.board;
    // The game is open already, so it is neither saved nor loaded again.
    if (game == board.shell.games.currentGame) return;
    // After a failed save the present game stays open, so its changes are not lost by moving on.
    if (board.shell.saveBeforeLeaving(false) == SaveOutcome::Failed) {
        board.reportFailedSave();
        return;
    }
    // When loading fails, the shell is left with no game open, and the message comes after that.
    if (!board.shell.openGame(game)) {
        board.shell.closeGame();
        board.showRuleMessage(loadTextCopy(kTextLoadFailed));
    }
    board.updateCommandStates();
}

void changeGroup(HWND dialog, SELECTION_STATE& s)
{
    const int group = chosen(dialog, IDC_RS_GROUP, -1);
    CBoardShell& shell = s.board.shell;
    // Also covers a box with no selection, for which chosen returns -1.
    if (group < 0 || group == shell.currentGroup()) return;
    if (shell.saveBeforeLeaving(false) == SaveOutcome::Failed) {
        s.board.reportFailedSave();
        // The box already shows the new group, so it is set back to the one still open.
        select(dialog, IDC_RS_GROUP, shell.currentGroup());
        return;
    }
    shell.openGroup(group);
    shell.closeGame();
    // The order matters: the player lines come from the new group's games, readFilter then reads
    // the rebuilt box, and the rows are chosen last. Filter entries not yet applied with the
    // button take effect here as well.
    fillPlayers(dialog, s);
    readFilter(dialog);
    fillRows(dialog, s);
}

INT_PTR CALLBACK selectionProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        initialise(dialog, *reinterpret_cast<SELECTION_STATE*>(lParam));
        return TRUE;
    }
    SELECTION_STATE* s = stateOf(dialog);
    if (!s) return FALSE;
    if (message == WM_NOTIFY) {
        const auto& h = *reinterpret_cast<const NMHDR*>(lParam);
        if (h.idFrom != IDC_RS_LIST) return TRUE;
        const auto& n = reinterpret_cast<const NMLISTVIEW&>(h);
        // Only a row the user newly selects opens a game; focus moves, deselection and the
        // highlighting done by fillRows are passed over.
        if (h.code == LVN_ITEMCHANGED && !s->filling && (n.uChanged & LVIF_STATE) && (n.uNewState & LVIS_SELECTED) &&
            !(n.uOldState & LVIS_SELECTED))
            openRow(*s, static_cast<int>(n.lParam));
        // Selecting the row has already opened its game, so a double click only has to close the
        // dialog.
        if (h.code == NM_DBLCLK) EndDialog(dialog, IDOK);
        if (h.code == LVN_COLUMNCLICK) {
            g_sort = clickSortColumn(g_sort, n.iSubItem);
            fillRows(dialog, *s);
        }
        return TRUE;
    }
    if (message != WM_COMMAND) return FALSE;
    switch (LOWORD(wParam)) {
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
    // Typing or choosing in the filter boxes has no effect on the list until this button reads
    // them.
    case IDC_RS_FILTER:
        readFilter(dialog);
        fillRows(dialog, *s);
        return TRUE;
    // Resets the filter and the boxes together, so they agree at the next reading. The sort order
    // is kept.
    case IDC_RS_CLEAR:
        g_filter = SELECTION_FILTER{};
        SetDlgItemTextW(dialog, IDC_RS_NAME, L"");
        select(dialog, IDC_RS_PLAYER, -1);
        select(dialog, IDC_RS_COLOUR, kColourBoth);
        select(dialog, IDC_RS_RESULT, kResultFilterAll);
        fillRows(dialog, *s);
        return TRUE;
    case IDC_RS_GROUP:
        if (HIWORD(wParam) == CBN_SELCHANGE) changeGroup(dialog, *s);
        return TRUE;
    default: return FALSE;
    }
}

}  // namespace

void openRecordSelection(CIgoBoard& board)
{
    // If the save fails, the dialog does not open and the current game stays as it is.
    if (board.shell.saveBeforeLeaving(false) == SaveOutcome::Failed) {
        board.reportFailedSave();
        return;
    }
    SELECTION_STATE state{board, {}};
    // The rows hold game numbers: the timer's work and intakes wait meanwhile.
    IntakeGuard guard;
    runModalDialog(board.resourceModule(), IDD_RECORD_SELECTION, board.ownerWindow(), selectionProc,
                   reinterpret_cast<LPARAM>(&state));
    // Brings the commands up to date however the dialog was closed, since another game or group
    // may be open now.
    board.updateCommandStates();
}

void registerRecordSelectionCommands(CIgoBoard& board)
{
    // Other boards do not get the search command. The handler keeps a reference to the board,
    // which must live as long as the command can be called.
    if (!board.isMainBoard) return;
    board.commands.add(IDM_SEARCH, [&board](const COMMAND_CALL&) { openRecordSelection(board); });
}
