/*
 * Builds group list files byte by byte and compares them with what loadGroupList reads and
 * saveGroupList writes, then checks the rules for default groups, adding and deleting. A
 * GROUP_TABLE carries the state from call to call: it is loaded or filled with defaults, changed,
 * and sometimes saved. Expected files consist of a header with the slot count, one item per slot
 * and an end item. Messages and questions are read back from host.messages, and the answers to
 * questions are queued in host.answers.
 */
#include "store/game_list.h"
#include "store/group_list.h"
#include "store_fixture.h"

#include <gtest/gtest.h>

namespace {

class GroupListTest : public StoreTest {
protected:
    std::u16string listPath() { return dataFolderPath() + u"GroupIdList.dat"; }
};

// Appends one occupied slot: a type 10 item tagged with the slot and announcing eight sub-items,
// which follow with tags 1 to 8. Slot and stored number are separate arguments, so a file can hold
// a pair that disagrees, such as slot 7 with number 3.
Bytes& groupItem(Bytes& b, unsigned slot, unsigned number, std::u16string_view name, int32_t flags,
                 std::u16string_view folder = {})
{
    b.item(10, slot, 8);
    b.item(2, 1, 2).u16(number);
    b.item(2, 2, 2).u16(static_cast<unsigned>(name.size()));
    b.text(3, name);
    b.item(4, 4, 4).u32(0);
    b.item(4, 5, 4).u32(0);
    b.item(4, 6, 4).u32(static_cast<uint32_t>(flags));
    b.item(4, 7, 4).u32(0xFFFFFFFF);
    // Without a folder, tag 8 is still written with length 0, so the announced count of eight
    // stays true.
    if (folder.empty())
        b.item(7, 8, 0);
    else
        b.text(8, folder);
    return b;
}

}  // namespace

TEST_F(GroupListTest, FirstStartMakesTheFiveDefaultGroupsAndSavesThemInTheDocumentedLayout)
{
    GROUP_TABLE table;
    EXPECT_EQ(loadGroupList(table), 0);
    EXPECT_EQ(createDefaultGroups(table), 5);
    const std::pair<std::u16string, int32_t> expected[] = {
        {u"メール碁", 0x001}, {u"対局・記録", 0x010}, {u"棋譜鑑賞", 0x100},
        {u"終局したメール碁の保存", 0x002}, {u"終局した対局の保存", 0x020}};
    Bytes file;
    file.header(1, 28, 5);
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(table.slots[i]);
        EXPECT_EQ(table.slots[i]->name, expected[i].first);
        EXPECT_EQ(table.slots[i]->flags, expected[i].second);
        // The folders are checked before saveGroupList runs, so createDefaultGroups has to make
        // them itself.
        EXPECT_TRUE(std::filesystem::is_directory(dataDir() / ("Group00" + std::to_string(i))));
        groupItem(file, i, i, expected[i].first, expected[i].second);
    }
    file.end();
    EXPECT_EQ(saveGroupList(table), 5);
    EXPECT_EQ(readAll(listPath()), file.v);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(GroupListTest, ReadingTakesTheSlotAsNumberAndKeepsEmptySlotsAndFolders)
{
    Bytes file;
    file.header(1, 28, 8);
    groupItem(file, 0, 0, u"A", 0x010);
    for (unsigned slot = 1; slot < 7; ++slot)
        file.item(10, slot, 0);
    // Number 3 is stored in slot 7 on purpose. The slot wins on reading: the group is found as 7
    // and not as 3, and the later save writes 7 as its number.
    groupItem(file, 7, 3, u"外部", 0x300, u"C:\\棋譜");
    file.end();
    writeAll(listPath(), file.v);

    GROUP_TABLE table;
    // The return value counts the slots of the header, empty ones included, so it is 8. groupCount
    // and saveGroupList count groups, so they give 2.
    EXPECT_EQ(loadGroupList(table), 8);
    EXPECT_EQ(groupCount(table), 2);
    ASSERT_TRUE(findGroup(table, 7));
    EXPECT_EQ(findGroup(table, 7)->groupNumber, 7);
    EXPECT_EQ(findGroup(table, 7)->externalFolder, u"C:\\棋譜");
    EXPECT_EQ(findGroup(table, 7)->listChangeCount, -1);
    EXPECT_FALSE(findGroup(table, 3));
    EXPECT_EQ(createDefaultGroups(table), 0);

    EXPECT_EQ(saveGroupList(table), 2);
    Bytes again;
    again.header(1, 28, 8);
    groupItem(again, 0, 0, u"A", 0x010);
    for (unsigned slot = 1; slot < 7; ++slot)
        again.item(10, slot, 0);
    groupItem(again, 7, 7, u"外部", 0x300, u"C:\\棋譜");
    again.end();
    EXPECT_EQ(readAll(listPath()), again.v);
}

TEST_F(GroupListTest, ALoneGroupWithoutFlagsBecomesMailGoAndGetsTheOtherDefaults)
{
    writeAll(listPath(), groupItem(Bytes().header(1, 28, 1), 0, 0, u"私の", 0).end().v);
    GROUP_TABLE table;
    loadGroupList(table);
    // Four, not five: the group in slot 0 keeps its own name and only has its flags set, and the
    // defaults fill slots 1 to 4.
    EXPECT_EQ(createDefaultGroups(table), 4);
    EXPECT_EQ(table.slots[0]->name, u"私の");
    EXPECT_EQ(table.slots[0]->flags, kGroupMailGo);
    EXPECT_EQ(table.slots[1]->flags, kGroupPlay);
    EXPECT_EQ(table.slots[4]->flags, kGroupFinishedPlay);
}

TEST_F(GroupListTest, BadFilesGiveTheirMessageAndKeepWhatWasReadBefore)
{
    Bytes good;
    good.header(1, 28, 2);
    groupItem(good, 0, 0, u"A", 1);
    const size_t firstEnd = good.v.size();
    groupItem(good, 1, 1, u"B", 2);
    good.end();

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        std::u16string text;
    };
    std::vector<Case> cases;
    // Only the version byte at offset 4 differs from the good file, so the message can come from
    // nothing else.
    Bytes version2 = good;
    version2.v[4] = 2;
    cases.push_back({"version 2", version2.v,
                     u"グループ情報ファイルの読み込みが失敗しました。\r\n互換性の無いバージョンのファイルです。"});
    Bytes wrongType = Bytes().header(1, 28, 1).item(7, 0, 1).u16(0).end();
    cases.push_back({"slot of another type", wrongType.v, u"エラーが発生しました。保存されたデータが異常です。"});
    Bytes extraSlot = groupItem(Bytes().header(1, 28, 1), 0, 0, u"A", 1);
    groupItem(extraSlot, 1, 1, u"B", 2).end();
    cases.push_back({"more slots than the header says", extraSlot.v, u"エラーが発生しました。保存されたデータが異常です。"});
    // Cut anywhere after the first group: inside the second, or before the end item.
    for (size_t cut = firstEnd; cut < good.v.size(); ++cut)
        cases.push_back({"cut", std::vector<uint8_t>(good.v.begin(), good.v.begin() + static_cast<long>(cut)),
                         u"エラーが発生しました。保存されたデータが異常です。"});

    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.bytes.size()));
        host.messages.clear();
        writeAll(listPath(), c.bytes);
        GROUP_TABLE table;
        EXPECT_EQ(loadGroupList(table), 0);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].text, c.text);
        // Picks the files cut inside the second group: slot 0 must survive although the load
        // returns 0, and the half-read slot 1 must stay empty. From four bytes before the full
        // size on, the second group is complete and only the end item is missing or cut, so
        // nothing is asserted about the slots there. The other bad files fall outside this range
        // by their size.
        if (c.bytes.size() >= firstEnd && c.bytes.size() < good.v.size() - 4) {
            EXPECT_TRUE(table.slots[0]);
            EXPECT_FALSE(table.slots[1]);
        }
    }
}

TEST_F(GroupListTest, AddingFollowsTheNumberRulesAndLimits)
{
    GROUP_TABLE table;
    createDefaultGroups(table);
    table.slots[2].reset();
    EXPECT_EQ(addGroup(table, GROUP_INFO{}), 2);           // first hole below the end
    EXPECT_EQ(addGroup(table, GROUP_INFO{}), 5);           // else the end
    GROUP_INFO high;
    high.groupNumber = 105;
    EXPECT_EQ(addGroup(table, high), 105);                 // 100 or more keeps its number
    EXPECT_EQ(addGroup(table, high), -1);                  // taken
    // The result is 6 and not 106: a group numbered 100 or more does not move the end used for
    // automatic numbers.
    EXPECT_EQ(addGroup(table, GROUP_INFO{}), 6);

    // The loop stops with numbers 0 to 98 and 105 in use, which makes 100 groups and leaves 99 as
    // the last free automatic number.
    while (groupCount(table) < 100)
        ASSERT_GE(addGroup(table, GROUP_INFO{}), 0);
    EXPECT_TRUE(host.messages.empty());
    EXPECT_FALSE(mayAddGroup(table));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, u"登録済みのグループが制限に達したので、追加出来ません。");
    EXPECT_EQ(host.messages[0].title, u"グループ設定");
    EXPECT_EQ(addGroup(table, GROUP_INFO{}), 99);          // the store itself still has room below 100
    EXPECT_EQ(addGroup(table, GROUP_INFO{}), -1);
}

TEST_F(GroupListTest, DeletingRefusesTheCurrentGroupAndGroupsWithGames)
{
    GROUP_TABLE table;
    createDefaultGroups(table);
    GAME_LIST list;
    openGameList(list, table, 3);
    GAME_ID_INFO game;
    game.gameName = u"対局";
    ASSERT_EQ(addGame(list, table, game), 1);
    // deleteGroup is not handed the game list, so the game is saved before group 3 is tried.
    ASSERT_TRUE(saveChangedGameLists(list));

    // The last argument is the current group. Group 2 has no games here and is refused only
    // because it is current.
    EXPECT_FALSE(deleteGroup(table, 2, 2));
    EXPECT_EQ(host.messages.back().text, u"対局が在るグループ、或いは現在のグループは削除できません。");
    EXPECT_FALSE(deleteGroup(table, 3, 0));
    EXPECT_EQ(host.messages.back().text, u"グループ(3)には有効な対局が在るので、削除できません。");

    // The first question is answered no, which leaves group 4 in place; the second is answered
    // yes, which removes both the slot and its folder.
    host.answers = {false, true};
    EXPECT_FALSE(deleteGroup(table, 4, 0));
    EXPECT_TRUE(table.slots[4]);
    EXPECT_TRUE(deleteGroup(table, 4, 0));
    EXPECT_EQ(host.messages.back().text, u"選択されているグループを削除しますか？");
    EXPECT_FALSE(table.slots[4]);
    EXPECT_FALSE(std::filesystem::exists(dataDir() / "Group004"));
}
