// The main window as a user meets it: modes and their bars, command states, the
// closing with changes, and a second start handing over to the first.
#include "app/app_state.h"
#include "app/button_box.h"
#include "app/main_window.h"
#include "board/ui/igo_board.h"
#include "gui_support.h"
#include "platform/win32/win32_platform.h"
#include "resources/resource.h"
#include "shell/modes.h"
#include "store/data_folder.h"
#include "store/file_io.h"
#include "store/game_file.h"
#include "store/safe_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// A file that can't be opened gives an empty vector, the same as an empty file, so callers check
// that the file exists first.
std::vector<char> fileBytes(const std::wstring& path)
{
    std::ifstream in(std::filesystem::path(path), std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
}

// Runs the main window inside the test process. Opening is a step of its own, so that a test can
// close the window and start again within one test.
class ShellWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        resetFakeShell();
        ASSERT_TRUE(registerMainWindowClass(GetModuleHandleW(nullptr)));
        open();
    }
    void TearDown() override
    {
        // Several tests close the window themselves, and window is null if it was never created.
        if (IsWindow(window)) DestroyWindow(window);
        drainMessages();
    }
    void open()
    {
        window = createMainWindow(GetModuleHandleW(nullptr), SW_SHOWNORMAL);
        ASSERT_NE(window, nullptr);
        pumpMessagesFor(150);
    }
    void command(int id)
    {
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(id, 0), 0);
        pumpMessagesFor(30);
    }
    CIgoBoard& board() { return *app().board; }
    // GetMenuState yields 0xFFFFFFFF for an item that isn't in the menu, which reads as checked
    // here and as not enabled in menuEnabled.
    bool menuChecked(int id) { return (GetMenuState(GetMenu(window), id, MF_BYCOMMAND) & MF_CHECKED) != 0; }
    bool menuEnabled(int id) { return (GetMenuState(GetMenu(window), id, MF_BYCOMMAND) & MF_GRAYED) == 0; }
    // A missing control counts as not shown, and so does an existing one whose parent is hidden.
    bool mainButtonShown(int control) { return IsWindowVisible(GetDlgItem(board().mainBar()->window(), control)); }
    HWND window = nullptr;
};

TEST_F(ShellWindowTest, ModesSwitchThroughTheMenuWithTheirBarsChecksAndLabels)
{
    // The order of the rows matters, since each starts from the mode the one before left.
    // IDM_FINISHED_GROUP works as a toggle: from kModeMailGo it leads to kModeMailGoFinished, and
    // the same command in the next row leads back.
    const struct {
        int command;
        int mode;
        const wchar_t* label;
        bool newGameShown;
        bool modeMenuShown;
        bool sendShown;
        const wchar_t* shot;
    } steps[] = {
        {IDM_MODE_MAIL, kModeMailGo, L"メール碁モード", true, true, true, L"mode_1_mail"},
        {IDM_FINISHED_GROUP, kModeMailGoFinished, L"メール碁の終局保存", false, false, false, L"mode_2_mail_finished"},
        {IDM_FINISHED_GROUP, kModeMailGo, L"メール碁モード", true, true, true, nullptr},
        {IDM_MODE_PLAY, kModePlay, L"対局・記録モード", true, true, false, L"mode_16_play"},
        {IDM_FINISHED_GROUP, kModePlayFinished, L"対局・記録の終局保存", false, false, false, L"mode_32_play_finished"},
        {IDM_MODE_VIEW, kModeViewing, L"棋譜鑑賞モード", true, true, true, L"mode_256_viewing"},
    };
    for (const auto& s : steps) {
        command(s.command);
        EXPECT_EQ(board().shell.mode, s.mode) << s.command;
        wchar_t label[64] = {};
        GetDlgItemTextW(board().recordBar()->window(), IDC_MODE_LABEL, label, 64);
        EXPECT_STREQ(label, s.label) << s.mode;
        EXPECT_EQ(mainButtonShown(IDM_NEW_GAME), s.newGameShown) << s.mode;
        EXPECT_EQ(mainButtonShown(IDB_MODE_POPUP), s.modeMenuShown) << s.mode;
        EXPECT_EQ(mainButtonShown(IDB_MODE_EXTRAS2), s.sendShown) << s.mode;
        EXPECT_EQ(menuChecked(IDM_MODE_MAIL), s.mode == kModeMailGo) << s.mode;
        EXPECT_EQ(menuChecked(IDM_MODE_PLAY), s.mode == kModePlay) << s.mode;
        EXPECT_EQ(menuChecked(IDM_MODE_VIEW), s.mode == kModeViewing) << s.mode;
        EXPECT_EQ(menuChecked(IDM_FINISHED_GROUP), isFinishedMode(s.mode)) << s.mode;
        // The row that returns to mail mode has a null name, as that view was already captured.
        if (s.shot) {
            EXPECT_FALSE(saveScreenshot(window, s.shot).empty());
        }
    }
}

TEST_F(ShellWindowTest, CommandStatesFollowTheModeThePositionAndTheRegistry)
{
    command(IDM_MODE_PLAY);
    EXPECT_FALSE(menuEnabled(IDM_PASTE_RECORD));     // record viewing only
    EXPECT_TRUE(menuEnabled(IDM_FINISHED_GROUP));
    EXPECT_TRUE(menuEnabled(IDM_SAVE_STATE));
    EXPECT_FALSE(menuEnabled(IDM_TAKE_BACK));        // no move yet
    EXPECT_TRUE(menuEnabled(IDM_ABOUT));
    EXPECT_TRUE(menuEnabled(IDM_EXIT));

    ASSERT_TRUE(board().playMove(3, 3));
    ASSERT_TRUE(board().playMove(15, 15));
    // The moves were played directly on the board and not through a window command, so the states
    // are refreshed by hand before the menu is read.
    board().updateCommandStates();
    EXPECT_TRUE(menuEnabled(IDM_TAKE_BACK));
    EXPECT_TRUE(menuEnabled(IDM_BACK));
    EXPECT_FALSE(menuEnabled(IDM_FORWARD));
    EXPECT_TRUE(IsWindowEnabled(board().recordBar()->buttonOf(IDM_BACK)));
    // Steps the view from move 2 to move 1 while the record keeps both moves. That opens forward
    // and closes taking back.
    command(IDM_BACK);
    EXPECT_EQ(board().viewMove, 1);
    EXPECT_TRUE(menuEnabled(IDM_FORWARD));
    EXPECT_FALSE(menuEnabled(IDM_TAKE_BACK));        // only at the end of the record

    // A posted command whose rule says disabled does nothing.
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(IDM_TAKE_BACK, 0), 0);
    pumpMessagesFor(50);
    EXPECT_EQ(board().moveCount, 2);

    // Nobody handles printing yet: grayed in the menu and on the bar.
    const bool printHandled = board().commands.has(IDM_PRINT);
    // Compared with the presence of a handler instead of a fixed false, so the check still holds
    // once printing gets one.
    EXPECT_EQ(menuEnabled(IDM_PRINT), printHandled);
    EXPECT_EQ(IsWindowEnabled(board().mainBar()->buttonOf(IDM_PRINT)) != 0, printHandled);

    command(IDM_MODE_VIEW);
    EXPECT_FALSE(menuEnabled(IDM_FINISHED_GROUP));
    EXPECT_EQ(menuEnabled(IDM_PASTE_RECORD), board().commands.has(IDM_PASTE_RECORD));

    // The game opened again from its file shows its end, with the way back open.
    command(IDM_MODE_PLAY);
    EXPECT_GE(board().moveCount, 2);
    EXPECT_TRUE(menuEnabled(IDM_BACK));
    EXPECT_TRUE(IsWindowEnabled(board().recordBar()->buttonOf(IDM_BACK)));
    EXPECT_TRUE(IsWindowEnabled(board().recordBar()->buttonOf(IDM_SHOW_START)));
}

TEST_F(ShellWindowTest, ClosingSavesTheChangesAndTheNextStartReturnsToModeGroupAndGame)
{
    command(IDM_MODE_VIEW);
    command(IDM_MODE_PLAY);
    const int group = board().shell.currentGroup();
    const int moves = board().moveCount;
    // The second coordinate follows the move count within 2 to 16, so a game that already has
    // moves gets another point: 3 moves give 5, 17 moves give 4.
    ASSERT_TRUE(board().playMove(10, 2 + moves % 15));
    SendMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(window));
    // Clears what the closed window left in this thread's queue before a second window opens on
    // it.
    drainMessages();

    open();
    EXPECT_EQ(board().shell.mode, kModePlay);
    EXPECT_EQ(board().shell.currentGroup(), group);
    // One move more than before shows that closing wrote the move and that the new start read it
    // back.
    EXPECT_EQ(board().moveCount, moves + 1);
    RECT r;
    GetWindowRect(window, &r);
    EXPECT_EQ(app().settings.mainWindow.width, r.right - r.left);
}

TEST_F(ShellWindowTest, AGameWhoseSaveFailsKeepsTheWindowOpenWhenTheUserSaysNo)
{
    command(IDM_MODE_PLAY);
    ASSERT_TRUE(board().playMove(12, 2 + board().moveCount % 15));
    // A folder where the save's temporary file must go makes the write fail.
    const std::wstring target = toWide(gameFilePath(gameFilePlace(board().shell.games, 0)));
    const std::wstring blocker = toWide(temporaryPathFor(fromWide(target)));
    // The child folder keeps the blocker from being empty, so neither a file delete nor a plain
    // folder removal of the temporary path can clear the way.
    std::filesystem::create_directories(std::filesystem::path(blocker) / "x");
    // The question is whether to quit without saving, so No means stay.
    fakeShell().answers = {IDNO};
    SendMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(window));
    // Fatal when empty, because back() on an empty container is undefined.
    ASSERT_FALSE(fakeShell().boxes.empty());
    EXPECT_EQ(fakeShell().boxes.back().text, L"現在の棋譜を保存できませんでした。\r\n保存しないで終了しますか？");
    // The change must still count as unsaved, or a later close would drop it without asking.
    EXPECT_GT(board().modificationCount, 0);
    command(IDM_MODE_VIEW);
    EXPECT_EQ(board().shell.mode, kModePlay);  // the mode switch stays on the unsaved game too
    EXPECT_EQ(fakeShell().boxes.back().text, L"現在の棋譜を保存できませんでした。\r\nこのまま表示を続けます。");
    // While the blocker is there, every save of this game fails, so it must be gone before other
    // tests use the store.
    std::filesystem::remove_all(blocker);
}

TEST_F(ShellWindowTest, AnUnsentMailMoveIsAskedAboutBeforeClosing)
{
    // Sets the waiting state directly, so no mail game has to be played first.
    board().mail.sendWaiting = true;
    fakeShell().answers = {IDNO};
    SendMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_TRUE(IsWindow(window));
    ASSERT_FALSE(fakeShell().boxes.empty());
    EXPECT_EQ(fakeShell().boxes.back().title, L"メール碁");
    EXPECT_EQ(fakeShell().boxes.back().text,
              L"メール碁の送信が行われていない対局があります\r\n送信しないで処理を続行しますか？");
    // Yes to going on without sending lets the close through. This time it comes from the exit
    // command, which has to ask the same question as WM_CLOSE.
    fakeShell().answers = {IDYES};
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDM_EXIT, 0), 0);
    EXPECT_FALSE(IsWindow(window));
}

// Owns the two handles of one started program. Closing them does not end the program, so a test
// has to see it exit through waitExit. Use one object per start, since a second start would
// overwrite the handles, and don't copy it, since both copies would close them.
struct Process {
    PROCESS_INFORMATION pi = {};
    bool start(const std::wstring& argument)
    {
        // The program path is quoted because it may contain spaces. The argument is appended as it
        // is, so callers quote file names themselves.
        std::wstring command = L"\"" + exeDirectory() + L"\\Morivo.exe\"";
        if (!argument.empty()) command += L" " + argument;
        STARTUPINFOW si = {};
        si.cb = sizeof si;
        // CreateProcessW may write to the command line, hence the mutable buffer. With no folder
        // given, the child inherits the current directory of the test, which the test with the
        // relative name relies on.
        return CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi);
    }
    DWORD waitExit(DWORD ms)
    {
        // A program that hangs is killed, so that it can't disturb later tests, and is reported as
        // 999. Tests expecting 0 then fail.
        if (WaitForSingleObject(pi.hProcess, ms) != WAIT_OBJECT_0) {
            TerminateProcess(pi.hProcess, 99);
            WaitForSingleObject(pi.hProcess, 2000);
            return 999;
        }
        // Stays in place if the exit code can't be read, so that case isn't taken for a 0 either.
        DWORD code = 1234;
        GetExitCodeProcess(pi.hProcess, &code);
        return code;
    }
    ~Process()
    {
        if (pi.hProcess) CloseHandle(pi.hProcess);
        if (pi.hThread) CloseHandle(pi.hThread);
    }
};

BOOL CALLBACK countMorivoWindows(HWND window, LPARAM count)
{
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    // Hidden windows are left out, so a program that is still starting counts only once its window
    // is on screen.
    if (std::wstring_view(name) == L"MORIVO" && IsWindowVisible(window)) ++*reinterpret_cast<int*>(count);
    return TRUE;
}

// Counts across all processes on the desktop, not just the started one, so a copy that is already
// open would upset the waits for exactly one window.
int morivoWindows()
{
    int count = 0;
    EnumWindows(countMorivoWindows, reinterpret_cast<LPARAM>(&count));
    return count;
}

// Unlike morivoWindows, this also finds a hidden window. It returns null when there is none.
HWND firstMorivoWindow()
{
    return FindWindowW(L"MORIVO", nullptr);
}

struct DialogSearch {
    DWORD process;
    int closed;
};

BOOL CALLBACK cancelDialogsOf(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<DialogSearch*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    wchar_t name[64] = {};
    GetClassNameW(window, name, 64);
    // #32770 is the system's class for dialogs, message boxes included. The process check leaves
    // the dialogs of other programs alone.
    if (pid == search->process && std::wstring_view(name) == L"#32770" && IsWindowVisible(window)) {
        // Posted, because sending to a window of another process would block until that process
        // answers. A dialog that is slow to close can therefore be counted again by the next call.
        PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
        ++search->closed;
    }
    return TRUE;
}

// Cancels the dialogs and message boxes a process shows; how many there were.
int cancelDialogs(DWORD process)
{
    DialogSearch search = {process, 0};
    EnumWindows(cancelDialogsOf, reinterpret_cast<LPARAM>(&search));
    return search.closed;
}

TEST(ProgramStart, AFreshStartMakesTheStoreAndASecondStartHandsOverWithoutTouchingIt)
{
    std::error_code ec;
    // The error_code overload reports a failure through ec instead of throwing. The folder has to
    // go before the first start, which must find no store.
    std::filesystem::remove_all(std::filesystem::path(toWide(dataFolderName())), ec);
    const std::wstring settingsFile = toWide(dataFolderName()) + L"Settings.dat";

    Process first;
    ASSERT_TRUE(first.start(L""));
    ASSERT_TRUE(pumpUntil([] { return morivoWindows() == 1; }, 15000));
    HWND resident = firstMorivoWindow();
    pumpMessagesFor(500);
    // Settings are written when the window ends; the groups at once.
    EXPECT_TRUE(std::filesystem::exists(toWide(dataFolderName()) + L"GroupIdList.dat"));
    // Both messages are posted to the same window and handled in order, so the mode has changed
    // before the close saves it.
    PostMessageW(resident, WM_COMMAND, MAKEWPARAM(IDM_MODE_VIEW, 0), 0);
    PostMessageW(resident, WM_CLOSE, 0, 0);
    EXPECT_EQ(first.waitExit(10000), 0u);
    ASSERT_TRUE(std::filesystem::exists(settingsFile));

    // Stays running through the loop below, as the instance that the later starts hand over to.
    Process resident2;
    ASSERT_TRUE(resident2.start(L""));
    ASSERT_TRUE(pumpUntil([] { return morivoWindows() == 1; }, 15000));
    pumpMessagesFor(500);
    // The new start is back in the mode the last one ended in.
    EXPECT_TRUE(GetMenuState(GetMenu(firstMorivoWindow()), IDM_MODE_VIEW, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_FALSE(saveScreenshot(firstMorivoWindow(), L"program_restarted_viewing").empty());
    // Taken while the resident runs. It writes its settings only when it ends, so a difference
    // found later would come from a second start.
    const std::vector<char> before = fileBytes(settingsFile);
    // A relative name is made absolute before it is handed over.
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + L"受け渡し";
    std::filesystem::create_directories(std::filesystem::path(folder));
    // The temporary stream is destroyed at the end of this statement, so the file is written and
    // closed before any program reads it.
    std::ofstream(std::filesystem::path(folder + L"\\一局.sgf"), std::ios::binary) << "(;GN[受け渡し];B[pd];W[dd])";
    // Later children inherit this folder, but the resident was started before the change and keeps
    // its own. The bare file name therefore works only if the second start resolves it.
    SetCurrentDirectoryW(folder.c_str());
    for (const std::wstring& argument : {std::wstring(L"\"一局.sgf\""), std::wstring()}) {
        Process second;
        ASSERT_TRUE(second.start(argument));
        // 0 means the second start ended by itself. Had it stayed open as a window of its own, the
        // wait would time out and give 999.
        EXPECT_EQ(second.waitExit(10000), 0u) << argument;
        // The resident opens the file (asking in its import dialog when it wants to).
        if (!argument.empty()) {
            bool asked = false;
            EXPECT_TRUE(pumpUntil([&] {
                // The call stands left of the || so that it runs on every poll. Either outcome
                // ends the wait: a cancelled dialog, or a window title with the game name from the
                // GN property.
                asked = cancelDialogs(resident2.pi.dwProcessId) > 0 || asked;
                return asked || windowText(firstMorivoWindow()).find(L"受け渡し") != std::wstring::npos;
            }, 5000)) << windowText(firstMorivoWindow());
        }
        // Gives a cancelled dialog time to close and an unwanted second window time to appear
        // before they are counted.
        pumpMessagesFor(300);
        EXPECT_EQ(morivoWindows(), 1) << argument;
        EXPECT_EQ(fileBytes(settingsFile), before) << argument;
    }
    // Windows does not remove a folder that is a process's current directory, so the test leaves
    // the temporary one.
    SetCurrentDirectoryW(exeDirectory().c_str());
    HWND window = firstMorivoWindow();
    ASSERT_NE(window, nullptr);
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(resident2.waitExit(10000), 0u);
}

// Matches by exact title in any process and goes on through the remaining windows. The flag behind
// found is only ever set, so a later pass without the box doesn't clear it.
BOOL CALLBACK closeMaintenanceBox(HWND window, LPARAM found)
{
    wchar_t title[64] = {};
    GetWindowTextW(window, title, 64);
    if (std::wstring_view(title) == L"Morivoの保守支援") {
        PostMessageW(window, WM_COMMAND, IDOK, 0);
        *reinterpret_cast<bool*>(found) = true;
    }
    return TRUE;
}

TEST(ProgramStart, TheMaintenanceStartShowsItsNoticeAndNoWindow)
{
    Process maintenance;
    ASSERT_TRUE(maintenance.start(L"MODE=MAINTENANCE"));
    bool found = false;
    // The box appears some time after the start, so the windows are searched again on each poll.
    // The result is read from found afterwards.
    pumpUntil([&] {
        EnumWindows(closeMaintenanceBox, reinterpret_cast<LPARAM>(&found));
        return found;
    }, 15000);
    EXPECT_TRUE(found);
    EXPECT_EQ(morivoWindows(), 0);
    EXPECT_EQ(maintenance.waitExit(10000), 0u);
}

}  // namespace

namespace {

TEST(ProgramStart, TheStartUpFileIsOpenedAfterTheFirstPaint)
{
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring file = std::wstring(temp) + L"起動時の一局.sgf";
    std::ofstream(std::filesystem::path(file), std::ios::binary) << "(;GN[起動時];B[pd];W[dd];B[pp])";
    Process program;
    // Quoted, since the temporary path may contain spaces and would otherwise be split into
    // several arguments.
    ASSERT_TRUE(program.start(L"\"" + file + L"\""));
    ASSERT_TRUE(pumpUntil([] { return morivoWindows() == 1; }, 15000));
    // The import asks about the file, or takes it in at once.
    bool asked = false;
    EXPECT_TRUE(pumpUntil([&] {
        asked = cancelDialogs(program.pi.dwProcessId) > 0 || asked;
        return asked || windowText(firstMorivoWindow()).find(L"起動時") != std::wstring::npos;
    }, 10000));
    // Lets a cancelled dialog finish closing before the main window is asked to close.
    pumpMessagesFor(300);
    PostMessageW(firstMorivoWindow(), WM_CLOSE, 0, 0);
    EXPECT_EQ(program.waitExit(10000), 0u);
}

}  // namespace
