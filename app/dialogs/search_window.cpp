/*
 * Runs a modeless window that searches the games of a board's group and shows a hit on that board.
 * toggleSearchWindow opens or closes it, start runs a search and fills the result list, and a
 * click on a row makes showHit open the game and go to the move. g_search owns the state and is
 * null while the window is closed, so the dialog procedure looks it up for each message. The
 * options outlive the window in g_options, while the history is loaded on opening and saved on
 * closing if it changed.
 */
#include "app/dialogs/search_window.h"

#include "app/app_state.h"
#include "app/command_modules.h"
#include "board/ui/igo_board.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "platform/win32/win32_platform.h"
#include "resources/resource.h"
#include "store/results_texts.h"
#include "store/search_window.h"

#include <commctrl.h>

#include <memory>

namespace {

// Counted in UTF-16 units without the terminating null; start cuts longer text.
constexpr int kTextLimit = 127;

struct SEARCH_STATE {
    CIgoBoard* board = nullptr;
    HWND window = nullptr;
    SEARCH_HISTORY history;
    // Indexed by result row, so the rows must keep the order of the hits.
    std::vector<SEARCH_HIT> hits;
};

// Held for the run.
SEARCH_OPTIONS g_options;
std::unique_ptr<SEARCH_STATE> g_search;

// The item data is the key's position in the history, which does not depend on the row the combo
// box gives it.
void addKey(HWND dialog, const std::u16string& key, int index)
{
    const LRESULT row = SendDlgItemMessageW(dialog, IDC_SW_TEXT, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(toWide(key).c_str()));
    SendDlgItemMessageW(dialog, IDC_SW_TEXT, CB_SETITEMDATA, static_cast<WPARAM>(row), index);
}

void initialise(HWND dialog, SEARCH_STATE& s)
{
    for (size_t i = 0; i < s.history.keys.size(); ++i) addKey(dialog, s.history.keys[i], static_cast<int>(i));
    if (!s.history.keys.empty()) {
        SendDlgItemMessageW(dialog, IDC_SW_TEXT, CB_SETCURSEL, 0, 0);
        // Start 0 with end -1 selects the whole text, so typing replaces the last key.
        SendDlgItemMessageW(dialog, IDC_SW_TEXT, CB_SETEDITSEL, 0, MAKELPARAM(0, -1));
    }
    CheckDlgButton(dialog, IDC_SW_BRANCHES, g_options.branches ? BST_CHECKED : BST_UNCHECKED);
    CheckRadioButton(dialog, IDC_SW_ANY, IDC_SW_ALL, g_options.mode == MatchMode::Any ? IDC_SW_ANY : IDC_SW_ALL);
    CheckDlgButton(dialog, IDC_SW_NAME, g_options.gameName ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, IDC_SW_PLAYERS, g_options.players ? BST_CHECKED : BST_UNCHECKED);
    HWND list = GetDlgItem(dialog, IDC_SW_RESULTS);
    ListView_SetExtendedListViewStyle(list, LVS_EX_FULLROWSELECT);
    RECT client{};
    GetClientRect(list, &client);
    // The last column takes what rounding leaves: 601 pixels split into 300, 48 and 253.
    const int widths[] = {client.right / 2, client.right * 8 / 100, client.right - client.right / 2 - client.right * 8 / 100};
    for (int c = 0; c < 3; ++c) {
        const std::wstring text = toWide(loadTextCopy(15002 + c));
        LVCOLUMNW col{};
        col.mask = LVCF_TEXT | LVCF_WIDTH;
        col.cx = widths[c];
        col.pszText = const_cast<wchar_t*>(text.c_str());
        ListView_InsertColumn(list, c, &col);
    }
}

void readOptions(HWND dialog)
{
    g_options.branches = IsDlgButtonChecked(dialog, IDC_SW_BRANCHES) == BST_CHECKED;
    // Any is the fallback when the All button is not checked.
    g_options.mode = IsDlgButtonChecked(dialog, IDC_SW_ALL) == BST_CHECKED ? MatchMode::All : MatchMode::Any;
    g_options.gameName = IsDlgButtonChecked(dialog, IDC_SW_NAME) == BST_CHECKED;
    g_options.players = IsDlgButtonChecked(dialog, IDC_SW_PLAYERS) == BST_CHECKED;
}

void start(HWND dialog, SEARCH_STATE& s)
{
    wchar_t buffer[kTextLimit + 1] = {};
    GetDlgItemTextW(dialog, IDC_SW_TEXT, buffer, kTextLimit + 1);
    const std::u16string text = fromWide(buffer);
    if (text.empty()) return;
    readOptions(dialog);
    CIgoBoard& board = *s.board;
    // The open game must be saved and left before the tables it belongs to are replaced below.
    board.shell.saveBeforeLeaving(false);
    board.shell.closeGame();
    // The study board shows the main board's group; games added there since it
    // opened are searched too.
    if (CIgoBoard* main = app().board; main && main != &board && main->shell.currentGroup() == board.shell.currentGroup()) {
        board.shell.groups = main->shell.groups;
        board.shell.games = main->shell.games;
        // The copied table names the main board's open game, which is not open on this board. Left
        // in place, it would make showHit skip openGame for that game.
        board.shell.games.currentGame = -1;
    }
    SEARCH_START result = startSearch(s.history, text, board.shell.games, board.shell.members, g_options);
    // A negative index means there is no key to add to the box. Otherwise a key that had to give
    // way is removed first, searching from the top (-1).
    if (result.historyIndex >= 0) {
        if (!result.replacedKey.empty()) {
            const LRESULT old = SendDlgItemMessageW(dialog, IDC_SW_TEXT, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                    reinterpret_cast<LPARAM>(toWide(result.replacedKey).c_str()));
            if (old >= 0) SendDlgItemMessageW(dialog, IDC_SW_TEXT, CB_DELETESTRING, static_cast<WPARAM>(old), 0);
        }
        addKey(dialog, text, result.historyIndex);
        // Deleting the selected row can empty the edit field, so the text searched for is put
        // back.
        SetDlgItemTextW(dialog, IDC_SW_TEXT, buffer);
    }
    s.hits = std::move(result.hits);
    HWND list = GetDlgItem(dialog, IDC_SW_RESULTS);
    ListView_DeleteAllItems(list);
    const std::vector<SEARCH_ROW> rows = searchRows(s.hits, board.shell.games);
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::wstring name = toWide(rows[i].gameName), number = toWide(rows[i].number), comment = toWide(rows[i].comment);
        LVITEMW item{};
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = static_cast<int>(i);
        item.lParam = static_cast<LPARAM>(i);
        item.pszText = const_cast<wchar_t*>(name.c_str());
        const int row = ListView_InsertItem(list, &item);
        ListView_SetItemText(list, row, 1, const_cast<wchar_t*>(number.c_str()));
        ListView_SetItemText(list, row, 2, const_cast<wchar_t*>(comment.c_str()));
    }
}

// The hit's game, its line and its move on the study board.
void showHit(SEARCH_STATE& s, size_t index)
{
    if (index >= s.hits.size()) return;
    const SEARCH_HIT& hit = s.hits[index];
    CIgoBoard& board = *s.board;
    // A hit in the game already open skips the saving and loading.
    if (hit.gameNumber != board.shell.games.currentGame) {
        board.shell.saveBeforeLeaving(false);
        if (!board.shell.openGame(hit.gameNumber)) return;
    }
    CKifuRecord* record = findHitRecord(*board.mainRecord, hit.variationId);
    if (!record) return;   // the game changed since the search
    board.selectPathRecord(record);
    // A move number at or past moveCount is stored as -1: with 120 moves, 57 stays 57 and 120
    // becomes -1.
    board.viewMove = hit.moveNumber < board.moveCount ? hit.moveNumber : -1;
    board.rebuildPosition(board.pathDepth > 0);
    board.refreshMoveList();
    board.refreshBoard();
    board.showGameTexts();
    board.updateCommandStates();
}

void closeSearch()
{
    if (!g_search) return;
    // Taking the state out of g_search first means that messages sent by DestroyWindow find no
    // state, and a nested call returns at once. The state itself is freed only after the window is
    // gone.
    std::unique_ptr<SEARCH_STATE> s = std::move(g_search);
    if (s->history.changed) saveSearchHistory(s->history);
    if (s->window) DestroyWindow(s->window);
}

INT_PTR CALLBACK searchProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    SEARCH_STATE* s = g_search.get();
    switch (message) {
    case WM_INITDIALOG:
        initialise(dialog, *reinterpret_cast<SEARCH_STATE*>(lParam));
        return TRUE;
    case WM_NOTIFY: {
        const auto& h = *reinterpret_cast<const NMHDR*>(lParam);
        if (s && h.idFrom == IDC_SW_RESULTS && h.code == NM_CLICK) {
            const auto& item = *reinterpret_cast<const NMITEMACTIVATE*>(lParam);
            // A click beside the rows reports item -1.
            if (item.iItem >= 0) showHit(*s, static_cast<size_t>(item.iItem));
        }
        return TRUE;
    }
    case WM_COMMAND:
        if (!s) return FALSE;
        switch (LOWORD(wParam)) {
        case IDOK: start(dialog, *s); return TRUE;
        case IDC_SW_CLEAR:
            if (askYesNoOwned(reinterpret_cast<WindowRef>(s->board->ownerWindow()), loadTextCopy(kTextClearSearchKeys), loadTextCopy(kTextSearchTitle))) {
                SendDlgItemMessageW(dialog, IDC_SW_TEXT, CB_RESETCONTENT, 0, 0);
                s->history.keys.clear();   // the file keeps its strings unless one is added
            }
            return TRUE;
        // closeSearch frees what s points to, so nothing may use s after it.
        case IDCANCEL: closeSearch(); return TRUE;
        default: return FALSE;
        }
    default: return FALSE;
    }
}

}  // namespace

// Also null while the window is being created, because the handle is stored only afterwards.
HWND searchWindow() { return g_search ? g_search->window : nullptr; }

void toggleSearchWindow(CIgoBoard& board)
{
    if (g_search) {
        closeSearch();
        return;
    }
    auto s = std::make_unique<SEARCH_STATE>();
    s->board = &board;
    loadSearchHistory(s->history);
    SEARCH_STATE* raw = s.get();
    // The state must be in place before creation, since the dialog procedure reads g_search from
    // its first message on. The move empties s, hence the raw pointer.
    g_search = std::move(s);
    raw->window = CreateDialogParamW(board.resourceModule(), MAKEINTRESOURCEW(IDD_SEARCH), board.ownerWindow(),
                                     searchProc, reinterpret_cast<LPARAM>(raw));
    if (!raw->window) {
        // Dropping the state lets the next command try to open the window again instead of closing
        // one that does not exist.
        g_search.reset();
        return;
    }
    ShowWindow(raw->window, SW_SHOW);
}

void registerSearchCommands(CIgoBoard& board)
{
    // On the study board the receive button opens the search.
    if (board.isMainBoard) return;
    board.commands.add(IDM_MAIL_RECEIVE, [&board](const COMMAND_CALL&) { toggleSearchWindow(board); });
}
