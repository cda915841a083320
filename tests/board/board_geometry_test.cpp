/*
 * Checks the arithmetic between board points, image pixels and canvas pixels. A geometry is built
 * from an image size and the last board index, and hit tests, stone squares and invalidated
 * rectangles are then worked out from it. Image coordinates come first; canvas coordinates are the
 * same positions scaled by canvas size over image size. Expected values are literal pixels, so a
 * change in rounding shows up here.
 */
#include "board/board_geometry.h"

#include <gtest/gtest.h>

namespace {

// Uses the exact image size of the set, which the expected centres depend on. The third argument
// is the last index, 12 or 18, not the number of lines.
BOARD_GEOMETRY geometryOf(bool small, bool large)
{
    const BOARD_IMAGE_SPEC spec = boardImageSpec(small, large);
    return makeBoardGeometry(spec.width, spec.height, small ? 12 : 18, large);
}

TEST(BoardGeometryTest, EveryImageSetHasItsMarginsCellsAndStones)
{
    struct Case {
        const char* name;
        bool small;
        bool large;
        int bitmapId;
        int margin[2];
        float cell[2];
        int stoneSize;
        int lastCentre[2];
    };
    // The cell is the distance between the first and last centres divided by the last index: (833
    // - 23) / 18 = 45 and (894 - 26) / 18 = 48.222. The stone size equals the cell width cut to a
    // whole number, such as 78 for 78.111.
    const Case cases[] = {
        {"19, normal", false, false, 132, {23, 26}, {45.0f, 48.222f}, 45, {833, 894}},
        {"13, normal", true, false, 133, {23, 26}, {45.333f, 48.167f}, 45, {567, 604}},
        {"19, large", false, true, 188, {41, 41}, {78.111f, 84.333f}, 78, {1447, 1559}},
        {"13, large", true, true, 189, {41, 41}, {77.25f, 84.083f}, 77, {968, 1050}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(boardImageSpec(c.small, c.large).bitmapId, c.bitmapId);
        const BOARD_GEOMETRY g = geometryOf(c.small, c.large);
        ASSERT_TRUE(g.valid());
        EXPECT_EQ(g.marginX, c.margin[0]);
        EXPECT_EQ(g.marginY, c.margin[1]);
        EXPECT_NEAR(g.cellWidth, c.cell[0], 0.001);
        EXPECT_NEAR(g.cellHeight, c.cell[1], 0.001);
        EXPECT_EQ(g.stoneSize, c.stoneSize);
        EXPECT_EQ(g.stoneRadius, c.stoneSize / 2);
        EXPECT_EQ(g.centreX(0), c.margin[0]);
        EXPECT_EQ(g.centreY(0), c.margin[1]);
        EXPECT_EQ(g.centreX(g.maxIndex), c.lastCentre[0]);
        EXPECT_EQ(g.centreY(g.maxIndex), c.lastCentre[1]);
        EXPECT_FLOAT_EQ(g.imageScale, c.large ? 1.733f : 1.0f);
    }
}

TEST(BoardGeometryTest, NoImageOrAnImageTooSmallGivesNothingToDrawOrHit)
{
    const BOARD_GEOMETRY none = makeBoardGeometry(0, 0, 18, false);
    EXPECT_FALSE(none.valid());
    int x = -1, y = -1;
    EXPECT_FALSE(pointAtImagePixel(none, 23, 26, x, y));
    EXPECT_FALSE(pointAtCanvasPixel(none, 500, 500, 10, 10, x, y));
    // The margins on both sides need 2 * 23 = 46 pixels, more than the 40 available.
    EXPECT_FALSE(makeBoardGeometry(40, 40, 18, false).valid());

    const BOARD_IMAGE_SPEC spec = boardImageSpec(false, false);
    // A bitmap may be larger than its set but not smaller in either direction; one missing column
    // is enough to refuse it.
    EXPECT_TRUE(bitmapFitsSet(856, 920, spec));
    EXPECT_TRUE(bitmapFitsSet(900, 1000, spec));
    EXPECT_FALSE(bitmapFitsSet(855, 920, spec));
    EXPECT_FALSE(bitmapFitsSet(856, 100, spec));
}

TEST(BoardGeometryTest, HitTestAcceptsOnlyPixelsNearAPoint)
{
    const BOARD_GEOMETRY g = geometryOf(false, false);  // centres 23 + 45x, 26 + trunc(48.22y); reach 20
    struct Case {
        int px, py;
        bool hit;
        int x, y;
    };
    // The reach applies to each axis separately: (43, 46) is 20 off both ways and still hits,
    // while (44, 26) is 21 off and misses. Between columns 9 and 10, at 428 and 473, x = 450 is
    // too far from both. The reach also extends outside the outer lines, as (853, 914) shows.
    const Case cases[] = {
        {23, 26, true, 0, 0},       {43, 46, true, 0, 0},     {44, 26, false, 0, 0},
        {23, 47, false, 0, 0},      {68, 74, true, 1, 1},     {833, 894, true, 18, 18},
        {853, 914, true, 18, 18},   {-3, 26, false, 0, 0},    {23, -40, false, 0, 0},
        {440, 460, true, 9, 9},     {450, 460, false, 0, 0},     {90, 26, false, 0, 0},    {2000, 26, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.px << "," << c.py);
        int x = -1, y = -1;
        ASSERT_EQ(pointAtImagePixel(g, c.px, c.py, x, y), c.hit);
        if (c.hit) {
            EXPECT_EQ(x, c.x);
            EXPECT_EQ(y, c.y);
        }
    }
}

TEST(BoardGeometryTest, CanvasPixelsAreScaledToTheImage)
{
    const BOARD_GEOMETRY g = geometryOf(false, false);
    int x = -1, y = -1;
    // Half size: the image pixel (68, 74) of point (1, 1) is (34, 37) on the canvas.
    ASSERT_TRUE(pointAtCanvasPixel(g, 428, 460, 34, 37, x, y));
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 1);
    // A canvas without a size gives no hit instead of a division by zero.
    EXPECT_FALSE(pointAtCanvasPixel(g, 0, 0, 34, 37, x, y));
    EXPECT_FALSE(pointAtCanvasPixel(g, 428, 460, -34, 37, x, y));
}

TEST(BoardGeometryTest, InvalidatedSquaresAreWidenedAndKeptOnTheCanvas)
{
    const BOARD_GEOMETRY g = geometryOf(false, false);
    const PIXEL_RECT square = stoneSquare(g, 1, 1);
    EXPECT_EQ(square.left, 68 - 22);
    EXPECT_EQ(square.width(), 45);
    EXPECT_EQ(square.height(), 45);
    const PIXEL_RECT onCanvas = canvasRectOf(g, square, 428, 460);
    // Image pixels 46 to 91 become 23 to 45.5 at half size. The right edge is rounded up to 46,
    // then both sides grow by one pixel.
    EXPECT_EQ(onCanvas.left, 23 - 1);
    EXPECT_EQ(onCanvas.right, 46 + 1);
    const PIXEL_RECT corner = canvasRectOf(g, stoneSquare(g, 0, 0), 428, 460);
    // The corner square starts at image pixel 1, so widening would take it to -1 on the canvas; it
    // is held at 0.
    EXPECT_EQ(corner.left, 0);
    EXPECT_GE(corner.top, 0);
    EXPECT_TRUE(canvasRectOf(g, square, 0, 0).empty());
}

TEST(BoardGeometryTest, StarPointsOfBothSizes)
{
    // Room for nine pairs, the larger of the two results. The return value tells how many are
    // filled.
    int points[9][2];
    ASSERT_EQ(starPoints(18, points), 9);
    // The centre is the fifth of nine points on the large board and the third of five on the small
    // one.
    EXPECT_EQ(points[4][0], 9);
    EXPECT_EQ(points[4][1], 9);
    ASSERT_EQ(starPoints(12, points), 5);
    EXPECT_EQ(points[2][0], 6);
    EXPECT_EQ(points[2][1], 6);
}

}  // namespace
