// Dialog 146 "対局リスト" and dialog 163 on the real main window, answered
// through their controls.
#include "app/app_state.h"
#include "app/dialogs/game_list_window.h"
#include "app/dialogs/result_list_window.h"
#include "app/dialogs/search_window.h"
#include "app/review_window.h"
#include "formats/sgf_reader.h"
#include "app/main_window.h"
#include "board/ui/igo_board.h"
#include "gui_support.h"
#include "platform/win32/modal_dialog.h"
#include "platform/win32/win32_platform.h"
#include "resources/resource.h"
#include "shell/game_list_dialog.h"
#include "store/game_file.h"
#include "store/result_files.h"
#include "store/search_history.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Run by scriptedDialog for each dialog that opens, also for one opened from inside another; the
// id tells the script which one it has.
std::function<void(HWND dialog, int id)> g_script;
INT_PTR g_answer = IDCANCEL;   // what the scripted dialog returns; the script sets it

// Takes the place of the modal dialog call: the dialog is made modeless, the script works its
// controls, and the window is destroyed. The caller gets `g_answer`, or -1 if the dialog could not
// be created, as from DialogBoxParamW.
INT_PTR scriptedDialog(HINSTANCE module, int id, HWND owner, DLGPROC procedure, LPARAM param)
{
    HWND dialog = CreateDialogParamW(module, MAKEINTRESOURCEW(id), owner, procedure, param);
    if (!dialog) return -1;
    ShowWindow(dialog, SW_SHOW);
    pumpMessagesFor(30);
    g_answer = IDCANCEL;
    if (g_script) g_script(dialog, id);
    DestroyWindow(dialog);
    const INT_PTR answer = g_answer;
    // Dialogs nest, and they share this one variable. After an inner dialog it is back at
    // IDCANCEL, so an outer script must set its own answer after the click that opened the inner
    // one.
    g_answer = IDCANCEL;
    return answer;
}

// The click is sent, not posted: the dialog's handler, with any dialog it opens and that dialog's
// script, has finished when this returns.
void click(HWND dialog, int id) { SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }

bool enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }

HWND listOf(HWND dialog) { return GetDlgItem(dialog, IDC_GAMES_LIST); }

// The game numbers in the order of the rows, read from the value stored with each row. Sorting and
// refilling move the rows, so tests name games by number and look the row up again.
std::vector<int> rowGames(HWND dialog)
{
    std::vector<int> games;
    HWND list = listOf(dialog);
    for (int row = 0; row < ListView_GetItemCount(list); ++row) {
        LVITEMW item{};
        item.mask = LVIF_PARAM;
        item.iItem = row;
        ListView_GetItem(list, &item);
        games.push_back(static_cast<int>(item.lParam));
    }
    return games;
}

// Gives -1 when the game is not in the list, which tests also use to show that a game was left
// out.
int rowOf(HWND dialog, int game)
{
    const std::vector<int> games = rowGames(dialog);
    for (size_t i = 0; i < games.size(); ++i)
        if (games[i] == game) return static_cast<int>(i);
    return -1;
}

std::wstring cellText(HWND dialog, int row, int column)
{
    wchar_t text[256] = {};
    ListView_GetItemText(listOf(dialog), row, column, text, 256);
    return text;
}

// Selects exactly the rows of the given games, as clicks with Ctrl would.
void selectGames(HWND dialog, const std::vector<int>& games)
{
    // The games must be in the list: rowOf gives -1 for a missing one, and the list view takes -1
    // as "all rows". The line below uses that on purpose to clear the old selection.
    HWND list = listOf(dialog);
    ListView_SetItemState(list, -1, 0, LVIS_SELECTED | LVIS_FOCUSED);
    for (int g : games) ListView_SetItemState(list, rowOf(dialog, g), LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // Setting the state from code is no mouse click, so the click notification is sent by hand to
    // let the dialog bring its buttons up to date.
    NMHDR click{list, IDC_GAMES_LIST, static_cast<UINT>(NM_CLICK)};
    SendMessageW(dialog, WM_NOTIFY, IDC_GAMES_LIST, reinterpret_cast<LPARAM>(&click));
}

// A click on a column heading, as the list reports it.
void clickHeading(HWND dialog, int column)
{
    NMLISTVIEW n{};
    n.hdr = {listOf(dialog), IDC_GAMES_LIST, static_cast<UINT>(LVN_COLUMNCLICK)};
    // A heading belongs to no row, so the item is -1 and the column travels in the subitem.
    n.iItem = -1;
    n.iSubItem = column;
    SendMessageW(dialog, WM_NOTIFY, IDC_GAMES_LIST, reinterpret_cast<LPARAM>(&n));
}

void chooseGroup(HWND dialog, int id, int group)
{
    HWND box = GetDlgItem(dialog, id);
    const int count = static_cast<int>(SendMessageW(box, CB_GETCOUNT, 0, 0));
    // The rows are searched by the group number stored with them, not by their text.
    for (int row = 0; row < count; ++row)
        if (SendMessageW(box, CB_GETITEMDATA, static_cast<WPARAM>(row), 0) == group) {
            SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
            // CB_SETCURSEL does not notify the parent, so the change of selection is reported by
            // hand; otherwise the dialog would go on with the old group.
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(box));
            return;
        }
    ADD_FAILURE() << "no group " << group;
}

class GameListGui : public testing::Test {
protected:
    void SetUp() override
    {
        // The fake shell and the scripted dialogs are in place before the main window is made, so
        // a message box or dialog during the start cannot stop the run waiting for a user.
        resetFakeShell();
        g_dialogBox = scriptedDialog;
        ASSERT_TRUE(registerMainWindowClass(GetModuleHandleW(nullptr)));
        window = createMainWindow(GetModuleHandleW(nullptr), SW_SHOWNORMAL);
        ASSERT_NE(window, nullptr);
        pumpMessagesFor(200);
        ASSERT_NE(app().board, nullptr);
        // A test that clicks a heading changes these settings. Setting them here gives each test
        // the same order to start from.
        app().settings.gameListSortColumn = 1;
        app().settings.gameListSortAscending = 1;
        startMode = app().board->workingMode;
    }
    void TearDown() override
    {
        // The script refers to local variables of the test body, which has ended, so it must not
        // run for a dialog that opens while the window closes.
        g_script = nullptr;
        // The next start comes back in the mode it found.
        if (app().board && app().board->workingMode != startMode) app().board->changeMode(startMode);
        if (IsWindow(window)) DestroyWindow(window);
        drainMessages();
    }
    CBoardShell& shell() { return app().board->shell; }
    // Adds a game to the open group and returns its number. The game's own file is written before
    // the changed lists are saved and the shown list is refreshed. EXPECT is used because ASSERT
    // cannot leave a function that returns a value.
    int add(const std::u16string& name, int16_t result = kResultNone, float margin = 0, int16_t protectedFlag = 0)
    {
        GAME_ID_INFO g;
        g.gameName = name;
        g.gameType = kGameTypePlay;
        g.result = result;
        g.margin = margin;
        g.protectedFlag = protectedFlag;
        g.startDate = {2024, 5, 6, 0};
        const int n = addGame(shell().games, shell().groups, g);
        EXPECT_GE(n, 0);
        // Every game has its data file, as a played one has.
        CKifuRecord record(0, 0, 1, nullptr);
        EXPECT_GT(writeGameFile(record, gameFilePlace(shell().games, n), getGameInfo(shell().games, n, false)), 0);
        saveChangedGameLists(shell().games);
        app().board->refreshGameList();
        return n;
    }
    // The command is sent, so the dialog has opened, run its script and closed before this
    // returns; tests can check the outcome right after it.
    void openList() { SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDM_GAME_LIST, 0), 0); pumpMessagesFor(30); }
    HWND window = nullptr;
    int startMode = 0;
};

TEST_F(GameListGui, ListsTheGroupSortsByAColumnAndOpensTheChosenGame)
{
    // The margin holds the points, here 4.5. The value 1000 in the next line marks a win by
    // resignation, as the status text expected below shows.
    const int white = add(u"白の勝ち", kResultWhiteWins, 4.5f);
    const int black = add(u"黒の中押し勝ち", kResultBlackWins, 1000);
    const int playing = add(u"打ち掛け");
    const int guarded = add(u"保護した対局", kResultDraw, 0, 1);
    bool ran = false;
    g_script = [&](HWND dialog, int id) {
        // An ASSERT in here leaves only the script, and a script that is not called fails nothing.
        // That is why `ran` is checked after the dialog.
        ASSERT_EQ(id, IDD_GAME_LIST);
        ran = true;
        HWND header = ListView_GetHeader(listOf(dialog));
        EXPECT_EQ(Header_GetItemCount(header), 10);
        const int row = rowOf(dialog, black);
        ASSERT_GE(row, 0);
        EXPECT_EQ(cellText(dialog, row, kColumnName), L"黒の中押し勝ち");
        EXPECT_EQ(cellText(dialog, row, kColumnType), L"対局と記録");
        EXPECT_EQ(cellText(dialog, row, kColumnStatus), L"黒中押し勝ち");
        EXPECT_EQ(cellText(dialog, rowOf(dialog, playing), kColumnStatus), L"記録中");
        EXPECT_EQ(cellText(dialog, rowOf(dialog, guarded), kColumnProtected), L"保護中");
        // Fill order is number order; "状況" twice: descending by winner and margin.
        EXPECT_LT(rowOf(dialog, white), rowOf(dialog, black));
        // The first click sorts upwards: unfinished, draw, black's win, white's win. White stood
        // before black by number, so the two changing places shows that the sort took effect. The
        // second click on the same heading turns the order round.
        clickHeading(dialog, kColumnStatus);
        EXPECT_EQ(app().settings.gameListSortColumn, kColumnStatus);
        EXPECT_LT(rowOf(dialog, playing), rowOf(dialog, guarded));
        EXPECT_LT(rowOf(dialog, guarded), rowOf(dialog, black));
        EXPECT_LT(rowOf(dialog, black), rowOf(dialog, white));
        clickHeading(dialog, kColumnStatus);
        EXPECT_EQ(app().settings.gameListSortAscending, 0);
        EXPECT_LT(rowOf(dialog, white), rowOf(dialog, black));
        EXPECT_LT(rowOf(dialog, guarded), rowOf(dialog, playing));

        selectGames(dialog, {white, black});
        EXPECT_FALSE(enabled(dialog, IDOK)) << "two rows cannot both be shown";
        EXPECT_TRUE(enabled(dialog, IDC_GAMES_DELETE));
        selectGames(dialog, {guarded});
        EXPECT_TRUE(enabled(dialog, IDOK));
        EXPECT_FALSE(enabled(dialog, IDC_GAMES_DELETE)) << "a protected game is never deleted";
        selectGames(dialog, {black});
        EXPECT_FALSE(saveScreenshot(dialog, L"game_list_146").empty());
        // The click lets the dialog take over the selected game. The answer is set separately
        // because the result that a modeless dialog ends with does not reach scriptedDialog.
        click(dialog, IDOK);
        g_answer = IDOK;
    };
    openList();
    EXPECT_TRUE(ran);
    // The choice must arrive in two places: the game the shell has open and the row marked in the
    // main window's list.
    EXPECT_EQ(shell().games.currentGame, black);
    EXPECT_EQ(app().board->selectedGameListNumber(), black);
}

TEST_F(GameListGui, DeletingStopsAtTheFirstNoAndProtectionFlipsEachSelectedGame)
{
    const int first = add(u"消す一"), second = add(u"消す二"), third = add(u"消す三");
    const int guarded = add(u"守る", kResultNone, 0, 1);
    // Deleting runs from the last selected row up; No ends it.
    fakeShell().answers = {IDYES, IDNO, IDYES};
    g_script = [&](HWND dialog, int) {
        // The third game is asked about first. Yes deletes it, No keeps the second and ends the
        // run, so the first is not asked about and the last Yes stays unused. Hence the two boxes
        // checked below.
        selectGames(dialog, {first, second, third});
        click(dialog, IDC_GAMES_DELETE);
        selectGames(dialog, {first, guarded});
        click(dialog, IDC_GAMES_PROTECT);
        // One click treats the two games differently: the unprotected one becomes protected, and
        // the protected one loses its mark.
        EXPECT_EQ(cellText(dialog, rowOf(dialog, first), kColumnProtected), L"保護中");
        EXPECT_EQ(cellText(dialog, rowOf(dialog, guarded), kColumnProtected), L"");
    };
    openList();
    ASSERT_EQ(fakeShell().boxes.size(), 2u);
    EXPECT_EQ(fakeShell().boxes[0].text, L"次の対局を削除します。いいですか？\r\n消す三");
    EXPECT_EQ(fakeShell().boxes[1].text, L"次の対局を削除します。いいですか？\r\n消す二");
    // What the files say, read again from disk.
    GAME_LIST stored;
    // A fresh list is opened, so these checks cannot be met by what the dialog changed in memory
    // alone. The numbers of the remaining games stay valid after the deletion; the deleted one
    // gives null.
    openGameList(stored, shell().groups, shell().currentGroup());
    EXPECT_NE(getGameInfo(stored, first, false), nullptr);
    EXPECT_NE(getGameInfo(stored, second, false), nullptr);
    EXPECT_EQ(getGameInfo(stored, third, false), nullptr);
    EXPECT_EQ(getGameInfo(stored, first, false)->protectedFlag, 1);
    EXPECT_EQ(getGameInfo(stored, guarded, false)->protectedFlag, 0);
}

TEST_F(GameListGui, ACopyIntoAGroupThatHasTheNameGetsItsNumberedName)
{
    const int source = add(u"写す対局");
    const int from = shell().currentGroup();
    int target = -1;
    // Any group offered as a target will do, as long as it is not the one that holds the source
    // game.
    for (const auto& g : copyTargetGroups(shell().groups))
        if (g.group != from) {
            target = g.group;
            break;
        }
    ASSERT_GE(target, 0);
    int copies = 0;
    g_script = [&](HWND dialog, int id) {
        // This branch runs inside the click on the copy button further down: the list's script is
        // still at work while the copy dialog opens, is answered and closes.
        if (id == IDD_COPY_MOVE) {
            EXPECT_FALSE(enabled(dialog, IDOK)) << "the source group itself is no target";
            chooseGroup(dialog, IDC_CM_TARGET, target);
            EXPECT_TRUE(enabled(dialog, IDOK));
            EXPECT_TRUE(enabled(dialog, IDC_CM_MOVE));
            if (++copies == 2) {
                EXPECT_FALSE(saveScreenshot(dialog, L"copy_move_163").empty());
            }
            click(dialog, IDOK);
            return;
        }
        // The first copy keeps its name in the target group. The second finds that name taken and
        // becomes "写す対局(1)".
        for (int i = 0; i < 2; ++i) {
            selectGames(dialog, {source});   // the list is filled again after each copy
            click(dialog, IDC_GAMES_COPY);
        }
    };
    openList();
    EXPECT_EQ(copies, 2);
    // A name that is already there must be settled without asking. If a box did appear, its text
    // goes into the failure message.
    EXPECT_TRUE(fakeShell().boxes.empty()) << (fakeShell().boxes.empty() ? "" : std::string(fakeShell().boxes[0].text.begin(), fakeShell().boxes[0].text.end()));
    GAME_LIST copied;
    openGameList(copied, shell().groups, target);
    std::vector<std::u16string> names;
    // Numbers run up to gameCount, but a number can be without a game, as after a deletion, so
    // null is passed over.
    for (int n = 0; n < copied.gameCount; ++n)
        if (const GAME_ID_INFO* g = getGameInfo(copied, n, false)) names.push_back(g->gameName);
    EXPECT_NE(std::find(names.begin(), names.end(), u"写す対局"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), u"写す対局(1)"), names.end());
}

std::wstring g_csvPath;

// Answers the question for the file name as a user who picked `g_csvPath` and confirmed would.
bool csvPathForTest(HWND, std::u16string& path)
{
    path = fromWide(g_csvPath);
    return true;
}

void setItem(HWND dialog, int id, const wchar_t* text) { SetDlgItemTextW(dialog, id, text); }

// Whether the dialog's EndDialog ran (the modeless stand-in hides itself).
void answerIfEnded(HWND dialog)
{
    if (!IsWindowVisible(dialog)) g_answer = IDOK;
}

TEST_F(GameListGui, AResultEnteredIn186ShowsIn185AndInTheCsv)
{
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    g_csvPath = std::wstring(temp) + L"morivo_results.csv";
    // A file from an earlier run would satisfy the checks below even if nothing were exported.
    DeleteFileW(g_csvPath.c_str());
    g_askCsvPath = csvPathForTest;
    int entries = 0;
    g_script = [&](HWND dialog, int id) {
        // Opened by the Add button of the result list, whose script waits inside that click until
        // this branch is done.
        if (id == IDD_RESULT_ENTRY) {
            ++entries;
            // Without a place the entry is refused with its message.
            setItem(dialog, IDC_RE_GAME_NAME, L"秋の大会 一回戦");
            setItem(dialog, IDC_RE_BLACK, L"本田");
            setItem(dialog, IDC_RE_WHITE, L"岡村");
            click(dialog, IDC_RE_BLACK_WINS);
            click(dialog, IDC_RE_COUNTED);
            EXPECT_TRUE(enabled(dialog, IDC_RE_POINTS));
            // Full-width digits and point, as a Japanese input method gives them. They must be
            // read as 6.5, which the list and the exported file show later.
            setItem(dialog, IDC_RE_POINTS, L"６．５");
            click(dialog, IDOK);
            EXPECT_TRUE(IsWindowVisible(dialog)) << "no place yet";
            setItem(dialog, IDC_RE_PLACE, L"碁会所");
            EXPECT_FALSE(saveScreenshot(dialog, L"result_entry_186").empty());
            click(dialog, IDOK);
            // The answer becomes IDOK only if the dialog really ended. Were the entry refused
            // again, the list would get a cancel and the row count below would fail.
            answerIfEnded(dialog);
            return;
        }
        ASSERT_EQ(id, IDD_RESULT_LIST);
        setItem(dialog, IDC_RL_GROUP_NAME, L"二〇二四年");
        click(dialog, IDC_RL_NEW_GROUP);
        click(dialog, IDC_RL_ADD);
        HWND list = GetDlgItem(dialog, IDC_RL_LIST);
        // The entry dialog was confirmed twice, but the refused attempt must leave no row.
        ASSERT_EQ(ListView_GetItemCount(list), 1);
        wchar_t text[128] = {};
        ListView_GetItemText(list, 0, 1, text, 128);
        EXPECT_STREQ(text, L"秋の大会 一回戦");
        ListView_GetItemText(list, 0, 5, text, 128);
        EXPECT_STREQ(text, L"黒6.5目勝ち");
        EXPECT_EQ(windowText(GetDlgItem(dialog, IDC_RL_WINS)), L"1");
        // Here the list reports the change of state itself, and the dialog answers by filling the
        // fields for the selected entry.
        ListView_SetItemState(list, 0, LVIS_SELECTED, LVIS_SELECTED);
        EXPECT_EQ(windowText(GetDlgItem(dialog, IDC_RL_PLACE)), L"碁会所");
        click(dialog, IDC_RL_EXPORT);
        EXPECT_FALSE(saveScreenshot(dialog, L"result_list_185").empty());
    };
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDM_RESULT_LIST, 0), 0);
    pumpMessagesFor(30);
    EXPECT_EQ(entries, 1);
    ASSERT_FALSE(fakeShell().boxes.empty());
    EXPECT_EQ(fakeShell().boxes[0].text, L"対局場所名を入力して下さい。");
    std::ifstream in(std::filesystem::path(g_csvPath), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    ASSERT_GT(bytes.size(), 2u);
    // The first two bytes, the place of the byte order mark, are skipped. The rest is UTF-16, and
    // wchar_t has two bytes on Windows, so half the byte count is the number of characters.
    std::wstring csv(reinterpret_cast<const wchar_t*>(bytes.data() + 2), (bytes.size() - 2) / 2);
    // Searching backwards from position 0 can match only at the start, so this checks what the
    // file begins with. The fields after it are separated by tabs.
    EXPECT_EQ(csv.rfind(L"二〇二四年\n", 0), 0u) << "the group name first";
    EXPECT_NE(csv.find(L"\t本田\t岡村\t"), std::wstring::npos);
    EXPECT_NE(csv.find(L"黒6.5目勝ち\t秋の大会 一回戦\t碁会所\t"), std::wstring::npos);
    // The log is on disk.
    RESULT_GROUP_TABLE groups;
    ASSERT_TRUE(loadResultGroups(groups));
    // Looked up by name in tables loaded anew from disk; a negative number means that there is no
    // such group.
    const int group = findResultGroup(groups, u"二〇二四年");
    ASSERT_GE(group, 0);
    RESULT_LIST stored;
    loadResultList(group, stored);
    EXPECT_EQ(resultEntryCount(stored), 1);
}

TEST_F(GameListGui, ChosenFromTheResultEntryTheListShowsFinishedGamesOnlyAndFillsTheEntry)
{
    const int finished = add(u"選ばれる終局", kResultWhiteWins, 7);
    const int running = add(u"まだ対局中");
    bool listed = false;
    // Three dialogs lie on top of each other here: the result list opens the entry, and the entry
    // opens the game list. The branches stand in the reverse order, innermost first.
    g_script = [&](HWND dialog, int id) {
        if (id == IDD_GAME_LIST) {
            listed = true;
            EXPECT_GE(rowOf(dialog, finished), 0);
            EXPECT_LT(rowOf(dialog, running), 0) << "only finished games";
            // While a game is being chosen, the buttons that would change, copy or save games are
            // off, and the OK button carries the word for choosing.
            for (int button : {IDC_GAMES_DELETE, IDC_GAMES_PROTECT, IDC_GAMES_EDIT, IDC_GAMES_COPY, IDC_GAMES_SAVE_SGF})
                EXPECT_FALSE(enabled(dialog, button)) << button;
            EXPECT_EQ(windowText(GetDlgItem(dialog, IDOK)), L"選択");
            selectGames(dialog, {finished});
            EXPECT_FALSE(saveScreenshot(dialog, L"game_list_146_selection").empty());
            click(dialog, IDOK);
            // The entry dialog takes the game over only on this answer. It is reset afterwards, so
            // the entry itself, which sets none, counts as cancelled.
            g_answer = IDOK;
            return;
        }
        if (id == IDD_RESULT_ENTRY) {
            click(dialog, IDC_RE_CHOOSE);
            EXPECT_EQ(windowText(GetDlgItem(dialog, IDC_RE_GAME_NAME)), L"選ばれる終局");
            EXPECT_EQ(IsDlgButtonChecked(dialog, IDC_RE_WHITE_WINS), BST_CHECKED);
            // A whole margin is shown without decimals: 7, not 7.0.
            EXPECT_EQ(windowText(GetDlgItem(dialog, IDC_RE_POINTS)), L"7");
            return;   // cancelled
        }
        setItem(dialog, IDC_RL_GROUP_NAME, L"選択の記録");
        click(dialog, IDC_RL_NEW_GROUP);
        click(dialog, IDC_RL_ADD);
        // Filling in the fields from a game must not store anything by itself; the entry was
        // cancelled, so the new group stays empty.
        EXPECT_EQ(ListView_GetItemCount(GetDlgItem(dialog, IDC_RL_LIST)), 0);
    };
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDM_RESULT_LIST, 0), 0);
    pumpMessagesFor(30);
    EXPECT_TRUE(listed);
}

TEST_F(GameListGui, TheRecordSelectionNarrowsByNameAndOpensTheChosenRow)
{
    // The mode is changed before the games are added, because add() uses the list that the board
    // has open at that moment. TearDown goes back to the starting mode.
    ASSERT_TRUE(app().board->changeMode(256));
    const int wanted = add(u"名局選 第一局", kResultBlackWins, 2.5f);
    add(u"名局選 第二局");
    add(u"別の棋譜");
    bool ran = false;
    g_script = [&](HWND dialog, int id) {
        ASSERT_EQ(id, IDD_RECORD_SELECTION);
        ran = true;
        setItem(dialog, IDC_RS_NAME, L"名局選");
        // Two of the three names contain the text, so the third must drop out.
        click(dialog, IDC_RS_FILTER);
        HWND list = GetDlgItem(dialog, IDC_RS_LIST);
        ASSERT_EQ(ListView_GetItemCount(list), 2);
        EXPECT_EQ(windowText(GetDlgItem(dialog, IDC_RS_FOUND)), L"2 件見付かりました。");
        ListView_SetItemState(list, 0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        EXPECT_EQ(shell().games.currentGame, wanted) << "a chosen row opens at once";
        EXPECT_FALSE(saveScreenshot(dialog, L"record_selection_256").empty());
        click(dialog, IDC_RS_CLEAR);
        // At least three, not exactly three: the group may hold other games besides those added
        // here.
        EXPECT_GE(ListView_GetItemCount(list), 3);
    };
    SendMessageW(window, WM_COMMAND, MAKEWPARAM(IDM_SEARCH, 0), 0);
    pumpMessagesFor(30);
    EXPECT_TRUE(ran);
}

TEST_F(GameListGui, TheSearchWindowFindsACommentAndShowsItsMoveOnTheStudyBoard)
{
    ASSERT_TRUE(app().board->changeMode(256));
    CIgoBoard& main = *app().board;
    GAME_ID_INFO entry;
    // The record is read into the main board and the comment sits on the second of four moves. The
    // name is set again below, so the list entry does not depend on what the reader took from GN.
    readSgfRecord(main, entry, nullptr, {}, u"(;SZ[19]GN[研究会の一局];B[pd];W[dd]C[雲間の一手はここから];B[pp];W[dp])");
    entry.gameName = u"研究会の一局";
    const int game = addGame(main.shell.games, main.shell.groups, entry);
    ASSERT_GE(game, 0);
    // The moves are still in the main board's record here, so the file is written before
    // closeGame. The study board then has to open the game from the list.
    ASSERT_GT(writeGameFile(*main.mainRecord, gameFilePlace(main.shell.games, game), getGameInfo(main.shell.games, game, false)), 0u);
    saveChangedGameLists(main.shell.games);
    main.shell.closeGame();

    showReviewWindow();
    pumpMessagesFor(50);
    ASSERT_NE(app().reviewBoard, nullptr);
    CIgoBoard& study = *app().reviewBoard;
    // A precondition of the test: the game was added to the main board's group, so the study board
    // must be looking at the same one.
    ASSERT_EQ(study.shell.currentGroup(), main.shell.currentGroup());
    // The same call opens the window and, at the end of the test, closes it. It is not a dialog
    // run through `g_dialogBox`, so no script is needed and its controls are worked directly.
    toggleSearchWindow(study);
    HWND search = searchWindow();
    ASSERT_NE(search, nullptr);
    SetDlgItemTextW(search, IDC_SW_TEXT, L"雲間の一手");
    click(search, IDOK);
    HWND list = GetDlgItem(search, IDC_SW_RESULTS);
    int row = -1;
    // The group can contain other hits, so the row is found by the full comment in column 2, not
    // by its position.
    for (int r = 0; r < ListView_GetItemCount(list); ++r) {
        wchar_t text[256] = {};
        ListView_GetItemText(list, r, 2, text, 256);
        if (std::wstring(text) == L"雲間の一手はここから") row = r;
    }
    ASSERT_GE(row, 0);
    // The window opens a hit when the list reports a click, so the notification is built by hand
    // with the row in `iItem`.
    NMITEMACTIVATE hit{};
    hit.hdr = {list, IDC_SW_RESULTS, static_cast<UINT>(NM_CLICK)};
    hit.iItem = row;
    SendMessageW(search, WM_NOTIFY, IDC_SW_RESULTS, reinterpret_cast<LPARAM>(&hit));
    pumpMessagesFor(50);
    EXPECT_EQ(study.shell.games.currentGame, game);
    EXPECT_EQ(study.viewMove, 2) << "the board stops at the commented move";
    EXPECT_FALSE(saveScreenshot(search, L"search_170").empty());
    toggleSearchWindow(study);
    EXPECT_EQ(searchWindow(), nullptr);
    // The string is kept for the next search.
    SEARCH_HISTORY history;
    // Loaded into a fresh object, so the string must come from what was stored and not from the
    // closed window.
    loadSearchHistory(history);
    EXPECT_NE(std::find(history.keys.begin(), history.keys.end(), u"雲間の一手"), history.keys.end());
}

}  // namespace
