/*
 * Turns a board bitmap's size into cell, stone and margin measures, and maps between pixels and
 * 0-based points. makeBoardGeometry comes first, since the hit tests and canvasRectOf refuse a
 * geometry whose valid() is false. A mouse pixel is scaled from canvas to image and then tested
 * against a stone's centre; drawing goes the other way, from stoneSquare in the image to
 * canvasRectOf on the canvas. No state is kept between calls.
 */
#include "board/board_geometry.h"

#include <algorithm>
#include <cstdlib>

BOARD_IMAGE_SPEC boardImageSpec(bool smallBoard, bool largeImages)
{
    // Margins and scale are repeated in makeBoardGeometry, so a change here has to be made there
    // too. On the 19-line boards the stone image is as wide as a cell cut to whole pixels: (856 -
    // 2 * 23) / 18 = 45, and (1488 - 2 * 41) / 18 = 78.1 gives 78.
    if (largeImages)
        return smallBoard ? BOARD_IMAGE_SPEC{kBitmapBoard13Large, 1009, 1091, 41, 41, kPngWhiteStoneLarge,
                                             kPngBlackStoneLarge, 78, 1.733f}
                          : BOARD_IMAGE_SPEC{kBitmapBoard19Large, 1488, 1600, 41, 41, kPngWhiteStoneLarge,
                                             kPngBlackStoneLarge, 78, 1.733f};
    return smallBoard ? BOARD_IMAGE_SPEC{kBitmapBoard13, 590, 630, 23, 26, kPngWhiteStone, kPngBlackStone, 45, 1.0f}
                      : BOARD_IMAGE_SPEC{kBitmapBoard19, 856, 920, 23, 26, kPngWhiteStone, kPngBlackStone, 45, 1.0f};
}

BOARD_GEOMETRY makeBoardGeometry(int bitmapWidth, int bitmapHeight, int maxIndex, bool largeImages)
{
    BOARD_GEOMETRY g;
    g.maxIndex = maxIndex;
    g.marginX = largeImages ? 41 : 23;
    g.marginY = largeImages ? 41 : 26;
    g.imageScale = largeImages ? 1.733f : 1.0f;
    if (maxIndex < 1 || bitmapWidth <= 2 * g.marginX || bitmapHeight <= 2 * g.marginY)
        return g;  // no usable image: stays invalid
    g.bitmapWidth = bitmapWidth;
    g.bitmapHeight = bitmapHeight;
    g.cellWidth = static_cast<float>(bitmapWidth - 2 * g.marginX) / static_cast<float>(maxIndex);
    g.cellHeight = static_cast<float>(bitmapHeight - 2 * g.marginY) / static_cast<float>(maxIndex);
    g.stoneSize = static_cast<int>(g.cellWidth);
    g.stoneRadius = g.stoneSize / 2;
    return g;
}

bool bitmapFitsSet(int width, int height, const BOARD_IMAGE_SPEC& spec)
{
    return width >= spec.width && height >= spec.height;
}

bool pointAtImagePixel(const BOARD_GEOMETRY& g, int px, int py, int& x, int& y)
{
    if (!g.valid() || px < 0 || py < 0)
        return false;
    // The margin is not subtracted: it is about half a cell, so a centre lies near the middle of
    // its cell. With 45-pixel cells and margin 23, px 100 falls in cell 2, whose centre is 113.
    const int cx = static_cast<int>(static_cast<float>(px) / g.cellWidth);
    const int cy = static_cast<int>(static_cast<float>(py) / g.cellHeight);
    if (cx > g.maxIndex || cy > g.maxIndex)
        return false;
    // Tested on each axis alone, so the hit area is a square. Radius 22 gives reach 20: px 100 is
    // 13 off and hits, px 91 is 22 off and misses, leaving x and y unchanged.
    const int reach = static_cast<int>(0.95f * static_cast<float>(g.stoneRadius));
    if (std::abs(px - g.centreX(cx)) > reach || std::abs(py - g.centreY(cy)) > reach)
        return false;
    x = cx;
    y = cy;
    return true;
}

bool pointAtCanvasPixel(const BOARD_GEOMETRY& g, int canvasWidth, int canvasHeight, int mx, int my, int& x, int& y)
{
    if (!g.valid() || canvasWidth <= 0 || canvasHeight <= 0 || mx < 0 || my < 0)
        return false;
    // One factor for both axes: the canvas keeps the image's ratio.
    const double scale = static_cast<double>(g.bitmapWidth) / canvasWidth;
    return pointAtImagePixel(g, static_cast<int>(mx * scale), static_cast<int>(my * scale), x, y);
}

PIXEL_RECT stoneSquare(const BOARD_GEOMETRY& g, int x, int y)
{
    const int left = g.centreX(x) - g.stoneRadius;
    const int top = g.centreY(y) - g.stoneRadius;
    return {left, top, left + g.stoneSize, top + g.stoneSize};
}

PIXEL_RECT canvasRectOf(const BOARD_GEOMETRY& g, const PIXEL_RECT& r, int canvasWidth, int canvasHeight)
{
    if (!g.valid() || canvasWidth <= 0 || canvasHeight <= 0)
        return {};
    const double sx = static_cast<double>(canvasWidth) / g.bitmapWidth;
    const double sy = static_cast<double>(canvasHeight) / g.bitmapHeight;
    // Right and bottom round up before the extra pixel. At half scale 1 to 46 becomes -1 to 24,
    // which the clamps below turn into 0 to 24.
    PIXEL_RECT out{static_cast<int>(r.left * sx) - 1, static_cast<int>(r.top * sy) - 1,
                   static_cast<int>(r.right * sx + 0.999) + 1, static_cast<int>(r.bottom * sy + 0.999) + 1};
    out.left = std::max(out.left, 0);
    out.top = std::max(out.top, 0);
    out.right = std::min(out.right, canvasWidth);
    out.bottom = std::min(out.bottom, canvasHeight);
    return out;
}

// The caller's array needs room for nine pairs; a board of neither 19 nor 13 lines gives 0 and
// leaves it untouched.
int starPoints(int maxIndex, int (*points)[2])
{
    if (maxIndex == 18) {
        int n = 0;
        for (int a : {3, 9, 15})
            for (int b : {3, 9, 15}) {
                points[n][0] = a;
                points[n][1] = b;
                ++n;
            }
        return n;
    }
    if (maxIndex == 12) {
        const int fixed[5][2] = {{3, 3}, {9, 3}, {6, 6}, {3, 9}, {9, 9}};
        for (int i = 0; i < 5; ++i) {
            points[i][0] = fixed[i][0];
            points[i][1] = fixed[i][1];
        }
        return 5;
    }
    return 0;
}
