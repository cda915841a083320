// How the board window is laid out and what its strips and cursors show: the
// minimum size, the board area keeping the image's ratio, the coordinate strips,
// the fonts' heights and the stone cursor under the mouse.
#pragma once

#include "board/board_geometry.h"

#include <string>
#include <vector>

constexpr int kMinClientWidth = 864;
constexpr int kMinClientHeight = 620;
constexpr int kGoBookExtraWidth = 50;

struct MISSING_SIZE {
    int width = 0;
    int height = 0;
    bool any() const { return width > 0 || height > 0; }
};

// What the main window's client area lacks of the minimum (the Go-book mode needs more width).
MISSING_SIZE missingClientSize(int clientWidth, int clientHeight, int workingMode);
// The window grown by the missing amounts, kept inside the work area (moved in first,
// then cut to it): a screen too small for the minimum still gets a window on it.
PIXEL_RECT enlargedWindowRect(const PIXEL_RECT& window, MISSING_SIZE missing, const PIXEL_RECT& workArea);

// The canvas and the coordinate strips inside a board area, in the area's pixels:
// the strips above and left of the canvas, the canvas at the image's ratio.
struct BOARD_CANVAS_PLACE {
    PIXEL_RECT canvas;
    PIXEL_RECT columnStrip;  // above the board
    PIXEL_RECT rowStrip;     // left of the board
};

constexpr int kStripThickness = 20;

BOARD_CANVAS_PLACE placeBoardCanvas(int areaWidth, int areaHeight, float imageRatio, bool coordinatesHidden);

// Height of the move-number font: larger on a board shrunk more.
int numberFontHeight(float imageScale, int boardAreaHeight);
// Height of the coordinate font for a strip cell of the given height.
int coordinateFontHeight(int cellHeight);

// One label of a coordinate strip, centred on its point in the strip's own pixels.
struct STRIP_LABEL {
    std::u16string text;
    int centre = 0;     // x in the column strip, y in the row strip
    bool stacked = false;  // two kanji drawn one above the other
};

std::vector<STRIP_LABEL> columnStripLabels(const BOARD_GEOMETRY& g, int boardAreaWidth);
std::vector<STRIP_LABEL> rowStripLabels(const BOARD_GEOMETRY& g, int boardAreaHeight);
// "十一" to "十九" stand as two stacked characters in the narrow vertical strip.
bool isStackedRowLabel(const std::u16string& label);

// Cursor resource ids.
constexpr int kCursorBlack = 205;
constexpr int kCursorWhite = 206;
constexpr int kCursorBlackLarge = 207;
constexpr int kCursorWhiteLarge = 208;
constexpr int kCursorBlackHint = 209;
constexpr int kCursorWhiteHint = 210;
constexpr int kCursorBlackHintLarge = 211;
constexpr int kCursorWhiteHintLarge = 212;

struct CURSOR_INPUT {
    bool gameOpen = false;
    bool atLineEnd = false;       // the end of the line is shown
    bool pointEmpty = false;      // an empty point of the board is under the mouse
    int nextColour = 1;           // 1 black, 2 white
    bool analysisShown = false;
    int clickMode = 3;            // of the analysis: 2 false eyes, 3 black, 4 white
    bool rightButtonOtherColour = false;
    float shrink = 1;             // image width over board area width
};

// The stone cursor to show, 0 for the class cursor.
int stoneCursorFor(const CURSOR_INPUT& in);
