// The settings, group and member dialogs on the real main window, each opened by
// its command and answered through its controls.
#include "app/app_state.h"
#include "app/main_window.h"
#include "board/coordinates.h"
#include "board/ui/igo_board.h"
#include "gui_support.h"
#include "platform/win32/modal_dialog.h"
#include "platform/win32/win32_platform.h"
#include "resources/resource.h"
#include "store/data_folder.h"
#include "store/file_io.h"
#include "store/game_list.h"

#include <commctrl.h>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// Dialogs run modeless; the script for each dialog id answers it through its controls.
std::map<int, std::function<void(HWND)>> g_scripts;
// Ids in the order the dialogs opened. Tests compare the whole list, so a dialog too many fails as
// well.
std::vector<int> g_shown;

// Put into g_dialogBox in place of a modal call. A script's click can open another dialog, which
// comes through here again before the click returns, so the script for a nested dialog has to be
// stored beforehand. The result is 0 whatever was clicked; the effects come from the dialog's own
// handling of its controls. A dialog without a script is shown and destroyed unanswered.
INT_PTR scriptedDialog(HINSTANCE module, int id, HWND owner, DLGPROC procedure, LPARAM param)
{
    HWND dialog = CreateDialogParamW(module, MAKEINTRESOURCEW(id), owner, procedure, param);
    if (!dialog) return -1;
    g_shown.push_back(id);
    ShowWindow(dialog, SW_SHOW);
    UpdateWindow(dialog);
    if (auto script = g_scripts.find(id); script != g_scripts.end()) script->second(dialog);
    DestroyWindow(dialog);
    return 0;
}

void click(HWND dialog, int id) { SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }
bool checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
bool enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
std::wstring itemText(HWND dialog, int id) { return windowText(GetDlgItem(dialog, id)); }

// CB_SETCURSEL tells the parent nothing, so the notice a user's choice would bring is sent by
// hand. Rows count from 0.
void choose(HWND dialog, int id, int row)
{
    SendDlgItemMessageW(dialog, id, CB_SETCURSEL, static_cast<WPARAM>(row), 0);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

// Selects the list view row whose first column reads text; false when there is none.
bool selectRowByText(HWND dialog, int listId, int column, const std::wstring& text)
{
    HWND list = GetDlgItem(dialog, listId);
    const int rows = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    for (int row = 0; row < rows; ++row) {
        wchar_t buffer[256] = {};
        LVITEMW item = {};
        // The compared text is that of the given column, counted from 0: callers look for group
        // names in column 2 and member names in column 0.
        item.iSubItem = column;
        item.pszText = buffer;
        item.cchTextMax = 256;
        SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
        if (text == buffer) {
            LVITEMW state = {};
            // The mask limits the change to these two states. The list view reports it to the
            // dialog, which can then enable the buttons that need a selected row.
            state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
            state.state = LVIS_SELECTED | LVIS_FOCUSED;
            SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&state));
            return true;
        }
    }
    return false;
}

int listRows(HWND dialog, int listId)
{
    return static_cast<int>(SendDlgItemMessageW(dialog, listId, LVM_GETITEMCOUNT, 0, 0));
}

std::vector<uint8_t> settingsFileBytes()
{
    std::vector<uint8_t> bytes;
    readFileBytes(dataFolderPath() + u"Settings.dat", bytes);
    return bytes;
}

// Opens a real main window for each test and routes dialogs through scriptedDialog. The settings
// and coordinates are shared by the whole program, so copies are taken once the window is up and
// put back in TearDown.
class SettingsDialogsGui : public testing::Test {
protected:
    void SetUp() override
    {
        resetFakeShell();
        g_dialogBox = scriptedDialog;
        g_shown.clear();
        g_scripts.clear();
        ASSERT_TRUE(registerMainWindowClass(GetModuleHandleW(nullptr)));
        window = createMainWindow(GetModuleHandleW(nullptr), SW_SHOWNORMAL);
        ASSERT_NE(window, nullptr);
        pumpMessagesFor(200);
        ASSERT_NE(app().board, nullptr);
        keptSettings = app().settings;
        keptCoordinates = coordinateSettings();
    }
    void TearDown() override
    {
        g_scripts.clear();
        // What these tests changed must not reach later tests.
        app().settings = keptSettings;
        // The dialogs write Settings.dat as well, so putting back memory alone would leave the
        // changed values on disk.
        saveSettings(app().settings);
        setCoordinateSettings(keptCoordinates);
        if (IsWindow(window)) DestroyWindow(window);
        drainMessages();
    }
    // The command, dialogs and their scripts included, has run when SendMessageW returns; the pump
    // handles what it posted.
    void command(int id)
    {
        SendMessageW(window, WM_COMMAND, id, 0);
        pumpMessagesFor(50);
    }
    CBoardShell& shell() { return app().board->shell; }
    HWND window = nullptr;
    SETTINGS_INFO keptSettings;
    COORDINATE_SETTINGS keptCoordinates;
};

TEST_F(SettingsDialogsGui, EachCommandOpensItsDialog)
{
    // The mode belongs to each case because the same command opens different dialogs:
    // IDM_FUNCTION_SETTINGS gives the mail dialog in mail mode and the general one in play mode.
    const struct {
        int mode;
        int command;
        int dialog;
        const wchar_t* screenshot;
    } cases[] = {
        {IDM_MODE_MAIL, IDM_FUNCTION_SETTINGS, IDD_MAIL_FUNCTION_SETTINGS, L"mail_function_settings_250"},
        {IDM_MODE_PLAY, IDM_FUNCTION_SETTINGS, IDD_FUNCTION_SETTINGS, L"function_settings_251"},
        {IDM_MODE_VIEW, IDM_DISPLAY_SETTINGS, IDD_DISPLAY_SETTINGS, L"display_settings_252"},
        {IDM_MODE_PLAY, IDM_GROUP_LIST, IDD_GROUP_LIST, L"group_list_152"},
        {IDM_MODE_PLAY, IDM_MEMBER_LIST, IDD_MEMBER_LIST, L"member_list_147"},
    };
    for (const auto& c : cases) {
        command(c.mode);
        g_shown.clear();
        g_scripts[c.dialog] = [&](HWND dialog) {
            EXPECT_FALSE(saveScreenshot(dialog, c.screenshot).empty());
            click(dialog, c.dialog == IDD_MEMBER_LIST ? IDC_ML_CLOSE : IDCANCEL);
        };
        command(c.command);
        EXPECT_EQ(g_shown, std::vector<int>{c.dialog}) << c.screenshot;
    }
    // Finished mail games use the dialog of the other modes.
    command(IDM_MODE_MAIL);
    ASSERT_TRUE(app().board->toggleFinished());
    g_shown.clear();
    // The script stored for IDD_FUNCTION_SETTINGS in the loop answers again; the case it refers to
    // is still in scope.
    command(IDM_FUNCTION_SETTINGS);
    EXPECT_EQ(g_shown, std::vector<int>{IDD_FUNCTION_SETTINGS});
}

TEST_F(SettingsDialogsGui, CancelLeavesSettingsDatAsItWasAndOkStoresWhatWasTyped)
{
    command(IDM_MODE_MAIL);
    // Saved once up front, so the file matches memory before the cancelled round is compared with
    // it.
    ASSERT_TRUE(saveSettings(app().settings));
    const std::vector<uint8_t> before = settingsFileBytes();
    ASSERT_FALSE(before.empty());
    const SETTINGS_INFO kept = app().settings;

    // Used in both rounds, so cancel is tried on the same changes that OK later stores. Some
    // clicks toggle, which is why part of the results is expected relative to kept.
    auto changeEverything = [](HWND dialog) {
        click(dialog, IDC_SET_AUTO_INTAKE);
        click(dialog, IDC_SET_MOVES_IN_BODY);
        click(dialog, IDC_SET_SGF_UTF16);
        choose(dialog, IDC_SET_MAX_MOVES, 6);     // 100
        choose(dialog, IDC_SET_WARNING_HOURS, 5); // 12 hours
        SetDlgItemTextW(dialog, IDC_SET_TITLE_PATTERN, L"第*局目の手");
    };
    g_scripts[IDD_MAIL_FUNCTION_SETTINGS] = [&](HWND dialog) {
        changeEverything(dialog);
        click(dialog, IDCANCEL);
    };
    command(IDM_FUNCTION_SETTINGS);
    EXPECT_EQ(settingsFileBytes(), before);
    EXPECT_EQ(app().settings.mailTitlePattern, kept.mailTitlePattern);
    EXPECT_EQ(app().settings.maxMovesPerMail, kept.maxMovesPerMail);

    g_scripts[IDD_MAIL_FUNCTION_SETTINGS] = [&](HWND dialog) {
        ASSERT_TRUE(checked(dialog, IDC_SET_TITLE_PATTERN_ON));
        changeEverything(dialog);
        // A stored 2 means the moves-in-body box was on; the click turned it off and the paste box
        // became available. With another value the click turns it on and the paste box is greyed.
        EXPECT_EQ(enabled(dialog, IDC_SET_PASTE_GUIDANCE), kept.pasteGuidance == 2);
        SetDlgItemTextW(dialog, IDC_SET_TITLE_PATTERN, L"");
        click(dialog, IDOK);   // an empty pattern keeps the dialog open
        EXPECT_TRUE(IsWindow(dialog));
        // Twenty full-width digits go in and the first sixteen are expected back.
        SetDlgItemTextW(dialog, IDC_SET_TITLE_PATTERN, L"１２３４５６７８９０１２３４５６７８９０");
        click(dialog, IDOK);
    };
    command(IDM_FUNCTION_SETTINGS);
    SETTINGS_INFO stored;
    ASSERT_TRUE(loadSettings(stored));
    // The same checks run on memory and on what was read back from the file, so a value that
    // reached only one of them fails.
    for (const SETTINGS_INFO* s : {&app().settings, &stored}) {
        EXPECT_EQ(s->mailTitlePattern, u"１２３４５６７８９０１２３４５６");
        EXPECT_EQ(s->autoMailIntake, kept.autoMailIntake ? 0 : 1);
        EXPECT_EQ(s->sgfEncoding, 2);
        EXPECT_EQ(s->maxMovesPerMail, 100);
        EXPECT_EQ(s->noAnswerWarningHours, 12);
        // 1061 was clicked once: on, or off with 1058 as it was (unchecked while 1061 was on).
        EXPECT_EQ(s->pasteGuidance, kept.pasteGuidance == 2 ? 0 : 2);
    }
}

TEST_F(SettingsDialogsGui, DisplaySettingsStoreTheFieldAndTheCoordinates)
{
    command(IDM_MODE_PLAY);
    g_scripts[IDD_DISPLAY_SETTINGS] = [&](HWND dialog) {
        click(dialog, IDC_SET_HIDE_COORDINATES);
        // The start state is not known. If shown, the first click hides the coordinates and the
        // second shows them again; if hidden, the first click shows them and the second is left
        // out. Both ways end with coordinates shown.
        const bool hidden = checked(dialog, IDC_SET_HIDE_COORDINATES);
        EXPECT_EQ(enabled(dialog, IDC_SET_ROW_DIGITS), !hidden);
        if (hidden) click(dialog, IDC_SET_HIDE_COORDINATES);
        click(dialog, IDC_SET_ROW_DIGITS);
        click(dialog, IDC_SET_COLUMN_UPPER);
        SetDlgItemTextW(dialog, IDC_SET_NUMBERED_MOVES, L"abc");
        click(dialog, IDOK);
    };
    command(IDM_DISPLAY_SETTINGS);
    EXPECT_EQ(app().settings.rowLabels, 1);
    EXPECT_EQ(app().settings.columnLabels, 3);
    EXPECT_EQ(app().settings.numberedMovesBeforeLast, 0);
    EXPECT_EQ(app().settings.coordinatesHidden, 0);
}

TEST_F(SettingsDialogsGui, GroupsAreAddedInTheDialogsAndThe101stIsRefused)
{
    command(IDM_MODE_PLAY);
    const int before = groupCount(shell().groups);
    // Answers the dialog that the add button of the group list opens, so it is stored before that
    // command. The boxes depend on each other: external needs viewing and shuts out play, and play
    // shuts out external. The script goes through both ways and ends with play and viewing on, the
    // flags checked later.
    g_scripts[IDD_GROUP_SETTINGS] = [&](HWND dialog) {
        EXPECT_FALSE(enabled(dialog, IDC_GS2_EXTERNAL));
        click(dialog, IDC_GS2_VIEWING);
        EXPECT_TRUE(enabled(dialog, IDC_GS2_EXTERNAL));
        click(dialog, IDC_GS2_EXTERNAL);
        EXPECT_TRUE(enabled(dialog, IDC_GS2_FOLDER));
        EXPECT_FALSE(enabled(dialog, IDC_GS2_PLAY));
        SetDlgItemTextW(dialog, IDC_GS2_NAME, L"画面で作ったグループ");
        // Refused for want of a folder: the request appears in the folder field and the dialog
        // stays, so the next clicks still reach it.
        click(dialog, IDC_GS2_OK);   // no folder yet
        EXPECT_EQ(itemText(dialog, IDC_GS2_FOLDER), L"フォルダ名を設定して下さい。");
        click(dialog, IDC_GS2_EXTERNAL);
        click(dialog, IDC_GS2_PLAY);
        EXPECT_FALSE(enabled(dialog, IDC_GS2_EXTERNAL));
        EXPECT_FALSE(saveScreenshot(dialog, L"group_settings_153").empty());
        click(dialog, IDC_GS2_OK);
    };
    int rowsAfterAdd = 0;
    g_scripts[IDD_GROUP_LIST] = [&](HWND dialog) {
        EXPECT_FALSE(enabled(dialog, IDC_GRP_EDIT));
        click(dialog, IDC_GRP_ADD);
        // Counted here, since the list is gone once scriptedDialog has destroyed the dialog.
        rowsAfterAdd = listRows(dialog, IDC_GRP_LIST);
        ASSERT_TRUE(selectRowByText(dialog, IDC_GRP_LIST, 2, L"画面で作ったグループ"));
        EXPECT_TRUE(enabled(dialog, IDC_GRP_DELETE));
        EXPECT_FALSE(saveScreenshot(dialog, L"group_list_152_added").empty());
        click(dialog, IDC_GRP_CLOSE);
    };
    command(IDM_GROUP_LIST);
    EXPECT_EQ(rowsAfterAdd, before + 1);
    ASSERT_EQ(groupCount(shell().groups), before + 1);
    int added = -1;
    for (const auto& g : shell().groups.slots)
        if (g && g->name == u"画面で作ったグループ") added = g->groupNumber;
    ASSERT_GE(added, 0);
    EXPECT_EQ(findGroup(shell().groups, added)->flags, kGroupPlay | kGroupViewing);

    // Fill up to the limit; the next "追加..." only shows the limit message.
    GROUP_INFO filler;
    filler.name = u"埋め";
    std::vector<int> fillers;
    while (groupCount(shell().groups) < kUserGroupLimit) fillers.push_back(addGroup(shell().groups, filler));
    // The script for IDD_GROUP_SETTINGS is still stored, so g_shown is what proves that the
    // settings dialog did not open.
    g_shown.clear();
    resetFakeShell();
    g_scripts[IDD_GROUP_LIST] = [&](HWND dialog) { click(dialog, IDC_GRP_ADD); click(dialog, IDC_GRP_CLOSE); };
    command(IDM_GROUP_LIST);
    EXPECT_EQ(g_shown, std::vector<int>{IDD_GROUP_LIST});
    ASSERT_EQ(fakeShell().boxes.size(), 1u);
    EXPECT_EQ(fakeShell().boxes[0].text, L"登録済みのグループが制限に達したので、追加出来ません。");
    EXPECT_EQ(fakeShell().boxes[0].title, L"グループ設定");

    // The groups of this test go again, so later tests see the store as it was.
    fillers.push_back(added);
    // The group number is also the slot index. Slot and folder go one by one; the list is then
    // saved once without them.
    for (int g : fillers) {
        shell().groups.slots[g].reset();
        removeGroupFolder(g);
    }
    saveGroupList(shell().groups);
}

TEST_F(SettingsDialogsGui, MembersAreAddedAliasedAndKeptWhileAGameNamesThem)
{
    command(IDM_MODE_PLAY);
    // Opened from the alias button of the member dialog; picks the member that the first round
    // added. The start index -1 searches the list from the top.
    g_scripts[IDD_MEMBER_NAME] = [&](HWND dialog) {
        const LRESULT row = SendDlgItemMessageW(dialog, IDC_MN_LIST, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                reinterpret_cast<LPARAM>(L"画面の本名"));
        ASSERT_GE(row, 0);
        SendDlgItemMessageW(dialog, IDC_MN_LIST, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
        EXPECT_FALSE(saveScreenshot(dialog, L"member_name_148").empty());
        click(dialog, IDC_MN_OK);
    };
    // Counts the openings of the member dialog: 0 enters the main member, 1 the alias. The order
    // matters, since the alias picks the main member from the list.
    int step = 0;
    g_scripts[IDD_MEMBER_SETTINGS] = [&](HWND dialog) {
        EXPECT_TRUE(checked(dialog, IDC_MS_OPPONENT));   // a new member in play mode
        if (step++ == 0) {
            SetDlgItemTextW(dialog, IDC_MS_NAME, L"画面の本名");
            SetDlgItemTextW(dialog, IDC_MS_ADDRESS, L"honmyo@example.jp");
            EXPECT_FALSE(saveScreenshot(dialog, L"member_settings_145").empty());
        } else {
            SetDlgItemTextW(dialog, IDC_MS_NAME, L"画面の別名");
            click(dialog, IDC_MS_MAKE_ALIAS);
            EXPECT_EQ(itemText(dialog, IDC_MS_ADDRESS), L"画面の本名");
        }
        click(dialog, IDC_MS_OK);
    };
    g_scripts[IDD_MEMBER_LIST] = [&](HWND dialog) {
        click(dialog, IDC_ML_ADD);
        click(dialog, IDC_ML_ADD);
        EXPECT_TRUE(selectRowByText(dialog, IDC_ML_LIST, 0, L"画面の別名"));
        EXPECT_FALSE(saveScreenshot(dialog, L"member_list_147_alias").empty());
        click(dialog, IDC_ML_CLOSE);
    };
    command(IDM_MEMBER_LIST);
    MEMBER_INFO* main = findMemberByName(shell().members, u"画面の本名");
    MEMBER_INFO* alias = findMemberByName(shell().members, u"画面の別名");
    ASSERT_NE(main, nullptr);
    ASSERT_NE(alias, nullptr);
    EXPECT_EQ(main->mailAddress, u"honmyo@example.jp");
    EXPECT_EQ(alias->aliasOf, main->memberNumber);
    // The number is kept, as the game and the later search refer to members by number.
    const int mainNumber = main->memberNumber;

    // A game names the main member: deleting it is refused with a message.
    GAME_ID_INFO game;
    game.gameName = u"本名の一局";
    game.blackMember = mainNumber;
    addGame(shell().games, shell().groups, game);
    saveChangedGameLists(shell().games);
    resetFakeShell();
    g_scripts[IDD_MEMBER_LIST] = [&](HWND dialog) {
        ASSERT_TRUE(selectRowByText(dialog, IDC_ML_LIST, 0, L"画面の本名"));
        click(dialog, IDC_ML_DELETE);
        click(dialog, IDC_ML_CLOSE);
    };
    command(IDM_MEMBER_LIST);
    ASSERT_EQ(fakeShell().boxes.size(), 1u);
    EXPECT_NE(fakeShell().boxes[0].text.find(L"本名の一局"), std::wstring::npos);
    EXPECT_NE(findMember(shell().members, mainNumber), nullptr);

    // The alias is named by no game: it goes after the question.
    resetFakeShell();
    // Answers the question that the delete button asks; with no game naming the member it comes in
    // place of the refusal.
    fakeShell().answers.push_back(IDYES);
    g_scripts[IDD_MEMBER_LIST] = [&](HWND dialog) {
        ASSERT_TRUE(selectRowByText(dialog, IDC_ML_LIST, 0, L"画面の別名"));
        click(dialog, IDC_ML_DELETE);
        click(dialog, IDC_ML_CLOSE);
    };
    command(IDM_MEMBER_LIST);
    ASSERT_EQ(fakeShell().boxes.size(), 1u);
    EXPECT_EQ(fakeShell().boxes[0].text, L"選択中の対局メンバーを削除して良いですか？");
    EXPECT_EQ(findMemberByName(shell().members, u"画面の別名"), nullptr);
}

}  // namespace

namespace {

TEST_F(SettingsDialogsGui, TheGameSettingsDialogAddsAPlayerThroughTheMemberDialog)
{
    command(IDM_MODE_PLAY);
    // Two dialogs deep: the new-black button in the game settings opens the member dialog, which
    // this answers.
    g_scripts[IDD_MEMBER_SETTINGS] = [&](HWND dialog) {
        SetDlgItemTextW(dialog, IDC_MS_NAME, L"対局設定から来た黒");
        click(dialog, IDC_MS_OK);
    };
    std::wstring black;
    g_scripts[IDD_GAME_SETTINGS] = [&](HWND dialog) {
        EXPECT_TRUE(enabled(dialog, IDC_GS_NEW_BLACK));
        click(dialog, IDC_GS_NEW_BLACK);
        // Read after the click, when the member dialog is done, and before cancel, while the field
        // still exists.
        black = itemText(dialog, IDC_GS_BLACK);
        click(dialog, IDC_GS_CANCEL);
    };
    command(IDM_NEW_GAME);
    EXPECT_EQ(black, L"対局設定から来た黒");
    // Cancelling the game settings does not take back the member added on the way.
    EXPECT_NE(findMemberByName(shell().members, u"対局設定から来た黒"), nullptr);
}

}  // namespace
