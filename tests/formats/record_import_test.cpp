// The import front end against a real data store in a folder of its own.
#include "formats/record_import.h"
#include "formats/intake_guard.h"
#include "platform/utf.h"
#include "store/game_file.h"
#include "store/store_fixture.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>

namespace {

// Of the three records only this one has an AP property with a Type. Automatic filing puts it in
// group 1 and kViewGame, which has none, in group 2.
constexpr char kPlayGame[] = "(;GM[1]SZ[19]GN[対局一]PB[黒川]PW[白井]AP[Morivo:Type=2,Flag=0,Tag=0,FV=3];B[pd];W[dp])";
constexpr char kViewGame[] = "(;GM[1]SZ[19]GN[名局]PB[本因坊]PW[名人];B[pd];W[dd];B[pp])";
// Without GN the game takes its name from the file, so b.sgf is stored as "b".
constexpr char kNoName[] = "(;GM[1]SZ[19];B[pd])";

// What the user would enter in the import dialog. The defaults let a test write just
// {ImportChoice::New} for a new game in the current group.
struct ANSWER {
    ImportChoice choice = ImportChoice::New;
    int group = kImportGroupCurrent;
    std::u16string typed;
    bool applyToAll = false;
};

// Replaces the dialog with a queue of answers, one taken per dialog, and can make the save of the
// shown game fail. The rest is the real import code.
class ScriptedImport : public CRecordImport {
public:
    using CRecordImport::CRecordImport;
    std::deque<ANSWER> answers;
    std::vector<IMPORT_DIALOG> asked;
    bool failSave = false;

    void askImportChoice(IMPORT_DIALOG& dialog) override
    {
        // The copy is taken before the answer is filled in, so asked holds what the dialog
        // offered: the proposed name, the group shown and the enabled buttons.
        asked.push_back(dialog);
        // Without a scripted answer: a new game in the group shown.
        ANSWER a = answers.empty() ? ANSWER{ImportChoice::New, dialog.groupChoice} : answers.front();
        if (!answers.empty()) answers.pop_front();
        dialog.choice = a.choice;
        dialog.groupChoice = a.group;
        dialog.typedName = a.typed;
        dialog.applyToAll = a.applyToAll;
    }
    // With failSave set the real save is not even called.
    bool saveCurrentGame() override { return !failSave && CRecordImport::saveCurrentGame(); }
};

// An import with group 1 as the current group of a fresh store. The importer is built from the
// other members, so it has to be declared after them.
class RecordImport : public StoreTest {
protected:
    RecordImport()
    {
        dataFolderPath();
        createDefaultGroups(groups);
        // Saved at once because storedNames loads the group table from disk again.
        saveGroupList(groups);
        openGameList(games, groups, 1);
        board.createMainRecord();
        import.memory.groupChoice = kImportGroupCurrent;
    }

    // Writes an input file to a folder outside the store and returns its path in the form
    // importRecords takes.
    std::u16string file(const std::string& name, const std::string& bytes)
    {
        const std::filesystem::path p = dataDir().parent_path().parent_path() / "in" / name;
        std::filesystem::create_directories(p.parent_path());
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before an import opens it.
        std::ofstream(p, std::ios::binary) << bytes;
        return p.u16string();
    }
    // The names of the games stored in a group, as a reload sees them.
    std::vector<std::u16string> storedNames(int group)
    {
        GROUP_TABLE reloaded;
        loadGroupList(reloaded);
        GAME_LIST list;
        openGameList(list, reloaded, group);
        std::vector<std::u16string> names;
        // Starts at 1 because game 0 is the temporary game. gameCount is one above the highest
        // number, and numbers without a game are passed over.
        for (int n = 1; n < list.gameCount; ++n)
            if (const GAME_ID_INFO* g = getGameInfo(list, n, false)) names.push_back(g->gameName);
        return names;
    }
    // The number of entries in a stored game's file, or -1 if it cannot be read, which no real
    // count can equal.
    int storedMoves(int group, int game)
    {
        CKifuRecord record(0, 0, 1, nullptr);
        if (readGameFile(record, gameFilePlace(group, game), nullptr) != 1) return -1;
        return record.getEntryCount();
    }
    std::vector<std::u16string> messageTexts() const
    {
        std::vector<std::u16string> texts;
        for (const auto& m : host.messages) texts.push_back(m.text);
        return texts;
    }

    SETTINGS_INFO settings;
    GROUP_TABLE groups;
    GAME_LIST games;
    MEMBER_TABLE members;
    CIgoBoardBase board;
    ScriptedImport import{board, settings, groups, games, members};
};

TEST_F(RecordImport, AutomaticFilingFollowsTheGameTypeOfTheHeader)
{
    import.answers = {{ImportChoice::New, kImportGroupAuto}, {ImportChoice::New, kImportGroupAuto}};
    ASSERT_TRUE(import.importRecords({file("play.sgf", kPlayGame), file("view.sgf", kViewGame)}));
    EXPECT_EQ(storedNames(1), std::vector<std::u16string>{u"対局一"});
    EXPECT_EQ(storedNames(2), std::vector<std::u16string>{u"名局"});
    EXPECT_EQ(storedMoves(2, 1), 3);
    ASSERT_EQ(import.outcomes.size(), 2u);
    // The second file is the first game of group 2, so it gets number 1: games are numbered within
    // their group.
    EXPECT_EQ(import.outcomes[1].group, 2);
    EXPECT_EQ(import.outcomes[1].game, 1);
    // The players come in with the read.
    EXPECT_NE(findMemberByName(members, u"本因坊"), nullptr);
}

TEST_F(RecordImport, TheSameNameTwiceAsNewGamesGetsTheNumberedName)
{
    const std::u16string path = file("view.sgf", kViewGame);
    // No answers are scripted, so each round asks for a new game in the group shown. The outcomes
    // are those of the latest call alone, which is why the third name is found at index 0 below.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(import.importRecords({path}));
    EXPECT_EQ(storedNames(1), (std::vector<std::u16string>{u"名局", u"名局(1)", u"名局(2)"}));
    EXPECT_EQ(import.outcomes[0].name, u"名局(2)");
}

TEST_F(RecordImport, OverwriteIsOfferedOnlyForAGameOfTheSameNameAndKeepsItsNumber)
{
    const std::u16string path = file("view.sgf", kViewGame);
    ASSERT_TRUE(import.importRecords({file("other.sgf", kPlayGame)}));
    EXPECT_FALSE(import.asked.back().overwriteEnabled);
    ASSERT_TRUE(import.importRecords({path}));
    // The group now holds a game, but under another name, so there is still nothing to overwrite.
    EXPECT_FALSE(import.asked.back().overwriteEnabled);

    // A mark on the old entry: it must be gone after the overwrite, which shows that the entry was
    // replaced and not just its game file.
    getGameInfo(games, 2, true)->protectedFlag = 1;
    import.answers = {{ImportChoice::Overwrite}};
    ASSERT_TRUE(import.importRecords({path}));
    EXPECT_TRUE(import.asked.back().overwriteEnabled);
    EXPECT_EQ(import.outcomes[0].game, 2);
    EXPECT_EQ(storedNames(1), (std::vector<std::u16string>{u"対局一", u"名局"}));
    EXPECT_EQ(getGameInfo(games, 2, false)->protectedFlag, 0);
}

TEST_F(RecordImport, AFileThatCannotBeReadLeavesTheGameItWouldOverwriteUntouched)
{
    const std::u16string path = file("名局.sgf", kViewGame);
    ASSERT_TRUE(import.importRecords({path}));
    const auto before = readAll(gameFilePath(gameFilePlace(1, 1)));
    // The first import has stored the game; now its source disappears, so the overwrite fails on
    // opening the file. It has to be noticed before the stored game is touched.
    std::filesystem::remove(std::filesystem::path(path));

    import.answers = {{ImportChoice::Overwrite}};
    EXPECT_FALSE(import.importRecords({path}));
    // The one dialog is that of the first import; the scripted answer is never fetched.
    EXPECT_TRUE(import.asked.size() == 1) << "no dialog for a file that is gone";
    EXPECT_EQ(readAll(gameFilePath(gameFilePlace(1, 1))), before);
    EXPECT_EQ(storedNames(1), std::vector<std::u16string>{u"名局"});
    ASSERT_EQ(import.outcomes.size(), 1u);
    EXPECT_EQ(import.outcomes[0].message, u"ファイルを開くことが出来ません。 " + path);
}

TEST_F(RecordImport, RefusedFilesGetTheirMessageAndChangeNothing)
{
    // The content is a good record, so the ending alone must be what refuses it.
    const std::u16string unknown = file("game.txt", kViewGame);
    const std::u16string empty = file("empty.sgf", "no record here");
    const std::u16string huge = file("huge.sgf", "(;");
    // One byte above the limit. The file begins like a record, so that its size is the reason for
    // the refusal.
    std::filesystem::resize_file(std::filesystem::path(huge), kMaxImportFileSize + 1);
    import.importRecords({unknown, empty, huge});
    EXPECT_TRUE(import.asked.empty());
    EXPECT_EQ(messageTexts(), (std::vector<std::u16string>{u"ファイルは処理できない形式です。 " + unknown,
                                                          u"棋譜データが見付かりません。 " + empty,
                                                          u"ファイルが大き過ぎるため読み込めません。 " + huge}));
    EXPECT_TRUE(storedNames(1).empty());
}

TEST_F(RecordImport, TheHeaderScanOfASkippedFileAddsNoPlayers)
{
    import.answers = {{ImportChoice::Skip}, {ImportChoice::New}};
    import.importRecords({file("a.sgf", kViewGame), file("b.sgf", kNoName)});
    EXPECT_EQ(findMemberByName(members, u"本因坊"), nullptr);
    // The second file names no players, so any member found here would have come from scanning the
    // header of the skipped one.
    EXPECT_EQ(memberCount(members), 0);
    EXPECT_EQ(storedNames(1), std::vector<std::u16string>{u"b"});
    EXPECT_TRUE(import.asked[0].skipEnabled);
}

TEST_F(RecordImport, ApplyToAllAsksOnceAndEndStopsTheRest)
{
    const std::vector<std::u16string> paths{file("1.sgf", kNoName), file("2.sgf$", kNoName), file("3.sgf", kNoName)};
    import.answers = {{ImportChoice::New, 2, u"", true}};
    ASSERT_TRUE(import.importRecords(paths));
    // One answer serves all three files. Each still takes its name from its own file, and the
    // ending ".sgf$" is dropped like ".sgf".
    EXPECT_EQ(import.asked.size(), 1u);
    EXPECT_EQ(storedNames(2), (std::vector<std::u16string>{u"1", u"2", u"3"}));

    import.asked.clear();
    import.answers = {{ImportChoice::New}, {ImportChoice::End}};
    import.importRecords(paths);
    // The first file is imported, the second dialog answers End and the third file is never asked
    // about. Group 2 thus grows from three games to four.
    EXPECT_EQ(import.asked.size(), 2u);
    EXPECT_EQ(storedNames(2).size(), 4u) << "the current group is now the one of the first import";
    // The group choice stays as the user left it.
    EXPECT_EQ(import.memory.groupChoice, kImportGroupCurrent);
}

TEST_F(RecordImport, TheTemporaryGameIsGameZeroAndOnlyForTheCurrentGroup)
{
    import.answers = {{ImportChoice::Temporary, kImportGroupAuto}};
    EXPECT_FALSE(import.importRecords({file("v.sgf", kViewGame)})) << "disabled outside the current group";
    import.answers = {{ImportChoice::Temporary, kImportGroupCurrent}};
    ASSERT_TRUE(import.importRecords({file("v.sgf", kViewGame)}));
    EXPECT_EQ(import.outcomes[0].game, 0);
    EXPECT_EQ(getGameInfo(games, 0, false)->gameName, u"名局");
    // storedNames counts from 1, so a game kept as number 0 does not show up here.
    EXPECT_TRUE(storedNames(1).empty());
}

TEST_F(RecordImport, AnExternalGroupRefusesTheImportAndEndsIt)
{
    GROUP_INFO external;
    external.name = u"外部";
    external.flags = kGroupViewing | kGroupExternal;
    external.externalFolder = u"/tmp/none";
    const int number = addGroup(groups, external);
    ASSERT_GE(number, 0);
    const auto choices = importGroupChoices(groups);
    // The external group cannot be picked from the choices, yet it can be the current group, and
    // "current" is always a possible answer. That is the way taken below.
    EXPECT_TRUE(std::none_of(choices.begin(), choices.end(), [&](const auto& c) { return c.value == number; }));

    openGameList(games, groups, number);
    import.answers = {{ImportChoice::New, kImportGroupCurrent}};
    EXPECT_FALSE(import.importRecords({file("a.sgf", kNoName), file("b.sgf", kNoName)}));
    EXPECT_EQ(messageTexts(), std::vector<std::u16string>{u"外部棋譜グループに読み込むことはできません。"});
    // Two files but one dialog and one message: the refusal ends the whole import, since the next
    // file would meet the same group.
    EXPECT_EQ(import.asked.size(), 1u);
}

TEST_F(RecordImport, AFailedSaveOfTheShownGameStopsTheImport)
{
    ASSERT_TRUE(import.importRecords({file("a.sgf", kNoName)}));
    // Makes the game on the board count as changed, so it has to be saved before another one is
    // read. When that fails, neither b nor c may replace it.
    board.modificationCount = 1;
    import.failSave = true;
    EXPECT_FALSE(import.importRecords({file("b.sgf", kNoName), file("c.sgf", kNoName)}));
    EXPECT_EQ(storedNames(1), std::vector<std::u16string>{u"a"});
    EXPECT_EQ(messageTexts().back(), u"現在の対局の保存が失敗したため、読み込みを中止しました。");
}

TEST_F(RecordImport, AFullGameListStopsWithAMessage)
{
    // Fills the numbers from 1 up directly in memory, as importing that many games would take too
    // long. Number n lies in page n / kGameSlotsPerFile at slot n % kGameSlotsPerFile, and the
    // page is marked as loaded along with it.
    for (int n = 1; n < kMaxGameNumbers; ++n) {
        GAME_LIST_PAGE& page = games.pages[static_cast<size_t>(n / kGameSlotsPerFile)];
        page.loaded = true;
        page.slots[static_cast<size_t>(n % kGameSlotsPerFile)] = GAME_ID_INFO{n, u"g"};
    }
    // One above the last number used, so no number is left for another game.
    games.gameCount = kMaxGameNumbers;
    EXPECT_FALSE(import.importRecords({file("a.sgf", kNoName)}));
    EXPECT_EQ(messageTexts(), std::vector<std::u16string>{u"対局リストが一杯のため、これ以上対局を追加出来ません。"});
}

TEST_F(RecordImport, ClipboardAndHandedOverText)
{
    host.clipboard = u"メールの本文\r\n(;GN[貼り付け];B[pd])";
    // An empty list of paths means the clipboard. The mail text in front of "(;" is skipped.
    ASSERT_TRUE(import.importRecords({}));
    EXPECT_EQ(import.asked.back().fileName, u"");
    host.clipboard = u"no record";
    EXPECT_FALSE(import.importRecords({}));
    EXPECT_TRUE(host.messages.empty()) << "the paste command gives its own message";
    ASSERT_TRUE(import.importRecordText(u"(;GN[落とした棋譜];B[dd])"));
    EXPECT_EQ(storedNames(1), (std::vector<std::u16string>{u"貼り付け", u"落とした棋譜"}));
    EXPECT_EQ(*host.clipboard, u"no record") << "the user's clipboard is not used for dropped text";
}

// Tries to start a second import from inside the dialog of the first, as a drop or a command could
// while it is open.
TEST_F(RecordImport, NothingStartsWhileAnImportDialogIsOpen)
{
    class Reentrant : public ScriptedImport {
    public:
        using ScriptedImport::ScriptedImport;
        // Starts as true, so that false afterwards proves the inner call was made and refused.
        bool inner = true;
        void askImportChoice(IMPORT_DIALOG& dialog) override
        {
            EXPECT_TRUE(intakeBlocked());
            inner = importRecordText(u"(;B[aa])");
            // The outer import still needs its answer and must finish as usual.
            ScriptedImport::askImportChoice(dialog);
        }
    } reentrant{board, settings, groups, games, members};
    // The fixture sets this on its own importer only.
    reentrant.memory.groupChoice = kImportGroupCurrent;
    ASSERT_TRUE(reentrant.importRecordText(u"(;GN[外側];B[pd])"));
    EXPECT_FALSE(reentrant.inner);
    EXPECT_EQ(host.beeps, 1);
    // The block has to end with the import, or nothing could be imported any more.
    EXPECT_FALSE(intakeBlocked());
    EXPECT_EQ(storedNames(1), std::vector<std::u16string>{u"外側"});
}

TEST_F(RecordImport, SampleRecordsAreFiledByTheModeInTheirNames)
{
    GROUP_INFO problems;
    problems.name = u"詰碁";
    problems.flags = kGroupProblems;
    const int number = addGroup(groups, problems);
    const std::filesystem::path folder = dataDir().parent_path().parent_path() / "BundleFiles";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "Joseki(64).sgf", std::ios::binary) << kNoName;
    std::ofstream(folder / "入門(256).sgf", std::ios::binary) << kNoName;
    std::ofstream(folder / "readme.txt", std::ios::binary) << "x";
    import.answers = {{ImportChoice::New, kImportGroupCurrent}};  // the user moves the first to the current group

    ASSERT_TRUE(import.loadDemoRecords(folder.u16string()));
    // The text file in the folder is passed over without a dialog.
    ASSERT_EQ(import.asked.size(), 2u);
    EXPECT_EQ(import.asked[0].proposedName, u"Joseki");
    // Mode 64 leads to the group flagged as problems and mode 256 to group 2. The scripted answer
    // then moves the first record to group 1, and the second, without an answer, stays in the
    // group shown.
    EXPECT_EQ(import.asked[0].groupChoice, number);
    EXPECT_EQ(import.asked[1].proposedName, u"入門");
    EXPECT_EQ(import.asked[1].groupChoice, 2);
    EXPECT_EQ(storedNames(1), std::vector<std::u16string>{u"Joseki"});
    EXPECT_EQ(storedNames(2), std::vector<std::u16string>{u"入門"});

    // Applied to all with the first one's own group kept, each keeps its own group.
    import.asked.clear();
    import.answers = {{ImportChoice::New, number, u"", true}};
    ASSERT_TRUE(import.loadDemoRecords(folder.u16string()));
    EXPECT_EQ(import.asked.size(), 1u);
    ASSERT_EQ(import.outcomes.size(), 2u);
    EXPECT_EQ(import.outcomes[0].group, number);
    EXPECT_EQ(import.outcomes[1].group, 2);
}

TEST_F(RecordImport, ANextMoveFileInMailGoIsNotARecord)
{
    class Mail : public ScriptedImport {
    public:
        using ScriptedImport::ScriptedImport;
        std::u16string opened;
        // Stands in for opening the move and hands back true, which importRecords must pass on as
        // its own result.
        bool openNextMoveFile(const std::u16string& path) override
        {
            opened = path;
            return true;
        }
    } mail{board, settings, groups, games, members};
    // Only in this mode is the ending treated as a move to open; no dialog may appear for it.
    board.workingMode = kModeMailGo;
    const std::u16string path = file("x.NextMove", "data");
    EXPECT_TRUE(mail.importRecords({path}));
    EXPECT_EQ(mail.opened, path);
    EXPECT_TRUE(mail.asked.empty());
}

}  // namespace
