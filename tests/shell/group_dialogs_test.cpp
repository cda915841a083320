// Dialogs 152 and 153 on a data store of their own: rows, the delete rule, the box
// rules, what "設定" stores, and the external folder taken off the board first.
#include "platform/host/host_platform.h"
#include "shell/group_dialogs.h"
#include "store/data_folder.h"
#include "store/game_file.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Takes the group dialogs through their whole course without windows, on real files in a temporary
// folder for each test. A dialog is a plain GROUP_DIALOG value: it is made new or from a group,
// changed by clicks, given its name and folder by the confirmation, and only then stored. Until
// the store step the group table is untouched; that step also writes the list file and, when an
// external folder goes, clears the open game. The fixture's board, settings and sync state are
// shared by the shell and the dialogs.
class GroupDialogTest : public testing::Test {
protected:
    GroupDialogTest()
        : root_("morivo_groups_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        // The root has to be set before loadStore, which reads the store below it; otherwise the
        // test would not work on its own folder.
        host.dataRoot = root_.path().u16string();
        board.createMainRecord();
        shell.loadStore();
    }

    int addGameTo(int group, const std::u16string& name)
    {
        // The game goes through a list of its own straight to the files. The shell's open list
        // does not learn of it, so tests must count with storedGameCount and not look in
        // shell.games.
        GAME_LIST list;
        openGameList(list, shell.groups, group);
        GAME_ID_INFO game;
        game.gameName = name;
        const int number = addGame(list, shell.groups, game);
        saveChangedGameLists(list);
        return number;
    }

    EXTERNAL_SYNC_CONTEXT syncContext() { return {shell.groups, shell.games, shell.members, sync, {}}; }

    ScopedHostPlatform host;
    TempFolder root_;
    CIgoBoardBase board;
    SETTINGS_INFO settings;
    // Built from board and settings, so it must be declared after them: members are constructed in
    // the order of their declaration.
    CBoardShell shell{board, settings};
    EXTERNAL_SYNC_STATE sync;
};

TEST(GroupTypeText, NamesTheFlagsInTheirOrder)
{
    ScopedHostPlatform host;
    // The separator is a comma and a space, and the order of the names is fixed by the function.
    // The last row shows it: finished mail Go is named before finished play although play stands
    // first in the expression.
    const struct {
        int flags;
        std::u16string text;
    } cases[] = {
        {0, u""},
        {kGroupMailGo, u"メール碁"},
        {kGroupViewing | kGroupExternal, u"棋譜鑑賞, 外部棋譜"},
        {kGroupFinishedPlay | kGroupFinishedMailGo | kGroupProblems, u"メール碁終局, 対局・記録終局, 問題集"},
    };
    for (const auto& c : cases) EXPECT_EQ(groupTypeText(c.flags), c.text) << c.flags;
}

TEST_F(GroupDialogTest, RowsShowNumberPlusOneStoredGamesAndType)
{
    addGameTo(1, u"一局目");
    addGameTo(1, u"二局目");
    const auto rows = groupListRows(shell.groups, storedGameCount);
    // A fresh store already comes with five groups, 0 to 4. Other tests here count on it, as the
    // next group is number 5 and shown as 6.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[1].group, 1);
    EXPECT_EQ(rows[1].number, u"    2");
    EXPECT_EQ(rows[1].games, u"    2");
    EXPECT_EQ(rows[1].name, u"対局・記録");
    EXPECT_EQ(rows[1].type, u"対局・記録");
    EXPECT_EQ(rows[0].games, u"    0");
    // A count of -1 means that the list could not be read; the row then shows a dash instead of a
    // number.
    EXPECT_EQ(groupListRow(*findGroup(shell.groups, 0), -1).games, u"－");
    const std::vector<int> widths = groupListColumnWidths(400);
    // At a width of 400 the columns get 10, 10, 40 and 40 percent.
    EXPECT_EQ(widths, (std::vector<int>{40, 40, 160, 160}));
}

TEST_F(GroupDialogTest, OnlyAnEmptyGroupOtherThanTheCurrentOneMayBeDeleted)
{
    ASSERT_TRUE(shell.openGroup(0));
    addGameTo(2, u"名局");
    const struct {
        int group;
        bool deletable;
    } cases[] = {{0, false}, {2, false}, {3, true}};
    // Group 0 is refused because it is the open one although it has no game, group 2 because of
    // its game. Group 3 is neither, so its status and refusal texts are empty.
    for (const auto& c : cases) {
        const int games = storedGameCount(c.group);
        const GROUP_LIST_SELECTION s = selectGroupRow(c.group, shell.currentGroup(), games);
        EXPECT_TRUE(s.editEnabled);
        EXPECT_EQ(s.deleteEnabled, c.deletable) << c.group;
        EXPECT_EQ(s.status.empty(), c.deletable);
        const std::u16string refusal = groupDeleteRefusal(c.group, shell.currentGroup(), games);
        EXPECT_EQ(refusal.empty(), c.deletable);
        if (!c.deletable) {
            // The refusal names the group by its number from 0, not by the number plus one of the
            // rows. Adding to u'0' gives the right digit only for groups 0 to 9.
            EXPECT_NE(refusal.find(std::u16string(u"(") + char16_t(u'0' + c.group) + u")"), std::u16string::npos);
        }
    }
    // An unreadable list may hold games: not deletable.
    EXPECT_FALSE(selectGroupRow(3, 0, -1).deleteEnabled);
}

TEST_F(GroupDialogTest, TheBoxRulesKeepTheKindsApartAndExternalOnlyForPureViewing)
{
    GROUP_DIALOG d = newGroupDialog(shell.groups);
    EXPECT_EQ(d.shownNumber, 6);
    auto view = groupDialogView(d);
    for (int id : {kGroupExternalBox, kGroupFolderLabel, kGroupFolderEdit, kGroupFolderButton})
        EXPECT_FALSE(findGroupBox(view, id)->enabled) << id;

    // The steps work on the same dialog and each starts from the flags left by the one before, so
    // rows cannot be moved or dropped singly. Play and finished play exclude each other, as do the
    // two mail Go kinds, while play and mail Go may stand together. External is offered only once
    // viewing is the sole kind left.
    const struct {
        int click;
        bool checked;
        int flags;          // after the click
        bool externalEnabled;
    } steps[] = {
        {kGroupMailBox, true, kGroupMailGo, false},
        {kGroupFinishedMailBox, true, kGroupFinishedMailGo, false},   // clears mail Go
        {kGroupPlayBox, true, kGroupFinishedMailGo | kGroupPlay, false},
        {kGroupFinishedPlayBox, true, kGroupFinishedMailGo | kGroupFinishedPlay, false},
        {kGroupViewingBox, true, kGroupFinishedMailGo | kGroupFinishedPlay | kGroupViewing, false},
        {kGroupFinishedMailBox, false, kGroupFinishedPlay | kGroupViewing, false},
        {kGroupFinishedPlayBox, false, kGroupViewing, true},
        {kGroupExternalBox, true, kGroupViewing | kGroupExternal, true},
        {kGroupViewingBox, false, 0, false},                          // clears external too
    };
    for (const auto& s : steps) {
        clickGroupBox(d, s.click, s.checked);
        EXPECT_EQ(d.flags, s.flags) << s.click;
        // The view is worked out from the flags on request, so it has to be fetched again after
        // every click.
        view = groupDialogView(d);
        EXPECT_EQ(findGroupBox(view, kGroupExternalBox)->enabled, s.externalEnabled) << s.click;
        const bool external = (s.flags & kGroupExternal) != 0;
        EXPECT_EQ(findGroupBox(view, kGroupFolderEdit)->enabled, external);
        // While external is set, mail Go and play cannot be ticked, which keeps the group a pure
        // viewing group.
        EXPECT_EQ(findGroupBox(view, kGroupMailBox)->enabled, !external);
        EXPECT_EQ(findGroupBox(view, kGroupPlayBox)->enabled, !external);
    }
}

TEST_F(GroupDialogTest, SettingChecksNameAndFolderThenAddsOrChanges)
{
    GROUP_DIALOG d = newGroupDialog(shell.groups);
    std::u16string message;
    clickGroupBox(d, kGroupViewingBox, true);
    clickGroupBox(d, kGroupExternalBox, true);
    EXPECT_EQ(confirmGroupDialog(d, u"外部", u"", message), GroupConfirm::NeedsFolder);
    EXPECT_EQ(message, u"フォルダ名を設定して下さい。");
    // The message from the call before is passed as the folder on purpose: the prompt itself, left
    // in the folder box, must not be taken for a folder name.
    EXPECT_EQ(confirmGroupDialog(d, u"外部", message, message), GroupConfirm::NeedsFolder);
    EXPECT_EQ(confirmGroupDialog(d, u"", u"C:\\棋譜", message), GroupConfirm::NeedsName);
    // A successful confirmation keeps the name and the folder in the dialog, as storeGroupDialog
    // gets nothing but the dialog.
    ASSERT_EQ(confirmGroupDialog(d, u"外部", u"C:\\棋譜", message), GroupConfirm::Done);
    EXTERNAL_SYNC_CONTEXT context = syncContext();
    const int added = storeGroupDialog(shell, context, d);
    ASSERT_EQ(added, 5);
    GROUP_INFO* entry = findGroup(shell.groups, added);
    EXPECT_EQ(entry->flags, kGroupViewing | kGroupExternal);
    EXPECT_EQ(entry->externalFolder, u"C:\\棋譜");

    // Reading the list into a second table shows that the change reached the file and not just the
    // shell's table.
    GROUP_TABLE reread;
    loadGroupList(reread);
    ASSERT_NE(findGroup(reread, added), nullptr);
    EXPECT_EQ(findGroup(reread, added)->name, u"外部");

    GROUP_DIALOG edit = editGroupDialog(*findGroup(shell.groups, 1));
    EXPECT_EQ(edit.shownNumber, 2);
    clickGroupBox(edit, kGroupFinishedPlayBox, true);
    ASSERT_EQ(confirmGroupDialog(edit, u"棋譜並べ", u"", message), GroupConfirm::Done);
    EXPECT_EQ(storeGroupDialog(shell, context, edit), 1);
    loadGroupList(reread);
    EXPECT_EQ(findGroup(reread, 1)->name, u"棋譜並べ");
    // Group 1 was a play group; ticking finished play has replaced that flag, not added to it.
    EXPECT_EQ(findGroup(reread, 1)->flags, kGroupFinishedPlay);
}

TEST_F(GroupDialogTest, TheHundredthGroupIsTheLast)
{
    GROUP_INFO g;
    while (groupCount(shell.groups) < kUserGroupLimit - 1) ASSERT_GE(addGroup(shell.groups, g), 0);
    // One group below the limit the next shown number is 100. After the last one it is 0, which
    // means that no group can be added.
    EXPECT_EQ(nextGroupNumberShown(shell.groups), 100);
    ASSERT_TRUE(mayAddGroup(shell.groups));
    ASSERT_GE(addGroup(shell.groups, g), 0);
    EXPECT_EQ(nextGroupNumberShown(shell.groups), 0);
    EXPECT_FALSE(mayAddGroup(shell.groups));
    // Only the refused call notifies the user; the allowed one before and the number queries leave
    // no message.
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, u"登録済みのグループが制限に達したので、追加出来ません。");
    EXPECT_EQ(host.messages[0].title, u"グループ設定");
}

TEST_F(GroupDialogTest, RemovingTheFolderTakesTheOpenGameOffTheBoardFirst)
{
    GROUP_DIALOG d = newGroupDialog(shell.groups);
    clickGroupBox(d, kGroupViewingBox, true);
    clickGroupBox(d, kGroupExternalBox, true);
    std::u16string message;
    ASSERT_EQ(confirmGroupDialog(d, u"外部", u"C:\\棋譜", message), GroupConfirm::Done);
    EXTERNAL_SYNC_CONTEXT context = syncContext();
    const int group = storeGroupDialog(shell, context, d);
    ASSERT_GE(group, 0);

    GAME_ID_INFO game;
    game.gameName = u"外部の一局";
    game.gameFlags = 0x100 | 0x800;
    ASSERT_TRUE(shell.changeMode(kModeViewing));
    ASSERT_TRUE(shell.openGroup(group));
    const int number = addGame(shell.games, shell.groups, game);
    ASSERT_TRUE(shell.openGame(number));
    // The move gives the open game a change that has not been saved yet, without which there would
    // be nothing to write back.
    ASSERT_TRUE(board.playMove(3, 3));
    int writtenBack = 0;
    // Stands in for writing the user's file. It counts the calls and reports success, since the
    // counter is above zero after the increment.
    shell.saveExternalGame = [&](const GAME_ID_INFO&, const CKifuRecord&) { return ++writtenBack > 0; };

    GROUP_DIALOG edit = editGroupDialog(*findGroup(shell.groups, group));
    // Unticking external alone starts the removal at the store step below: the game is written
    // back, then taken off the board, then dropped from the list.
    clickGroupBox(edit, kGroupExternalBox, false);
    ASSERT_EQ(confirmGroupDialog(edit, u"外部", u"", message), GroupConfirm::Done);
    EXPECT_EQ(storeGroupDialog(shell, context, edit), group);
    EXPECT_EQ(writtenBack, 1);   // the change went to the user's file before the game left
    // The shell has fallen back to game 0, so later saves no longer concern the removed number.
    EXPECT_EQ(shell.games.currentGame, 0);
    EXPECT_EQ(getGameInfo(shell.games, number, false), nullptr);
    EXPECT_EQ(findGroup(shell.groups, group)->flags, kGroupViewing);
    // Nothing of the removed game is written later.
    shell.saveBeforeLeaving(false);
    // A data file left here would belong to a game the list does not know any more.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(gameDataFilePath(shell.games.folder, number))));
}

TEST_F(GroupDialogTest, AfterTheDialogTheFinishedCounterpartIsFoundAgain)
{
    ASSERT_TRUE(shell.changeMode(kModePlay));
    // Set by hand to a value that will be out of date after the edit, so that the test can tell a
    // fresh search from a value left alone.
    shell.mayMoveToFinished = true;
    GROUP_DIALOG edit = editGroupDialog(*findGroup(shell.groups, 4));
    clickGroupBox(edit, kGroupFinishedPlayBox, false);
    std::u16string message;
    // A dialog with no kind ticked can be confirmed as well: the name is enough when external is
    // not set.
    ASSERT_EQ(confirmGroupDialog(edit, u"保存", u"", message), GroupConfirm::Done);
    EXTERNAL_SYNC_CONTEXT context = syncContext();
    storeGroupDialog(shell, context, edit);
    afterGroupDialog(shell);
    // Group 4 no longer carries finished play, so the search finds no counterpart; 0 stands for
    // none.
    EXPECT_FALSE(shell.mayMoveToFinished);
    EXPECT_EQ(shell.finishedCounterpart, 0);
}

}  // namespace
