/*
 * Computes window, canvas, strip and font measures and picks the stone cursor, all from the
 * arguments alone. A window that is too small goes through missingClientSize and then
 * enlargedWindowRect. Inside it, placeBoardCanvas fits the image beside the strips, and the label
 * functions scale the geometry's stone centres to the displayed size, so that labels line up with
 * the drawn lines.
 */
#include "board/board_layout.h"

#include "board/coordinates.h"
#include "board/working_mode.h"

#include <algorithm>

MISSING_SIZE missingClientSize(int clientWidth, int clientHeight, int workingMode)
{
    const int minWidth = kMinClientWidth + (workingMode == kModeGoBook ? kGoBookExtraWidth : 0);
    return {std::max(0, minWidth - clientWidth), std::max(0, kMinClientHeight - clientHeight)};
}

PIXEL_RECT enlargedWindowRect(const PIXEL_RECT& window, MISSING_SIZE missing, const PIXEL_RECT& workArea)
{
    // Growth goes to the right and bottom, so only those edges can newly leave the work area.
    PIXEL_RECT r{window.left, window.top, window.right + missing.width, window.bottom + missing.height};
    if (workArea.empty())
        return r;
    if (r.right > workArea.right) {
        // The shift stops at the work area's left edge. A window from 100 to 1200 in an area from
        // 0 to 1050 overhangs by 150 but moves only 100, to 0 to 1100, and is then cut at 1050. A
        // window already starting left of the area gives a negative shift and stays put.
        const int shift = std::min(r.right - workArea.right, r.left - workArea.left);
        if (shift > 0) {
            r.left -= shift;
            r.right -= shift;
        }
    }
    if (r.bottom > workArea.bottom) {
        const int shift = std::min(r.bottom - workArea.bottom, r.top - workArea.top);
        if (shift > 0) {
            r.top -= shift;
            r.bottom -= shift;
        }
    }
    r.right = std::min(r.right, workArea.right);
    r.bottom = std::min(r.bottom, workArea.bottom);
    return r;
}

BOARD_CANVAS_PLACE placeBoardCanvas(int areaWidth, int areaHeight, float imageRatio, bool coordinatesHidden)
{
    BOARD_CANVAS_PLACE out;
    const int strip = coordinatesHidden ? 0 : kStripThickness;
    const int availW = std::max(0, areaWidth - strip);
    const int availH = std::max(0, areaHeight - strip);
    if (imageRatio <= 0 || availW == 0 || availH == 0)
        return out;  // before the first size, or minimised: nothing to lay out
    // Tries the full width first. An 820 by 620 area with strips leaves 800 by 600; at ratio 920 /
    // 856 the height would be 859, so the height becomes 600 and the width 558.
    int width = availW;
    int height = static_cast<int>(static_cast<float>(availW) * imageRatio);
    // Relatively taller room than the image: the width decides; else the height does.
    if (height > availH) {
        height = availH;
        width = static_cast<int>(static_cast<float>(availH) / imageRatio);
    }
    out.canvas = {strip, strip, strip + width, strip + height};
    if (strip > 0) {
        out.columnStrip = {strip, 0, strip + width, strip};
        out.rowStrip = {0, strip, strip, strip + height};
    }
    return out;
}

int numberFontHeight(float imageScale, int boardAreaHeight)
{
    // The steps go by displayed height, and the image scale makes up for larger bitmaps: at height
    // 500 the font is 21 for scale 1 and 36 for 1.733.
    const float base = boardAreaHeight < 400 ? 30.0f : boardAreaHeight < 580 ? 21.0f : 16.0f;
    return static_cast<int>(imageScale * base);
}

int coordinateFontHeight(int cellHeight)
{
    return std::clamp(cellHeight, 10, 20);
}

std::vector<STRIP_LABEL> columnStripLabels(const BOARD_GEOMETRY& g, int boardAreaWidth)
{
    std::vector<STRIP_LABEL> out;
    if (!g.valid() || boardAreaWidth <= 0)
        return out;
    // Centres are in image pixels: on an 856-pixel bitmap shown 428 wide, column 1 moves from 68
    // to 34.
    const double scale = static_cast<double>(boardAreaWidth) / g.bitmapWidth;
    for (int x = 0; x <= g.maxIndex; ++x)
        out.push_back({columnLabelOf(x, g.maxIndex), static_cast<int>(g.centreX(x) * scale), false});
    return out;
}

std::vector<STRIP_LABEL> rowStripLabels(const BOARD_GEOMETRY& g, int boardAreaHeight)
{
    std::vector<STRIP_LABEL> out;
    if (!g.valid() || boardAreaHeight <= 0)
        return out;
    const double scale = static_cast<double>(boardAreaHeight) / g.bitmapHeight;
    for (int y = 0; y <= g.maxIndex; ++y) {
        std::u16string text = rowLabelOf(y, g.maxIndex);
        // Has to be decided before the text is moved into the label.
        const bool stacked = isStackedRowLabel(text);
        out.push_back({std::move(text), static_cast<int>(g.centreY(y) * scale), stacked});
    }
    return out;
}

bool isStackedRowLabel(const std::u16string& label)
{
    return label.size() == 2 && label[0] == u'十';
}

int stoneCursorFor(const CURSOR_INPUT& in)
{
    if (!in.gameOpen || !in.atLineEnd || !in.pointEmpty)
        return 0;
    bool white = in.nextColour == 2;
    bool hint = false;
    if (in.analysisShown) {
        // During the analysis the click mode sets the colour and nextColour is ignored; the
        // false-eye mode places no stone and keeps the class cursor.
        if (in.clickMode != 3 && in.clickMode != 4)
            return 0;
        white = in.clickMode == 4;
        hint = in.rightButtonOtherColour;
    }
    // A board shrunk to 1/2.5 or less gets the small cursors.
    const bool small = in.shrink >= 2.5f;
    if (small)
        return hint ? (white ? kCursorWhiteHint : kCursorBlackHint) : (white ? kCursorWhite : kCursorBlack);
    return hint ? (white ? kCursorWhiteHintLarge : kCursorBlackHintLarge)
                : (white ? kCursorWhiteLarge : kCursorBlackLarge);
}
