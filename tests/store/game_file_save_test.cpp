/*
 * Saves a small current game through autoSaveCurrentGame and saveGameNow and checks what reaches
 * the disk, the host's messages and the board's change state. The fixture builds the group, the
 * game entry and a two-move record by hand, and context() passes them to the save functions. A
 * test steers a save by changing the board, the settings or the entry before the call. It then
 * looks at the files, at host.messages and at hasUnsavedChanges, since a save can also drop
 * changes without writing them.
 */
#include "game_file_trees.h"

#include "platform/texts.h"
#include "store/game_file.h"
#include "store/game_file_save.h"
#include "store/safe_file.h"
#include "store_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class RecordingBoard : public CIgoBoardBase {
public:
    std::vector<std::u16string> statusTexts;
    void showStatusText(const std::u16string& text) override { statusTexts.push_back(text); }
};

// Refuses each new file, so a save runs up to the write and fails there.
class FailingSink : public IFileSink {
public:
    bool writeNewFile(const std::u16string&, std::span<const uint8_t>) override { return false; }
};

class GameFileSave : public StoreTest {
protected:
    // The order matters: the list needs its group, and the entry needs the number that addMember
    // returns before addGame takes it.
    GameFileSave()
    {
        createDefaultGroups(groups);
        openGameList(games, groups, 1);
        GAME_ID_INFO entry;
        entry.gameName = u"第1局";
        MEMBER_INFO black;
        black.name = u"黒田";
        entry.blackMember = addMember(members, black);
        game = addGame(games, groups, entry);
        games.currentGame = game;
        board.createMainRecord();
        add(*board.mainRecord, stone(KIFU_BLACK, 1, 3, 3));
        add(*board.mainRecord, stone(KIFU_WHITE, 2, 15, 15), u"reply");
        // Set by hand, so the game counts as changed however the record was filled.
        board.modificationCount = 2;
        settings.noAskBeforeAutoSave = 0;
        settings.saveSgfCopy = 0;
    }

    // The context refers to the fixture's objects, so settings or board changes made after this
    // call still reach a later save through the same context.
    GAME_SAVE_CONTEXT context() { return {board, games, groups, members, settings}; }
    std::u16string dataFile() { return gameFilePath(gameFilePlace(games, game)); }
    std::vector<std::u16string> questions() const
    {
        std::vector<std::u16string> out;
        for (const auto& m : host.messages) out.push_back(m.text);
        return out;
    }

    RecordingBoard board;
    GROUP_TABLE groups;
    GAME_LIST games;
    MEMBER_TABLE members;
    SETTINGS_INFO settings;
    int game = 0;
};

}  // namespace

TEST_F(GameFileSave, ChangedGameIsWrittenWithItsIdentityAndLists)
{
    host.answers = {true};
    GAME_SAVE_CONTEXT c = context();
    ASSERT_TRUE(autoSaveCurrentGame(c, true));
    ASSERT_EQ(questions(), std::vector<std::u16string>{loadTextCopy(11201)});
    EXPECT_EQ(host.messages[0].title, loadTextCopy(11200));
    EXPECT_FALSE(hasUnsavedChanges(board));

    RecordPtr back = newMainRecord();
    GAME_ID_INFO identity;
    ASSERT_EQ(readGameFile(*back, gameFilePlace(1, game), &identity), 1);
    EXPECT_EQ(identity.gameName, u"第1局");
    EXPECT_EQ(identity.blackName, u"黒田");
    // Comparing the encoded bytes of both trees covers stones, numbers and the comment at once.
    EXPECT_EQ(encodeGameFile(*back, nullptr, GameEntryForm::Full),
              encodeGameFile(*board.mainRecord, nullptr, GameEntryForm::Full));
    // The list page marked by the save was written, and the member list too.
    EXPECT_TRUE(fileExists(gameListFilePath(games.folder, 0)));
    EXPECT_TRUE(fileExists(memberFilePath(0)));

    // Nothing changed since: nothing to do.
    host.messages.clear();
    // False here means that there was nothing to write, not that a write failed.
    EXPECT_FALSE(autoSaveCurrentGame(c, true));
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(GameFileSave, WhenTheGameIsNotWritten)
{
    struct Case {
        const char* what;
        std::function<void()> prepare;
        // A refusal by the user or by the protection gives the changes up; on a review board or
        // without a current game they stay for a later save.
        bool keepsChanges;
        std::u16string status;
    };
    const Case cases[] = {
        {"answered no", [this] { host.answers = {false}; }, false, u""},
        {"protected", [this] { getGameInfo(games, game, false)->protectedFlag = 1; }, false,
         loadTextCopy(11401)},
        {"review board", [this] { board.isMainBoard = false; }, true, u""},
        {"no current game", [this] { games.currentGame = -1; }, true, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Earlier files go first, so the check after the call can only find a file written by this
        // case.
        removeFile(dataFile());
        board.modificationCount = 2;
        board.isMainBoard = true;
        board.statusTexts.clear();
        games.currentGame = game;
        getGameInfo(games, game, false)->protectedFlag = 0;
        // Runs after the resets above, so a case starts from the normal state and spoils only its
        // own condition.
        c.prepare();
        GAME_SAVE_CONTEXT ctx = context();
        EXPECT_FALSE(autoSaveCurrentGame(ctx, true));
        EXPECT_FALSE(fileExists(dataFile()));
        EXPECT_EQ(hasUnsavedChanges(board), c.keepsChanges);
        EXPECT_EQ(board.statusTexts.empty() ? u"" : board.statusTexts[0], c.status);
    }
}

TEST_F(GameFileSave, QuestionRules)
{
    struct Case {
        const char* what;
        bool ask;
        bool noAskSetting;
        bool imported;
        bool external;
        std::vector<std::u16string> questions;
    };
    const std::u16string saveQuestion = loadTextCopy(11201);
    const std::u16string externalQuestion = kExternalRecordChangedQuestion;
    // The last row combines the three conditions that silence the question elsewhere, and the
    // external question must still come.
    const Case cases[] = {
        {"caller asks", true, false, false, false, {saveQuestion}},
        {"caller does not ask", false, false, false, false, {}},
        {"settings switch it off", true, true, false, false, {}},
        {"just imported", true, false, true, false, {}},
        {"external record, always asked", false, true, true, true, {externalQuestion}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.messages.clear();
        host.answers = {true};
        board.modificationCount = 1;
        settings.noAskBeforeAutoSave = c.noAskSetting;
        GAME_ID_INFO* entry = getGameInfo(games, game, false);
        entry->gameFlags = static_cast<int16_t>(c.external ? kGameFlagExternalRecord : 0);
        int externalWrites = 0;
        GAME_SAVE_CONTEXT ctx = context();
        ctx.justImported = c.imported;
        // Counts the call and reports success, as the incremented count is above zero.
        ctx.saveExternalGame = [&](const GAME_ID_INFO&, const CKifuRecord&) { return ++externalWrites > 0; };
        EXPECT_TRUE(autoSaveCurrentGame(ctx, c.ask));
        EXPECT_EQ(questions(), c.questions);
        // Only the external record goes through the callback, and just once.
        EXPECT_EQ(externalWrites, c.external ? 1 : 0);
    }
}

TEST_F(GameFileSave, FailedWriteKeepsTheChangesForTheNextSave)
{
    FailingSink failing;
    setFileSink(&failing);
    GAME_SAVE_CONTEXT c = context();
    EXPECT_FALSE(autoSaveCurrentGame(c, false));
    // The sink is shared by file writing as a whole, so it must be put back before the retry and
    // before failing goes out of scope.
    setFileSink(nullptr);
    EXPECT_TRUE(hasUnsavedChanges(board));
    EXPECT_TRUE(autoSaveCurrentGame(c, false));
    EXPECT_TRUE(fileExists(dataFile()));
}

TEST_F(GameFileSave, SaveNowWritesUnchangedGamesAndNotesTheCurrentGame)
{
    board.modificationCount = 0;
    // A number other than game, so that the save has something to note in the group.
    findGroup(groups, 1)->currentGame = 0;
    groups.changed = false;
    GAME_SAVE_CONTEXT c = context();
    EXPECT_TRUE(saveGameNow(c, false));
    EXPECT_TRUE(fileExists(dataFile()));
    EXPECT_EQ(findGroup(groups, 1)->currentGame, game);
    EXPECT_TRUE(groups.changed);

    // Unlike autoSaveCurrentGame in the same state, saveGameNow drops the changes when the main
    // board is not shown.
    board.isMainBoard = false;
    board.modificationCount = 3;
    EXPECT_FALSE(saveGameNow(c, false));
    EXPECT_FALSE(hasUnsavedChanges(board));
}

TEST_F(GameFileSave, SgfCopyBesideTheGameKeepsThePreviousCopy)
{
    settings.saveSgfCopy = 1;
    // The four characters / : ? * cannot stand in a file name; each becomes an underscore, giving
    // a_b_c__.
    getGameInfo(games, game, false)->gameName = u"a/b:c?*";
    const std::u16string copy = sgfCopyPath(1, *getGameInfo(games, game, false));
    EXPECT_EQ(copy, joinPath(joinPath(groupFolderPath(1), u"SGF"), u"a_b_c__.sgf"));

    GAME_SAVE_CONTEXT c = context();
    ASSERT_TRUE(autoSaveCurrentGame(c, false));
    const std::vector<uint8_t> first = readAll(copy);
    ASSERT_FALSE(first.empty());
    // SGF counts coordinates in letters from a, so x 3, y 3 is dd, and 9, 9 further down is jj.
    EXPECT_NE(std::string(first.begin(), first.end()).find("B[dd]"), std::string::npos);

    add(*board.mainRecord, stone(KIFU_BLACK, 3, 9, 9));
    board.modificationCount = 1;
    ASSERT_TRUE(autoSaveCurrentGame(c, false));
    // The copy of the first save survives under the same name with $ added, while the new one
    // takes its place.
    EXPECT_EQ(readAll(copy + u"$"), first);
    const std::vector<uint8_t> second = readAll(copy);
    EXPECT_NE(std::string(second.begin(), second.end()).find("B[jj]"), std::string::npos);

    settings.saveSgfCopy = 0;
    removeFile(copy);
    board.modificationCount = 1;
    ASSERT_TRUE(autoSaveCurrentGame(c, false));
    EXPECT_FALSE(fileExists(copy));
}
