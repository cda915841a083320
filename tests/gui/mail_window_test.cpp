// Correspondence Go in the program's main window: sending through the shell and the
// clipboard, receiving from the clipboard, the game as a file list, the reminder,
// and the mail-create dialog.
#include "app/app_state.h"
#include "app/main_window.h"
#include "board/ui/igo_board.h"
#include "gui_support.h"
#include "mailgo/ui/cloud_settings_dialog.h"
#include "mailgo/ui/mail_window.h"
#include "platform/texts.h"
#include "platform/win32/modal_dialog.h"
#include "platform/win32/win32_platform.h"
#include "resources/resource.h"

#include <gtest/gtest.h>

#include <shellapi.h>

namespace {

// The handle still belongs to the clipboard: the text is copied while it is locked, and it is not
// freed. No Unicode text gives an empty string.
std::wstring clipboardText()
{
    std::wstring text;
    if (!OpenClipboard(nullptr)) return text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        text = static_cast<const wchar_t*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

void putClipboardText(const std::wstring& text)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // The clipboard needs a movable block and takes it over in SetClipboardData, so it is not
    // freed here. The size includes the closing zero: 5 characters take 12 bytes.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
    memcpy(GlobalLock(block), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    GlobalUnlock(block);
    SetClipboardData(CF_UNICODETEXT, block);
    CloseClipboard();
}

// Looks through the boxes recorded since the list was last cleared. A test that expects a box to
// be missing must clear the list first if an earlier step showed the same one.
bool hasBox(const std::wstring& text)
{
    for (const ShownBox& box : fakeShell().boxes)
        if (box.text == text) return true;
    return false;
}

// Gives each test a new main window in correspondence mode with one 6.5 komi game, in which the
// user's own member plays black. The game is current, and the opponent has an address, so a test
// can play a move and send it straight away.
class MailWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        resetFakeShell();
        ASSERT_TRUE(registerMainWindowClass(GetModuleHandleW(nullptr)));
        window = createMainWindow(GetModuleHandleW(nullptr), SW_SHOWNORMAL);
        ASSERT_NE(window, nullptr);
        pumpMessagesFor(100);
        board = app().board;
        ASSERT_NE(board, nullptr);
        desk = mailDeskOf(*board);
        ASSERT_NE(desk, nullptr);
        ASSERT_TRUE(board->changeMode(kModeMailGo));
        MEMBER_INFO self;
        self.name = u"山田 太郎";
        self.memberKind = kMemberSelf;
        // The name may already be in the member list, and then it is not entered a second time.
        if (!findMemberByName(desk->members, self.name)) addMember(desk->members, self);
        MAIL_NEW_GAME game;
        game.name = u"画面の一局";
        game.black = self.name;
        game.white = u"花子";
        game.komi = 6.5;
        ASSERT_TRUE(desk->createGame(game));
        // White is not added by hand above. This line relies on createGame entering the name in
        // the member list, so it must come after it.
        findMemberByName(desk->members, u"花子")->mailAddress = u"hanako@example.com";
        board->updateCommandStates();
    }
    void TearDown() override
    {
        if (IsWindow(window)) DestroyWindow(window);
        drainMessages();
    }
    // Sent rather than posted: the handler has finished when this returns, and the next line of a
    // test can check its result.
    void command(int id) { SendMessageW(window, WM_COMMAND, MAKEWPARAM(id, 0), 0); }

    HWND window = nullptr;
    CIgoBoard* board = nullptr;
    CWindowMailDesk* desk = nullptr;
};

// Takes the place of the fake ShellExecuteW. That function reports failure by a value of 32 or
// less, and 2 means file not found. The file is still recorded, so the attempt can be seen in
// opened.
HINSTANCE failingShell(HWND, const wchar_t*, const wchar_t* file, const wchar_t*, const wchar_t*, int)
{
    fakeShell().opened.emplace_back(file);
    return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(2));
}

TEST_F(MailWindowTest, SendOpensTheMailLinkAndLeavesTheTextOnTheClipboard)
{
    // Points count from 0 here and from 1 in the mail text, so (3, 3) is written as ４、四 below.
    ASSERT_TRUE(board->playMove(3, 3));
    command(IDM_MAIL_SEND);
    ASSERT_EQ(fakeShell().opened.size(), 1u);
    // rfind from position 0 can match only at the very start, so a result of 0 means that the link
    // begins with this text.
    EXPECT_EQ(fakeShell().opened[0].rfind(L"mailto:hanako@example.com?Subject=", 0), 0u) << fakeShell().opened[0];
    // The settings line names white before black, and 6.5 is the komi set in SetUp.
    EXPECT_EQ(clipboardText(), L"【対局】 画面の一局\n【設定】 花子,山田 太郎,0,6.5,19\n１手　４、四　　　\n\n");
    EXPECT_EQ(desk->currentGame()->lastSentMove, 1);
    EXPECT_FALSE(board->mail.sendWaiting);

    // The mail program cannot be started: 14010 with its title, the text stays for pasting.
    g_shellExecute = failingShell;
    fakeShell().answers = {IDYES};  // send move 1 again
    command(IDM_MAIL_SEND);
    // lastSentMove is already 1, so the second send asks first whether to repeat the move. That
    // question is box 0 and the failure message box 1.
    ASSERT_EQ(fakeShell().boxes.size(), 2u);
    EXPECT_EQ(fakeShell().boxes[1].text, toWide(loadTextCopy(14010)));
    EXPECT_EQ(fakeShell().boxes[1].title, toWide(loadTextCopy(14011)));
    EXPECT_FALSE(clipboardText().empty());
}

TEST_F(MailWindowTest, ReceiveTakesTheOpponentsMailFromTheClipboard)
{
    ASSERT_TRUE(board->playMove(3, 3));
    command(IDM_MAIL_SEND);
    // The quoted line before the header must not disturb the reading. Move 1 is already in the
    // record, so only move 2 is added and the last number goes from 1 to 2.
    putClipboardText(L"> 前の文\r\n【対局】 画面の一局\r\n１手　４、四\r\n２手　１６、十六\r\n");
    app().clipboardHadText = true;
    board->updateCommandStates();
    command(IDM_MAIL_RECEIVE);
    EXPECT_EQ(board->mainRecord->getLastNumber(), 2);
    EXPECT_EQ(desk->currentGame()->lastReceivedMove, 2);
    EXPECT_EQ(clipboardText(), L"");  // a received mail leaves the clipboard
    EXPECT_TRUE(fakeShell().boxes.empty());
}

TEST_F(MailWindowTest, ActivationTakesAMailOnTheClipboardInButNotTheOwnOne)
{
    ASSERT_TRUE(board->playMove(3, 3));
    command(IDM_MAIL_SEND);
    const std::wstring own = clipboardText();
    ASSERT_FALSE(own.empty());
    board->checkClipboardOnActivation();
    // Nothing is expected to happen, so there is no event to wait for. The pause gives a delayed
    // reading time to show itself.
    pumpMessagesFor(300);
    EXPECT_EQ(board->mainRecord->getLastNumber(), 1);  // the user's own text is not read back
    EXPECT_EQ(clipboardText(), own);

    putClipboardText(L"【対局】 画面の一局\r\n１手　４、四\r\n２手　１６、十六\r\n");
    board->checkClipboardOnActivation();
    EXPECT_TRUE(pumpUntil([&] { return board->mainRecord->getLastNumber() == 2; }, 3000));
    EXPECT_TRUE(fakeShell().boxes.empty());
}

TEST_F(MailWindowTest, SendFilePutsTheSgfFileOnTheClipboardAsAFileList)
{
    ASSERT_TRUE(board->playMove(3, 3));
    ASSERT_TRUE(board->playMove(15, 15));
    board->updateCommandStates();
    command(IDM_MAIL_SEND_FILE);
    ASSERT_TRUE(OpenClipboard(nullptr));
    wchar_t path[MAX_PATH] = {};
    UINT files = 0;
    if (HANDLE data = GetClipboardData(CF_HDROP)) {
        // The index 0xFFFFFFFF asks for the number of files instead of a name.
        files = DragQueryFileW(static_cast<HDROP>(data), 0xFFFFFFFF, nullptr, 0);
        DragQueryFileW(static_cast<HDROP>(data), 0, path, MAX_PATH);
    }
    // Closed before the checks: a failing ASSERT leaves the test at once, and an open clipboard
    // would stay locked for everyone else.
    CloseClipboard();
    ASSERT_EQ(files, 1u);
    const std::wstring file = path;
    EXPECT_NE(file.find(L"\\Group000\\画面の一局"), std::wstring::npos) << file;
    EXPECT_EQ(file.substr(file.size() - 9), L"-MAIL.sgf");
    EXPECT_NE(GetFileAttributesW(path), INVALID_FILE_ATTRIBUTES);
    // The notice is a window of its own and not a box caught by fakeShell. It is found by its
    // title, text 14015, and destroyed so that it does not stay on screen after the test.
    HWND notice = FindWindowW(nullptr, toWide(loadTextCopy(14015)).c_str());
    EXPECT_NE(notice, nullptr);
    if (notice) DestroyWindow(notice);
    DeleteFileW(path);
}

TEST_F(MailWindowTest, AnUnsentMoveIsRemindedByANotice)
{
    ASSERT_TRUE(board->playMove(3, 3));  // arms the reminder (20 seconds)
    ASSERT_TRUE(board->mail.sendWaiting);
    // Shortens the countdown from 20 seconds to 2. The 5 seconds below leave room for it to run
    // out while messages are pumped.
    desk->reminder.secondsLeft = 2;
    EXPECT_TRUE(pumpUntil([] { return hasBox(L"着手が送信されていません。"); }, 5000));
    // Sent in time, nothing is reminded.
    fakeShell().boxes.clear();
    ASSERT_TRUE(board->playMove(15, 15));
    desk->reminder.secondsLeft = 2;
    // A successful send leaves this flag false, as the first test checks. The countdown keeps its
    // 2 seconds, so the 3 seconds pumped below show that the cleared flag alone keeps the notice
    // away.
    board->mail.sendWaiting = false;
    pumpMessagesFor(3000);
    EXPECT_FALSE(hasBox(L"着手が送信されていません。"));
}

TEST_F(MailWindowTest, MovesTravelThroughTheCloudFolderAndTheTimerTakesTheAnswerIn)
{
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring folder = std::wstring(temp) + L"雲フォルダ";
    CreateDirectoryW(folder.c_str(), nullptr);
    const std::wstring file = folder + L"\\画面の一局.nextmove";
    DeleteFileW(file.c_str());
    CLOUD_REGISTRY& registry = programCloudRegistry();
    GAME_ID_INFO* game = desk->currentGame(true);
    game->cloudFileId = registerCloudFile(registry, fromWide(file));
    // With a file id and these flags, sending writes the move into the file and opens no mail
    // link, as the checks after the command show.
    game->cloudFlags |= 0x0300;
    ASSERT_NE(game->cloudFileId, 0);

    ASSERT_TRUE(board->playMove(3, 3));
    command(IDM_MAIL_SEND);
    EXPECT_TRUE(fakeShell().opened.empty());  // the move went into the file, no mail
    EXPECT_NE(GetFileAttributesW(file.c_str()), INVALID_FILE_ATTRIBUTES);
    pumpMessagesFor(1500);
    EXPECT_EQ(board->mainRecord->getLastNumber(), 1);  // the own file is not taken back

    // The opponent's answer arrives through the sync client, with the sender's clock.
    const std::wstring answer = L"\uFEFF【対局】 画面の一局\n１手　４、四\n２手　１６、十六\n\n";
    HANDLE out = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(out, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    // The wchar_t units go out unchanged and U+FEFF comes first as the bytes FF FE, so the file is
    // UTF-16 in little-endian order.
    WriteFile(out, answer.data(), static_cast<DWORD>(answer.size() * sizeof(wchar_t)), &written, nullptr);
    // Low part first, then high. The time lies years before the program's own write a moment ago,
    // so a test for a later time would miss the answer: a different time has to be enough.
    FILETIME old{0x10000000, 0x01D00000};
    SetFileTime(out, nullptr, nullptr, &old);
    CloseHandle(out);
    EXPECT_TRUE(pumpUntil([&] { return board->mainRecord->getLastNumber() == 2; }, 12000));
    EXPECT_EQ(desk->currentGame()->lastReceivedMove, 2);
    EXPECT_TRUE(fakeShell().boxes.empty());

    // The registry is the program's own and outlives this test, so its entry is taken out. The
    // file goes before the folder, because RemoveDirectoryW removes only empty folders.
    unregisterCloudFile(registry, game->cloudFileId);
    DeleteFileW(file.c_str());
    RemoveDirectoryW(folder.c_str());
}

// Dialog 140 runs modeless here, so the test can look at it.
HWND g_mailDialog = nullptr;
// Replaces the modal call, which would return only after the dialog had closed. This one returns
// with the dialog still open, so whatever param points to must live on after the call.
INT_PTR modelessDialog(HINSTANCE module, int id, HWND owner, DLGPROC proc, LPARAM param)
{
    g_mailDialog = CreateDialogParamW(module, MAKEINTRESOURCEW(id), owner, proc, param);
    return 0;
}

TEST_F(MailWindowTest, SupportMailDialogShowsTheMailAndItsButtons)
{
    const DialogBoxFn saved = g_dialogBox;
    g_dialogBox = modelessDialog;
    // The click below toggles the box, so the option has to start as off for that click to switch
    // it on.
    app().settings.autoCreateMail = 0;
    command(IDM_SUPPORT_MAIL);
    g_dialogBox = saved;
    ASSERT_NE(g_mailDialog, nullptr);
    ShowWindow(g_mailDialog, SW_SHOW);
    pumpMessagesFor(200);
    EXPECT_EQ(windowText(g_mailDialog), L"メール作成");
    wchar_t body[512] = {};
    GetDlgItemTextW(g_mailDialog, IDC_MAIL_BODY_TEXT, body, 512);
    EXPECT_EQ(std::wstring(body).rfind(L"お問い合わせ\r\n\r\n製品名：　Morivo　V2.2.3, Build1036", 0), 0u) << body;
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(g_mailDialog, IDC_MAIL_COPY_ADDRESS)));
    EXPECT_FALSE(saveScreenshot(g_mailDialog, L"mail_create_dialog").empty());

    // Ticking the box creates the mail at once and grays the manual buttons.
    SendMessageW(GetDlgItem(g_mailDialog, IDC_MAIL_AUTO_CREATE), BM_CLICK, 0, 0);
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(g_mailDialog, IDC_MAIL_COPY_ADDRESS)));
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(g_mailDialog, IDC_MAIL_COPY_BODY)));
    ASSERT_EQ(fakeShell().opened.size(), 1u);
    EXPECT_EQ(fakeShell().opened[0].rfind(L"mailto:support@morivo.example?Subject=", 0), 0u);
    EXPECT_EQ(clipboardText().rfind(L"お問い合わせ\r\n", 0), 0u);
    EXPECT_EQ(app().settings.autoCreateMail, 1);
    DestroyWindow(g_mailDialog);
    g_mailDialog = nullptr;
    // The click left the setting at 1, and app() outlives this window, so it is set back for later
    // tests.
    app().settings.autoCreateMail = 0;
}

}  // namespace

namespace {

// Answers in place of the file dialog, as if the user had agreed. For a new file the proposed name
// is kept and only the folder added, so the text checked below also proves which name the dialog
// proposed.
bool pickTestFile(HWND, bool newFile, const std::u16string& proposed, std::u16string& path)
{
    path = newFile ? u"C:\\users\\Public\\Cloud\\" + proposed : u"C:\\users\\Public\\Cloud\\other.nextmove";
    return true;
}

TEST(CloudSettingsDialog, ChoosesTheGamesFileAndShowsIt)
{
    resetFakeShell();
    CLOUD_REGISTRY registry;
    GAME_ID_INFO game;
    game.gameName = u"雲の一局";
    game.cloudFlags = 0x0300;
    CLOUD_SETTINGS_EDIT edit = openCloudSettings(registry, game);
    const CloudPathPicker saved = g_pickCloudPath;
    g_pickCloudPath = pickTestFile;
    // The dialog gets edit by its address, so edit must outlive it. DestroyWindow ends the dialog
    // before the locals go out of scope.
    HWND dialog = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_CLOUD_SETTINGS), nullptr,
                                     cloudSettingsProc, reinterpret_cast<LPARAM>(&edit));
    ASSERT_NE(dialog, nullptr);
    ShowWindow(dialog, SW_SHOW);
    SendMessageW(GetDlgItem(dialog, IDC_CLOUD_NEW_FILE), BM_CLICK, 0, 0);
    pumpMessagesFor(200);
    wchar_t text[MAX_PATH] = {};
    GetDlgItemTextW(dialog, IDC_CLOUD_FOLDER_TEXT, text, MAX_PATH);
    EXPECT_STREQ(text, L"C:\\users\\Public\\Cloud");
    GetDlgItemTextW(dialog, IDC_CLOUD_FILE_TEXT, text, MAX_PATH);
    EXPECT_STREQ(text, L"雲の一局.nextmove");
    EXPECT_EQ(windowText(dialog), L"クラウド設定");
    EXPECT_FALSE(saveScreenshot(dialog, L"cloud_settings_dialog").empty());

    SendMessageW(GetDlgItem(dialog, IDC_CLOUD_ALSO_MAIL), BM_CLICK, 0, 0);
    // The tick adds 0x0400 to the 0x0300 set above, and the game has the new value before OK is
    // pressed.
    EXPECT_EQ(game.cloudFlags, 0x0700);
    SendMessageW(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    // The registry started empty, so this is the first id it hands out. It is 0x10000 and does not
    // fit into 16 bits.
    EXPECT_EQ(game.cloudFileId, 65536);
    EXPECT_EQ(cloudFilePath(registry, game.cloudFileId), u"C:\\users\\Public\\Cloud\\雲の一局.nextmove");
    DestroyWindow(dialog);
    // The picker is a global, so a later test would get the fixed paths if it were not put back.
    g_pickCloudPath = saved;
    drainMessages();
}

}  // namespace
