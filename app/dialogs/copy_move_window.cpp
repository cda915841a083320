// Dialog 163 "対局のコピー・移動": the chosen games one after the other.
#include "app/dialogs/game_list_window.h"

#include "board/ui/igo_board.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "platform/win32/modal_dialog.h"
#include "platform/win32/win32_platform.h"
#include "resources/resource.h"
#include "shell/game_list_dialog.h"
#include "store/game_transfer.h"

namespace {

// Counted in UTF-16 units without the terminator; the edit field is limited to it, and transfer's
// buffer has one unit more.
constexpr int kNameLimit = 199;

// Lives on the stack of copyMoveGames while the modal dialog runs, and refers to the caller's
// vector instead of copying it.
struct COPY_MOVE_STATE {
    CIgoBoard& board;
    const std::vector<int>& games;
    size_t index = 0;
    int sourceGroup = -1;
    int result = 0;    // 1 copied, 2 moved
};

// Null until WM_INITDIALOG has stored the pointer.
COPY_MOVE_STATE* stateOf(HWND dialog)
{
    return reinterpret_cast<COPY_MOVE_STATE*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

// The group number of the chosen row, kept as its item data, or -1 when no row is chosen.
int targetGroup(HWND dialog)
{
    const LRESULT row = SendDlgItemMessageW(dialog, IDC_CM_TARGET, CB_GETCURSEL, 0, 0);
    if (row < 0) return -1;
    return static_cast<int>(SendDlgItemMessageW(dialog, IDC_CM_TARGET, CB_GETITEMDATA, static_cast<WPARAM>(row), 0));
}

// Both actions need a target other than the source: from group 2, choosing 2 turns them off and
// choosing 3 turns them on.
void enableActions(HWND dialog, COPY_MOVE_STATE& s)
{
    const int target = targetGroup(dialog);
    const BOOL on = target >= 0 && target != s.sourceGroup ? TRUE : FALSE;
    EnableWindow(GetDlgItem(dialog, IDOK), on);
    EnableWindow(GetDlgItem(dialog, IDC_CM_MOVE), on);
}

// Shows the game at the index; false when the list is done.
bool showGame(HWND dialog, COPY_MOVE_STATE& s)
{
    // Numbers whose game no longer exists are skipped by moving the index on. After a true result
    // the index therefore points to a game that can be read.
    GAME_LIST& list = s.board.shell.games;
    while (s.index < s.games.size() && !getGameInfo(list, s.games[s.index], false)) ++s.index;
    if (s.index >= s.games.size()) return false;
    const GAME_ID_INFO* game = getGameInfo(list, s.games[s.index], false);
    SetDlgItemTextW(dialog, IDC_CM_SOURCE_GAME, toWide(game->gameName).c_str());
    SetDlgItemTextW(dialog, IDC_CM_NAME, toWide(game->gameName).c_str());
    return true;
}

void initialise(HWND dialog, COPY_MOVE_STATE& s)
{
    SetWindowLongPtrW(dialog, DWLP_USER, reinterpret_cast<LONG_PTR>(&s));
    CBoardShell& shell = s.board.shell;
    s.sourceGroup = shell.currentGroup();
    if (const GROUP_INFO* group = findGroup(shell.groups, s.sourceGroup))
        SetDlgItemTextW(dialog, IDC_CM_SOURCE_GROUP, toWide(group->name).c_str());
    HWND box = GetDlgItem(dialog, IDC_CM_TARGET);
    for (const GAME_LIST_GROUP& g : copyTargetGroups(shell.groups)) {
        const LRESULT row = SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(toWide(g.line).c_str()));
        SendMessageW(box, CB_SETITEMDATA, static_cast<WPARAM>(row), g.group);
        if (g.group == s.sourceGroup) SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
    }
    SendDlgItemMessageW(dialog, IDC_CM_NAME, EM_LIMITTEXT, kNameLimit, 0);
    // With no game left to show, the dialog ends as cancelled. EndDialog only marks it for
    // closing, so the next call still has valid windows.
    if (!showGame(dialog, s)) EndDialog(dialog, IDCANCEL);
    enableActions(dialog, s);
}

// Handles the shown game and then steps to the next one, also when the name is empty or the copy
// fails. After the last game the dialog closes with IDOK.
void transfer(HWND dialog, COPY_MOVE_STATE& s, bool move)
{
    wchar_t buffer[kNameLimit + 1] = {};
    GetDlgItemTextW(dialog, IDC_CM_NAME, buffer, kNameLimit + 1);
    const std::u16string name = fromWide(buffer);
    CBoardShell& shell = s.board.shell;
    const int number = s.games[s.index];
    const int target = targetGroup(dialog);
    int made = -1;
    if (!name.empty()) {
        // The open game goes with its changes, or not at all.
        if (move && number == shell.games.currentGame) shell.saveBeforeLeaving(false);
        made = move ? moveGame(shell.games, shell.groups, number, target, name)
                    : copyGame(shell.games, shell.groups, number, target, name);
        // The board lets go of the open game only once the move has succeeded; after a failed move
        // it stays on the board.
        if (made >= 0 && move && number == shell.games.currentGame) shell.closeGame();
    } else {
        showNotice(loadTextCopy(move ? 11803 : 11801), loadTextCopy(move ? 11802 : 11800));
    }
    // Holds the latest success, so a failure later in the run does not take it back: a copy, then
    // a move, then a failure gives 2.
    if (made >= 0) s.result = move ? 2 : 1;
    ++s.index;
    if (!showGame(dialog, s)) EndDialog(dialog, IDOK);
}

INT_PTR CALLBACK copyMoveProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        initialise(dialog, *reinterpret_cast<COPY_MOVE_STATE*>(lParam));
        return TRUE;
    }
    COPY_MOVE_STATE* s = stateOf(dialog);
    if (!s || message != WM_COMMAND) return FALSE;
    switch (LOWORD(wParam)) {
    case IDOK: transfer(dialog, *s, false); return TRUE;
    case IDC_CM_MOVE: transfer(dialog, *s, true); return TRUE;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
    case IDC_CM_TARGET:
        // The box sends other notifications too; only a new choice can change what is allowed.
        if (HIWORD(wParam) == CBN_SELCHANGE) enableActions(dialog, *s);
        return TRUE;
    default: return FALSE;
    }
}

}  // namespace

// Returns 0 when nothing was transferred, even if the dialog ran to its end. Cancelling half-way
// still reports the games done before, and copyGames refreshes its rows on that answer.
int copyMoveGames(const std::vector<int>& games, HWND owner, CIgoBoard& board)
{
    COPY_MOVE_STATE state{board, games};
    runModalDialog(board.resourceModule(), IDD_COPY_MOVE, owner, copyMoveProc, reinterpret_cast<LPARAM>(&state));
    return state.result;
}
