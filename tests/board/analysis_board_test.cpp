/*
 * Checks territory analysis as the board drives it, from start to end. A board subclass catches
 * the panel states and the stored results, and the fixture plays a position with a known count.
 * The tests then start the analysis, click, recount or send panel commands, and compare labels,
 * texts and results. They also check that the game's own grid, record and change counter stay as
 * they were while marks are shown.
 */
#include "board/test_board.h"
#include "platform/host/host_platform.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

class AnalysisBoard : public TestBoard {
public:
    std::vector<ANALYSIS_RESULT> results;
    // A balance, not a flag: showing adds 1 and hiding takes 1 away, so 1 means open and 0 closed,
    // and a panel shown twice would give 2.
    int panelShown = 0;
    TERRITORY_PANEL panel;
    void showTerritoryPanel(bool shown) override { panelShown += shown ? 1 : -1; }
    void showTerritoryPanelState(const TERRITORY_PANEL& p) override { panel = p; }
    bool storeGameResult(const ANALYSIS_RESULT& r) override
    {
        results.push_back(r);
        return true;
    }
};

struct AnalysisBoardTest : ::testing::Test {
    // Declared before the board so that the host platform exists while the board is constructed
    // and destroyed.
    ScopedHostPlatform host;
    AnalysisBoard board;

    // Walls on columns 5 (Black) and 7 (White) of a 13x13 board, then a lone
    // white stone in Black's area.
    void playWalls()
    {
        board.setBoardSize(true);
        for (int y = 0; y < 13; ++y) {
            ASSERT_TRUE(board.playMove(5, y));
            ASSERT_TRUE(board.playMove(7, y));
        }
        // Black and White have played 13 moves each, so it is Black's turn; the pass hands the
        // turn to White and makes the next stone a white one.
        ASSERT_TRUE(board.passMove());
        ASSERT_TRUE(board.playMove(2, 6));
    }
};

TEST_F(AnalysisBoardTest, AnalysisLeavesPositionAndRecordAlone)
{
    playWalls();
    board.gameKomi = 6.5f;
    // Copied before the analysis starts, for the byte comparison further down.
    const GridTable grid = board.grid;
    const int entries = board.mainRecord->getEntryCount();
    const int changes = board.modificationCount;

    board.startAnalysis();
    EXPECT_TRUE(board.territoryShown);
    EXPECT_EQ(board.panelShown, 1);
    EXPECT_TRUE(board.territory.valid());
    EXPECT_EQ(board.labels[pointIndex(2, 6)].kind, MARK_CROSS);
    EXPECT_EQ(board.labels[pointIndex(0, 0)].kind, MARK_TERRITORY_BLACK);
    EXPECT_EQ(board.labels[pointIndex(12, 0)].kind, MARK_TERRITORY_WHITE);
    // Black has 5 columns of 13 points, 65 in all. White has 65 less the one stone it lost, 64,
    // and with the komi 70.5, which is 5.5 more than Black.
    EXPECT_EQ(board.panel.blackScore, u"黒： 65目");
    EXPECT_EQ(board.panel.whiteScore, u"白： 64目");
    EXPECT_EQ(board.panel.komiResult, u"勝敗：白の5.5目勝ち");

    // Clicks, recounts and the detection switch work on the copy only.
    board.clickAnalysis(2, 6, true, false);
    // The click puts the stone back, so its cross goes. Switching detection off and on again finds
    // the stone dead once more, which brings the cross back below.
    EXPECT_EQ(board.labels[pointIndex(2, 6)].kind, 0);
    board.countTerritory();
    board.toggleDetection();
    board.toggleDetection();
    board.rebuildPosition(false);  // a rebuild keeps the analysis marks
    EXPECT_EQ(board.labels[pointIndex(2, 6)].kind, MARK_CROSS);

    EXPECT_EQ(std::memcmp(grid.data(), board.grid.data(), sizeof(grid)), 0);
    EXPECT_EQ(board.mainRecord->getEntryCount(), entries);
    EXPECT_EQ(board.modificationCount, changes);
    EXPECT_EQ(board.prisonersOfBlack, 0);

    board.endAnalysis(true);
    EXPECT_FALSE(board.territoryShown);
    EXPECT_EQ(board.panelShown, 0);
    EXPECT_EQ(board.labels[pointIndex(2, 6)].kind, 0);
    EXPECT_EQ(board.labels[pointIndex(0, 0)].kind, 0);
}

TEST_F(AnalysisBoardTest, StoredResultCarriesWinnerMarginAndHour)
{
    // 14:30 UTC is 23:30 local time, still the 9th; from 15:00 UTC on, the stored day would be the
    // 10th.
    host.fixedUtc = DATE_TIME{2024, 3, 9, 14, 30};
    playWalls();
    struct Case {
        float komi;
        int code;
        float margin;
    };
    // Black leads by one point on the board.
    for (const Case c : {Case{6.5f, 2, 5.5f}, Case{0.0f, 1, 1.0f}, Case{1.0f, 3, 0.0f}}) {
        board.gameKomi = c.komi;
        board.startAnalysis();
        ASSERT_TRUE(board.storeResult());
        board.endAnalysis(true);
        EXPECT_EQ(board.results.back().code, c.code) << c.komi;
        EXPECT_FLOAT_EQ(board.results.back().margin, c.margin) << c.komi;
    }
    const ANALYSIS_RESULT& r = board.results.back();
    EXPECT_EQ(r.year, 2024);
    EXPECT_EQ(r.day, 9);
    EXPECT_EQ(r.hour, 23);  // local time, nine hours ahead
    EXPECT_TRUE(board.gameHasResult);
}

TEST_F(AnalysisBoardTest, PanelCommandsSetTheClickMode)
{
    playWalls();
    board.startAnalysis();
    EXPECT_EQ(board.panel.clickMode, kClickBlackStone);
    EXPECT_EQ(board.panel.detectionButton, u"死石と欠け目を解除");
    board.territoryPanelCommand(kCommandSelectFalseEyes);
    EXPECT_EQ(board.panel.clickMode, kClickFalseEye);
    board.territoryPanelCommand(kCommandAlternateColours);
    EXPECT_TRUE(board.panel.alternateColours);
    EXPECT_FALSE(board.panel.rightButtonOtherColour);
    board.territoryPanelCommand(kCommandRightButtonOtherColour);
    EXPECT_TRUE(board.panel.rightButtonOtherColour);
    board.endAnalysis(true);
    board.startAnalysis();
    EXPECT_EQ(board.panel.clickMode, kClickBlackStone);  // each start selects black stones
    // Unlike the click mode, the right-button setting outlives the end of an analysis.
    EXPECT_TRUE(board.panel.rightButtonOtherColour);
}

}  // namespace
