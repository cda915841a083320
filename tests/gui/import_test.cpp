// Bringing records in on the real main window: file drops, the drop target, the
// clipboard, and dialogs 156 and 144 answered by their controls.
#include "app/app_state.h"
#include "app/main_window.h"
#include "board/ui/igo_board.h"
#include "formats/ui/board_import.h"
#include "formats/ui/file_drop_target.h"
#include "gui_support.h"
#include "platform/win32/modal_dialog.h"
#include "platform/win32/win32_platform.h"
#include "resources/resource.h"

#include <gtest/gtest.h>

#include <shlobj.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// Dialogs run modeless; the script answers them through their controls.
std::function<void(HWND dialog, int id)> g_script;
// Ids of the dialogs created since SetUp, in order; empty proves that nothing was asked.
std::vector<int> g_shownDialogs;

// Takes the place of the modal dialog call. The script runs while the dialog is visible and works
// its controls by sent messages, so its answers are handled before the dialog is destroyed here.
// Without a script the dialog just opens and closes. The result is 0 whatever was clicked, or -1
// when the dialog cannot be created.
INT_PTR scriptedDialog(HINSTANCE module, int id, HWND owner, DLGPROC procedure, LPARAM param)
{
    HWND dialog = CreateDialogParamW(module, MAKEINTRESOURCEW(id), owner, procedure, param);
    if (!dialog) return -1;
    g_shownDialogs.push_back(id);
    ShowWindow(dialog, SW_SHOW);
    if (g_script) g_script(dialog, id);
    DestroyWindow(dialog);
    return 0;
}

// BM_CLICK makes the button notify its parent before SendMessage returns, so a script can check
// the outcome on its next line.
void click(HWND dialog, int id) { SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

std::wstring itemText(HWND dialog, int id) { return windowText(GetDlgItem(dialog, id)); }

// CB_SETCURSEL changes the row without notifying the parent, so the CBN_SELCHANGE that a user's
// choice would cause is sent by hand. Rows count from 0.
void choose(HWND dialog, int id, int row)
{
    SendDlgItemMessageW(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

std::wstring tempFolder()
{
    wchar_t path[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, path);
    // GetTempPathW ends its result with a backslash, so none is added. The folder may exist from
    // an earlier run; CreateDirectoryW then fails and leaves it as it is.
    std::wstring folder = std::wstring(path) + L"morivo_import_gui";
    CreateDirectoryW(folder.c_str(), nullptr);
    return folder;
}

// Writes the bytes unchanged, replacing a file of the same name, and returns the full path. The
// handle is closed before the return, since the file is opened without sharing and the program
// could not read it otherwise.
std::wstring writeRecord(const std::wstring& name, const std::string& bytes)
{
    const std::wstring path = tempFolder() + L"\\" + name;
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    return path;
}

// A shell file list as a drop hands it over.
HGLOBAL fileList(const std::vector<std::wstring>& names)
{
    // One terminator per name and one more to end the list: for "ab" and "c" that is 1 + 3 + 2 = 6
    // characters.
    size_t chars = 1;
    for (const std::wstring& n : names) chars += n.size() + 1;
    // GHND zeroes the block, which supplies the list's last terminator; the loop below writes only
    // the names with their own.
    HGLOBAL memory = GlobalAlloc(GHND, sizeof(DROPFILES) + chars * sizeof(wchar_t));
    auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
    // Offset in bytes from the start of the block to the first name, directly after the header.
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    auto* out = reinterpret_cast<wchar_t*>(drop + 1);
    for (const std::wstring& n : names) {
        std::memcpy(out, n.c_str(), (n.size() + 1) * sizeof(wchar_t));
        out += n.size() + 1;
    }
    GlobalUnlock(memory);
    // The block passes to whoever receives it; the tests do not free it.
    return memory;
}

// Searches the list the board has open now, so the answer depends on the current group. Gives the
// first game with exactly this name, or null.
GAME_ID_INFO* gameNamed(const std::u16string& name)
{
    GAME_LIST& games = app().board->shell.games;
    for (int n = 0; n < games.gameCount; ++n)
        if (GAME_ID_INFO* g = getGameInfo(games, n, false); g && g->gameName == name) return g;
    return nullptr;
}

// Each test gets a real main window with its board, recording fakes and scripted dialogs. A test
// sets g_script before it sends the command that opens a dialog.
class ImportGui : public testing::Test {
protected:
    void SetUp() override
    {
        resetFakeShell();
        g_dialogBox = scriptedDialog;
        g_shownDialogs.clear();
        ASSERT_TRUE(registerMainWindowClass(GetModuleHandleW(nullptr)));
        window = createMainWindow(GetModuleHandleW(nullptr), SW_SHOWNORMAL);
        ASSERT_NE(window, nullptr);
        // Lets the messages of the start run before the board is looked at.
        pumpMessagesFor(200);
        ASSERT_NE(app().board, nullptr);
    }
    void TearDown() override
    {
        // The script holds references to locals of the finished test, so it must not survive it.
        g_script = nullptr;
        if (IsWindow(window)) DestroyWindow(window);
        drainMessages();
    }
    HWND window = nullptr;
};

// Two files in one drop, with "apply to all" ticked in the first dialog. The script must therefore
// run once, and both games must arrive in the chosen group.
TEST_F(ImportGui, FilesDroppedOnTheBoardAreAskedAboutInDialog156)
{
    const std::wstring first = writeRecord(L"drop_one.sgf", "(;GN[落とした一局];B[pd];W[dd])");
    // This record has no GN property, so its game takes the file name; the "$" after the extension
    // has to go as well.
    const std::wstring second = writeRecord(L"drop_two.sgf$", "(;SZ[19];B[pp])");
    std::vector<std::wstring> seen;
    g_script = [&](HWND dialog, int id) {
        // A failed ASSERT in a lambda leaves only the lambda; the test goes on after it.
        ASSERT_EQ(id, IDD_IMPORT);
        seen.push_back(itemText(dialog, IDC_IMPORT_FILE_NAME));
        EXPECT_EQ(itemText(dialog, IDC_IMPORT_GAME_NAME), L"落とした一局");
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_IMPORT_SKIP)));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_IMPORT_OVERWRITE)));
        // The temporary game is offered only into the current group, one file at a time.
        choose(dialog, IDC_IMPORT_GROUP, 1);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_IMPORT_TEMPORARY)));
        click(dialog, IDC_IMPORT_APPLY_ALL);
        // Ticking "apply to all" rules out the temporary game, although the current group is still
        // chosen.
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_IMPORT_TEMPORARY)));
        // Row 4 is group index 2, as the check of currentGroup below shows; the rows are not group
        // indexes.
        choose(dialog, IDC_IMPORT_GROUP, 4);   // G3: 棋譜鑑賞
        EXPECT_FALSE(saveScreenshot(dialog, L"import_dialog_156").empty());
        click(dialog, IDC_IMPORT_NEW);
    };
    SendMessageW(app().board->frameWindow(), WM_DROPFILES, reinterpret_cast<WPARAM>(fileList({first, second})), 0);
    pumpMessagesFor(100);
    EXPECT_EQ(seen, std::vector<std::wstring>{L"drop_one.sgf"}) << "asked once, applied to both";
    EXPECT_EQ(app().board->shell.currentGroup(), 2);
    ASSERT_NE(gameNamed(u"落とした一局"), nullptr);
    ASSERT_NE(gameNamed(u"drop_two"), nullptr) << "named after the file without \".sgf$\"";
    // The last file read stays open, so the current game is drop_two and its record holds the one
    // move B[pp].
    EXPECT_EQ(app().board->shell.games.currentGame, gameNamed(u"drop_two")->gameNumber);
    EXPECT_EQ(app().board->mainRecord->getEntryCount(), 1);
}

TEST_F(ImportGui, TheSampleRecordsBesideTheProgramAreLoadedIntoTheirGroups)
{
    // Queued before the command, because the question box comes up while the command is being
    // handled.
    fakeShell().answers = {IDYES};
    int asked = 0;
    g_script = [&](HWND dialog, int) {
        ++asked;
        click(dialog, IDC_IMPORT_APPLY_ALL);
        // With "apply to all" set first, this one answer covers the remaining samples, hence asked
        // is 1.
        click(dialog, IDC_IMPORT_NEW);
    };
    SendMessageW(window, WM_COMMAND, IDM_LOAD_SAMPLES, 0);
    pumpMessagesFor(200);
    EXPECT_EQ(asked, 1);
    ASSERT_FALSE(fakeShell().boxes.empty());
    EXPECT_EQ(fakeShell().boxes[0].text, L"デモ棋譜等を読み込みますか？");
    CBoardShell& shell = app().board->shell;
    // Group 1 is opened in a list of its own, so the board keeps showing the group that the import
    // left current.
    GAME_LIST play;
    openGameList(play, shell.groups, 1);
    bool smallGame = false;
    for (int n = 1; n < play.gameCount; ++n)
        if (const GAME_ID_INFO* g = getGameInfo(play, n, false); g && g->gameName == u"十三路盤の対局")
            smallGame = (g->gameOptions & 0xFF) != 0;
    EXPECT_TRUE(smallGame);
    // The last one read is shown, in the mode of its group.
    EXPECT_EQ(shell.currentGroup(), 2);
    const GAME_ID_INFO* shown = getGameInfo(shell.games, shell.games.currentGame, false);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->gameName.rfind(u"詰碁", 0), 0u);
    // gameNamed searches the current group, so this also shows that the lesson was filed in group
    // 2.
    const GAME_ID_INFO* lesson = gameNamed(u"入門対局");
    ASSERT_NE(lesson, nullptr);
    ASSERT_TRUE(shell.selectGame(lesson->gameNumber));
    pumpMessagesFor(100);
    EXPECT_FALSE(saveScreenshot(window, L"main_window_sample_game").empty());
}

// What fakeOpenDialog returns as the chosen files; empty acts as a cancelled dialog.
std::vector<std::u16string> g_picked;
bool g_pickedAutoSaved = false;
std::u16string g_pickStart;

// Records how the program asked, so the test can check the kind of dialog and its start folder,
// and returns g_picked without showing anything.
std::vector<std::u16string> fakeOpenDialog(HWND, bool autoSaved, const std::u16string& start)
{
    g_pickedAutoSaved = autoSaved;
    g_pickStart = start;
    return g_picked;
}

// Two formats chosen together have to go through one import, so the dialog is answered once. The
// second part checks the folder that the auto-save command starts in.
TEST_F(ImportGui, TheOpenDialogHandsSeveralFilesToOneImport)
{
    g_chooseRecordFiles = fakeOpenDialog;
    g_picked = {fromWide(writeRecord(L"folder_a.sgf", "(;GN[開いた一];B[cc])")),
                fromWide(writeRecord(L"folder_b.ugf", "[Header]\nTitle=開いた二\n[Data]\nQD,B,1,0\n"))};
    int asked = 0;
    g_script = [&](HWND dialog, int) {
        ++asked;
        click(dialog, IDC_IMPORT_APPLY_ALL);
        click(dialog, IDC_IMPORT_NEW);
    };
    SendMessageW(window, WM_COMMAND, IDM_OPEN_FILE, 0);
    pumpMessagesFor(100);
    EXPECT_FALSE(g_pickedAutoSaved);
    EXPECT_EQ(asked, 1);
    EXPECT_NE(gameNamed(u"開いた一"), nullptr);
    EXPECT_NE(gameNamed(u"開いた二"), nullptr);

    // The auto-saved records open in the group's SGF folder, made when missing.
    g_picked.clear();
    // Nothing is picked now; only the two recorded arguments matter.
    SendMessageW(window, WM_COMMAND, IDM_OPEN_AUTOSAVED, 0);
    EXPECT_TRUE(g_pickedAutoSaved);
    // The folder must exist by the time the dialog is asked to start in it.
    EXPECT_NE(GetFileAttributesW(toWide(g_pickStart).c_str()), INVALID_FILE_ATTRIBUTES);
    // "\SGF" has four characters, so comparing the last four checks the folder's whole name.
    EXPECT_EQ(g_pickStart.substr(g_pickStart.size() - 4), u"\\SGF");
}

// The dropped name points to no file. One message must come up and no import dialog.
TEST_F(ImportGui, AFileThatCannotBeOpenedIsAnsweredWithAMessage)
{
    SendMessageW(app().board->frameWindow(), WM_DROPFILES,
                 reinterpret_cast<WPARAM>(fileList({tempFolder() + L"\\missing.sgf"})), 0);
    pumpMessagesFor(50);
    ASSERT_EQ(fakeShell().boxes.size(), 1u);
    // Only the beginning is compared, as the message may go on after the space.
    EXPECT_EQ(fakeShell().boxes[0].text.rfind(L"ファイルを開くことが出来ません。 ", 0), 0u);
    EXPECT_TRUE(g_shownDialogs.empty());
}

TEST_F(ImportGui, CtrlVPastesTheRecordOnTheClipboard)
{
    // The record follows ordinary text, as in a copied mail, and must be found behind it.
    ASSERT_TRUE(platform().setClipboardText(u"メール本文です\r\n(;GN[貼り付けた棋譜];B[qd];W[dc])"));
    g_script = [](HWND dialog, int) { click(dialog, IDC_IMPORT_NEW); };
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    // The high bit marks a key as held. A sent WM_KEYDOWN does not change the key state, so Ctrl
    // has to be set by hand for V to count as Ctrl+V.
    keys[VK_CONTROL] = 0x80;
    SetKeyboardState(keys);
    SendMessageW(window, WM_KEYDOWN, 'V', 0);
    // Released again, or later key messages on this thread would be taken with Ctrl held.
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
    pumpMessagesFor(200);
    ASSERT_NE(gameNamed(u"貼り付けた棋譜"), nullptr);
    // B[qd] and W[dc] make two entries; the text before the record adds none.
    EXPECT_EQ(app().board->mainRecord->getEntryCount(), 2);

    // Text without a record must end in a message with the title of the paste command.
    ASSERT_TRUE(platform().setClipboardText(u"棋譜ではない文"));
    SendMessageW(window, WM_COMMAND, IDM_PASTE_RECORD, 0);
    ASSERT_FALSE(fakeShell().boxes.empty());
    EXPECT_EQ(fakeShell().boxes.back().title, L"コピーされた棋譜データを開く");
}

// A data object with one format, as another program's drag source offers it.
class TestDataObject : public IDataObject {
public:
    // With TYMED_HGLOBAL the names are delivered as a file list and bytes is unused; with another
    // medium the bytes are delivered as a stream and the names are unused.
    TestDataObject(CLIPFORMAT format, DWORD tymed, std::vector<std::wstring> names, std::string bytes)
        : format_(format), tymed_(tymed), names_(std::move(names)), bytes_(std::move(bytes)) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** out) override
    {
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDataObject)) {
            *out = this;
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // The objects are locals of the test, so the counts are fixed and Release deletes nothing.
    // They must outlive the calls they are passed to.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE QueryGetData(FORMATETC* f) override
    {
        // The format must be equal, while the media need only share a bit, since a caller may
        // accept several at once.
        return f->cfFormat == format_ && (f->tymed & tymed_) ? S_OK : DV_E_FORMATETC;
    }
    HRESULT STDMETHODCALLTYPE GetData(FORMATETC* f, STGMEDIUM* medium) override
    {
        // Asks the same question as QueryGetData, so a format refused there cannot be fetched
        // here.
        if (QueryGetData(f) != S_OK) return DV_E_FORMATETC;
        *medium = {};
        if (tymed_ == TYMED_HGLOBAL) {
            medium->tymed = TYMED_HGLOBAL;
            medium->hGlobal = fileList(names_);
            return S_OK;
        }
        // CreateStreamOnHGlobal needs movable memory, hence GMEM_MOVEABLE and the lock around the
        // copy.
        HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes_.size());
        std::memcpy(GlobalLock(memory), bytes_.data(), bytes_.size());
        GlobalUnlock(memory);
        medium->tymed = TYMED_ISTREAM;
        // TRUE hands the memory to the stream, which frees it at its last release.
        return CreateStreamOnHGlobal(memory, TRUE, &medium->pstm);
    }
    HRESULT STDMETHODCALLTYPE GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE DUnadvise(DWORD) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE EnumDAdvise(IEnumSTATDATA**) override { return E_NOTIMPL; }

private:
    CLIPFORMAT format_;
    DWORD tymed_;
    std::vector<std::wstring> names_;
    std::string bytes_;
};

// Calls the drop target's methods directly, without a drag, for a file list, for contents in a
// stream, for contents that are too large and for a format it does not take.
TEST_F(ImportGui, TheDropTargetTakesFileListsAndContentsAsACopy)
{
    std::vector<std::wstring> got;
    int gotCount = -1;
    auto* target = new CFileDropTarget([&](const wchar_t* const* strings, int count) {
        // A count above 0 is a number of file names; 0 means that the single string is the record
        // itself, so one string is still copied.
        gotCount = count;
        got.assign(strings, strings + (count > 0 ? count : 1));
    });
    // Holds the target through the direct calls below; the Release at the end gives this reference
    // back.
    target->AddRef();
    const CLIPFORMAT contents = static_cast<CLIPFORMAT>(RegisterClipboardFormatW(CFSTR_FILECONTENTS));
    POINTL at = {0, 0};
    // The source offers copy and move together; the target has to narrow this to copy.
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_MOVE;

    TestDataObject files(CF_HDROP, TYMED_HGLOBAL, {L"C:\\a.sgf", L"C:\\b.sgf", L"C:\\c.ugf"}, "");
    EXPECT_EQ(target->DragEnter(&files, 0, at, &effect), S_OK);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY));
    effect = DROPEFFECT_MOVE;
    EXPECT_EQ(target->Drop(&files, 0, at, &effect), S_OK);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY)) << "never a move: the source keeps its file";
    EXPECT_EQ(gotCount, 3);
    EXPECT_EQ(got, (std::vector<std::wstring>{L"C:\\a.sgf", L"C:\\b.sgf", L"C:\\c.ugf"}));

    // UTF-16 after its byte order mark.
    const std::wstring record = L"(;GN[添付];B[pd])";
    // The length is given so that exactly the two mark bytes FF FE are taken; they announce
    // little-endian UTF-16.
    std::string utf16("\xFF\xFE", 2);
    // wchar_t has two bytes on Windows, so size() * 2 is the length of the text in bytes.
    utf16.append(reinterpret_cast<const char*>(record.data()), record.size() * 2);
    TestDataObject attachment(contents, TYMED_ISTREAM, {}, utf16);
    EXPECT_EQ(target->Drop(&attachment, 0, at, &effect), S_OK);
    EXPECT_EQ(gotCount, 0);
    EXPECT_EQ(got, std::vector<std::wstring>{record});

    // Contents beyond the buffer are refused, not read cut.
    gotCount = -1;
    // Ten bytes above the limit, which is enough to be refused with a message and no effect.
    TestDataObject huge(contents, TYMED_ISTREAM, {}, std::string(kDropContentsLimit + 10, '('));
    target->Drop(&huge, 0, at, &effect);
    EXPECT_EQ(gotCount, -1);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
    ASSERT_FALSE(fakeShell().boxes.empty());
    EXPECT_EQ(fakeShell().boxes.back().text, L"ドロップされたデータが大き過ぎるため読み込めません。");

    TestDataObject text(CF_UNICODETEXT, TYMED_HGLOBAL, {}, "");
    effect = DROPEFFECT_COPY;
    // S_FALSE with DROPEFFECT_NONE tells the drag that this format is not taken here.
    EXPECT_EQ(target->DragEnter(&text, 0, at, &effect), S_FALSE);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
    target->Release();
}

// The main window is hidden, not destroyed, while the receive window is open; closing that one
// must bring it back.
TEST_F(ImportGui, TheDropReceiveWindowHidesTheMainWindowUntilItCloses)
{
    SendMessageW(window, WM_COMMAND, IDM_DROP_RECEIVE, 0);
    pumpMessagesFor(50);
    // Found by its title among the top-level windows, because the command hands back no handle.
    HWND receiver = FindWindowW(nullptr, L"棋譜ファイル受取");
    ASSERT_NE(receiver, nullptr);
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_EQ(itemText(receiver, IDC_DROP_TEXT), L"\r\n\r\nここへ棋譜ファイルをドロップして下さい。");
    EXPECT_FALSE(saveScreenshot(receiver, L"drop_receive_287").empty());
    click(receiver, IDCANCEL);
    pumpMessagesFor(50);
    EXPECT_FALSE(IsWindow(receiver));
    EXPECT_TRUE(IsWindowVisible(window));
}

// Goes through the settings dialog twice: first to make a game, including a refused OK without a
// name, then to rename it. The handicap must reach the stored game and the board, and must survive
// the renaming.
TEST_F(ImportGui, ANewGameIsMadeInDialog144AndEditedThere)
{
    CBoardShell& shell = app().board->shell;
    for (const char16_t* name : {u"画面の黒", u"画面の白"}) {
        MEMBER_INFO m;
        m.name = name;
        m.memberKind = kMemberGeneral;
        // Members may be there from an earlier run; adding them again would give two rows of the
        // same name in the player lists.
        if (!findMemberByName(shell.members, name)) addMember(shell.members, m);
    }
    SendMessageW(window, WM_COMMAND, IDM_MODE_PLAY, 0);
    pumpMessagesFor(50);
    const int group = shell.currentGroup();
    std::wstring firstAlert;
    g_script = [&](HWND dialog, int id) {
        ASSERT_EQ(id, IDD_GAME_SETTINGS);
        EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_GS_PLAY_GAME), static_cast<UINT>(BST_CHECKED));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_GS_CLOUD)));
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(dialog, IDC_GS_HANDICAP)));
        // No name has been entered, so this OK must leave the dialog open with an alert. The text
        // is kept and compared after the command.
        click(dialog, IDC_GS_OK);
        firstAlert = itemText(dialog, IDC_GS_ALERT);
        SetDlgItemTextW(dialog, IDC_GS_NAME, L"画面で作った四子局");
        // The rows depend on which members exist, so they are looked up by exact name; -1 starts
        // the search at the top.
        const int black = static_cast<int>(SendDlgItemMessageW(dialog, IDC_GS_BLACK, CB_FINDSTRINGEXACT,
                                                               static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"画面の黒")));
        const int white = static_cast<int>(SendDlgItemMessageW(dialog, IDC_GS_WHITE, CB_FINDSTRINGEXACT,
                                                               static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(L"画面の白")));
        choose(dialog, IDC_GS_BLACK, black);
        choose(dialog, IDC_GS_WHITE, white);
        // The handicap list was disabled for an even game, so the kind of game has to be changed
        // before a handicap is chosen.
        click(dialog, IDC_GS_HANDICAP_GAME);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_GS_HANDICAP)));
        // Row 4 stands for four stones, which is the 4 expected below in the game and on the
        // board.
        choose(dialog, IDC_GS_HANDICAP, 4);   // ４子
        EXPECT_FALSE(saveScreenshot(dialog, L"game_settings_144").empty());
        click(dialog, IDC_GS_OK);
    };
    SendMessageW(window, WM_COMMAND, IDM_NEW_GAME, 0);
    pumpMessagesFor(50);
    EXPECT_EQ(firstAlert, L"対局名を設定して下さい。");
    const GAME_ID_INFO* game = gameNamed(u"画面で作った四子局");
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(shell.currentGroup(), group);
    EXPECT_EQ(game->handicap, 4);
    EXPECT_EQ(app().board->handicapCount, 4);
    EXPECT_EQ(shell.games.currentGame, game->gameNumber);

    // Replaces the first script, as the edit command opens the same dialog, now filled from the
    // existing game.
    g_script = [&](HWND dialog, int) {
        EXPECT_EQ(itemText(dialog, IDC_GS_NAME), L"画面で作った四子局");
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(dialog, IDC_GS_PROTECT)));
        SetDlgItemTextW(dialog, IDC_GS_NAME, L"改名した四子局");
        click(dialog, IDC_GS_OK);
    };
    SendMessageW(window, WM_COMMAND, IDM_EDIT_GAME_INFO, 0);
    pumpMessagesFor(50);
    EXPECT_NE(gameNamed(u"改名した四子局"), nullptr);
    EXPECT_EQ(app().board->handicapCount, 4);
}

}  // namespace

namespace {

// Carries the search into the EnumWindows callback and the result out of it; found stays null
// until a window matches.
struct ProcessWindow {
    DWORD process;
    const wchar_t* title;   // null: the main window (class "MORIVO")
    HWND found;
};

// A window matches when it belongs to the process, is visible and has the wanted title or class
// name exactly. The buffer holds 63 characters, enough for the names searched here. FALSE ends the
// enumeration at the first match.
BOOL CALLBACK findProcessWindow(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<ProcessWindow*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    wchar_t name[64] = {};
    if (search->title) GetWindowTextW(window, name, 64);
    else GetClassNameW(window, name, 64);
    if (pid == search->process && IsWindowVisible(window) &&
        std::wstring_view(name) == (search->title ? search->title : L"MORIVO")) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

// Looks through the windows again about every 10 ms, while this process keeps handling its own
// messages, and gives null after 15 seconds. The other program needs time to start, so a single
// look would come too early.
HWND waitForWindow(DWORD process, const wchar_t* title)
{
    ProcessWindow search = {process, title, nullptr};
    pumpUntil([&] {
        EnumWindows(findProcessWindow, reinterpret_cast<LPARAM>(&search));
        return search.found != nullptr;
    }, 15000);
    return search.found;
}

}  // namespace

// Runs the built program as a separate process: it is given a record, answers its dialog, closes,
// and the store is then read here to see that the game was saved.
TEST(ImportProgram, TheFileOnTheCommandLineIsOpenedAndKeptAfterTheEnd)
{
    const std::wstring path = writeRecord(L"command_line.sgf", "(;GN[起動時の棋譜];B[pd];W[dp];B[pp])");
    // Both paths are quoted because they may hold spaces. The string is not const, since
    // CreateProcessW may write into the command line it is given.
    std::wstring command = L"\"" + exeDirectory() + L"\\Morivo.exe\" \"" + path + L"\"";
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
    HWND dialog = waitForWindow(pi.dwProcessId, L"ファイルの読み込み");
    ASSERT_NE(dialog, nullptr);
    // GetWindowText does not reach another process's controls; WM_GETTEXT does.
    wchar_t shown[64] = {};
    SendMessageW(GetDlgItem(dialog, IDC_IMPORT_FILE_NAME), WM_GETTEXT, 64, reinterpret_cast<LPARAM>(shown));
    EXPECT_STREQ(shown, L"command_line.sgf");
    // Posted, so that this process does not wait inside the click while the other one imports the
    // file.
    PostMessageW(GetDlgItem(dialog, IDC_IMPORT_NEW), BM_CLICK, 0, 0);
    HWND main = waitForWindow(pi.dwProcessId, nullptr);
    ASSERT_NE(main, nullptr);
    // The dialog has to be gone before WM_CLOSE, so that the close meets a main window that has
    // finished the import.
    pumpUntil([&] { return !IsWindow(dialog); }, 5000);
    pumpMessagesFor(300);
    PostMessageW(main, WM_CLOSE, 0, 0);
    const DWORD waited = WaitForSingleObject(pi.hProcess, 10000);
    // A program that hangs is ended so that it does not outlive the test; exit code 99 then fails
    // the check for 0.
    if (waited != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 99);
    // Starts as a value other than 0, so a failed query cannot pass for a clean exit.
    DWORD code = 1234;
    GetExitCodeProcess(pi.hProcess, &code);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    EXPECT_EQ(code, 0u);

    // The store as the next start reads it.
    GROUP_TABLE groups;
    // Read only after the process has ended, when it can write nothing more.
    loadGroupList(groups);
    bool found = false;
    for (int g = 0; g < kGroupSlots && !found; ++g) {
        // Slots without a group are skipped, as there is no list to open for them.
        if (!findGroup(groups, g)) continue;
        GAME_LIST list;
        openGameList(list, groups, g);
        for (int n = 1; n < list.gameCount && !found; ++n)
            if (const GAME_ID_INFO* game = getGameInfo(list, n, false); game && game->gameName == u"起動時の棋譜")
                found = g == 2;
    }
    EXPECT_TRUE(found) << "filed in the record-viewing group";
}
