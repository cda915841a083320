// The printed page as a plan: geometry on real paper sizes, the text lines and the
// list of moves not shown, and pages too small or too large.
#include "formats/sgf_reader.h"
#include "platform/host/host_platform.h"
#include "shell/print_plan.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class PrintPlan : public testing::Test {
protected:
    void read(const std::u16string& sgf)
    {
        readSgfRecord(board, game, &members, {}, sgf);
        board.selectPathRecord(board.mainRecord);
        board.viewMove = -1;
        board.rebuildPosition(false);
    }
    PRINT_PLAN plan(const PRINT_PAGE& page) { return planPrintPage(board, game, members, options, page, estimateTextExtent); }
    std::vector<std::u16string> texts(const PRINT_PLAN& p)
    {
        std::vector<std::u16string> out;
        for (const PRINT_TEXT& t : p.lines) out.push_back(t.text);
        return out;
    }

    ScopedHostPlatform host;
    CIgoBoardBase board;
    GAME_ID_INFO game;
    MEMBER_TABLE members;
    PRINT_OPTIONS options;
};

// A4 and Letter at 300 dpi, printable areas, both orientations.
constexpr PRINT_PAGE kA4{2362, 3389};
constexpr PRINT_PAGE kA4Landscape{3389, 2362};
constexpr PRINT_PAGE kLetter{2400, 3150};
constexpr PRINT_PAGE kLetterLandscape{3150, 2400};

}  // namespace

TEST_F(PrintPlan, TheDiagramIsSizedFromTheShorterSideOfThePage)
{
    read(u"(;GM[1]FF[4]SZ[19]GN[Cup];B[pd];W[dp])");
    const struct {
        const char* name;
        PRINT_PAGE page;
        int diagramSize;
        int shortSide;
    } cases[] = {
        {"A4", kA4, 1, 2362},
        {"A4 landscape", kA4Landscape, 1, 2362},
        {"Letter", kLetter, 1, 2400},
        {"Letter landscape", kLetterLandscape, 1, 2400},
        {"A4 at 75 %", kA4, 2, 2362},
        {"A4 at 50 %", kA4, 3, 2362},
    };
    for (const auto& c : cases) {
        options.diagramSize = c.diagramSize;
        const PRINT_PLAN p = plan(c.page);
        const int percent = c.diagramSize == 1 ? 100 : c.diagramSize == 2 ? 75 : 50;
        const int left = c.shortSide * 6 / 100 * percent / 100;
        EXPECT_EQ(p.pageWidth, c.shortSide) << c.name;
        EXPECT_EQ(p.left, left) << c.name;
        EXPECT_EQ(p.diagramSize, (c.shortSide - left) * percent / 100) << c.name;
        EXPECT_FLOAT_EQ(p.cell, static_cast<float>(p.diagramSize) / 20) << c.name;
        EXPECT_LE(p.diagramLeft + p.diagramSize, p.pageWidth) << c.name;
        EXPECT_LT(p.diagramTop + p.diagramSize, p.bottom) << c.name;
        ASSERT_FALSE(p.lines.empty()) << c.name;
        EXPECT_GT(p.lines.front().y, p.diagramTop + p.diagramSize) << c.name;  // the text goes under it
        EXPECT_EQ(p.title.text, u"Cup") << c.name;
    }

    // With the printer's resolution known, the header and list stay readable.
    const PRINT_PLAN fine = plan({4724, 6778, 600});
    EXPECT_EQ(fine.listFontHeight, 600 * kMinPrintTextPoints / 72);
    EXPECT_EQ(fine.headerFontHeight, 600 * kMinPrintTextPoints / 72);
    EXPECT_EQ(plan({4724, 6778}).listFontHeight, 4724 / 200);
}

TEST_F(PrintPlan, HeaderLinesAndTheListOfCapturesAndDistantMoves)
{
    read(u"(;GM[1]FF[4]SZ[19]GN[Cup]PB[Kuro]PW[Shiro]DT[2024-05-06]RE[B+R]"
         u";B[pd];W[dp];B[pp];W[dd];B[aa];W[ba];B[ss];W[ab])");
    options.listDistantMoves = true;
    options.distanceLimit = 5;
    const std::vector<std::u16string> lines = texts(plan(kA4));
    const std::vector<std::u16string> expected = {
        u"対局日： 2024/ 5/ 6", u"白番： Shiro", u"黒番： Kuro", u"ハンディ： 無し",
        u"最終手：   8 （１，二）", u"アゲハマ： 白 1、 黒 0", u"勝敗： 黒中押し勝ち", u" ",
        // dp is 12 away from pd; aa only 3 from dd, but captured by 8.
        u"  2 （４，十六）", u"  3 （１６，十六）", u"  4 （４，四）", u"  5 （１，一） 8でヌキ",
        u"  7 （１９，十九）", u"  8 （１，二）",
    };
    EXPECT_EQ(lines, expected);

    // A limit one above the distance leaves the move out; a first numbered move of 0
    // counts as 1.
    options.distanceLimit = 13;
    options.firstNumberedMove = 0;
    const std::vector<std::u16string> far = texts(plan(kA4));
    EXPECT_EQ(std::vector<std::u16string>(far.begin() + 8, far.end()),
              (std::vector<std::u16string>{u"  5 （１，一） 8でヌキ", u"  7 （１９，十九）", u"  8 （１，二）"}));
}

TEST_F(PrintPlan, TheShownPositionEndsTheLinesAndTheDiagram)
{
    read(u"(;GM[1]FF[4]SZ[19]RE[W+R];B[pd];W[dp];B[pp];W[dd])");
    options.moveNumbers = true;
    options.firstNumberedMove = 2;
    board.viewMove = 2;
    board.rebuildPosition(false);
    const PRINT_PLAN shown = plan(kA4);
    EXPECT_EQ(shown.lastPrintedMove, 2);
    EXPECT_EQ(shown.points.size(), 2u);
    int numbered = 0;
    for (const PRINT_POINT& p : shown.points) numbered += p.number > 0;
    EXPECT_EQ(numbered, 1);  // move 1 is below the first numbered move
    for (const std::u16string& t : texts(shown)) EXPECT_EQ(t.find(u"勝敗"), std::u16string::npos);  // not the end

    options.position = 2;
    const PRINT_PLAN main = plan(kA4);
    EXPECT_EQ(main.lastPrintedMove, 4);
    EXPECT_EQ(main.points.size(), 4u);
    EXPECT_EQ(board.viewMove, 2);  // the board itself did not move
}

TEST_F(PrintPlan, ALongListOverflowsAndSmallOrHugePagesStillPlan)
{
    // 152 moves, Black on the left columns and White ten columns to the right: every
    // move is far from the one before, and nothing is captured.
    std::u16string sgf = u"(;GM[1]FF[4]SZ[19]";
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 19; ++y) {
            sgf += u";B[" + std::u16string{char16_t(u'a' + x), char16_t(u'a' + y)} + u"]";
            sgf += u";W[" + std::u16string{char16_t(u'a' + x + 10), char16_t(u'a' + y)} + u"]";
        }
    read(sgf + u")");
    options.listDistantMoves = true;
    options.distanceLimit = 5;
    const PRINT_PLAN a4 = plan(kA4);
    EXPECT_EQ(a4.list.size(), 151u);
    EXPECT_EQ(a4.lines.size(), 6u + 1 + 151);  // no result line
    EXPECT_FALSE(a4.overflow);

    // Room for a few columns only: the overflow line closes the last column.
    const PRINT_PLAN small = plan({2400, 2700});
    ASSERT_GT(small.columns * small.linesPerColumn, 0);
    ASSERT_TRUE(small.overflow);
    EXPECT_EQ(static_cast<int>(small.lines.size()), small.columns * small.linesPerColumn + 1);
    EXPECT_EQ(small.lines.back().text, u"行数超過：印刷中断");
    EXPECT_GT(small.lines.back().y, small.lines[small.lines.size() - 2].y);

    // Pages without room for one column get the diagram and the overflow line alone.
    const struct {
        const char* name;
        PRINT_PAGE page;
    } pages[] = {{"tiny", {40, 30}}, {"empty", {0, 0}}, {"too narrow for a column", {60, 4000}}};
    for (const auto& c : pages) {
        const PRINT_PLAN p = plan(c.page);
        EXPECT_TRUE(p.columns < 1 || p.linesPerColumn < 1) << c.name;
        ASSERT_EQ(p.lines.size(), 1u) << c.name;
        EXPECT_EQ(p.lines[0].text, u"行数超過：印刷中断") << c.name;
    }
    const PRINT_PLAN huge = plan({60000, 80000});
    EXPECT_FALSE(huge.overflow);
    EXPECT_EQ(huge.lines.size(), a4.lines.size());
}

TEST_F(PrintPlan, TextsAreCutToTheirBuffers)
{
    read(u"(;GM[1]FF[4]SZ[19];B[pd])");
    game.blackName = std::u16string(100, u'黒');
    const std::vector<std::u16string> lines = texts(plan(kA4));
    ASSERT_GT(lines.size(), 2u);
    EXPECT_EQ(lines[2].size(), static_cast<size_t>(kPrintLineUnits));
}
