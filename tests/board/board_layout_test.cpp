/*
 * Checks the layout calculations around the board: window growth, canvas and label strips, font
 * heights, strip labels and cursor choice. The functions take plain sizes and settings and return
 * rectangles, labels or ids, so no window is opened. The label tests are the exception to plain
 * inputs, since labels also depend on global coordinate settings and the host language. They
 * therefore use a fixture which resets the settings.
 */
#include "board/board_layout.h"

#include "board/coordinates.h"
#include "board/working_mode.h"
#include "platform/host/host_platform.h"
#include "platform/utf.h"

#include <gtest/gtest.h>

namespace {

TEST(BoardLayoutTest, MinimumSizeAndTheGoBookExtraWidth)
{
    EXPECT_FALSE(missingClientSize(864, 620, kModePlay).any());
    // The result is the shortfall in each direction: 864 - 800 = 64 and 620 - 600 = 20. The Go
    // book mode needs 50 more in width, so a window that suits play is too narrow for it.
    const MISSING_SIZE small = missingClientSize(800, 600, kModePlay);
    EXPECT_EQ(small.width, 64);
    EXPECT_EQ(small.height, 20);
    EXPECT_EQ(missingClientSize(864, 620, kModeGoBook).width, 50);
}

TEST(BoardLayoutTest, EnlargingStaysInsideTheWorkArea)
{
    const PIXEL_RECT work{0, 0, 1024, 700};
    struct Case {
        const char* name;
        PIXEL_RECT window;
        MISSING_SIZE missing;
        PIXEL_RECT result;
    };
    // In the second case the right edge would reach 1100, 76 past the work area, so the left edge
    // moves from 500 to 424. The bottom would reach 750, so the top moves from 300 to 250. In the
    // third case 1200 by 900 cannot fit, and the work area itself is the result.
    const Case cases[] = {
        {"room to grow", {10, 10, 700, 500}, {100, 50}, {10, 10, 800, 550}},
        {"moved left and up first", {500, 300, 1000, 650}, {100, 100}, {424, 250, 1024, 700}},
        {"a screen too small is filled", {0, 0, 900, 600}, {300, 300}, {0, 0, 1024, 700}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PIXEL_RECT r = enlargedWindowRect(c.window, c.missing, work);
        EXPECT_EQ(r.left, c.result.left);
        EXPECT_EQ(r.top, c.result.top);
        EXPECT_EQ(r.right, c.result.right);
        EXPECT_EQ(r.bottom, c.result.bottom);
    }
}

TEST(BoardLayoutTest, TheCanvasKeepsTheImageRatioAndTheStripsSitBesideIt)
{
    const float ratio = 920.0f / 856.0f;
    struct Case {
        const char* name;
        int width, height;
        bool hidden;
    };
    const Case cases[] = {
        {"wide area: the height decides", 1000, 600, false},
        {"tall area: the width decides", 500, 1200, false},
        {"coordinates hidden", 700, 700, true},
        {"square area", 600, 600, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BOARD_CANVAS_PLACE l = placeBoardCanvas(c.width, c.height, ratio, c.hidden);
        const PIXEL_RECT& a = l.canvas;
        ASSERT_FALSE(a.empty());
        // Both sides are whole pixels, so the ratio can be met just approximately.
        EXPECT_NEAR(static_cast<float>(a.height()) / static_cast<float>(a.width()), ratio, 0.01);
        EXPECT_LE(a.right, c.width);
        EXPECT_LE(a.bottom, c.height);
        EXPECT_TRUE(a.right == c.width || a.bottom == c.height);  // as large as fits
        if (c.hidden) {
            EXPECT_EQ(a.left, 0);
            EXPECT_TRUE(l.columnStrip.empty());
            EXPECT_TRUE(l.rowStrip.empty());
        } else {
            // The strips share their inner edge and their length with the canvas. A label centre
            // worked out for the canvas is therefore valid in its strip without another offset.
            EXPECT_EQ(l.columnStrip.bottom, a.top);
            EXPECT_EQ(l.columnStrip.left, a.left);
            EXPECT_EQ(l.columnStrip.width(), a.width());
            EXPECT_EQ(l.rowStrip.right, a.left);
            EXPECT_EQ(l.rowStrip.height(), a.height());
        }
    }
    // Before the first size, or minimised: nothing to lay out, nothing divided by zero.
    EXPECT_TRUE(placeBoardCanvas(0, 0, ratio, false).canvas.empty());
    EXPECT_TRUE(placeBoardCanvas(10, 10, ratio, false).canvas.empty());
    // A ratio of zero yields an empty canvas too.
    EXPECT_TRUE(placeBoardCanvas(800, 800, 0, false).canvas.empty());
}

TEST(BoardLayoutTest, FontHeights)
{
    // The font grows as the canvas gets smaller, which keeps numbers readable once the image is
    // scaled down. With the large image 16 * 1.733 = 27.7, cut to 27.
    EXPECT_EQ(numberFontHeight(1.0f, 600), 16);
    EXPECT_EQ(numberFontHeight(1.0f, 579), 21);
    EXPECT_EQ(numberFontHeight(1.0f, 399), 30);
    EXPECT_EQ(numberFontHeight(1.733f, 700), 27);
    // The height follows the argument but is held between 10 and 20.
    EXPECT_EQ(coordinateFontHeight(4), 10);
    EXPECT_EQ(coordinateFontHeight(15), 15);
    EXPECT_EQ(coordinateFontHeight(40), 20);
}

struct StripTest : testing::Test {
    ScopedHostPlatform host;
    // The settings are global, so a mirrored origin left behind would change the labels in later
    // tests.
    void TearDown() override { setCoordinateSettings({}); }
};

TEST_F(StripTest, LabelsFollowTheirPointsAndTwoKanjiStack)
{
    const BOARD_GEOMETRY g = makeBoardGeometry(856, 920, 18, false);
    const auto columns = columnStripLabels(g, 428);
    ASSERT_EQ(columns.size(), 19u);
    EXPECT_EQ(utf16ToUtf8(columns[0].text), "１");
    // At half size the first column centre, 23, becomes 11.5 and is cut to 11; the last, 833,
    // becomes 416.
    EXPECT_EQ(columns[0].centre, 11);
    EXPECT_EQ(columns[18].centre, 416);
    const auto rows = rowStripLabels(g, 460);
    ASSERT_EQ(rows.size(), 19u);
    EXPECT_EQ(utf16ToUtf8(rows[9].text), "十");
    EXPECT_FALSE(rows[9].stacked);
    EXPECT_EQ(utf16ToUtf8(rows[10].text), "十一");
    EXPECT_TRUE(rows[10].stacked);
    EXPECT_EQ(rows[0].centre, 13);

    // Mirrored origin: the bottom row is "一", the top row "十九", still stacked by its text.
    setCoordinateSettings({1, 1, 0, false});
    const auto mirrored = rowStripLabels(g, 460);
    EXPECT_EQ(utf16ToUtf8(mirrored[0].text), "十九");
    EXPECT_TRUE(mirrored[0].stacked);
    EXPECT_EQ(utf16ToUtf8(mirrored[18].text), "一");
    EXPECT_FALSE(mirrored[18].stacked);

    // Each board counts with its own size, whatever board was sized last.
    setGlobalMaxIndex(18);
    const auto small = rowStripLabels(makeBoardGeometry(590, 630, 12, false), 315);
    ASSERT_EQ(small.size(), 13u);
    EXPECT_EQ(utf16ToUtf8(small[0].text), "十三");

    setCoordinateSettings({0, 1, 1, false});
    EXPECT_FALSE(rowStripLabels(g, 460)[10].stacked);  // "１１" in digits is one line
    // A strip of no length has no labels.
    EXPECT_TRUE(columnStripLabels(g, 0).empty());
}

TEST(BoardLayoutTest, StoneCursors)
{
    struct Case {
        const char* name;
        CURSOR_INPUT in;
        int cursor;
    };
    // The first three flags must all be true for a stone cursor. Values left out take the defaults
    // of the struct. In the analysis rows the chosen tool decides the colour, not the side to
    // move: tool 4 gives white although the colour is 1, and tool 3 gives black although it is 2.
    // A scale of 2.5 or 3 selects the smaller cursor.
    const Case cases[] = {
        {"black, large scale", {true, true, true, 1}, kCursorBlackLarge},
        {"white, large scale", {true, true, true, 2}, kCursorWhiteLarge},
        {"black, shrunk", {true, true, true, 1, false, 3, false, 2.5f}, kCursorBlack},
        {"no game", {false, true, true, 1}, 0},
        {"an earlier move shown", {true, false, true, 1}, 0},
        {"an occupied point", {true, true, false, 1}, 0},
        {"analysis, white stones with hint", {true, true, true, 1, true, 4, true}, kCursorWhiteHintLarge},
        {"analysis, black stones shrunk, hint", {true, true, true, 2, true, 3, true, 3.0f}, kCursorBlackHint},
        {"analysis, false eyes", {true, true, true, 1, true, 2, true}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(stoneCursorFor(c.in), c.cursor);
    }
}

}  // namespace
