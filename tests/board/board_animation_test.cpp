/*
 * Steps a move replay by hand and checks the board and the view after it. Each test plays a record
 * on the board, calls startAnimation, then calls tick() directly, so no real timer is involved and
 * frame counts are exact. The animation changes the board's viewMove and grid while it runs and
 * reports through the view, which here just counts calls. Tests keep the grid as a string before
 * the start and compare it once the animation has ended, paused or been stopped.
 */
#include "board/board_animation.h"

#include "board/animation_timing.h"
#include "platform/host/host_platform.h"
#include "test_board.h"

#include <gtest/gtest.h>

namespace {

// playImage begins as true, so a false value after the start proves that the animation switched
// the button image itself.
struct RecordingView : IAnimationView {
    int frames = 0;
    int restores = 0;
    int finished = 0;
    bool playImage = true;
    std::vector<std::string> statuses;
    void drawFadeFrame(int, int, bool, int) override { ++frames; }
    void restorePoint(int, int) override { ++restores; }
    void showPlayImage(bool play) override { playImage = play; }
    void showAnimationStatus(const std::u16string& text) override { statuses.push_back(utf16ToUtf8(text)); }
    void animationFinished() override { ++finished; }
};

// One character for each point, row by row, so a 19x19 board gives 361. maxIndex is the last
// index, hence the <=. The mask with 3 keeps the index inside the four-character string.
std::string colours(const CIgoBoardBase& b)
{
    std::string s;
    for (int y = 0; y <= b.maxIndex; ++y)
        for (int x = 0; x <= b.maxIndex; ++x) s += "._XO"[b.point(x, y).colour & 3];
    return s;
}

// The position the record gives for the shown view.
std::string rebuilt(TestBoard& b)
{
    b.rebuildPosition(b.numberingFlag);
    return colours(b);
}

// Members are built in this order and destroyed in reverse: the host platform comes before the
// board, and the animation comes last because it is given both the board and the view.
struct BoardAnimationTest : testing::Test {
    ScopedHostPlatform host;
    TestBoard board;
    RecordingView view;
    CBoardAnimation animation{board, view};

    // Ticks until the animation stops or the limit runs out; the ticks used.
    int runFor(int limit)
    {
        int n = 0;
        // The limit ends the loop even if the animation never stops, so callers check running()
        // afterwards.
        while (animation.running() && n < limit) {
            animation.tick();
            ++n;
        }
        return n;
    }
};

TEST_F(BoardAnimationTest, RunsToTheEndAndLeavesTheRecordedPosition)
{
    // Black takes the white stone at a1 with move 5.
    ASSERT_TRUE(board.play({"ba", "aa", "dd", "pp", "ab", "pd"}));
    // Taken before the start, because startAnimation puts the grid back to an early move. The
    // corner stone has two liberties, (1,0) and (0,1), which moves 1 and 5 fill.
    const std::string end = colours(board);
    animation.startAnimation(2);  // 0.2 s: the wait is at least one tick
    ASSERT_TRUE(animation.running());
    EXPECT_EQ(animation.state.wait, 1);
    // While a move fades in, viewMove stays one behind animatedMove.
    EXPECT_EQ(animation.state.animatedMove, 2);
    EXPECT_EQ(board.viewMove, 1);
    EXPECT_FALSE(view.playImage);
    ASSERT_FALSE(view.statuses.empty());
    EXPECT_EQ(view.statuses.back(), "Move 2");
    EXPECT_EQ(board.point(1, 0).colour, COLOUR_BLACK);  // move 1 stands from the start
    EXPECT_EQ(board.point(0, 0).colour, COLOUR_WHITE);  // move 2 is in the grid, fading in

    runFor(1000);
    EXPECT_FALSE(animation.running());
    EXPECT_EQ(view.finished, 1);
    EXPECT_EQ(view.statuses.back(), "手順表示完了");
    EXPECT_TRUE(view.playImage);
    EXPECT_EQ(view.frames, 5 * (kFadeFrames - 1));  // moves 2 to 6 fade in
    // -1 stands for the end of the record, which is what was shown before the start.
    EXPECT_EQ(board.viewMove, -1);
    EXPECT_EQ(colours(board), end);
    EXPECT_EQ(board.point(0, 0).colour, COLOUR_EMPTY);
}

TEST_F(BoardAnimationTest, TheCapturingStoneStandsBeforeItsCapturesGo)
{
    ASSERT_TRUE(board.play({"ba", "aa", "ab"}));
    animation.startAnimation(2);
    bool sawBoth = false;
    while (animation.running()) {
        // Looked at before each tick, so the state straight after the start counts too. Black's
        // move 3 and the white stone it takes can share the grid just between the placing and the
        // capture.
        if (board.point(0, 1).colour == COLOUR_BLACK && board.point(0, 0).colour == COLOUR_WHITE)
            sawBoth = true;
        animation.tick();
    }
    EXPECT_TRUE(sawBoth);
    EXPECT_EQ(board.point(0, 0).colour, COLOUR_EMPTY);
    // The capture happened once in play and again in the replay, yet the count is 1: the replay
    // does not add to the old total.
    EXPECT_EQ(board.prisonersOfBlack, 1);
}

TEST_F(BoardAnimationTest, AStopRestoresTheViewSoTheNextMoveIsRecordedOnTheRealPosition)
{
    ASSERT_TRUE(board.play({"dd", "pp", "dp", "pd", "qf", "nc"}));
    const std::string end = colours(board);
    animation.startAnimation(15);
    runFor(100);  // somewhere in move 3
    ASSERT_TRUE(animation.running());
    // Without this difference, the comparison after the stop would pass even if nothing were
    // restored.
    ASSERT_NE(colours(board), end);
    animation.stopAnimation();
    EXPECT_FALSE(animation.running());
    EXPECT_TRUE(view.playImage);
    EXPECT_EQ(board.viewMove, -1);
    EXPECT_EQ(colours(board), end);
    // The click after the stop plays move 7 at the end of the game.
    ASSERT_TRUE(board.playMove(10, 10));
    EXPECT_EQ(board.moveCount, 7);
    EXPECT_EQ(board.point(10, 10).colour, COLOUR_BLACK);
    EXPECT_EQ(board.lineDialogs, 0);
    EXPECT_EQ(colours(board), rebuilt(board));
}

TEST_F(BoardAnimationTest, StartedOnAnEarlierMoveItEndsThereAndGoesBackThere)
{
    ASSERT_TRUE(board.play({"dd", "pp", "dp", "pd", "qf", "nc"}));
    board.viewMove = 4;
    board.rebuildPosition(false);
    const std::string atFour = colours(board);
    animation.startAnimation(2);
    EXPECT_EQ(animation.state.animationStartView, 4);
    EXPECT_EQ(animation.state.animationEnd, 4);
    runFor(1000);
    // Moves 2, 3 and 4 fade in. Move 1 draws no fade frame.
    EXPECT_EQ(view.frames, 3 * (kFadeFrames - 1));
    EXPECT_EQ(board.viewMove, 4);
    EXPECT_EQ(colours(board), atFour);
}

TEST_F(BoardAnimationTest, PauseCompletesTheMoveAndResumeGoesOnFromTheShownMove)
{
    ASSERT_TRUE(board.play({"dd", "pp", "dp", "pd", "qf", "nc"}));
    animation.startAnimation(2);
    animation.tick();
    animation.tick();  // move 2 half faded in
    animation.startAnimation(2);  // the same command pauses
    EXPECT_TRUE(animation.state.animationPaused);
    EXPECT_TRUE(view.playImage);
    EXPECT_EQ(board.viewMove, 2);
    EXPECT_EQ(colours(board), rebuilt(board));
    for (int i = 0; i < 50; ++i) animation.tick();
    EXPECT_EQ(board.viewMove, 2);  // paused: nothing moves

    board.viewMove = 4;  // the user steps on while paused
    board.rebuildPosition(false);
    animation.startAnimation(2);
    EXPECT_FALSE(animation.state.animationPaused);
    EXPECT_EQ(animation.state.animatedMove, 5);
    runFor(1000);
    EXPECT_EQ(view.frames, 2 * (kFadeFrames - 1) + 2);  // moves 5 and 6, and two frames of move 2
    // The end was fixed when the animation first started, so stepping to move 4 during the pause
    // changes where it resumes but not where it finishes.
    EXPECT_EQ(board.viewMove, -1);
}

TEST_F(BoardAnimationTest, NothingToReplayStartsNothing)
{
    animation.startAnimation(15);
    EXPECT_FALSE(animation.running());
    // One move is still too few: move 1 stands from the start, which leaves no move to fade in.
    ASSERT_TRUE(board.play({"dd"}));
    animation.startAnimation(15);
    EXPECT_FALSE(animation.running());
    EXPECT_EQ(board.viewMove, -1);
    animation.stopAnimation();  // no animation: nothing happens
    EXPECT_EQ(view.restores, 0);
}

}  // namespace
