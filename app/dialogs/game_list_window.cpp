/*
 * Runs the modal game list: choosing, opening, deleting, protecting, editing, copying and
 * exporting games. openGameList keeps a GAME_LIST_STATE on its stack, which the dialog procedure
 * reaches through DWLP_USER. Rows carry game numbers, not pointers, and the actions look the games
 * up again in the board's GAME_LIST. Selection notifications keep focused and selected current,
 * and updateButtons works from those. Without a result list, OK only closes the dialog and
 * openChosenGame then switches the board; with one, the chosen numbers go into the caller's
 * vector.
 */
#include "app/dialogs/game_list_window.h"

#include "app/command_modules.h"
#include "app/external_sync_window.h"
#include "app/dialogs/game_settings_window.h"
#include "board/ui/igo_board.h"
#include "formats/intake_guard.h"
#include "formats/sgf_save.h"
#include "mailgo/mail_clock.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "platform/win32/modal_dialog.h"
#include "platform/win32/win32_platform.h"
#include "resources/resource.h"
#include "shell/game_list_dialog.h"
#include "store/external_sync.h"
#include "store/file_names.h"
#include "store/game_file_save.h"

#include <commctrl.h>
#include <commdlg.h>

#include <algorithm>

namespace {

constexpr int kTextGameMissing = 11602;
constexpr int kTextLoadFailed = 11603;
constexpr int kTextSgfSaveTitle = 19109;

// A count instead of a flag, so closing one of two nested lists still leaves gameListDialogOpen
// true.
int g_openDialogs = 0;

// While open, the timer's work and any intake wait (the rows hold game numbers).
struct OPEN_DIALOG_SCOPE {
    OPEN_DIALOG_SCOPE() { ++g_openDialogs; }
    ~OPEN_DIALOG_SCOPE() { --g_openDialogs; }
    // A copy would lower the count once more than it was raised.
    OPEN_DIALOG_SCOPE(const OPEN_DIALOG_SCOPE&) = delete;
    OPEN_DIALOG_SCOPE& operator=(const OPEN_DIALOG_SCOPE&) = delete;
    IntakeGuard intake;
};

// focused is a game number, not a row, with -1 for none, so it stays valid when sorting moves the
// rows. selected is the number of selected rows. A non-null resultList means the caller wants
// numbers back instead of a game opened.
struct GAME_LIST_STATE {
    CIgoBoard& board;
    bool modeGroupsOnly = true;
    bool selectionUse = false;
    std::vector<int>* resultList = nullptr;
    int focused = -1;
    int selected = 0;
    GAME_LIST_SORT sort;
    SIZE minimum{};
    SIZE listMargin{};   // from the list's right and bottom to the dialog's
};

GAME_LIST_STATE* stateOf(HWND dialog)
{
    return reinterpret_cast<GAME_LIST_STATE*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

GAME_LIST& gamesOf(GAME_LIST_STATE& s) { return s.board.shell.games; }

// In such a group the edit button synchronises the group instead of opening the settings editor.
bool externalGroup(GAME_LIST_STATE& s) { return isExternalGroup(s.board.shell.groups, gamesOf(s).groupNumber); }

HWND listOf(HWND dialog) { return GetDlgItem(dialog, IDC_GAMES_LIST); }

void enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

// Works out every button from the present state, so it has to run after each change to the
// selection, the group or a protection flag.
void updateButtons(HWND dialog, GAME_LIST_STATE& s)
{
    const GAME_LIST_USE use{s.board.isMainBoard, s.selectionUse, externalGroup(s), s.board.workingMode};
    const GAME_ID_INFO* focused = s.focused >= 0 ? getGameInfo(gamesOf(s), s.focused, false) : nullptr;
    // A list opened for results passes 1 here, so the number of rows picked does not affect the
    // buttons.
    const GAME_LIST_BUTTONS b = gameListButtons(use, focused, s.resultList ? 1 : s.selected);
    enable(dialog, IDOK, b.open);
    enable(dialog, IDC_GAMES_DELETE, b.remove);
    enable(dialog, IDC_GAMES_PROTECT, b.protect);
    enable(dialog, IDC_GAMES_EDIT, b.edit);
    enable(dialog, IDC_GAMES_COPY, b.copy);
    enable(dialog, IDC_GAMES_SAVE_SGF, b.saveSgf);
    SetDlgItemTextW(dialog, IDOK, toWide(loadTextCopy(b.openCaption)).c_str());
    SetDlgItemTextW(dialog, IDC_GAMES_EDIT, toWide(loadTextCopy(b.editCaption)).c_str());
}

int rowGame(HWND list, int row)
{
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    ListView_GetItem(list, &item);
    return static_cast<int>(item.lParam);
}

// Takes the row indices in ascending order before anything is changed. The callers can then alter
// the rows while they walk through the copy, and deleteGames relies on the order.
std::vector<int> selectedRows(HWND list)
{
    std::vector<int> rows;
    for (int row = ListView_GetNextItem(list, -1, LVNI_SELECTED); row >= 0;
         row = ListView_GetNextItem(list, row, LVNI_SELECTED))
        rows.push_back(row);
    return rows;
}

// The name goes into column 0, wherever it stands in the text array; the other texts keep their
// own index. The casts only satisfy the structure's pointer type, since the control copies the
// text.
void setRowTexts(HWND list, int row, const GAME_LIST_ROW_TEXTS& texts)
{
    for (int column = 1; column < kGameListColumnCount; ++column) {
        const std::wstring text = toWide(texts.texts[static_cast<size_t>(column)]);
        ListView_SetItemText(list, row, column, const_cast<wchar_t*>(text.c_str()));
    }
    const std::wstring name = toWide(texts.texts[kColumnName]);
    ListView_SetItemText(list, row, 0, const_cast<wchar_t*>(name.c_str()));
}

// The list view passes the item data of two rows, which are game numbers. If either game is
// missing, the pair counts as equal.
int CALLBACK compareRows(LPARAM a, LPARAM b, LPARAM param)
{
    auto& s = *reinterpret_cast<GAME_LIST_STATE*>(param);
    const GAME_ID_INFO* x = getGameInfo(gamesOf(s), static_cast<int>(a), false);
    const GAME_ID_INFO* y = getGameInfo(gamesOf(s), static_cast<int>(b), false);
    if (!x || !y) return 0;
    const int order = compareGameListEntries(*x, *y, s.sort.column, s.board.shell.members);
    // Negating the result turns the order round: 1 becomes -1, and equal entries stay equal.
    return s.sort.ascending ? order : -order;
}

void sortRows(HWND dialog, GAME_LIST_STATE& s)
{
    ListView_SortItems(listOf(dialog), compareRows, reinterpret_cast<LPARAM>(&s));
    // Sorting may carry the focused game out of view, so its row is found again by game number and
    // scrolled back in.
    if (s.focused >= 0) {
        LVFINDINFOW find{};
        find.flags = LVFI_PARAM;
        find.lParam = s.focused;
        const int row = ListView_FindItem(listOf(dialog), -1, &find);
        if (row >= 0) ListView_EnsureVisible(listOf(dialog), row, FALSE);
    }
}

// Rebuilds all rows from the current group and takes the sort order from the settings. The earlier
// selection is dropped, and the game on the board becomes the selected one if it is listed.
void fillRows(HWND dialog, GAME_LIST_STATE& s)
{
    HWND list = listOf(dialog);
    ListView_DeleteAllItems(list);
    s.sort = gameListSortOf(s.board.shell.settings);
    s.focused = -1;
    s.selected = 0;
    GAME_LIST& games = gamesOf(s);
    int currentRow = -1;
    for (int number : gameListGames(games, s.selectionUse)) {
        const GAME_ID_INFO* game = getGameInfo(games, number, false);
        LVITEMW item{};
        item.mask = LVIF_PARAM | LVIF_TEXT;
        // The present count as index appends the row at the end.
        item.iItem = ListView_GetItemCount(list);
        item.lParam = number;
        // The row starts with an empty name, because setRowTexts writes all columns in one place.
        item.pszText = const_cast<wchar_t*>(L"");
        const int row = ListView_InsertItem(list, &item);
        if (row < 0) continue;
        setRowTexts(list, row, gameListRowTexts(*game, s.board.shell.members));
        if (number == games.currentGame) currentRow = row;
    }
    if (currentRow >= 0) {
        s.focused = games.currentGame;
        s.selected = 1;
        ListView_SetItemState(list, currentRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    if (ListView_GetItemCount(list) > 0) {
        // sortRows already scrolls to the focused game, so the separate scroll is needed only for
        // an unsorted list.
        if (sortAfterFill(s.sort)) sortRows(dialog, s);
        else if (currentRow >= 0) ListView_EnsureVisible(list, currentRow, FALSE);
    }
    updateButtons(dialog, s);
}

// Fills the box with the groups and selects the current one. CB_SETCURSEL sends no CBN_SELCHANGE,
// so refilling does not set off changeGroup.
void fillGroups(HWND dialog, int id, const std::vector<GAME_LIST_GROUP>& groups, int current)
{
    HWND box = GetDlgItem(dialog, id);
    SendMessageW(box, CB_RESETCONTENT, 0, 0);
    for (const GAME_LIST_GROUP& g : groups) {
        const LRESULT row = SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(toWide(g.line).c_str()));
        SendMessageW(box, CB_SETITEMDATA, static_cast<WPARAM>(row), g.group);
        if (g.group == current) SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
    }
}

// Returns -1 when nothing is chosen, which changeGroup treats as no change.
int chosenGroup(HWND dialog, int id)
{
    const LRESULT row = SendDlgItemMessageW(dialog, id, CB_GETCURSEL, 0, 0);
    if (row < 0) return -1;
    return static_cast<int>(SendDlgItemMessageW(dialog, id, CB_GETITEMDATA, static_cast<WPARAM>(row), 0));
}

void createColumns(HWND list)
{
    ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT);
    RECT client{};
    GetClientRect(list, &client);
    const int width = client.right - client.left;
    for (int c = 0; c < kGameListColumnCount; ++c) {
        const GAME_LIST_COLUMN& column = kGameListColumns[static_cast<size_t>(c)];
        const std::wstring heading = toWide(loadTextCopy(column.heading));
        LVCOLUMNW lv{};
        lv.mask = LVCF_FMT | LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
        // A list view always aligns its first column to the left, so centring is asked for only
        // from the second column on.
        lv.fmt = column.align == ColumnAlign::Centre && c > 0 ? LVCFMT_CENTER : LVCFMT_LEFT;
        // Widths are given in sixtieths of the list: in a list 600 pixels wide, a column of 6 gets
        // 60 pixels.
        lv.cx = width * column.width / 60;
        lv.pszText = const_cast<wchar_t*>(heading.c_str());
        lv.iSubItem = c;
        ListView_InsertColumn(list, c, &lv);
    }
}

void initialise(HWND dialog, GAME_LIST_STATE& s)
{
    // The pointer is stored first, because filling the list already sends notifications that need
    // the state.
    SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(&s));
    RECT window{}, list{};
    GetWindowRect(dialog, &window);
    GetWindowRect(listOf(dialog), &list);
    // The size at opening becomes the smallest size the user can drag the dialog to.
    s.minimum = {window.right - window.left, window.bottom - window.top};
    // If the dialog's right edge is at 700 and the list's at 680, the margin is 20, and resize
    // keeps it.
    s.listMargin = {window.right - list.right, window.bottom - list.bottom};
    CBoardShell& shell = s.board.shell;
    fillGroups(dialog, IDC_GAMES_GROUP,
               gameListGroups(shell.groups, shell.currentGroup(), s.board.workingMode, s.modeGroupsOnly),
               shell.currentGroup());
    createColumns(listOf(dialog));
    fillRows(dialog, s);
}

// Keeps the list's upper left corner and moves its right and bottom edges with the dialog: 100
// pixels more dialog width give 100 more list width.
void resize(HWND dialog, GAME_LIST_STATE& s)
{
    RECT window{}, list{};
    GetWindowRect(dialog, &window);
    GetWindowRect(listOf(dialog), &list);
    POINT topLeft{list.left, list.top};
    // GetWindowRect gives screen coordinates, but a child window is placed in its parent's client
    // coordinates.
    ScreenToClient(dialog, &topLeft);
    const int width = (window.right - s.listMargin.cx) - list.left;
    const int height = (window.bottom - s.listMargin.cy) - list.top;
    SetWindowPos(listOf(dialog), nullptr, topLeft.x, topLeft.y, std::max(width, 0), std::max(height, 0),
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void changeGroup(HWND dialog, GAME_LIST_STATE& s)
{
    CIgoBoard& board = s.board;
    const int group = chosenGroup(dialog, IDC_GAMES_GROUP);
    // Choosing the same group again would otherwise save the game and load the group for nothing.
    if (group < 0 || group == board.shell.currentGroup()) return;
    // The game being left is saved first; a failed save keeps the group.
    if (board.shell.saveBeforeLeaving(false) == SaveOutcome::Failed) {
        board.reportFailedSave();
        // The box already shows the new choice, so it is filled again to show the group that is
        // still open.
        fillGroups(dialog, IDC_GAMES_GROUP,
                   gameListGroups(board.shell.groups, board.shell.currentGroup(), board.workingMode,
                                  s.modeGroupsOnly),
                   board.shell.currentGroup());
        return;
    }
    // The rows can be read only after the group is open, since they come from the board's current
    // list.
    board.shell.openGroup(group);
    fillRows(dialog, s);
    board.updateCommandStates();
}

// Answers OK and the double click. In result mode it collects the selected games that still exist
// and closes even if there are none; otherwise it checks the focused game and leaves the opening
// to openGameList.
void chooseGames(HWND dialog, GAME_LIST_STATE& s)
{
    GAME_LIST& games = gamesOf(s);
    if (s.resultList) {
        s.resultList->clear();
        for (int row : selectedRows(listOf(dialog)))
            if (const int n = rowGame(listOf(dialog), row); getGameInfo(games, n, false)) s.resultList->push_back(n);
        EndDialog(dialog, IDOK);
        return;
    }
    if (s.focused < 0) return;
    // The dialog stays open after this message, so another game can be chosen.
    if (!getGameInfo(games, s.focused, false)) {
        s.board.showRuleMessage(formatText(loadText(kTextGameMissing), s.focused));
        return;
    }
    EndDialog(dialog, IDOK);
}

void deleteGames(HWND dialog, GAME_LIST_STATE& s)
{
    CIgoBoard& board = s.board;
    GAME_LIST& games = gamesOf(s);
    HWND list = listOf(dialog);
    std::vector<int> rows = selectedRows(list);
    // Deleting from the bottom up keeps the remaining indices right: with rows 2 and 5, removing 5
    // first leaves row 2 in place.
    std::reverse(rows.begin(), rows.end());
    for (int row : rows) {
        const int number = rowGame(list, row);
        const GAME_ID_INFO* game = getGameInfo(games, number, false);
        // Protected games are passed over without a question.
        if (!game || game->protectedFlag > 0) continue;
        // Declining one game ends the whole run; those already deleted stay deleted.
        if (!askDeleteListedGame(*game, findGroup(board.shell.groups, games.groupNumber))) break;
        // The board lets go of the game before its entry is removed, so it does not go on showing
        // a deleted game.
        if (number == games.currentGame) board.shell.closeGame();
        ListView_DeleteItem(list, row);
        removeGame(games, board.shell.groups, number);
    }
    board.refreshGameList();
    // The focused game may be among the deleted ones, so the focus is dropped and the selection
    // counted afresh.
    s.focused = -1;
    s.selected = static_cast<int>(ListView_GetSelectedCount(list));
    updateButtons(dialog, s);
}

void protectGames(HWND dialog, GAME_LIST_STATE& s)
{
    GAME_LIST& games = gamesOf(s);
    HWND list = listOf(dialog);
    for (int row : selectedRows(list)) {
        GAME_ID_INFO* game = getGameInfo(games, rowGame(list, row), true);
        if (!game) continue;
        // Each game is switched by itself: with one protected and one open game selected, the two
        // swap states.
        game->protectedFlag = game->protectedFlag < 1 ? 1 : 0;
        setRowTexts(list, row, gameListRowTexts(*game, s.board.shell.members));
    }
    // At once, so a crash cannot take the protection back.
    saveChangedGameLists(games);
    updateButtons(dialog, s);
}

// Opens the settings editor for each selected game in turn and rebuilds the rows once at the end,
// so the row indices hold throughout the loop.
void editGames(HWND dialog, GAME_LIST_STATE& s)
{
    CIgoBoard& board = s.board;
    CBoardGameSettings editor(board);
    bool changed = false;
    for (int row : selectedRows(listOf(dialog))) {
        const int number = rowGame(listOf(dialog), row);
        if (!getGameInfo(gamesOf(s), number, false)) continue;
        GAME_SETTINGS_REQUEST request;
        request.newGame = false;
        request.gameNumber = number;
        request.sizeHint = board.isSmallBoard ? 13 : 19;
        // The editor call stands first on purpose. With changed in front, the short circuit would
        // skip the editor for all games after the first change.
        changed = editor.editGameSettings(request) || changed;
    }
    if (!changed) return;
    fillRows(dialog, s);
    board.refreshGameList();
}

void copyGames(HWND dialog, GAME_LIST_STATE& s)
{
    std::vector<int> numbers;
    // Games are handed on by number, because the rows are rebuilt afterwards.
    for (int row : selectedRows(listOf(dialog))) numbers.push_back(rowGame(listOf(dialog), row));
    if (numbers.empty()) return;
    // Zero means that nothing was copied or moved, so the rows are still right.
    if (copyMoveGames(numbers, dialog, s.board) <= 0) return;
    fillRows(dialog, s);
    CBoardShell& shell = s.board.shell;
    // A moved current game leaves the board on the group's scratch game.
    if (shell.games.currentGame < 0 || !getGameInfo(shell.games, shell.games.currentGame, false)) {
        // Game 0 is the scratch game. When the group has none, an entry is written straight into
        // the first slot, so the page's change count and the game count are adjusted here as well;
        // the count becomes at least 1.
        if (!getGameInfo(shell.games, 0, false)) {
            GAME_ID_INFO scratch;
            scratch.gameNumber = 0;
            shell.games.pages[0].slots[0] = scratch;
            shell.games.pages[0].changeCount++;
            shell.games.gameCount = std::max(shell.games.gameCount, 1);
        }
        shell.openGame(0);
    }
    s.board.refreshGameList();
}

// Returns false when the user cancels, and path is then left untouched.
bool askWithSaveDialog(HWND owner, const std::u16string& proposed, std::u16string& path)
{
    std::wstring file = toWide(proposed);
    // The same buffer carries the proposed name in and the chosen path out, so it is widened to
    // the full length announced in nMaxFile.
    file.resize(MAX_PATH, L'\0');
    // The filter list must end with two null characters; the literal's own terminator is the
    // second.
    static const wchar_t filter[] = L"SGF files (*.sgf)\0*.sgf\0All files\0*.*\0";
    OPENFILENAMEW ofn{};
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filter;
    ofn.lpstrFile = file.data();
    ofn.nMaxFile = MAX_PATH;
    ofn.lpstrDefExt = L"sgf";
    ofn.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    if (!GetSaveFileNameW(&ofn)) return false;
    // c_str makes the conversion stop at the first null, which leaves out the unused rest of the
    // buffer.
    path = fromWide(file.c_str());
    return true;
}

// Saves the selected games one by one. Each is first opened on the board, because saveSgfFile
// works on the board, and the game shown before is put back at the end.
void saveGamesAsSgf(HWND dialog, GAME_LIST_STATE& s)
{
    CIgoBoard& board = s.board;
    CBoardShell& shell = board.shell;
    // Switching games would throw away changes that could not be saved.
    if (shell.saveBeforeLeaving(false) == SaveOutcome::Failed) {
        board.reportFailedSave();
        return;
    }
    const int before = shell.games.currentGame;
    bool switched = false;
    for (int row : selectedRows(listOf(dialog))) {
        const int number = rowGame(listOf(dialog), row);
        const GAME_ID_INFO* game = getGameInfo(shell.games, number, false);
        if (!game) continue;
        // The name is copied before the switch, and the entry is looked up again for saving, so no
        // pointer is used across openGame.
        const std::u16string name = game->gameName;
        if (number != shell.games.currentGame) {
            switched = true;
            if (!shell.openGame(number)) {
                // An empty file would pass for the game; say so and go on.
                showNotice(loadTextCopy(kTextSgfSkipped), loadTextCopy(kTextSgfSaveTitle), name);
                continue;
            }
        }
        std::u16string path;
        // Cancelling the file dialog skips this game only; the loop goes on with the next.
        if (!g_askSgfSavePath(dialog, makeFileSafeName(name) + u".sgf", path)) continue;
        saveSgfFile(board, getGameInfo(shell.games, number, false), shell.members, shell.settings, path, false);
    }
    // Goes back only if a switch was tried. If no game was open before, the last one opened is
    // closed instead.
    if (switched && before >= 0) shell.openGame(before);
    else if (switched) shell.closeGame();
}

void notified(HWND dialog, GAME_LIST_STATE& s, const NMHDR& header)
{
    if (header.idFrom != IDC_GAMES_LIST) return;
    HWND list = listOf(dialog);
    switch (header.code) {
    case NM_CLICK:
        s.selected = static_cast<int>(ListView_GetSelectedCount(list));
        updateButtons(dialog, s);
        break;
    case NM_DBLCLK:
        if (s.focused >= 0) chooseGames(dialog, s);
        break;
    case LVN_ITEMCHANGED: {
        const auto& change = reinterpret_cast<const NMLISTVIEW&>(header);
        // The control reports other item changes under the same code; only state changes concern
        // the selection.
        if ((change.uChanged & LVIF_STATE) == 0) break;
        // Only a row that has just become selected moves the focus. Deselecting a row leaves
        // focused as it was.
        if ((change.uNewState & LVIS_SELECTED) && !(change.uOldState & LVIS_SELECTED))
            s.focused = static_cast<int>(change.lParam);
        // Keys change the selection too, not only clicks.
        s.selected = static_cast<int>(ListView_GetSelectedCount(list));
        updateButtons(dialog, s);
        break;
    }
    case LVN_COLUMNCLICK: {
        const auto& click = reinterpret_cast<const NMLISTVIEW&>(header);
        s.sort = clickGameListColumn(s.sort, click.iSubItem);
        // The order is stored because fillRows reads it from the settings again; otherwise the
        // next refill would lose the click.
        storeGameListSort(s.board.shell.settings, s.sort);
        sortRows(dialog, s);
        break;
    }
    default: break;
    }
}

INT_PTR CALLBACK gameListProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        initialise(dialog, *reinterpret_cast<GAME_LIST_STATE*>(lParam));
        return TRUE;
    }
    GAME_LIST_STATE* s = stateOf(dialog);
    // WM_GETMINMAXINFO and WM_SIZE can arrive before WM_INITDIALOG, when there is no state to work
    // with yet.
    if (!s) return FALSE;
    switch (message) {
    case WM_GETMINMAXINFO:
        reinterpret_cast<MINMAXINFO*>(lParam)->ptMinTrackSize = {s->minimum.cx, s->minimum.cy};
        return TRUE;
    case WM_SIZE: resize(dialog, *s); return TRUE;
    case WM_NOTIFY: notified(dialog, *s, *reinterpret_cast<const NMHDR*>(lParam)); return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK: chooseGames(dialog, *s); return TRUE;
        case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
        case IDC_GAMES_GROUP:
            if (HIWORD(wParam) == CBN_SELCHANGE) changeGroup(dialog, *s);
            return TRUE;
        case IDC_GAMES_DELETE: deleteGames(dialog, *s); return TRUE;
        case IDC_GAMES_PROTECT: protectGames(dialog, *s); return TRUE;
        case IDC_GAMES_EDIT:
            if (externalGroup(*s)) {
                // The rows are rebuilt only when the synchronisation reports success, while the
                // board's own list is refreshed either way.
                if (syncCurrentGroupOnWindow(s->board)) fillRows(dialog, *s);
                s->board.refreshGameList();
            } else {
                editGames(dialog, *s);
            }
            return TRUE;
        case IDC_GAMES_COPY: copyGames(dialog, *s); return TRUE;
        case IDC_GAMES_SAVE_SGF: saveGamesAsSgf(dialog, *s); return TRUE;
        default: return FALSE;
        }
    default: return FALSE;
    }
}

// The switch after OK: the game being left is saved first, and a failed save
// keeps it on the board with its changes.
bool openChosenGame(CIgoBoard& board, int number)
{
    CBoardShell& shell = board.shell;
    // Choosing the game already on the board gives false too, so true means that the board has
    // really changed games.
    if (number < 0 || number == shell.games.currentGame || !getGameInfo(shell.games, number, false)) return false;
    if (shell.saveBeforeLeaving(false) == SaveOutcome::Failed) {
        board.reportFailedSave();
        return false;
    }
    if (!checkUnsentMove(board)) return false;
    if (!shell.openGame(number)) {
        // The failed load leaves no game to show, so the board is emptied before the message
        // appears.
        shell.closeGame();
        board.showRuleMessage(loadTextCopy(kTextLoadFailed));
        return false;
    }
    return true;
}

}  // namespace

// saveGamesAsSgf asks for its paths through this variable, so another picker with the same
// signature can take the place of the file dialog.
SgfSavePathPicker g_askSgfSavePath = askWithSaveDialog;

bool gameListDialogOpen() { return g_openDialogs > 0; }

// Shows the list and returns true when a different game was opened or, with a result list, when at
// least one game was chosen.
bool openGameList(CIgoBoard& board, HWND owner, std::vector<int>* resultList, bool modeGroupsOnly,
                  bool selectionUse)
{
    if (board.territoryShown) board.endAnalysis(true);
    GAME_LIST_STATE state{board};
    state.modeGroupsOnly = modeGroupsOnly;
    state.selectionUse = selectionUse;
    state.resultList = resultList;
    // Cleared in advance, so a cancelled dialog leaves the caller an empty vector instead of old
    // numbers.
    if (resultList) resultList->clear();
    INT_PTR answer = 0;
    {
        // The inner block ends the scope before openChosenGame runs, so the intake guard is
        // released by the time the game is switched.
        OPEN_DIALOG_SCOPE scope;
        answer = runModalDialog(board.resourceModule(), IDD_GAME_LIST, owner, gameListProc,
                                reinterpret_cast<LPARAM>(&state));
    }
    bool opened = false;
    if (answer == IDOK) opened = resultList ? !resultList->empty() : openChosenGame(board, state.focused);
    if (board.isMainBoard) {
        // The protect button may have switched the flag of the game on the board, so the board's
        // own copy is renewed even when no game was opened.
        if (const GAME_ID_INFO* game = board.shell.currentGame()) board.gameProtected = game->protectedFlag > 0;
    }
    board.updateCommandStates();
    return opened;
}

void registerGameListCommands(CIgoBoard& board)
{
    if (!board.isMainBoard) return;
    // The handler keeps a reference to the board, so the board must live as long as its command
    // table.
    board.commands.add(IDM_GAME_LIST, [&board](const COMMAND_CALL&) {
        openGameList(board, board.ownerWindow(), nullptr, true, false);
    });
}
