// The help window: F1 in a mode and in a dialog, the command buttons of a topic, the
// ".sgf" association they reach, and the language library's loading.
#include "app/app_state.h"
#include "app/command_modules.h"
#include "app/help_window.h"
#include "app/language_library.h"
#include "app/main_window.h"
#include "board/ui/igo_board.h"
#include "gui_support.h"
#include "platform/win32/modal_dialog.h"
#include "platform/win32/win32_platform.h"
#include "resources/resource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Runs inside dialogForHelp while the dialog exists. It may capture a test's locals, so TearDown
// clears it.
std::function<void(HWND dialog)> g_inDialog;

// Stands in for the modal dialog call: the dialog is created modeless, handed to g_inDialog and
// destroyed, so no modal loop can block the test. Failure to create gives -1, as DialogBoxParam
// does; otherwise the caller sees a cancelled dialog.
INT_PTR dialogForHelp(HINSTANCE module, int id, HWND owner, DLGPROC procedure, LPARAM param)
{
    HWND dialog = CreateDialogParamW(module, MAKEINTRESOURCEW(id), owner, procedure, param);
    if (!dialog) return -1;
    if (g_inDialog) g_inDialog(dialog);
    DestroyWindow(dialog);
    return IDCANCEL;
}

// TRUE for WM_INITDIALOG lets the system set the focus; FALSE for the rest leaves it to the
// default handling.
INT_PTR CALLBACK plainDialog(HWND, UINT message, WPARAM, LPARAM)
{
    return message == WM_INITDIALOG;
}

std::wstring helpText()
{
    return windowText(GetDlgItem(helpWindow(), IDC_HELP_TEXT));
}

// The key is posted, not sent, so that it passes through the message loop as a typed key would.
void pressF1(HWND target)
{
    PostMessageW(target, WM_KEYDOWN, VK_F1, 0);
    pumpMessagesFor(150);  // longer than the gap that lets a repeat pass unseen
}

bool keyExists(const wchar_t* key)
{
    HKEY k;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, key, 0, KEY_READ, &k) != ERROR_SUCCESS) return false;
    RegCloseKey(k);
    return true;
}

// Gives each test a real main window and puts dialogForHelp in the dialog hook; the former hook is
// kept in previous_ and put back afterwards.
class HelpWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        resetFakeShell();
        previous_ = g_dialogBox;
        g_dialogBox = dialogForHelp;
        ASSERT_TRUE(registerMainWindowClass(GetModuleHandleW(nullptr)));
        window = createMainWindow(GetModuleHandleW(nullptr), SW_SHOWNORMAL);
        ASSERT_NE(window, nullptr);
        pumpMessagesFor(150);
    }
    void TearDown() override
    {
        g_inDialog = nullptr;
        g_dialogBox = previous_;
        // The help window goes before the main window, and the queue is emptied last, when the
        // destroyed windows can have left their messages in it.
        destroyHelpWindow();
        if (IsWindow(window)) DestroyWindow(window);
        drainMessages();
    }
    // The command is handled before SendMessage returns; the pumping then lets posted messages and
    // timers follow.
    void command(int id)
    {
        SendMessageW(window, WM_COMMAND, MAKEWPARAM(id, 0), 0);
        pumpMessagesFor(50);
    }
    HWND window = nullptr;

private:
    DialogBoxFn previous_ = nullptr;
};

TEST_F(HelpWindowTest, F1ShowsTheTopicOfTheModeAndOfTheOpenDialog)
{
    command(IDM_MODE_VIEW);
    pressF1(app().board->frameWindow());
    ASSERT_NE(helpWindow(), nullptr);
    EXPECT_TRUE(IsWindowVisible(helpWindow()));
    // rfind with position 0 can match only at the start, so this checks that the text begins with
    // the topic's title line.
    EXPECT_EQ(helpText().rfind(L"棋譜鑑賞\r\n", 0), 0u) << helpText();
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(helpWindow(), IDC_HELP_NEXT)));
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(helpWindow(), IDC_HELP_PREVIOUS)));
    EXPECT_EQ(windowText(GetDlgItem(helpWindow(), IDC_HELP_COMMAND_1)), L"ファイルを開く");
    EXPECT_TRUE(fakeShell().boxes.empty());
    saveScreenshot(helpWindow(), L"help_window");

    std::wstring inDialog;
    // The text is copied while the dialog is open, because its topic is checked after the dialog
    // has gone.
    g_inDialog = [&](HWND dialog) {
        pressF1(dialog);
        inDialog = helpText();
    };
    runModalDialog(GetModuleHandleW(nullptr), IDD_GAME_SETTINGS, window, plainDialog, 0);
    EXPECT_EQ(inDialog.rfind(L"対局設定\r\n", 0), 0u) << inDialog;
    // Closed again: F1 is back at the mode.
    command(IDM_MODE_PLAY);
    pressF1(window);
    EXPECT_EQ(helpText().rfind(L"対局・記録\r\n", 0), 0u) << helpText();

    SendMessageW(helpWindow(), WM_COMMAND, MAKEWPARAM(IDC_HELP_NEXT, BN_CLICKED), 0);
    EXPECT_EQ(helpText().rfind(L"新しい対局\r\n", 0), 0u) << helpText();
    SendMessageW(helpWindow(), WM_COMMAND, MAKEWPARAM(IDC_HELP_BACK_HISTORY, BN_CLICKED), 0);
    EXPECT_EQ(helpText().rfind(L"対局・記録\r\n", 0), 0u) << helpText();
    SendMessageW(helpWindow(), WM_COMMAND, MAKEWPARAM(IDC_HELP_HIDE, BN_CLICKED), 0);
    EXPECT_FALSE(IsWindowVisible(helpWindow()));
}

TEST_F(HelpWindowTest, ASixthNestedDialogIsReportedAndItsCloseStillBalances)
{
    CIgoBoard& board = *app().board;
    // Pushes contexts 300 to 305. Just one message may result from the six, and the six pops below
    // must still end at the situation's own context.
    for (int i = 0; i < 6; ++i) pushHelpContext(board, 300 + i);
    ASSERT_EQ(fakeShell().boxes.size(), 1u);
    EXPECT_EQ(fakeShell().boxes[0].text, L"動作状態(1)の保管制限を超過しました。");
    for (int i = 0; i < 6; ++i) popHelpContext(board);
    EXPECT_EQ(board.helpContext.current(), board.helpContext.situation);
}

TEST_F(HelpWindowTest, TheAssociationButtonOfItsTopicWritesAndRemovesTheUserKeys)
{
    const wchar_t* classKey = L"Software\\Classes\\sgf_Morivo\\shell\\open\\command";
    // Removes keys left by an earlier run, so that the first click writes the association and does
    // not remove it.
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Classes\\sgf_Morivo");
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Classes\\.sgf");
    command(IDM_HELP_TOPIC_40120);
    ASSERT_EQ(windowText(GetDlgItem(helpWindow(), IDC_HELP_COMMAND_1)), L"SGFファイルの割り当て");
    SendMessageW(helpWindow(), WM_COMMAND, MAKEWPARAM(IDC_HELP_COMMAND_1, BN_CLICKED), 0);
    pumpMessagesFor(100);
    EXPECT_TRUE(sgfAssociationState());
    ASSERT_TRUE(keyExists(classKey));
    wchar_t value[512];
    DWORD size = sizeof value;
    ASSERT_EQ(RegGetValueW(HKEY_CURRENT_USER, L"Software\\Classes\\.sgf", nullptr, RRF_RT_REG_SZ, nullptr, value, &size),
              ERROR_SUCCESS);
    EXPECT_STREQ(value, L"sgf_Morivo");
    // RegGetValueW takes the buffer size in bytes and overwrites it with the size of the data, so
    // it is set again before the second read.
    size = sizeof value;
    RegGetValueW(HKEY_CURRENT_USER, classKey, nullptr, RRF_RT_REG_SZ, nullptr, value, &size);
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    // The path is quoted because it may hold spaces; for C:\a b\t.exe the value is "C:\a b\t.exe"
    // %1.
    EXPECT_EQ(std::wstring(value), L"\"" + std::wstring(exe) + L"\" %1");

    // The same button now finds the association present and takes both keys away.
    SendMessageW(helpWindow(), WM_COMMAND, MAKEWPARAM(IDC_HELP_COMMAND_1, BN_CLICKED), 0);
    pumpMessagesFor(100);
    EXPECT_FALSE(sgfAssociationState());
    EXPECT_FALSE(keyExists(L"Software\\Classes\\sgf_Morivo"));
    EXPECT_FALSE(keyExists(L"Software\\Classes\\.sgf"));
}

}  // namespace
