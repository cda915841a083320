// Mode switches on a data store of their own: the groups they open, the finished
// toggle, and the rule that a game whose save failed is never left.
#include "platform/host/host_platform.h"
#include "shell/board_shell.h"
#include "shell/modes.h"
#include "store/file_io.h"
#include "store/game_file.h"
#include "store/game_list.h"
#include "store/safe_file.h"

#include "temp_folder.h"

#include <gtest/gtest.h>

namespace {

// Stands in for a disk that refuses every write, so the tests can see what the shell keeps when a
// save fails.
class FailingSink : public IFileSink {
public:
    bool writeNewFile(const std::u16string&, std::span<const uint8_t>) override { return false; }
};

class BoardShellTest : public testing::Test {
protected:
    // The folder is named after the running test, so no test sees another one's store.
    BoardShellTest() : root_("morivo_shell_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        // The data root must be set before loadStore, which looks for the store there. The members
        // already exist at this point, since they are built before the body runs.
        host.dataRoot = root_.path().u16string();
        board.createMainRecord();
        shell.loadStore();
    }

    // Declared before the shell on purpose of order: members are destroyed in reverse, so the
    // board and settings given to the shell outlive it.
    ScopedHostPlatform host;
    TempFolder root_;
    CIgoBoardBase board;
    SETTINGS_INFO settings;
    CBoardShell shell{board, settings};
};

TEST_F(BoardShellTest, AFreshStoreGetsTheDefaultGroupsAndEachModeItsOwn)
{
    ASSERT_EQ(groupCount(shell.groups), 5);
    const struct {
        int mode;
        int group;
        int counterpart;
    } cases[] = {{kModePlay, 1, kModePlayFinished}, {kModeMailGo, 0, kModeMailGoFinished}, {kModeViewing, 2, 0}};
    // The same shell goes through all modes in turn, so each step also leaves the previous mode,
    // with an unchanged game.
    for (const auto& c : cases) {
        ASSERT_TRUE(shell.changeMode(c.mode)) << c.mode;
        EXPECT_EQ(shell.currentGroup(), c.group) << c.mode;
        EXPECT_EQ(shell.finishedCounterpart, c.counterpart) << c.mode;
        EXPECT_EQ(board.workingMode, c.mode);
        EXPECT_EQ(lastPlaceMode(settings.lastPlace), c.mode);
        EXPECT_EQ(lastPlaceGroup(settings.lastPlace), c.group);
        // The scratch game of the group is open, empty.
        EXPECT_EQ(shell.games.currentGame, 0);
        EXPECT_NE(shell.currentGame(), nullptr);
    }
}

TEST_F(BoardShellTest, TheFinishedToggleReturnsToTheGroupItLeft)
{
    ASSERT_TRUE(shell.changeMode(kModeMailGo));
    // The second round shows that the way back still works after the toggle has been used once.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(shell.toggleFinished());
        EXPECT_EQ(shell.mode, kModeMailGoFinished);
        EXPECT_EQ(shell.currentGroup(), 3);
        // Saved as its base mode.
        EXPECT_EQ(lastPlaceMode(settings.lastPlace), kModeMailGo);
        ASSERT_TRUE(shell.toggleFinished());
        EXPECT_EQ(shell.mode, kModeMailGo);
        EXPECT_EQ(shell.currentGroup(), 0);
    }
    ASSERT_TRUE(shell.changeMode(kModeViewing));
    // Record viewing has no finished counterpart, so the toggle reports failure and leaves the
    // mode alone.
    EXPECT_FALSE(shell.toggleFinished());
    EXPECT_EQ(shell.mode, kModeViewing);
}

TEST_F(BoardShellTest, AChangedGameIsSavedBeforeTheModeChangesAndKeptWhenTheSaveFails)
{
    ASSERT_TRUE(shell.changeMode(kModePlay));
    ASSERT_TRUE(board.playMove(3, 3));
    ASSERT_GT(board.modificationCount, 0);
    ASSERT_TRUE(shell.changeMode(kModeViewing));
    // The scratch game counts as a game with a file of its own: number 0 in group 1.
    EXPECT_TRUE(fileExists(gameFilePath(gameFilePlace(1, 0))));

    ASSERT_TRUE(shell.changeMode(kModePlay));
    EXPECT_EQ(board.moveCount, 1);  // the move came back from the file
    ASSERT_TRUE(board.playMove(15, 15));

    FailingSink failing;
    // The sink lives on the stack and must be taken out again before the test ends. An ASSERT
    // between here and that call could return early and leave a pointer to a dead object.
    setFileSink(&failing);
    EXPECT_EQ(shell.saveBeforeLeaving(false), SaveOutcome::Failed);
    // Both ways out of the mode have to stop at the failed save. The second move exists only in
    // memory, so mode, move count and modification count must stay as they were.
    EXPECT_FALSE(shell.changeMode(kModeViewing));
    EXPECT_FALSE(shell.toggleFinished());
    EXPECT_EQ(shell.mode, kModePlay);
    EXPECT_EQ(board.moveCount, 2);
    EXPECT_GT(board.modificationCount, 0);
    // Restores normal writing, so the same changes can now be saved. The call after that finds
    // nothing more to save.
    setFileSink(nullptr);

    EXPECT_EQ(shell.saveBeforeLeaving(false), SaveOutcome::Saved);
    EXPECT_EQ(shell.saveBeforeLeaving(false), SaveOutcome::NothingToSave);
}

TEST_F(BoardShellTest, ADamagedGameFileOpensNothingThatCouldOverwriteIt)
{
    ASSERT_TRUE(shell.changeMode(kModePlay));
    ASSERT_TRUE(board.playMove(3, 3));
    ASSERT_EQ(shell.saveBeforeLeaving(false), SaveOutcome::Saved);
    const std::u16string path = gameFilePath(gameFilePlace(1, 0));
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(readFileBytes(path, bytes));
    // Half a file can be read from disk but no longer holds a complete game.
    bytes.resize(bytes.size() / 2);
    ASSERT_TRUE(writeFileSafely(path, bytes));

    EXPECT_FALSE(shell.openGame(0));
    EXPECT_EQ(shell.currentGame(), nullptr);
    // Pretends there are unsaved changes. With no game open there is no file they belong to, so
    // nothing is written and the damaged bytes stay for a later rescue.
    board.modificationCount = 1;
    EXPECT_EQ(shell.saveBeforeLeaving(false), SaveOutcome::NothingToSave);
    std::vector<uint8_t> after;
    ASSERT_TRUE(readFileBytes(path, after));
    EXPECT_EQ(after, bytes);
}

TEST_F(BoardShellTest, TheNextStartOpensTheGameThatWasOpenAtTheEnd)
{
    ASSERT_TRUE(shell.changeMode(kModeViewing));
    GAME_ID_INFO entry;
    entry.gameName = u"詰碁";
    const int number = addGame(shell.games, shell.groups, entry);
    ASSERT_GT(number, 0);
    // The second shell reads the lists from disk, so the new entry has to be there before it loads
    // them.
    ASSERT_TRUE(saveChangedGameLists(shell.games));
    ASSERT_TRUE(shell.selectGame(number));
    // Nothing changed in the game, so nothing else is saved at the end.
    shell.storeLastPlace();

    CIgoBoardBase nextBoard;
    nextBoard.createMainRecord();
    // Copied only after storeLastPlace, so the copy carries the final place into the next start.
    SETTINGS_INFO nextSettings = settings;
    CBoardShell next{nextBoard, nextSettings};
    next.loadStore();
    // Only the group is passed in; the game number has to come from what the first shell stored.
    ASSERT_TRUE(next.openGroup(lastPlaceGroup(nextSettings.lastPlace)));
    EXPECT_EQ(next.games.currentGame, number);
}

}  // namespace
