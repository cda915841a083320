/*
 * Drives the real main window from creation to the end of the message loop and checks its
 * resources, layout, message boxes and keys. The fixture opens a visible window for each test,
 * then destroys it and drains the queue, so that messages left by one window do not reach the next
 * test. Message boxes are recorded in the shared fakeShell, which SetUp resets before the window
 * exists. For the loop test, recordCommands is put in front of the window's procedure and
 * g_commands keeps the order in which commands arrive.
 */
#include "app/main_window.h"
#include "app/message_loop.h"
#include "gui_support.h"
#include "platform/messages.h"
#include "platform/win32/win32_platform.h"
#include "resources/resource.h"

#include <gtest/gtest.h>

#include <commctrl.h>

namespace {

class MainWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        resetFakeShell();
        ASSERT_TRUE(registerMainWindowClass(GetModuleHandleW(nullptr)));
        window = createMainWindow(GetModuleHandleW(nullptr), SW_SHOWNORMAL);
        ASSERT_NE(window, nullptr);
        pumpMessagesFor(100);
    }
    void TearDown() override
    {
        // Some tests close the window themselves, so the handle may already be dead here.
        if (IsWindow(window)) DestroyWindow(window);
        drainMessages();
    }
    HWND window = nullptr;
};

// The quit message's exit code, if one is queued.
bool takeQuit(int& code)
{
    MSG msg;
    // WM_QUIT is handed out only when no other posted message is left, so the messages before it
    // are removed, without being dispatched. If there is none, code keeps the caller's value.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        if (msg.message == WM_QUIT) {
            code = static_cast<int>(msg.wParam);
            return true;
        }
    return false;
}

std::vector<WORD> g_commands;
WNDPROC g_mainProc = nullptr;

// Notes the command id, the low word of wParam, before passing the message on, so that a command
// which destroys the window is recorded too. CallWindowProcW is needed because the saved value may
// be a handle and not a plain function address.
LRESULT CALLBACK recordCommands(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND) g_commands.push_back(LOWORD(wParam));
    return CallWindowProcW(g_mainProc, window, message, wParam, lParam);
}

}  // namespace

TEST_F(MainWindowTest, TitleClassAndIconsComeFromTheResources)
{
    // The game that was open at the end of an earlier test comes back in front of it.
    const std::wstring title = windowText(window);
    EXPECT_TRUE(title == L"Morivo" || title.ends_with(L" - Morivo")) << title;
    wchar_t className[64] = {};
    GetClassNameW(window, className, 64);
    EXPECT_STREQ(className, L"MORIVO");
    EXPECT_NE(GetClassLongPtrW(window, GCLP_HICON), 0);
    EXPECT_NE(GetClassLongPtrW(window, GCLP_HICONSM), 0);

    // Every size of each icon loads from the program's resources.
    const struct {
        int id;
        int size;
    } icons[] = {{IDI_MORIVO_LARGE, 48}, {IDI_MORIVO_LARGE, 32}, {IDI_MORIVO_LARGE, 16},
                 {IDI_MORIVO_SMALL, 16}, {IDI_MORIVO_SMALL, 32}};
    for (const auto& icon : icons) {
        HICON h = static_cast<HICON>(
            LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(icon.id), IMAGE_ICON, icon.size, icon.size, 0));
        ASSERT_NE(h, nullptr) << icon.id << " " << icon.size;
        ICONINFO info = {};
        ASSERT_TRUE(GetIconInfo(h, &info));
        BITMAP bm = {};
        GetObjectW(info.hbmColor, sizeof bm, &bm);
        EXPECT_EQ(bm.bmWidth, icon.size) << icon.id;
        // GetIconInfo creates copies of both bitmaps, which the caller has to delete besides the
        // icon itself.
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyIcon(h);
    }
}

TEST_F(MainWindowTest, MenuBarShowsTheJapanesePopupsAndAScreenshotIsWritten)
{
    const wchar_t* expected[] = {L"ファイル(&F)", L"棋譜編集(&E)", L"表示(&V)", L"モード(&M)",
                                 L"メール碁(&G)", L"リスト(&L)",   L"設定(&S)", L"ヘルプ(&H)"};
    HMENU menu = GetMenu(window);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(GetMenuItemCount(menu), static_cast<int>(std::size(expected)));
    for (UINT i = 0; i < std::size(expected); ++i) {
        wchar_t text[64] = {};
        GetMenuStringW(menu, i, text, 64, MF_BYPOSITION);
        EXPECT_STREQ(text, expected[i]) << i;
        HMENU popup = GetSubMenu(menu, static_cast<int>(i));
        ASSERT_NE(popup, nullptr) << i;
        EXPECT_GT(GetMenuItemCount(popup), 0) << i;
    }
    // Items found by command; the shortcut column needs a real tab in the text.
    const struct {
        UINT command;
        const wchar_t* text;
    } items[] = {
        {IDM_EXIT, L"アプリケーションの終了(&X)"},
        {IDM_SAVE_STATE, L"現在の状態を保存\tCtrl+S"},
        {IDM_BACK_ACROSS_BRANCHES, L"分岐を超えて前に戻す\tCtrl+←"},
    };
    for (const auto& item : items) {
        wchar_t text[64] = {};
        GetMenuStringW(menu, item.command, text, 64, MF_BYCOMMAND);
        EXPECT_STREQ(text, item.text) << item.command;
    }

    setStatusText(window, 1, L"状態表示：準備完了");
    const std::wstring shot = saveScreenshot(window, L"main_window");
    ASSERT_FALSE(shot.empty());
    EXPECT_NE(GetFileAttributesW(shot.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(MainWindowTest, StatusBarHasTwoPartsSplitAtThreeQuarters)
{
    HWND bar = mainStatusBar(window);
    ASSERT_NE(bar, nullptr);
    // The second width shows that the parts and the bar's place follow a change of size and are
    // not just set at creation.
    for (int width : {1000, 640}) {
        SetWindowPos(window, nullptr, 0, 0, width, 500, SWP_NOMOVE | SWP_NOZORDER);
        RECT client;
        GetClientRect(window, &client);
        int edges[4] = {};
        // The 4 is the room in edges. The answer is the real number of parts, which must be 2.
        ASSERT_EQ(SendMessageW(bar, SB_GETPARTS, 4, reinterpret_cast<LPARAM>(edges)), 2);
        // Whole-number division rounds down: a client width of 990 gives 74250 / 100 = 742.
        EXPECT_EQ(edges[0], client.right * 75 / 100) << width;
        RECT barRect;
        GetWindowRect(bar, &barRect);
        // GetWindowRect gives screen coordinates. The two corners of the rectangle are mapped as
        // two points into the client area, so that its bottom can be compared with client.bottom.
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&barRect), 2);
        EXPECT_EQ(barRect.bottom, client.bottom) << width;
    }
    setStatusText(window, 0, L"黒の手番");
    wchar_t text[64] = {};
    SendMessageW(bar, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, L"黒の手番");
}

TEST_F(MainWindowTest, ActivationMakesTheWindowTheOwnerOfMessages)
{
    SetForegroundWindow(window);
    // Windows may refuse the foreground while another program has it, so the window is also made
    // active within its own thread.
    SetActiveWindow(window);
    pumpMessagesFor(50);
    EXPECT_EQ(Win32Platform::current()->messageOwner(), window);

    // The prepared answer No makes askYesNo return false. The 12 replaces %d before the box is
    // shown, so the recorded text is the finished one.
    fakeShell().answers = {IDNO};
    EXPECT_FALSE(askYesNo(u"%d手目を削除しますか？", u"確認", 12));
    showNotice(u"保存しました。", u"棋譜");
    ASSERT_EQ(fakeShell().boxes.size(), 2u);
    EXPECT_EQ(fakeShell().boxes[0].owner, window);
    EXPECT_EQ(fakeShell().boxes[0].text, L"12手目を削除しますか？");
    EXPECT_EQ(fakeShell().boxes[0].flags, static_cast<UINT>(MB_YESNO | MB_ICONEXCLAMATION));
    EXPECT_EQ(fakeShell().boxes[1].owner, window);
    EXPECT_EQ(fakeShell().boxes[1].flags, static_cast<UINT>(MB_OK | MB_ICONEXCLAMATION));
}

TEST_F(MainWindowTest, CloseAndExitCommandEndTheLoopWithZero)
{
    const struct {
        UINT message;
        WPARAM wParam;
    } ways[] = {{WM_CLOSE, 0}, {WM_COMMAND, MAKEWPARAM(IDM_EXIT, 0)}};
    for (const auto& way : ways) {
        // The first way has destroyed the fixture's window, so the second needs a new one. It goes
        // into the same member, where TearDown looks for it.
        if (!IsWindow(window)) window = createMainWindow(GetModuleHandleW(nullptr), SW_SHOWNORMAL);
        // Empties the queue first, so that a quit message found below comes from this round.
        drainMessages();
        SendMessageW(window, way.message, way.wParam, 0);
        EXPECT_FALSE(IsWindow(window)) << way.message;
        // Starts at a value other than 0, so that an exit code that was never filled in cannot
        // pass for success.
        int code = -1;
        EXPECT_TRUE(takeQuit(code)) << way.message;
        EXPECT_EQ(code, 0);
    }
}

TEST(MainAccelerators, TableMatchesTheKeysOfTheProgram)
{
    HACCEL table = LoadAcceleratorsW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAIN_ACCEL));
    ASSERT_NE(table, nullptr);
    ACCEL entries[16] = {};
    // The buffer has room for 16 entries and 7 are expected, so added entries show up in the
    // count.
    const int count = CopyAcceleratorTableW(table, entries, 16);
    const ACCEL expected[] = {
        {FALT, '/', IDM_ABOUT},
        {FALT, '?', IDM_ABOUT},
        {FVIRTKEY | FCONTROL, VK_LEFT, IDM_BACK_ACROSS_BRANCHES},
        {FVIRTKEY | FCONTROL, VK_RIGHT, IDM_FORWARD_INTO_BRANCH},
        {0, 19, IDM_SAVE_STATE},  // Ctrl+S as a character
        {FVIRTKEY, VK_RETURN, IDM_ENTER_KEY},
        {FVIRTKEY | FCONTROL | FSHIFT, VK_F5, IDM_WINDOW_SIZE},
    };
    ASSERT_EQ(count, static_cast<int>(std::size(expected)));
    for (int i = 0; i < count; ++i) {
        // FNOINVERT does not affect which key an entry matches, so it is masked out. The order of
        // the entries is compared as well.
        EXPECT_EQ(entries[i].fVirt & ~FNOINVERT, expected[i].fVirt) << i;
        EXPECT_EQ(entries[i].key, expected[i].key) << i;
        EXPECT_EQ(entries[i].cmd, expected[i].cmd) << i;
    }
    DestroyAcceleratorTable(table);
}

TEST_F(MainWindowTest, LoopGivesAcceleratedKeysToTheTopLevelWindowAndEndsWithZero)
{
    HACCEL table = LoadAcceleratorsW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_MAIN_ACCEL));
    g_commands.clear();
    g_mainProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(recordCommands)));
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    // Accelerators take Ctrl, Shift and Alt from the thread's key state and not from the message.
    // If one of them still counted as pressed, Enter would not match its entry, which has no
    // modifier.
    keys[VK_CONTROL] = keys[VK_SHIFT] = keys[VK_MENU] = 0;
    SetKeyboardState(keys);

    // Enter aimed at a child control still reaches the main window's commands.
    PostMessageW(mainStatusBar(window), WM_KEYDOWN, VK_RETURN, 1);
    // The entry for 19 has no FVIRTKEY and is compared with WM_CHAR, so a WM_KEYDOWN for S would
    // not match it.
    PostMessageW(window, WM_CHAR, 19, 1);  // Ctrl+S as typed
    // Posted last: messages are taken in order, so both keys have become commands before this one
    // destroys the window and ends the loop.
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDM_EXIT, 0), 0);
    EXPECT_EQ(runMessageLoop(table), 0);
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(g_commands, (std::vector<WORD>{IDM_ENTER_KEY, IDM_SAVE_STATE, IDM_EXIT}));
    DestroyAcceleratorTable(table);
}
