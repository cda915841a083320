/*
 * Runs the territory analysis directly on positions drawn as text, without a board. The fixture
 * turns the rows into a position, attaches a recording view and starts the analysis; the tests
 * then read the map, labels, regions and scores, or compare a text diagram of the whole board. In
 * the diagrams + and - are Black's and White's points, x and o are stones taken up, and # is a
 * false eye. Clicks change the map at once, while scores wait for a recount.
 */
#include "board/analysis.h"
#include "board/analysis_diagram.h"
#include "analysis_fixture.h"
#include "platform/host/host_platform.h"
#include "platform/utf.h"

#include <gtest/gtest.h>

namespace {

// Records what the analysis reports to its window.
struct RecordingView : IAnalysisView {
    // Kept as a list so that a test can also check that a run reported nothing.
    std::vector<std::u16string> statusTexts;
    // Holds the latest panel state; earlier ones are overwritten.
    TERRITORY_PANEL panel;
    int prisonerNotices = 0;
    void analysisStatusText(const std::u16string& text) override { statusTexts.push_back(text); }
    void analysisPanelChanged(const TERRITORY_PANEL& p) override { panel = p; }
    void analysisPrisonersChanged(int, int) override { ++prisonerNotices; }
};

struct AnalysisTest : ::testing::Test {
    ScopedHostPlatform host;
    RecordingView view;
    CTerritoryAnalysis analysis;

    void start(const std::vector<std::string>& rows, int moveCount = 200, float komi = 0,
               int prisonersOfWhite = 0, int prisonersOfBlack = 0)
    {
        ANALYSIS_POSITION p = positionFromRows(rows, moveCount, komi);
        p.prisonersOfWhite = prisonersOfWhite;
        p.prisonersOfBlack = prisonersOfBlack;
        // The view has to be attached before start(), which already reports the status text and
        // the panel. Tests that assign a fresh analysis get the view attached again here.
        analysis.setView(&view);
        analysis.start(p);
    }
    std::string diagram() const { return analysisDiagram(analysis); }
};

// Tests copy these rows and replace some of them. Rows are indexed y first, as rows[y][x], while
// the analysis takes x first.
const std::vector<std::string> kEmpty13(13, ".............");

// Black owns the left, White the right, a neutral column between them; a lone
// white stone sits in Black's area.
const std::vector<std::string> kWalls = {
    ".....X.O.....",
    ".....X.O.....",
    ".....X.O.....",
    ".....X.O.....",
    ".....X.O.....",
    ".....X.O.....",
    "..O..X.O.....",
    ".....X.O.....",
    ".....X.O.....",
    ".....X.O.....",
    ".....X.O.....",
    ".....X.O.....",
    ".....X.O.....",
};

TEST_F(AnalysisTest, EmptyBoardIsRejectedButStillCounted)
{
    start(kEmpty13, 0);
    EXPECT_FALSE(analysis.valid());
    EXPECT_FALSE(analysis.detectionOn());
    // Rejection does not stop the region count: the 169 connected empty points form one region,
    // and as it touches no stone, neither side scores.
    EXPECT_EQ(analysis.emptyRegionCount(), 1);
    EXPECT_EQ(analysis.blackScore(), 0);
    EXPECT_EQ(analysis.whiteScore(), 0);
    ASSERT_EQ(view.statusTexts.size(), 1u);
    EXPECT_EQ(view.statusTexts[0], u"終盤状態でないため、死に石等の解析が出来ませんでした。");
    EXPECT_EQ(view.panel.detectionButton, u"死石と欠け目を検出");
    EXPECT_EQ(view.panel.whiteScore, u"白：  0目");
    EXPECT_EQ(view.panel.boardResult, u"盤面：持碁");
    // The scores are level and the komi is 0, yet this line has its own wording for a tie,
    // different from the board line above.
    EXPECT_EQ(view.panel.komiResult, u"勝敗：持碁白勝ち");
}

TEST_F(AnalysisTest, LoneStoneIsTakenUpAndCountedForTheOwner)
{
    start(kWalls, 150, 6.5f);
    EXPECT_TRUE(analysis.valid());
    EXPECT_EQ(diagram(), joinRows({
                             "+++++X.O-----",
                             "+++++X.O-----",
                             "+++++X.O-----",
                             "+++++X.O-----",
                             "+++++X.O-----",
                             "+++++X.O-----",
                             "++o++X.O-----",
                             "+++++X.O-----",
                             "+++++X.O-----",
                             "+++++X.O-----",
                             "+++++X.O-----",
                             "+++++X.O-----",
                             "+++++X.O-----",
                         }));
    EXPECT_EQ(analysis.labelAt(2, 6), kLabelCross);
    EXPECT_EQ(analysis.changeAt(2, 6), kChangeAutomatic);
    // A stone taken up counts as a prisoner of the other side, so the white stone is added to
    // Black's.
    EXPECT_EQ(analysis.prisonersOfBlack(), 1);
    // Black's 65 are its 5 columns of 13 points, the point under the dead stone included. White's
    // 65 points lose 1 for that stone: a prisoner lowers its owner's score instead of raising the
    // taker's.
    EXPECT_EQ(analysis.blackScore(), 65);
    EXPECT_EQ(analysis.whiteScore(), 64);
    EXPECT_EQ(view.panel.boardResult, u"盤面：黒の  1目勝ち");
    EXPECT_EQ(view.panel.komiResult, u"勝敗：白の5.5目勝ち");
}


TEST_F(AnalysisTest, EqualChainsInContactCostBlackItsChain)
{
    std::vector<std::string> rows = kEmpty13;
    rows[3] = "..XXXXX......";
    rows[8] = "..OOOOO......";
    start(rows, 100);
    ASSERT_TRUE(analysis.valid());
    EXPECT_EQ(analysis.region(analysis.regionIdAt(2, 3))->state, kStateDead);
    EXPECT_EQ(analysis.region(analysis.regionIdAt(2, 8))->state, kStateAlive);
    // The dead counter starts at 1, so five dead stones make 6, while the prisoner count below is
    // the plain 5.
    EXPECT_EQ(analysis.deadBlack(), 6);
    EXPECT_EQ(analysis.prisonersOfWhite(), 5);
    // Once the black chain is up, every point without a white stone is White's: 169 - 5 = 164.
    // Black has no points and five lost stones, so -5, and the margin is 164 + 5 = 169.
    EXPECT_EQ(analysis.whiteScore(), 169 - 5);
    EXPECT_EQ(analysis.blackScore(), -5);
    EXPECT_EQ(view.panel.boardResult, u"盤面：白の169目勝ち");
}

// A black stone on the edge whose last liberty is a point of Black's area: that
// point is a false eye, not territory.
const std::vector<std::string> kBoundaryFalseEye = {
    ".....X.O.....",
    ".....X.O.....",
    ".....X.O.....",
    ".....X.O.....",
    ".....X.O.....",
    ".....X.O.....",
    ".....X.O.....",
    ".....X.O.....",
    ".....X.O.....",
    ".....X.O.....",
    ".....X.O.....",
    "....XO.O.....",
    ".....XOO.....",
};

TEST_F(AnalysisTest, FalseEyeIsMarkedAndNotCounted)
{
    start(kBoundaryFalseEye, 150);
    ASSERT_TRUE(analysis.valid());
    ASSERT_EQ(analysis.falseEyes().size(), 1u);
    EXPECT_EQ(analysis.labelAt(4, 12), kLabelFalseEye);
    EXPECT_EQ(analysis.changeAt(4, 12), kChangeAutomatic);
    const std::string rows = diagram();
    // A diagram row is 13 characters and a line break, so 11 * 14 is where row 11 starts and the
    // text compared is the last two rows.
    EXPECT_EQ(rows.substr(11 * 14), "++++XO.O-----\n++++#XOO-----\n");
    // Columns 0 to 4 hold 65 points; the black stone at (4, 11) takes one and the false eye
    // another, which leaves 63.
    EXPECT_EQ(analysis.blackScore(), 63);
    EXPECT_EQ(analysis.whiteScore(), 65);

    // The user disagrees: the point is territory after all.
    analysis.selectClickMode(kClickFalseEye);
    // In this mode a click on a marked false eye removes the mark, and the point becomes a manual
    // change although detection had set it.
    analysis.clickAnalysis(4, 12, true, false);
    EXPECT_EQ(analysis.mapAt(4, 12), kMapEmpty);
    EXPECT_EQ(analysis.changeAt(4, 12), kChangeManual);
    EXPECT_EQ(analysis.blackScore(), 63);  // scores change only with a recount
    analysis.countTerritory();
    EXPECT_EQ(analysis.blackScore(), 64);
}

TEST_F(AnalysisTest, CountStartedOnAFalseEyeMarksOnlyWhatItCounted)
{
    // The corner point beside the user's false eye is Black's; the open area
    // above the false eye touches both colours and gets no marks.
    std::vector<std::string> rows = kEmpty13;
    rows[4] = "X............";
    rows[5] = "..X..........";
    rows[6] = "XX...........";
    rows[10] = "..........O..";
    // A move count of 0 has the position refused, so no automatic marks mix with the one the user
    // sets.
    start(rows, 0);
    ASSERT_FALSE(analysis.valid());
    analysis.selectClickMode(kClickFalseEye);
    analysis.clickAnalysis(1, 5, true, false);
    analysis.countTerritory();
    // (0, 5) is closed in by black stones above and below and by the false eye at (1, 5), so it is
    // the single point counted. The false eye itself adds nothing.
    rows[5] = "+#X..........";
    EXPECT_EQ(diagram(), joinRows(rows));
    EXPECT_EQ(analysis.blackScore(), 1);
    EXPECT_EQ(analysis.whiteScore(), 0);
}

TEST_F(AnalysisTest, ClickedStonesGoUpAndComeBack)
{
    start(kWalls, 150);
    // Putting the dead stone back lowers the prisoners; Black's area is open again.
    analysis.clickAnalysis(2, 6, true, false);
    EXPECT_EQ(analysis.mapAt(2, 6), kMapWhite);
    EXPECT_EQ(analysis.labelAt(2, 6), kLabelNone);
    EXPECT_EQ(analysis.changeAt(2, 6), kChangeNone);
    EXPECT_EQ(analysis.prisonersOfBlack(), 0);
    analysis.countTerritory();
    // With the white stone back, the left area touches both colours and scores nothing for Black.
    // White no longer loses a prisoner and has its full 65.
    EXPECT_EQ(analysis.blackScore(), 0);
    EXPECT_EQ(analysis.whiteScore(), 65);

    // Taking the white wall up by hand.
    analysis.clickAnalysis(7, 0, true, false);
    // The first click brought the prisoners back to 0, so the 13 are the whole white wall, taken
    // up by a click on its top stone.
    EXPECT_EQ(analysis.prisonersOfBlack(), 13);
    EXPECT_EQ(analysis.changeAt(7, 5), kChangeManual);
    EXPECT_EQ(analysis.labelAt(7, 5), kLabelCross);
    // A lower bound, as two clicks changed the prisoners; further notices are allowed.
    EXPECT_GE(view.prisonerNotices, 2);
}

TEST_F(AnalysisTest, ShiftLimitsATakeUpToTheClickedChain)
{
    struct Case {
        bool shift;
        int expectedPrisoners;
    };
    // The wall, the stone linked to it diagonally and the edge stone form a group.
    for (const Case c : {Case{false, 13}, Case{true, 11}}) {
        // Assigning a new object drops the map and settings the previous case left behind.
        CTerritoryAnalysis fresh;
        analysis = fresh;
        start(kBoundaryFalseEye, 150);
        // Detection may already have taken stones when the analysis started, so the cases compare
        // the difference made by the click.
        const int before = analysis.prisonersOfWhite();
        analysis.clickAnalysis(5, 0, true, c.shift);
        // The wall in column 5 has 11 stones, rows 0 to 10. Without shift the click also takes (4,
        // 11) and (5, 12), each linked diagonally, which makes 13.
        EXPECT_EQ(analysis.prisonersOfWhite() - before, c.expectedPrisoners) << c.shift;
    }
}

TEST_F(AnalysisTest, AddedStonesFollowTheClickMode)
{
    start(kWalls, 150);
    struct Case {
        int mode;
        bool left;
        std::uint8_t value;
        std::uint8_t label;
    };
    // The left button adds the colour of the mode and the right button the other one. The point
    // (6, 3) lies in the neutral column and is empty at the start of each case.
    const Case cases[] = {
        {kClickBlackStone, true, kMapBlack, kLabelGhostBlack},
        {kClickBlackStone, false, kMapWhite, kLabelGhostWhite},
        {kClickWhiteStone, true, kMapWhite, kLabelGhostWhite},
        {kClickWhiteStone, false, kMapBlack, kLabelGhostBlack},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << (c.left ? " left" : " right"));
        analysis.selectClickMode(c.mode);
        analysis.clickAnalysis(6, 3, c.left, false);
        EXPECT_EQ(analysis.mapAt(6, 3), c.value);
        EXPECT_EQ(analysis.labelAt(6, 3), c.label);
        EXPECT_EQ(analysis.changeAt(6, 3), kChangeManual);
        analysis.clickAnalysis(6, 3, c.left, false);  // a second click takes it away
        EXPECT_EQ(analysis.mapAt(6, 3), kMapEmpty);
        EXPECT_EQ(analysis.labelAt(6, 3), kLabelNone);
    }

    // The call also switches off the other-colour setting of the right button. Left clicks then
    // give a black stone first and a white one next.
    analysis.selectAlternateColours();
    EXPECT_FALSE(view.panel.rightButtonOtherColour);
    analysis.selectClickMode(kClickBlackStone);
    analysis.clickAnalysis(6, 0, true, false);
    analysis.clickAnalysis(6, 1, true, false);
    EXPECT_EQ(analysis.mapAt(6, 0), kMapBlack);
    EXPECT_EQ(analysis.mapAt(6, 1), kMapWhite);
    EXPECT_EQ(view.panel.clickMode, kClickBlackStone);

    // Closing the open column makes it Black's on the next count.
    for (int y = 0; y < 13; ++y)
        if (analysis.mapAt(6, y) == kMapEmpty)
            analysis.clickAnalysis(6, y, true, false);
    analysis.countTerritory();
    EXPECT_EQ(analysis.whiteScore(), 64);
}

TEST_F(AnalysisTest, DetectionSwitchUndoesOnlyAutomaticChanges)
{
    std::vector<std::string> rows = kWalls;
    // The row comes first here, so this is the point (10, 3).
    rows[3][10] = 'X';  // a second dead stone, in White's area
    start(rows, 150);
    ASSERT_EQ(analysis.prisonersOfBlack(), 1);
    ASSERT_EQ(analysis.prisonersOfWhite(), 1);
    analysis.selectClickMode(kClickFalseEye);
    analysis.clickAnalysis(1, 1, true, false);  // a false eye of the user's own

    analysis.toggleDetection();
    EXPECT_FALSE(analysis.detectionOn());
    EXPECT_EQ(view.panel.detectionButton, u"死石と欠け目を検出");
    // The stones detection took up return to the map and the prisoners go back to 0, but the
    // user's false eye stays.
    EXPECT_EQ(analysis.mapAt(2, 6), kMapWhite);
    EXPECT_EQ(analysis.mapAt(10, 3), kMapBlack);
    EXPECT_EQ(analysis.prisonersOfBlack(), 0);
    EXPECT_EQ(analysis.prisonersOfWhite(), 0);
    EXPECT_EQ(analysis.mapAt(1, 1), kMapFalseEye);
    // The switch recounts by itself. The white stone at (2, 6) stands again, so Black's area
    // touches both colours and scores 0.
    EXPECT_EQ(analysis.blackScore(), 0);

    analysis.toggleDetection();
    EXPECT_TRUE(analysis.detectionOn());
    EXPECT_EQ(view.panel.detectionButton, u"死石と欠け目を解除");
    EXPECT_EQ(analysis.mapAt(2, 6), kMapEmpty);
    EXPECT_EQ(analysis.mapAt(10, 3), kMapEmpty);
    EXPECT_EQ(analysis.mapAt(1, 1), kMapFalseEye);
    // The user's false eye is analysed as the empty point it stands on.
    EXPECT_TRUE(analysis.region(analysis.regionIdAt(1, 1))->isEmpty());
    // The starting value of 1 plus the one dead white stone; the counter does not keep the stone
    // from the first detection.
    EXPECT_EQ(analysis.deadWhite(), 1 + 1);
    // Black has 65 points less the user's false eye and its own lost stone, 63. White has 65 less
    // its lost stone, 64.
    EXPECT_EQ(analysis.blackScore(), 64 - 1);
    EXPECT_EQ(analysis.whiteScore(), 65 - 1);
}

TEST_F(AnalysisTest, EndgameTestNeedsEnoughMovesPerDeadStone)
{
    // Dead counters start at 1 each: 1 + (1 + 1) = 3, so 8 moves are too few.
    for (const auto& [moves, accepted] : {std::pair{8, false}, std::pair{9, true}}) {
        CTerritoryAnalysis fresh;
        analysis = fresh;
        view.statusTexts.clear();
        // The move count is passed apart from the stones: the same 27 stones are judged as if
        // after 8 or 9 moves. The 9 is three times the sum of 3 and the first count accepted here.
        start(kWalls, moves);
        EXPECT_EQ(analysis.valid(), accepted) << moves;
        // A refused position leaves the lone stone on the map and reports one status text; an
        // accepted one takes the stone up without a text.
        EXPECT_EQ(analysis.mapAt(2, 6), accepted ? kMapEmpty : kMapWhite) << moves;
        EXPECT_EQ(view.statusTexts.size(), accepted ? 0u : 1u) << moves;
    }
}

// Every point its own region and many small groups: the 400th record would
// be needed.
const std::vector<std::string> kTooManyRegions = {
    "X.O.X.OXO.O.XO.OX.O", ".O.X.OXO.X.O.XOX.O.", "X.O.OXOXO.X.XOXOXOX", ".OXOX.X.XO.OOX.XOX.",
    ".XOXOXOXO.O.XOXOXOO", "XOXO.O.O.O.XOXO.OX.", "OX.XO.X.O.XO.OXOX.O", ".OXOXO.X.O.XOX.XOX.",
    "OXO.OXO.O.O.XOXO.OX", "X.XOXO.X.X.O.XOXOXO", ".O.XO.X.O.X.O.O.XO.", "O.XO.O.O.O.O.X.O.XO",
    "X.O.X.X.O.X.O.X.X.X", ".O.X.O.X.X.OXO.O.XO", "X.O.OXO.O.OX.XO.XO.", ".OXO.O.X.X.OXO.XOXO",
    "O.O.X.X.O.X.O.XO..X", ".X.X.O.O.O.O.XOXXO.", "X.O.O.X.X.O.XOX.OXO",
};

TEST_F(AnalysisTest, FullTablesStopTheAnalysisWithoutMarks)
{
    // Black stones on every other point of every other row: their jumps fill
    // the link list long before the chains are all reached.
    std::vector<std::string> jumps(19, std::string(19, '.'));
    for (int y = 0; y < 19; y += 2)
        for (int x = 0; x < 19; x += 2)
            jumps[y][x] = 'X';
    // Each white stone lies diagonally between four black ones, so no two stones on this board are
    // directly adjacent.
    for (int y = 1; y < 19; y += 2)
        for (int x = 1; x < 19; x += 2)
            jumps[y][x] = 'O';

    // The cast gives both pointers the same const type; without it the braced list would have two
    // element types and the loop would not compile.
    for (const std::vector<std::string>* rows : {&kTooManyRegions, static_cast<const std::vector<std::string>*>(&jumps)}) {
        CTerritoryAnalysis fresh;
        analysis = fresh;
        view.statusTexts.clear();
        start(*rows, 300);
        EXPECT_FALSE(analysis.valid());
        // The next id may stand one past the last usable one when the table is full, but no
        // further.
        EXPECT_LE(analysis.nextRegionId(), kMaxAnalysisRegionId + 1);
        // Full tables end the analysis silently, unlike a position refused as no endgame, which
        // reports one text.
        EXPECT_TRUE(view.statusTexts.empty());
        EXPECT_TRUE(analysis.falseEyes().empty());
        const std::string text = diagram();
        // None of these characters may appear: no stone was taken up and no false eye marked
        // before the analysis stopped.
        EXPECT_EQ(text.find_first_of("xo#"), std::string::npos) << text;
        // 19 rows of 19 characters, each with its line break: the diagram is still complete.
        EXPECT_EQ(text.size(), 19u * 20u);
    }
}

}  // namespace
