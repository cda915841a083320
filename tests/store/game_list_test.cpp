/*
 * Checks how a group's game list is kept in files of ten slots and how games are added, deleted,
 * copied and moved between groups. Expected and damaged files are built item by item with Bytes,
 * so reading and writing are held against a fixed layout instead of against each other.
 * GameListTest opens group 1 into list. Changes are made to the pages in memory, and
 * saveChangedGameLists writes back the marked ones. Copying and moving name the target group only
 * by its number, so those tests save the target beforehand and open it again to see the result.
 */
#include "store/game_list.h"
#include "store/game_transfer.h"
#include "store_fixture.h"

#include <gtest/gtest.h>

namespace {

// Neighbouring fields get different values, such as levels 8 and 9 or moves 41 and 42, so that
// swapped fields show up in the byte comparison.
GAME_ID_INFO sampleGame(int number, std::u16string name)
{
    GAME_ID_INFO g;
    g.gameNumber = number;
    g.gameName = std::move(name);
    g.blackMember = 3;
    g.whiteMember = 4;
    g.blackLevel = 8;
    g.whiteLevel = 9;
    g.handicap = 2;
    g.komi = 0.5f;
    g.startDate = {2024, 5, 17, 0};
    g.lastReceivedMove = 41;
    g.gameType = kGameTypeMailGo;
    g.protectedFlag = 1;
    g.result = kResultWhiteWins;
    g.margin = 1000.0f;
    g.lastSentMove = 42;
    g.gameFlags = kGameFlagEnglishMail | kGameFlagShowUpdateTime;
    g.gameOptions = 0x00020001;
    g.lastUpdate = {2024, 6, 1, 12, 34, 56};
    g.cloudFlags = 0x0200;
    g.cloudFileId = 77;
    g.playerTexts = u"[初段],[二段]";
    return g;
}

// The sample entry laid out by hand.
Bytes& sampleEntryBytes(Bytes& b, unsigned slot, unsigned number, std::u16string_view name)
{
    // An item starts with its type, its id and its size; for type 10 the size is the number of
    // sub-items. The 21 are ids 1 to 20 and id 23, so adding or dropping one below means changing
    // this number too.
    b.item(10, slot, 21);
    b.item(4, 1, 4).u32(number);
    b.text(2, name);
    // Both players share one item: two 32-bit numbers make its 8 bytes.
    b.item(4, 3, 8).u32(3).u32(4);
    b.item(2, 4, 4).u16(8).u16(9);
    b.item(2, 5, 2).u16(2);
    b.item(6, 6, 4).f32(0.5f);
    // The size is the sum of the parts: 2 + 2 + 1 + 1 = 6 bytes for a date, and 8 for item 18,
    // which adds hour, minute and second.
    b.item(8, 7, 6).u16(2024).u16(5).u8(17).u8(0);
    // A date that is not set is still written at full size, as zeros.
    b.item(8, 8, 6).u16(0).u16(0).u8(0).u8(0);
    b.item(2, 9, 2).u16(41);
    b.item(2, 10, 2).u16(1);
    b.item(2, 11, 2).u16(1);
    b.item(2, 12, 2).u16(2);
    b.item(6, 13, 4).f32(1000.0f);
    b.item(2, 14, 2).u16(42);
    // An empty text is not left out either; it becomes an item of length 0.
    b.item(7, 15, 0);
    // The two flags set in sampleGame together make 0x401.
    b.item(2, 16, 2).u16(0x401);
    b.item(4, 17, 4).u32(0x00020001);
    b.item(8, 18, 8).u16(2024).u16(6).u8(1).u8(12).u8(34).u8(56);
    b.item(4, 19, 4).u32(0x0200);
    b.item(4, 20, 4).u32(77);
    b.text(23, u"[初段],[二段]");
    return b;
}

// Builds a complete list file with the sample entry in the given slots. The number in an entry
// follows from its place: file 5, slot 7 gives 5 * 10 + 7 = 57.
Bytes listWithGames(std::initializer_list<std::pair<unsigned, std::u16string_view>> games, unsigned file = 0)
{
    Bytes b;
    b.header(0x000C0003, 84, 10);
    // Ten slots are written whatever is in use; an unused one is an item with no sub-items, which
    // keeps the later slots in their places.
    for (unsigned slot = 0; slot < 10; ++slot) {
        const auto it = std::find_if(games.begin(), games.end(), [&](const auto& g) { return g.first == slot; });
        if (it == games.end())
            b.item(10, slot, 0);
        else
            sampleEntryBytes(b, slot, file * 10 + slot, it->second);
    }
    return b.end();
}

// Turns an entry into its written form, so two entries can be compared in all stored fields with
// one check.
std::vector<uint8_t> entryBytes(const GAME_ID_INFO& g)
{
    ContainerWriter out;
    writeGameEntry(out, 0, g, true);
    return out.take();
}

class GameListTest : public StoreTest {
protected:
    GameListTest()
    {
        createDefaultGroups(groups);
        openGameList(list, groups, 1);
    }
    // Returns the entry inside the list, not a copy, so a test can go on filling it in after the
    // game has been added.
    GAME_ID_INFO& added(const std::u16string& name)
    {
        GAME_ID_INFO g;
        g.gameName = name;
        return *getGameInfo(list, addGame(list, groups, g), false);
    }
    GROUP_TABLE groups;
    GAME_LIST list;
};

}  // namespace

TEST_F(GameListTest, ListFileMatchesTheDocumentedLayoutAndLiesInTheGroupFolder)
{
    const std::u16string folder = groupFolderPath(4);
    // Game 23 lies in file 23 / 10 = 2, whose name carries the number with five digits.
    EXPECT_EQ(std::filesystem::path(gameListFilePath(folder, 23 / 10)),
              dataDir() / "Group004" / "GameIdList00002.dat");
    GAME_SLOTS slots;
    slots[3] = sampleGame(23, u"第一局");
    EXPECT_EQ(saveGameListFile(folder, 2, slots), 1);
    EXPECT_EQ(readAll(gameListFilePath(folder, 2)), listWithGames({{3, u"第一局"}}, 2).v);
}

TEST_F(GameListTest, ReadingKeepsEmptySlotsAndReturnsTheLastOccupiedSlotPlusOne)
{
    const std::u16string folder = groupFolderPath(1);
    writeAll(gameListFilePath(folder, 0), listWithGames({{0, u""}, {1, u"a"}, {2, u"b"}, {4, u"c"}}).v);
    GAME_SLOTS slots;
    // Slot 4 is the last one in use, so the result is 5; the empty slot 3 before it does not end
    // the count.
    EXPECT_EQ(loadGameListFile(folder, 1, 0, slots), 5);
    EXPECT_FALSE(slots[3]);
    ASSERT_TRUE(slots[4]);
    EXPECT_EQ(entryBytes(*slots[4]), entryBytes(sampleGame(4, u"c")));
    // A file that does not exist gives -1 and no message, which sets it apart from a damaged file,
    // where the result is 0.
    EXPECT_EQ(loadGameListFile(folder, 1, 7, slots), -1);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(GameListTest, ReadingNormalisesNamesNumbersAndTopBytes)
{
    Bytes b;
    b.header(0x000C0003, 84, 10);
    // Trailing spaces, ordinary and full-width, are cut from a name, unless nothing would be left:
    // a name of one space stays as it is.
    const std::pair<std::u16string, std::u16string> names[] = {
        {u"本因坊\u3000\u3000", u"本因坊"}, {u" ", u" "}, {u"a \u3000 ", u"a"}, {u"\u3000", u"\u3000"}};
    // The stored number 999 must give way to the slot number, and the top bytes 0xFF and 0xAB must
    // be dropped on reading.
    for (unsigned slot = 0; slot < 4; ++slot)
        b.item(10, slot, 4).item(4, 1, 4).u32(999).text(2, names[slot].first).item(4, 17, 4).u32(0xFF000102)
            .item(4, 19, 4).u32(0xAB000400);
    b.end();
    writeAll(gameListFilePath(groupFolderPath(1), 0), b.v);
    GAME_SLOTS slots;
    EXPECT_EQ(loadGameListFile(groupFolderPath(1), 1, 0, slots), 4);
    for (unsigned slot = 0; slot < 4; ++slot) {
        EXPECT_EQ(slots[slot]->gameName, names[slot].second);
        EXPECT_EQ(slots[slot]->gameNumber, static_cast<int>(slot));
        EXPECT_EQ(slots[slot]->gameOptions, 0x000102);
        EXPECT_EQ(slots[slot]->cloudFlags, 0x000400);
    }
}

TEST_F(GameListTest, HostileAndIncompatibleFilesGiveTheirMessage)
{
    struct Case {
        const char* name;
        Bytes bytes;
        std::u16string text;
    };
    // The damaged cases with this text put two empty slots before the fault, so the message names
    // game 2.
    const std::u16string damaged = u"エラーが発生しました。保存されたデータが異常です。 グループ=1 対局=2";
    Bytes version2 = listWithGames({});
    // Changes the version only; the rest stays a valid list, so nothing else can cause the
    // refusal.
    version2.v[4] = 2;
    const Case cases[] = {
        {"version 2", version2, u"対局情報ファイルの読み込みが失敗しました。\r\n互換性の無いバージョンのファイルです。"},
        {"negative sub-item count",
         Bytes().header(0x000C0003, 84, 10).item(10, 0, 0).item(10, 1, 0).item(10, 2, -3).end(), damaged},
        {"string longer than the file",
         Bytes().header(0x000C0003, 84, 10).item(10, 0, 0).item(10, 1, 0).item(10, 2, 1).item(7, 2, 30000).end(),
         damaged},
        {"negative skip", Bytes().header(0x000C0003, 84, 10).item(10, 0, 0).item(10, 1, 0).item(10, 2, 1)
                              .item(3, 99, -1).end(), damaged},
        {"eleventh slot", [] {
             // The header announces 30000 slots and eleven follow, but a page has room for ten.
             // Reading has to stop there, and the message names game 9, the last one that fits.
             Bytes b = Bytes().header(0x000C0003, 84, 30000);
             for (unsigned slot = 0; slot < 11; ++slot)
                 b.item(10, slot, 0);
             return b.end();
         }(), u"エラーが発生しました。保存されたデータが異常です。 グループ=1 対局=9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.messages.clear();
        writeAll(gameListFilePath(groupFolderPath(1), 0), c.bytes.v);
        GAME_SLOTS slots;
        // The result is 0 and exactly one message appears, so the user is not told twice.
        EXPECT_EQ(loadGameListFile(groupFolderPath(1), 1, 0, slots), 0);
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(host.messages[0].text, c.text);
    }
}

TEST_F(GameListTest, OpeningAGroupWithoutCountScansEveryFileAndMakesGame0)
{
    // Only file 5 exists. The scan must go on past the missing files 0 to 4 to find it.
    writeAll(gameListFilePath(groupFolderPath(2), 5), listWithGames({{7, u"遠い"}}, 5).v);
    openGameList(list, groups, 2);
    // The highest game is 5 * 10 + 7 = 57, and the count is one more because numbers start at 0.
    EXPECT_EQ(list.gameCount, 58);
    EXPECT_EQ(groups.slots[2]->gameCount, 58);
    ASSERT_TRUE(getGameInfo(list, 0, false));
    EXPECT_EQ(getGameInfo(list, 0, false)->gameName, u"");
    EXPECT_EQ(getGameInfo(list, 57, false)->gameName, u"遠い");
    // A null result has three causes here: an empty slot within the count, a number at the count,
    // and kCurrentGame while no game is current.
    EXPECT_FALSE(getGameInfo(list, 56, false));
    EXPECT_FALSE(getGameInfo(list, 58, false));
    EXPECT_FALSE(getGameInfo(list, kCurrentGame, false));
    list.currentGame = 57;
    EXPECT_EQ(getGameInfo(list, kCurrentGame, false)->gameNumber, 57);
    EXPECT_EQ(getGameInfo(list, kScratchEntry, false), &list.scratch);

    openGameList(list, groups, 3);
    EXPECT_EQ(list.gameCount, 1);
    // Opening another group forgets the current game, which was 57 a moment ago.
    EXPECT_EQ(list.currentGame, -1);
}

TEST_F(GameListTest, OnlyPagesMarkedForChangeAreWrittenBack)
{
    // Twelve games get the numbers 1 to 12 and so fill parts of pages 0 and 1.
    for (int i = 0; i < 12; ++i)
        added(u"g" + std::u16string(1, static_cast<char16_t>(u'a' + i)));
    ASSERT_TRUE(saveChangedGameLists(list));
    const auto page1 = readAll(gameListFilePath(list.folder, 1));

    openGameList(list, groups, 1);
    EXPECT_EQ(list.gameCount, 13);
    // The false asks for the entry without marking its page, so this change stays in memory; the
    // true on the next line marks page 0 for writing.
    getGameInfo(list, 11, false)->gameName = u"unsaved";
    getGameInfo(list, 3, true)->gameName = u"saved";
    ASSERT_TRUE(saveChangedGameLists(list));
    EXPECT_EQ(readAll(gameListFilePath(list.folder, 1)), page1);
    GAME_SLOTS slots;
    loadGameListFile(list.folder, 1, 0, slots);
    EXPECT_EQ(slots[3]->gameName, u"saved");
}

TEST_F(GameListTest, AddingTakesTheLowestFreeNumberAndAUniqueName)
{
    EXPECT_EQ(added(u"対局").gameNumber, 1);
    EXPECT_EQ(added(u"対局").gameName, u"対局(1)");
    EXPECT_EQ(added(u"対局").gameName, u"対局(2)");
    // A name that already ends in a number in brackets is counted on from there instead of getting
    // a second pair: (1) and (2) are taken, so it becomes (3).
    EXPECT_EQ(added(u"対局(1)").gameName, u"対局(3)");
    EXPECT_EQ(added(u"x(9)").gameName, u"x(9)");
    EXPECT_EQ(added(u"x(9)").gameName, u"x(10)");
    EXPECT_EQ(added(u"(5)").gameName, u"(5)");
    EXPECT_EQ(added(u"(5)").gameName, u"(6)");
    EXPECT_EQ(added(u"対局\u3000 ").gameName, u"対局(4)");  // would read back as a second 対局
    // Nine games were added, and game 0 counts as well.
    EXPECT_EQ(list.gameCount, 10);
    EXPECT_EQ(groups.slots[1]->gameCount, 10);
    EXPECT_EQ(groups.slots[1]->listChangeCount, 9);
    EXPECT_TRUE(groups.changed);

    // deleteGame asks first, and the answer has to be yes.
    host.defaultAnswer = true;
    ASSERT_TRUE(deleteGame(list, groups, 2));
    // The number 2 freed by the deletion is used again before the list grows to 10.
    EXPECT_EQ(added(u"new").gameNumber, 2);
    EXPECT_EQ(added(u"next").gameNumber, 10);
}

TEST_F(GameListTest, TheListStopsAt2000Games)
{
    // The full list is set up in memory instead of by 2000 calls of addGame.
    list.gameCount = kMaxGameNumbers;
    for (auto& page : list.pages) {
        // A page that counts as loaded is not read from its file, which would replace the slots
        // filled here.
        page.loaded = true;
        for (auto& slot : page.slots)
            slot = GAME_ID_INFO{};
    }
    EXPECT_EQ(addGame(list, groups, GAME_ID_INFO{}), -1);
}

TEST_F(GameListTest, DeletingAsksThenRemovesEntryListAndDataFile)
{
    GAME_ID_INFO& game = added(u"消す対局");
    // Copied, because game refers to the list entry that the deletion takes away.
    const int number = game.gameNumber;
    writeAll(gameDataFilePath(list.folder, number), {1, 2, 3});
    ASSERT_TRUE(saveChangedGameLists(list));

    host.answers = {false};
    EXPECT_FALSE(deleteGame(list, groups, number));
    EXPECT_EQ(host.messages.back().text, u"次の対局を削除します。いいですか？\r\n消す対局");
    EXPECT_EQ(host.messages.back().title, u"対局の削除");
    EXPECT_TRUE(getGameInfo(list, number, false));

    EXPECT_TRUE(deleteGame(list, groups, number));
    EXPECT_FALSE(getGameInfo(list, number, false));
    EXPECT_FALSE(fileExists(gameDataFilePath(list.folder, number)));
    GAME_SLOTS slots;
    // The page is read from disk without a save in between: deleteGame has to write the list
    // itself.
    loadGameListFile(list.folder, 1, 0, slots);
    EXPECT_FALSE(slots[number]);
}

TEST_F(GameListTest, Game0IsEmptiedNotRemoved)
{
    getGameInfo(list, 0, true)->gameName = u"一時";
    writeAll(gameDataFilePath(list.folder, 0), {1});
    // Game 0 serves as the temporary game, so its entry has to remain; only its contents and its
    // data file go.
    EXPECT_TRUE(removeGame(list, groups, 0));
    ASSERT_TRUE(getGameInfo(list, 0, false));
    EXPECT_EQ(getGameInfo(list, 0, false)->gameName, u"");
    EXPECT_FALSE(fileExists(gameDataFilePath(list.folder, 0)));
}

TEST_F(GameListTest, AnExternalRecordLosesItsSgfFileButNothingOutsideTheFolder)
{
    const std::u16string external = (dataDir().parent_path() / "ext").u16string();
    // Set before the group is opened below, so that it is opened as an external one.
    groups.slots[2]->flags = kGroupViewing | kGroupExternal;
    groups.slots[2]->externalFolder = external;
    writeAll(joinPath(external, u"a.sgf"), {1});
    writeAll((dataDir().parent_path() / "keep.sgf").u16string(), {1});
    openGameList(list, groups, 2);
    GAME_ID_INFO& inside = added(u"a");
    inside.gameFlags = kGameFlagExternalRecord;
    // For an external record this field holds the file name within the external folder.
    inside.mailSubject = u"a.sgf";
    GAME_ID_INFO& outside = added(u"b");
    outside.gameFlags = kGameFlagExternalRecord;
    // This name leads out of the external folder to a file that exists. The game must still be
    // removed, but the file must stay.
    outside.mailSubject = u"../keep.sgf";

    EXPECT_TRUE(removeGame(list, groups, 1));
    EXPECT_TRUE(removeGame(list, groups, 2));
    EXPECT_FALSE(fileExists(joinPath(external, u"a.sgf")));
    EXPECT_TRUE(fileExists((dataDir().parent_path() / "keep.sgf").u16string()));
}

TEST_F(GameListTest, CopyAndMoveAddTheGameToTheTargetGroup)
{
    GAME_ID_INFO& source = added(u"名局");
    source.komi = 6.5f;
    source.cloudFileId = 65536;
    source.cloudFlags = 0x0703;  // uses the cloud, also mails; format version 3
    const int number = source.gameNumber;
    GAME_LIST target;
    openGameList(target, groups, 4);
    added(u"dummy");  // keeps the numbers of the two groups apart
    openGameList(target, groups, 4);
    GAME_ID_INFO existing;
    existing.gameName = u"名局";
    addGame(target, groups, existing);
    // copyGame and moveGame receive only the group number 4, not target, so the existing game must
    // be on disk for the name clash to be noticed.
    saveChangedGameLists(target);

    std::vector<std::pair<int, std::u16string>> copied;
    // Takes the place of the real record copying, so no data file is needed. The entry it receives
    // must already carry its new number and its final name.
    const GameRecordCopier copier = [&](const std::u16string& fromFolder, int fromGame, const std::u16string& toFolder,
                                        const GAME_ID_INFO& entry) {
        EXPECT_EQ(fromFolder, list.folder);
        EXPECT_EQ(fromGame, number);
        EXPECT_EQ(toFolder, groupFolderPath(4));
        copied.emplace_back(entry.gameNumber, entry.gameName);
        return true;
    };
    // Number 1 in group 4 is taken by the existing game, so the copy becomes 2 and the moved game
    // 3.
    EXPECT_EQ(copyGame(list, groups, number, 4, u"名局", copier), 2);
    EXPECT_EQ(moveGame(list, groups, number, 4, u"移動", copier), 3);
    EXPECT_EQ(copied, (std::vector<std::pair<int, std::u16string>>{{2, u"名局(1)"}, {3, u"移動"}}));
    // A move ends with the removal of the source; the copy before it left the source in place, or
    // the move would have found nothing.
    EXPECT_FALSE(getGameInfo(list, number, false));

    openGameList(target, groups, 4);
    EXPECT_EQ(getGameInfo(target, 2, false)->gameName, u"名局(1)");
    EXPECT_EQ(getGameInfo(target, 3, false)->komi, 6.5f);
    // A copy is a game of its own: it does not share the original's next-move file.
    EXPECT_EQ(getGameInfo(target, 2, false)->cloudFileId, 0);
    // Of 0x0703 only the low byte with the format version 3 is left; the cloud bits above it are
    // cleared.
    EXPECT_EQ(getGameInfo(target, 2, false)->cloudFlags, 0x0003);
    // A moved game is still the same game, so it takes its cloud file and its flags along.
    EXPECT_EQ(getGameInfo(target, 3, false)->cloudFileId, 65536);
    EXPECT_EQ(getGameInfo(target, 3, false)->cloudFlags, 0x0703);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(GameListTest, AFailedCopyOrMoveLeavesBothGroupsAsTheyWere)
{
    const int number = added(u"名局").gameNumber;
    const GameRecordCopier failing = [](const std::u16string&, int, const std::u16string&, const GAME_ID_INFO&) {
        return false;
    };
    EXPECT_EQ(copyGame(list, groups, number, 4, u"x", failing), -1);
    EXPECT_EQ(host.messages.back().text, u"対局のコピーが失敗しました。");
    EXPECT_EQ(moveGame(list, groups, number, 4, u"x", failing), -1);
    EXPECT_EQ(host.messages.back().text, u"対局の移動が失敗しました。");
    EXPECT_EQ(host.messages.back().title, u"対局の移動");
    // The source may be removed only after the record has been copied.
    EXPECT_TRUE(getGameInfo(list, number, false));
    GAME_LIST target;
    openGameList(target, groups, 4);
    // Only game 0 is left: the entry meant for the copy does not stay in the target group.
    EXPECT_EQ(target.gameCount, 1);
}

TEST_F(GameListTest, CopyingWritesTheRecordIntoTheTargetGroup)
{
    GAME_ID_INFO& source = added(u"棋譜");
    CKifuRecord record(0, 0, 1, nullptr);
    KIFU_REC move{};
    move.kind = KIFU_BLACK;
    move.number = 1;
    move.x = 3;
    move.y = 15;
    // No comment belongs to this move.
    move.commentIndex = -1;
    record.appendKifuRecord(move);
    ASSERT_GT(writeGameFile(record, gameFilePlace(list, source.gameNumber), &source), 0u);

    // Without a copier argument the record is copied by the store's own code, from file to file.
    const int copied = copyGame(list, groups, source.gameNumber, 4, u"写し");
    ASSERT_GT(copied, 0);
    GAME_LIST target;
    openGameList(target, groups, 4);
    CKifuRecord back(0, 0, 1, nullptr);
    GAME_ID_INFO identity;
    ASSERT_EQ(readGameFile(back, gameFilePlace(target, copied), &identity), 1);
    // The identity inside the copied file must be that of the new game; the source file was
    // written with the old name and number.
    EXPECT_EQ(identity.gameName, u"写し");
    EXPECT_EQ(identity.gameNumber, copied);
    ASSERT_EQ(back.getEntryCount(), 1);
    EXPECT_EQ(back.entryAt(0)->y, 15);
    EXPECT_TRUE(host.messages.empty());
}
