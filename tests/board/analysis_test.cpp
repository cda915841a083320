#include "board/analysis.h"
#include "board/analysis_diagram.h"
#include "analysis_fixture.h"
#include "platform/host/host_platform.h"
#include "platform/utf.h"

#include <gtest/gtest.h>

namespace {

// Records what the analysis reports to its window.
struct RecordingView : IAnalysisView {
    std::vector<std::u16string> statusTexts;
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
        analysis.setView(&view);
        analysis.start(p);
    }
    std::string diagram() const { return analysisDiagram(analysis); }
};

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
    EXPECT_EQ(analysis.emptyRegionCount(), 1);
    EXPECT_EQ(analysis.blackScore(), 0);
    EXPECT_EQ(analysis.whiteScore(), 0);
    ASSERT_EQ(view.statusTexts.size(), 1u);
    EXPECT_EQ(view.statusTexts[0], u"終盤状態でないため、死に石等の解析が出来ませんでした。");
    EXPECT_EQ(view.panel.detectionButton, u"死石と欠け目を検出");
    EXPECT_EQ(view.panel.whiteScore, u"白：  0目");
    EXPECT_EQ(view.panel.boardResult, u"盤面：持碁");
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
    EXPECT_EQ(analysis.prisonersOfBlack(), 1);
    EXPECT_EQ(analysis.blackScore(), 65);
    EXPECT_EQ(analysis.whiteScore(), 64);
    EXPECT_EQ(view.panel.boardResult, u"盤面：黒の  1目勝ち");
    EXPECT_EQ(view.panel.komiResult, u"勝敗：白の5.5目勝ち");
}

}  // namespace
