/*
 * Keeps a group's game list in step with a folder of SGF files and checks each stage: the scan
 * that lists the folder, the comparison that adds, re-reads or removes games, and the callers that
 * start it at once, on opening a group or after a wait. Removal needs a complete and non-empty
 * listing, and the folder itself must never change, which syncNow checks on each call. Results are
 * compared as short text lines from changesOf and as the saved lists re-read by storedGames. The
 * steps within a test build on each other through the fixture's shared state.
 */
#include "external_fixture.h"

#include "platform/texts.h"
#include "store/external_folder_setting.h"
#include "store/external_game.h"
#include "store/game_list.h"

#include <gtest/gtest.h>

namespace {

using Games = std::map<std::string, std::string>;

std::vector<std::string> namesOf(const EXTERNAL_LISTING& listing)
{
    std::vector<std::string> names;
    for (const EXTERNAL_ITEM& item : listing.items) names.push_back(utf16ToUtf8(item.name));
    return names;
}

// Turns each change into a line such as "added a.sgf 第一局", in the order the synchronisation
// reported them. The kind is used as an index, so the words must stay in the order of the enum.
std::vector<std::string> changesOf(const EXTERNAL_SYNC_RESULT& result)
{
    static const char* const kinds[] = {"added", "changed", "removed"};
    std::vector<std::string> out;
    for (const EXTERNAL_CHANGE& c : result.changes)
        out.push_back(std::string(kinds[static_cast<int>(c.kind)]) + " " + utf16ToUtf8(c.fileName) + " " +
                      utf16ToUtf8(c.gameName));
    return out;
}

}  // namespace

TEST_F(ExternalFolderTest, ScanListsSgfFilesByCodeUnitOrderWithTheirUtcTimes)
{
    put("b.sgf", sgfGame("B"), kBaseTime + 60);
    put("A.sgf", sgfGame("A"));
    put("a.txt", "notes");
    put("Game.SGF", sgfGame("G"));
    // Without a dot this is a bare name and not an extension. In the next one the extension is
    // .bak, although .sgf occurs inside the name.
    put("sgf", "no dot");
    put("x.sgf.bak", sgfGame("X"));
    // The right ending does not make a folder a record.
    std::filesystem::create_directory(folder() / "sub.sgf");

    const EXTERNAL_LISTING listing = scanExternalFolder(folder().u16string());
    EXPECT_EQ(listing.end, ExternalScanEnd::Complete);
    // Upper-case letters have lower code units than lower-case ones, so Game.SGF comes before
    // b.sgf, and the extension matches in either case.
    EXPECT_EQ(namesOf(listing), (std::vector<std::string>{"A.sgf", "Game.SGF", "b.sgf"}));
    const PACKED_TIME& t = listing.items[2].time;  // 2023-11-14 22:14:20 UTC
    EXPECT_EQ(std::vector<int>({t.year, t.month, t.day, t.hour, t.minute, t.second}),
              std::vector<int>({2023, 11, 14, 22, 14, 20}));
    // The scan alone does not tie a file to a game; the number is still 0.
    EXPECT_EQ(listing.items[0].gameNumber, 0);
}

TEST_F(ExternalFolderTest, ScanSaysWhenItDidNotSeeTheWholeFolder)
{
    struct Case {
        const char* what;
        int files;
        size_t nameLength;
        ExternalScanEnd end;
        size_t listed;
    };
    // 255-byte names take 256 units of a 16384-unit block: 64 a block, 512 in eight.
    const Case cases[] = {
        {"exactly the file limit", kMaxExternalFiles, 8, ExternalScanEnd::Complete, kMaxExternalFiles},
        {"one file beyond it", kMaxExternalFiles + 1, 8, ExternalScanEnd::FileLimit, kMaxExternalFiles},
        {"names that fill the pool", 513, 255, ExternalScanEnd::PoolFull, 512},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with an empty folder, so the count on disk is exactly its own.
        std::filesystem::remove_all(folder());
        std::filesystem::create_directory(folder());
        for (int i = 0; i < c.files; ++i) {
            std::string name = std::to_string(i);
            // Pads the number on the left to the exact length: 7 with a length of 8 gives
            // nnn7.sgf. The number must fit into the length less four, or the unsigned subtraction
            // wraps.
            name = std::string(c.nameLength - 4 - name.size(), 'n') + name + ".sgf";
            std::ofstream(folder() / name) << "(;)";
        }
        const EXTERNAL_LISTING listing = scanExternalFolder(folder().u16string());
        EXPECT_EQ(listing.end, c.end);
        EXPECT_EQ(listing.items.size(), c.listed);
    }
    // A path that leads nowhere and a path that was never given end differently.
    EXPECT_EQ(scanExternalFolder((root() / "missing").u16string()).end, ExternalScanEnd::Unreadable);
    EXPECT_EQ(scanExternalFolder(u"").end, ExternalScanEnd::NoFolder);
    host.interruptAfter = 2;
    // The folder still holds the 513 files of the last case, so there is a third file to stop at.
    EXPECT_EQ(scanExternalFolder(folder().u16string()).end, ExternalScanEnd::Interrupted);
}

// The folder goes through additions, touches, a rename and deletions; after each
// step the group's games follow it and not one file of the folder has changed.
TEST_F(ExternalFolderTest, GamesFollowTheFolderAndTheFolderIsNeverChanged)
{
    put("a.sgf", sgfGame("第一局"));
    put("b.sgf", sgfGame("第二局"));
    put("notes.txt", "not a record");
    // Has the same game name as a.sgf on purpose. Names within the group are kept distinct, so
    // this game is stored as 第一局(1).
    put("c.sgf", sgfGame("第一局"));

    struct Step {
        const char* what;
        std::function<void()> change;
        std::vector<std::string> changes;
        Games games;
    };
    // Each step starts from the folder and list that the one before left, so the order matters. A
    // rename is not recognised as such: it appears as a removal followed by an addition.
    const Step steps[] = {
        {"first synchronisation",
         [] {},
         {"added a.sgf 第一局", "added b.sgf 第二局", "added c.sgf 第一局(1)"},
         {{"a.sgf", "第一局"}, {"b.sgf", "第二局"}, {"c.sgf", "第一局(1)"}}},
        {"nothing new", [] {}, {}, {{"a.sgf", "第一局"}, {"b.sgf", "第二局"}, {"c.sgf", "第一局(1)"}}},
        {"a file touched and one rewritten",
         [&] {
             // Only the time changes here. That is enough for the file to be read again and
             // reported, although its game name stays the same.
             touch("a.sgf", kBaseTime + 100);
             put("b.sgf", sgfGame("決勝"), kBaseTime + 200);
         },
         {"changed a.sgf 第一局", "changed b.sgf 決勝"},
         {{"a.sgf", "第一局"}, {"b.sgf", "決勝"}, {"c.sgf", "第一局(1)"}}},
        {"a file renamed",
         [&] { std::filesystem::rename(folder() / "c.sgf", folder() / "d.sgf"); },
         {"removed c.sgf 第一局(1)", "added d.sgf 第一局(1)"},
         {{"a.sgf", "第一局"}, {"b.sgf", "決勝"}, {"d.sgf", "第一局(1)"}}},
        {"a file deleted",
         [&] { std::filesystem::remove(folder() / "a.sgf"); },
         {"removed a.sgf 第一局"},
         {{"b.sgf", "決勝"}, {"d.sgf", "第一局(1)"}}},
        {"every record deleted: nothing listed, nothing removed",
         [&] {
             // Leaves the folder readable but without records. An empty listing is no ground for
             // removing games, so both entries stay.
             std::filesystem::remove(folder() / "b.sgf");
             std::filesystem::remove(folder() / "d.sgf");
         },
         {},
         {{"b.sgf", "決勝"}, {"d.sgf", "第一局(1)"}}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change();
        const EXTERNAL_SYNC_RESULT result = syncNow();  // checks the folder
        EXPECT_EQ(changesOf(result), step.changes);
        EXPECT_EQ(storedGames(), step.games);
    }
}

TEST_F(ExternalFolderTest, GameEntryIsMadeFromTheHeaderAndTheFile)
{
    // Each property in this header is followed to a field of the entry below; what the header
    // cannot supply, such as the type, flags and update time, comes from the synchronisation and
    // the file.
    put("a.sgf", "(;GM[1]SZ[13]HA[2]KM[0.5]RE[W+R]DT[2024-05-06]GN[Cup]PB[黒田]PW[白石]AB[dd][jj];W[pd])",
        kBaseTime);
    syncNow();
    const GAME_ID_INFO* game = getGameInfo(games, 1, false);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->gameName, u"Cup");
    EXPECT_EQ(game->mailSubject, u"a.sgf");
    EXPECT_EQ(game->gameType, kGameTypeViewing);
    EXPECT_EQ(game->protectedFlag, 1);
    // The mask picks out the bits that these two flags belong to, so other flags cannot disturb
    // the comparison.
    EXPECT_EQ(game->gameFlags & 0xF00, kGameFlagExternalRecord | kGameFlagFromExternalFile);
    EXPECT_EQ(game->lastUpdate.year, 2023);
    EXPECT_EQ(game->lastUpdate.second, 20);
    EXPECT_EQ(game->handicap, 2);
    EXPECT_EQ(game->result, kResultWhiteWins);
    EXPECT_EQ(game->gameOptions & 0xFF, 1);  // 13-line board
    // The entry holds only a member number; the synchronisation has entered the player's name in
    // the member table.
    EXPECT_EQ(memberName(members, game->blackMember), u"黒田");
    EXPECT_EQ(game->startDate.year, 2024);

    // A touched file is read again and stays an external game.
    put("a.sgf", "(;GM[1]GN[Cup]PB[黒田]PW[青木];B[pd])", kBaseTime + 60);
    syncNow();
    // Fetched again, because the pointer from before the synchronisation need not refer to the
    // current entry.
    game = getGameInfo(games, 1, false);
    EXPECT_EQ(memberName(members, game->whiteMember), u"青木");
    EXPECT_EQ(game->gameFlags & 0xF00, kGameFlagExternalRecord | kGameFlagFromExternalFile);
    EXPECT_EQ(game->lastUpdate.minute, 14);
    // The stored time now equals the file's, so a further run finds nothing to do.
    EXPECT_TRUE(changesOf(syncNow()).empty());
}

// Whatever cut the listing short, the games whose files it did not list stay.
TEST_F(ExternalFolderTest, ScanCutShortRemovesNothing)
{
    put("a.sgf", sgfGame("A"));
    put("b.sgf", sgfGame("B"));
    syncNow();
    std::filesystem::remove(folder() / "b.sgf");
    put("c.sgf", sgfGame("C"));
    const Fingerprint before = fingerprint(folder());

    // The first round adds c.sgf although the listing counts as cut short; the later rounds find
    // it already there. The entry for b.sgf, whose file is gone, has to survive them all.
    for (ExternalScanEnd end : {ExternalScanEnd::Interrupted, ExternalScanEnd::FileLimit, ExternalScanEnd::PoolFull}) {
        SCOPED_TRACE(static_cast<int>(end));
        // The scan itself is complete and only its end is replaced, so the rounds differ in
        // nothing but the reason given.
        EXTERNAL_LISTING listing = scanExternalFolder(folder().u16string());
        listing.end = end;
        EXTERNAL_SYNC_CONTEXT c = context();
        syncExternalGroup(c, externalGroup, listing);
        EXPECT_EQ(storedGames(), (Games{{"a.sgf", "A"}, {"b.sgf", "B"}, {"c.sgf", "C"}}));
        EXPECT_EQ(fingerprint(folder()), before);
    }
    // A listing interrupted by the system: the same.
    host.interruptAfter = 1;
    syncNow();
    // Two files are left and the listing stops at the second, so b.sgf is missing from it just as
    // it is from the disk.
    EXPECT_EQ(storedGames().count("b.sgf"), 1u);
    // The next complete scan removes the game whose file has gone.
    host.interruptAfter = -1;
    EXPECT_EQ(changesOf(syncNow()), std::vector<std::string>{"removed b.sgf B"});
    EXPECT_EQ(fingerprint(folder()), before);
}

// A removal drops the list entry and the data file, never the file: a listing may
// miss a file that is still there (a name whose case changed, on a system that
// ignores case).
TEST_F(ExternalFolderTest, RemovalLeavesTheFileWhereItIs)
{
    put("a.sgf", sgfGame("A"));
    put("b.sgf", sgfGame("B"));
    syncNow();
    // b.sgf became game 2, following the order of the listing.
    const std::u16string dataFile = gameDataFilePath(games.folder, 2);
    // Written by hand so that there is a data file whose removal can be seen.
    std::ofstream(std::filesystem::path(dataFile)) << "record";
    const Fingerprint before = fingerprint(folder());

    EXTERNAL_LISTING listing = scanExternalFolder(folder().u16string());
    // The listing still counts as complete, so the comparison takes the missing item for a deleted
    // file although it is there.
    std::erase_if(listing.items, [](const EXTERNAL_ITEM& item) { return item.name == u"b.sgf"; });
    EXTERNAL_SYNC_CONTEXT c = context();
    EXPECT_EQ(changesOf(syncExternalGroup(c, externalGroup, listing)), std::vector<std::string>{"removed b.sgf B"});
    EXPECT_FALSE(fileExists(dataFile));
    EXPECT_EQ(fingerprint(folder()), before);
}

TEST_F(ExternalFolderTest, FolderThatCannotBeReadKeepsTheGames)
{
    put("a.sgf", sgfGame("A"));
    syncNow();
    const std::filesystem::path moved = root() / "elsewhere";
    std::filesystem::rename(folder(), moved);
    // The first round finds nothing at the path. The second puts a plain file there, which exists
    // but cannot be listed.
    for (bool asFile : {false, true}) {
        SCOPED_TRACE(asFile ? "a file where the folder was" : "folder gone");
        if (asFile) std::ofstream(folder()) << "x";
        const EXTERNAL_SYNC_RESULT result = syncNow();
        EXPECT_EQ(result.scanEnd, ExternalScanEnd::Unreadable);
        // Without a listing nothing may be compared, since each game would look as if its file had
        // gone.
        EXPECT_FALSE(result.compared);
        EXPECT_EQ(storedGames(), (Games{{"a.sgf", "A"}}));
    }
}

// A file that is not a record is never added, and none of the comparisons that
// follow may let it stand for the scratch game 0.
TEST_F(ExternalFolderTest, FileThatIsNotARecordLeavesTheScratchGameAlone)
{
    GAME_ID_INFO* scratch = getGameInfo(games, 0, true);
    // A recognisable name, saved to disk, so that overwriting or clearing game 0 would show at the
    // end.
    scratch->gameName = u"一時";
    saveChangedGameLists(games);
    const std::u16string scratchFile = gameDataFilePath(games.folder, 0);
    // The data file of game 0 is watched as well, since removing a game drops its data file.
    std::ofstream(std::filesystem::path(scratchFile)) << "scratch";
    put("broken.sgf", "this is no record");
    put("a.sgf", sgfGame("A"));
    const Fingerprint before = fingerprint(folder());

    EXTERNAL_SYNC_RESULT result = syncNow();
    EXPECT_EQ(changesOf(result), std::vector<std::string>{"added a.sgf A"});
    // A file that cannot be read as a record is reported here and not among the changes.
    EXPECT_EQ(result.unreadFiles, std::vector<std::u16string>{u"broken.sgf"});
    // A new time brings the file up for comparison again while it still has no game of its own.
    touch("broken.sgf", kBaseTime + 50);
    syncNow();
    std::filesystem::remove(folder() / "broken.sgf");
    // The file never had a game, so its disappearance is no removal.
    EXPECT_TRUE(changesOf(syncNow()).empty());

    EXPECT_EQ(getGameInfo(games, 0, false)->gameName, u"一時");
    EXPECT_TRUE(fileExists(scratchFile));
    EXPECT_EQ(storedGames(), (Games{{"a.sgf", "A"}}));
    Fingerprint after = fingerprint(folder());
    // The test itself touched and deleted this file, so its first state is put back before the
    // rest is compared.
    after["broken.sgf"] = before.at("broken.sgf");
    EXPECT_EQ(after, before);
}

TEST_F(ExternalFolderTest, GroupThatBecomesExternalKeepsItsOwnGames)
{
    const int group = 2;  // 棋譜鑑賞
    GAME_LIST own;
    openGameList(own, groups, group);
    // This entry has no file name, and that sets it apart from the games that come from the
    // folder.
    const int mine = addGame(own, groups, GAME_ID_INFO{.gameName = u"自分の対局"});
    saveChangedGameLists(own);
    const std::u16string mineFile = gameDataFilePath(own.folder, mine);
    std::ofstream(std::filesystem::path(mineFile)) << "record";
    put("a.sgf", sgfGame("A"));

    EXTERNAL_SYNC_CONTEXT c = context();
    std::u16string message;
    // Making the group external must leave its existing games in place.
    ASSERT_TRUE(applyExternalFolderSetting(c, group, {true, folder().u16string()}, message));
    EXPECT_EQ(findGroup(groups, group)->flags & (kGroupViewing | kGroupExternal), kGroupViewing | kGroupExternal);
    syncNow(group);
    std::filesystem::remove(folder() / "a.sgf");
    // Added together with the deletion, so the next listing is not empty and the removal of a.sgf
    // goes ahead.
    put("b.sgf", sgfGame("B"));
    syncNow(group);

    GAME_LIST after;
    openGameList(after, groups, group);
    ASSERT_NE(getGameInfo(after, mine, false), nullptr);
    EXPECT_EQ(getGameInfo(after, mine, false)->gameName, u"自分の対局");
    // The group's own game is in no listing and still must not count as one whose file has gone.
    // It appears under the empty file name.
    EXPECT_EQ(storedGames(group), (Games{{"b.sgf", "B"}, {"", "自分の対局"}}));
    EXPECT_TRUE(fileExists(mineFile));

    // Another folder: the old folder's games leave, the group's own game stays,
    // and the old folder is untouched.
    const Fingerprint oldFolder = fingerprint(folder());
    std::filesystem::create_directory(root() / "other");
    put("z.sgf", sgfGame("Z"), kBaseTime, root() / "other");
    ASSERT_TRUE(applyExternalFolderSetting(c, group, {true, (root() / "other").u16string()}, message));
    syncNow(group);
    // Changing the folder clears out the games of the old one, even though b.sgf still exists
    // there.
    EXPECT_EQ(storedGames(group), (Games{{"z.sgf", "Z"}, {"", "自分の対局"}}));
    EXPECT_EQ(fingerprint(folder()), oldFolder);
    ASSERT_TRUE(applyExternalFolderSetting(c, group, {false, {}}, message));
    // Switching the setting off drops the folder's games at once, with no synchronisation in
    // between.
    EXPECT_EQ(storedGames(group), (Games{{"", "自分の対局"}}));
    EXPECT_FALSE(findGroup(groups, group)->externalFolder);
    EXPECT_EQ(fingerprint(folder()), oldFolder);
}

TEST_F(ExternalFolderTest, FolderSettingOfTheGroupDialog)
{
    EXTERNAL_SYNC_CONTEXT c = context();
    std::u16string message;
    // An external group needs a folder. The refusal fills in the message and leaves the group's
    // flags as they were.
    EXPECT_FALSE(applyExternalFolderSetting(c, 2, {true, u""}, message));
    EXPECT_EQ(message, u"フォルダ名を設定して下さい。");
    EXPECT_FALSE(findGroup(groups, 2)->flags & kGroupExternal);

    struct Case {
        std::u16string chosen;
        std::u16string folder;
    };
    // The last part of the chosen path is a name and is cut off together with its separator. The
    // colon of a bare drive belongs to the folder and stays, and a name alone leaves no folder.
    const Case cases[] = {
        {u"C:\\棋譜\\外部棋譜", u"C:\\棋譜"},
        {u"C:外部棋譜", u"C:"},
        {u"/home/go/外部棋譜", u"/home/go"},
        {u"外部棋譜", u""},
    };
    for (const Case& k : cases) EXPECT_EQ(folderOfChosenPath(k.chosen), k.folder) << utf16ToUtf8(k.chosen);
}

TEST_F(ExternalFolderTest, RemovingTheOpenGameClearsTheBoard)
{
    int cleared = 0;
    int refreshed = 0;
    hooks.clearBoard = [&] { ++cleared; };
    hooks.refreshGameList = [&] { ++refreshed; };
    put("a.sgf", sgfGame("A"));
    put("b.sgf", sgfGame("B"));
    syncNow();
    // Two added games cause a single refresh.
    EXPECT_EQ(refreshed, 1);
    // Game 2 is b.sgf, so the removal of a.sgf that follows must leave the board alone.
    games.currentGame = 2;
    std::filesystem::remove(folder() / "a.sgf");
    syncNow();
    EXPECT_EQ(cleared, 0);
    std::filesystem::remove(folder() / "b.sgf");
    // Keeps the folder from being empty; an empty listing would remove nothing and the board would
    // not be cleared.
    put("c.sgf", sgfGame("C"));
    syncNow();
    EXPECT_EQ(cleared, 1);
    // The removed game is no longer current, so nothing points at its old number.
    EXPECT_EQ(games.currentGame, -1);
    // One refresh for each of the three runs, as each changed the list.
    EXPECT_EQ(refreshed, 3);
}

TEST_F(ExternalFolderTest, OpenGameWithUnsavedChangesStaysUntilTheyAreSaved)
{
    bool unsaved = true;
    int cleared = 0;
    // Reads the variable at each call, so the test can report the changes as saved later on.
    hooks.openGameChanged = [&] { return unsaved; };
    hooks.clearBoard = [&] { ++cleared; };
    put("a.sgf", sgfGame("A"));
    put("b.sgf", sgfGame("B"));
    syncNow();
    games.currentGame = 1;
    std::filesystem::remove(folder() / "a.sgf");
    std::filesystem::remove(folder() / "b.sgf");
    // Gives the listing one record, without which no game would be removed at all.
    put("c.sgf", sgfGame("C"));
    // Both files are gone, but only b.sgf leaves: a.sgf is the open game and has unsaved changes.
    EXPECT_EQ(changesOf(syncNow()), (std::vector<std::string>{"removed b.sgf B", "added c.sgf C"}));
    // The game held back is not reported again while it waits.
    EXPECT_TRUE(changesOf(syncNow()).empty());
    EXPECT_EQ(games.currentGame, 1);
    unsaved = false;
    // Once nothing is unsaved, the next run carries out the removal that was put off and clears
    // the board.
    EXPECT_EQ(changesOf(syncNow()), std::vector<std::string>{"removed a.sgf A"});
    EXPECT_EQ(cleared, 1);
}

TEST_F(ExternalFolderTest, PeriodicStepTakesTheExternalGroupsInTurn)
{
    std::filesystem::create_directory(root() / "two");
    const int second = addGroup(groups, GROUP_INFO{.name = u"二", .flags = kGroupViewing | kGroupExternal,
                                                   .externalFolder = (root() / "two").u16string()});
    put("a.sgf", sgfGame("A"));
    put("b.sgf", sgfGame("B"), kBaseTime, root() / "two");
    std::vector<std::u16string> status;
    int idle = 0;
    bool dialogOpen = false;
    hooks.showStatus = [&](const std::u16string& text) { status.push_back(text); };
    hooks.idleSeconds = [&] { return idle; };
    hooks.boardDialogOpen = [&] { return dialogOpen; };
    EXTERNAL_SYNC_CONTEXT c = context();
    // Stands for a timer with one call a second. It returns the group synchronised last within
    // that time, or -1 if none was.
    auto tick = [&](int seconds) {
        int group = -1;
        for (int i = 0; i < seconds; ++i)
            if (const EXTERNAL_SYNC_RESULT r = syncNextExternalGroup(c); r.group >= 0) group = r.group;
        return group;
    };

    EXPECT_EQ(tick(61), -1) << "the user was not idle";
    idle = 60;
    dialogOpen = true;
    EXPECT_EQ(tick(61), -1) << "a dialog of the board is open";
    dialogOpen = false;
    // The calls made while the user was busy or a dialog was open did not count towards the wait.
    // Sixty more pass without effect and the next one synchronises.
    EXPECT_EQ(tick(60), -1);
    EXPECT_EQ(tick(1), externalGroup);
    EXPECT_EQ(status, (std::vector<std::u16string>{u"外部棋譜取得：1", u"「外部」グループの対局リストが更新されました。"}));
    // The groups take turns, so the next wait brings the second one and the one after that returns
    // to the first.
    EXPECT_EQ(tick(61), second);
    EXPECT_EQ(storedGames(second), (Games{{"b.sgf", "B"}}));
    status.clear();
    EXPECT_EQ(tick(61), externalGroup);
    // The first group has not changed since its last turn, so there is only the closing message
    // and no word of an updated list.
    EXPECT_EQ(status, std::vector<std::u16string>{u"外部棋譜の同期完了"});
    status.clear();
    // Set by hand to look like a scan in progress, which holds back the periodic step even after
    // the full wait.
    state.scanning = true;
    EXPECT_EQ(tick(61), -1) << "a scan is running";
}

TEST_F(ExternalFolderTest, EleventhExternalGroupIsNotSynchronised)
{
    std::vector<int> extra;
    // These groups use up all the snapshot slots, so the fixture's own group, synchronised after
    // them, is the one left without.
    for (int i = 0; i < kExternalSnapshotSlots; ++i) {
        const std::filesystem::path dir = root() / ("f" + std::to_string(i));
        std::filesystem::create_directory(dir);
        put("a.sgf", sgfGame("A"), kBaseTime, dir);
        extra.push_back(addGroup(groups, GROUP_INFO{.name = u"g", .flags = kGroupViewing | kGroupExternal,
                                                    .externalFolder = dir.u16string()}));
    }
    put("a.sgf", sgfGame("A"));
    for (int group : extra) EXPECT_TRUE(syncNow(group).changed());
    // The folder does hold a record, so only the lack of a slot can explain that nothing changes.
    EXPECT_FALSE(syncNow(externalGroup).changed());
    EXPECT_TRUE(storedGames().empty());
}

TEST_F(ExternalFolderTest, OpeningAnEmptyExternalGroupSynchronisesIt)
{
    put("a.sgf", sgfGame("A"));
    EXTERNAL_SYNC_CONTEXT c = context();
    // The opened group has no game yet, which is what starts the synchronisation here.
    EXPECT_TRUE(syncOpenedExternalGroup(c).changed());
    put("b.sgf", sgfGame("B"));
    EXPECT_FALSE(syncOpenedExternalGroup(c).compared) << "the group has a game now";
    int cleared = 0;
    hooks.clearBoard = [&] { ++cleared; };
    // Taken after the hook has been set, so that the hook is part of it.
    EXTERNAL_SYNC_CONTEXT withHooks = context();
    // This call runs even though the group already has a game, and it picks up b.sgf, which the
    // call before passed over.
    EXPECT_TRUE(syncCurrentExternalGroup(withHooks).changed());
    EXPECT_EQ(cleared, 1) << "no game is current";
}
