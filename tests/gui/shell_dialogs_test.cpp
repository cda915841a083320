// The main window's small dialogs, tooltips, the review window and the record bar's
// game list.
#include "app/app_state.h"
#include "app/button_box.h"
#include "app/main_window.h"
#include "board/ui/igo_board.h"
#include "gui_support.h"
#include "platform/win32/modal_dialog.h"
#include "platform/win32/win32_platform.h"
#include "resources/resource.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <functional>

namespace {

// Runs a dialog modeless, lets the test act on it, then ends it like the user would.
std::function<void(HWND dialog, int id)> g_act;

// Stands in for the modal dialog call: the dialog runs modeless with the caller's own procedure
// and param, so no modal loop blocks the test. g_act is called while the command that opened the
// dialog is still being handled, so it must be set before that command is sent. A dialog that
// can't be created gives -1, as DialogBoxParamW does.
INT_PTR actOnDialog(HINSTANCE module, int id, HWND owner, DLGPROC procedure, LPARAM param)
{
    HWND dialog = CreateDialogParamW(module, MAKEINTRESOURCEW(id), owner, procedure, param);
    if (!dialog) return -1;
    if (g_act) g_act(dialog, id);
    pumpMessagesFor(30);
    // EndDialog does not destroy a dialog made with CreateDialogParamW, so the window may still
    // exist here. IsWindow covers a procedure that has already destroyed it.
    if (IsWindow(dialog)) DestroyWindow(dialog);
    // The caller gets IDOK whichever button g_act pressed.
    return IDOK;
}

// Gives each test its own main window and routes dialogs through actOnDialog by swapping the
// global g_dialogBox, which must be put back afterwards.
class ShellDialogsTest : public testing::Test {
protected:
    void SetUp() override
    {
        resetFakeShell();
        // Saved before anything below can fail: googletest runs TearDown even after a fatal
        // failure in SetUp, and TearDown writes this value back.
        previous_ = g_dialogBox;
        g_dialogBox = actOnDialog;
        ASSERT_TRUE(registerMainWindowClass(GetModuleHandleW(nullptr)));
        window = createMainWindow(GetModuleHandleW(nullptr), SW_SHOWNORMAL);
        ASSERT_NE(window, nullptr);
        pumpMessagesFor(150);
    }
    void TearDown() override
    {
        // The lambdas capture locals of the test body by reference. Those are gone by now, so a
        // dialog opened during the teardown must not reach them.
        g_act = nullptr;
        g_dialogBox = previous_;
        if (IsWindow(window)) DestroyWindow(window);
        drainMessages();
    }
    void command(int id)
    {
        // SendMessageW returns only after the handler is done, including any dialog and its g_act.
        // The pump then handles what the handler posted.
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(id, 0), 0);
        pumpMessagesFor(30);
    }
    CIgoBoard& board() { return *app().board; }
    HWND window = nullptr;

private:
    DialogBoxFn previous_ = nullptr;
};

TEST_F(ShellDialogsTest, VersionDialogShowsTheVersionAndItsButtonsCloseIt)
{
    std::wstring text;
    g_act = [&](HWND dialog, int id) {
        EXPECT_EQ(id, IDD_VERSION);
        text = windowText(GetDlgItem(dialog, IDC_VERSION_TEXT));
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDM_SUPPORT_HOME, BN_CLICKED), 0);
    };
    command(IDM_ABOUT);
    EXPECT_EQ(text, L"Morivo, Version 2.2.3, Build 1036");
    ASSERT_EQ(fakeShell().opened.size(), 1u);
    // rfind with position 0 can match only at the very start, so this is a prefix test.
    EXPECT_EQ(fakeShell().opened[0].rfind(L"https://", 0), 0u);
}

TEST_F(ShellDialogsTest, WindowSizeChoiceResizesTheWindowAtOnce)
{
    // Starts from a known place and a size other than the expected one, so both the resize and the
    // unmoved corner show. The rectangle should go from 100,40,1100,808 to 100,40,684,461.
    SetWindowPos(window, nullptr, 100, 40, 1000, 768, SWP_NOZORDER);
    g_act = [&](HWND dialog, int id) {
        EXPECT_EQ(id, IDD_WINDOW_SIZE);
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_SIZE_640, BN_CLICKED), 0);
    };
    // Ctrl+Shift+F5 reaches the dispatcher as command 717.
    command(IDM_WINDOW_SIZE);
    RECT r;
    GetWindowRect(window, &r);
    EXPECT_EQ(r.right - r.left, 584);
    EXPECT_EQ(r.bottom - r.top, 421);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 40);
}

TEST_F(ShellDialogsTest, TooltipsAskingForTextGetTheTextOfTheirCommand)
{
    NMTTDISPINFOW info = {};
    info.hdr.hwndFrom = nullptr;
    info.hdr.idFrom = IDM_OPEN_FILE;
    info.hdr.code = TTN_GETDISPINFOW;
    SendMessageW(window, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
    ASSERT_NE(info.lpszText, nullptr);
    EXPECT_STREQ(info.lpszText, L"棋譜ファイルを開く");
    // The struct is reused and lpszText still points at the previous text, so the handler has to
    // write the field even for a command without a text.
    info.hdr.idFrom = IDM_MEMBER_LIST;
    SendMessageW(window, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_STREQ(info.lpszText, L"");
    // Bar buttons carry their own tooltip texts.
    EXPECT_EQ(board().recordBar()->tooltipOf(IDM_BACK), L"前に戻す");
}

TEST_F(ShellDialogsTest, ReviewWindowIsToggledAndCheckedInTheMenu)
{
    command(IDM_REVIEW_WINDOW);
    ASSERT_NE(app().reviewWindow, nullptr);
    EXPECT_TRUE(IsWindowVisible(app().reviewWindow));
    EXPECT_TRUE(GetMenuState(GetMenu(window), IDM_REVIEW_WINDOW, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_EQ(windowText(app().reviewWindow), L"検討・参考図");
    EXPECT_FALSE(app().reviewBoard->isMainBoard);
    EXPECT_EQ(app().reviewBoard->shell.mode, board().shell.mode);
    EXPECT_FALSE(saveScreenshot(app().reviewWindow, L"review_window").empty());
    // The review board's own "終り" hides it; the menu command shows it again.
    SendMessageW(app().reviewWindow, WM_COMMAND, MAKEWPARAM(IDM_REVIEW_BAR, BN_CLICKED),
                 reinterpret_cast<LPARAM>(app().reviewBoard->recordBar()->buttonOf(IDM_REVIEW_BAR)));
    pumpMessagesFor(30);
    EXPECT_FALSE(IsWindowVisible(app().reviewWindow));
    // GetMenuState returns 0xFFFFFFFF for a missing item, which has the MF_CHECKED bit set, so
    // this line also requires that the item exists.
    EXPECT_FALSE(GetMenuState(GetMenu(window), IDM_REVIEW_WINDOW, MF_BYCOMMAND) & MF_CHECKED);
    // The window was just hidden by its own button, so the command has to go by the current
    // visibility: this use shows it and the next one hides it.
    command(IDM_REVIEW_WINDOW);
    EXPECT_TRUE(IsWindowVisible(app().reviewWindow));
    command(IDM_REVIEW_WINDOW);
    EXPECT_FALSE(IsWindowVisible(app().reviewWindow));
}

TEST_F(ShellDialogsTest, TheGameListOpensTheChosenGameByItsNumber)
{
    command(IDM_MODE_VIEW);
    CBoardShell& shell = board().shell;
    GAME_ID_INFO game;
    game.gameName = u"同じ名前";
    game.blackMember = 1;
    game.startDate = {2024, 1, 2, 0};
    const int first = addGame(shell.games, shell.groups, game);
    // A second game of the same name gets a unique one; force the clash afterwards.
    const int second = addGame(shell.games, shell.groups, game);
    ASSERT_GT(first, 0);
    ASSERT_GT(second, first);
    // Writes to the stored entry directly, past the renaming in addGame. The list box knows
    // nothing of this until it is refilled.
    getGameInfo(shell.games, second, true)->gameName = u"同じ名前";
    board().refreshGameList();

    HWND list = board().recordBar()->gameList();
    const int rows = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    // Both rows show the same text, so the row is found by its item data, which holds the game's
    // number. -1 means not found and stops the test below.
    int secondRow = -1;
    for (int i = 0; i < rows; ++i)
        if (SendMessageW(list, LB_GETITEMDATA, static_cast<WPARAM>(i), 0) == second) secondRow = i;
    ASSERT_GE(secondRow, 0);
    // LB_SETCURSEL does not notify the parent, so the LBN_SELCHANGE that a click would cause is
    // sent by hand.
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(secondRow), 0);
    SendMessageW(board().recordBar()->window(), WM_COMMAND, MAKEWPARAM(IDC_GAME_LIST_BOX, LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(list));
    pumpMessagesFor(30);
    EXPECT_EQ(shell.games.currentGame, second);
    EXPECT_EQ(windowText(window), L"同じ名前 - Morivo");
    // After refilling, the selection is the same game, not the first of that name.
    board().refreshGameList();
    const LRESULT selected = SendMessageW(list, LB_GETCURSEL, 0, 0);
    EXPECT_EQ(SendMessageW(list, LB_GETITEMDATA, static_cast<WPARAM>(selected), 0), second);
}

}  // namespace

TEST(PopupMenus, MenuHoldsTheNinePopupsByPosition)
{
    HMENU menu = LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_POPUP_MENUS));
    ASSERT_NE(menu, nullptr);
    const wchar_t* names[] = {L"碁盤用",       L"棋譜リスト用",    L"ヘルプポップアップ",
                              L"メール碁モードEtc", L"対局・記録モードEtc", L"棋譜鑑賞モード",
                              L"終局棋譜",     L"ファイル操作",    L"グループ＆メンバー"};
    // Fatal on a mismatch, because the loop pairs menu positions with the nine entries of names.
    ASSERT_EQ(GetMenuItemCount(menu), 9);
    for (int i = 0; i < 9; ++i) {
        wchar_t text[64] = {};
        GetMenuStringW(menu, static_cast<UINT>(i), text, 64, MF_BYPOSITION);
        EXPECT_STREQ(text, names[i]) << i;
        HMENU popup = GetSubMenu(menu, i);
        ASSERT_NE(popup, nullptr) << i;
        EXPECT_GT(GetMenuItemCount(popup), 0) << i;
    }
    // The board popup's first item places a stone; the finished popup returns to the base mode.
    EXPECT_EQ(GetMenuItemID(GetSubMenu(menu, 0), 0), 32883u);
    // 0xFFFFFFFF is the answer for a missing item, so this checks presence only. Position 6,
    // counted from 0, is the finished popup.
    EXPECT_NE(GetMenuState(GetSubMenu(menu, 6), IDM_BACK_TO_BASE_MODE, MF_BYCOMMAND), 0xFFFFFFFFu);
    // A menu from LoadMenuW that belongs to no window is not freed by the system until the process
    // ends.
    DestroyMenu(menu);
}

namespace {

// Chooses the first item of the popup menu that is open, from a timer.
void CALLBACK chooseFirstItem(HWND, UINT, UINT_PTR timer, DWORD)
{
    // #32768 is the system's window class for popup menus. While none is open the timer stays
    // alive and the next tick looks again.
    HWND menu = FindWindowW(L"#32768", nullptr);
    if (!menu) return;
    // Stopped before the keys are posted, so a later tick can't post them a second time.
    KillTimer(nullptr, timer);
    PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);
    PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0);
}

}  // namespace

TEST_F(ShellDialogsTest, ABarButtonOpensItsPopupAndTheChosenItemRunsAsACommand)
{
    command(IDM_MODE_PLAY);
    ASSERT_EQ(board().shell.mode, kModePlay);
    HWND button = board().mainBar()->buttonOf(IDB_FINISHED_POPUP);
    ASSERT_NE(button, nullptr);
    // Must be started before the click: the send below does not return while the popup is open,
    // and the menu's own message loop is what dispatches the timer.
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, chooseFirstItem);
    // The popup "終局棋譜": its first item shows the finished group.
    SendMessageW(board().mainBar()->window(), WM_COMMAND, MAKEWPARAM(IDB_FINISHED_POPUP, BN_CLICKED),
                 reinterpret_cast<LPARAM>(button));
    // Needed when no popup appeared and the callback never stopped the timer. Otherwise the call
    // just fails without effect.
    KillTimer(nullptr, timer);
    pumpMessagesFor(100);
    EXPECT_EQ(board().shell.mode, kModePlayFinished);
}
