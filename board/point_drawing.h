// What one point of the board shows: which stone image at what size and alpha,
// which mark in what shape and colour, which number, which letter or label text.
// The renderer only carries these decisions out.
#pragma once

#include "board/board_geometry.h"
#include "board/grid.h"

#include <cstdint>
#include <string>

class CIgoBoardBase;

// Colours as 0xRRGGBB.
constexpr uint32_t kMarkRed = 0xE01010;
constexpr uint32_t kCommentYellow = 0xFFFF00;
constexpr uint32_t kLabelBackground = 0xFFC864;  // RGB(255, 200, 100)
constexpr uint32_t kCoordinateGrey = 0x606060;   // RGB(96, 96, 96)

struct STONE_LOOK {
    bool white = false;
    int size = 0;     // pixels, square, centred on the point
    int alpha = 255;  // constant alpha on top of the image's own
};

// False for an empty point (or a colour that is no stone).
bool stoneLook(uint8_t colour, const BOARD_GEOMETRY& g, STONE_LOOK& look);

enum class MarkShape {
    None,
    Circle,       // pen circle of the given diameter
    Square,       // pen square of the given side
    Triangle,     // pen triangle fitting the given side
    Cross,        // both diagonals of a square of the given side
    CrossSquare,  // square with both diagonals (false eye)
    Letter,       // text: letter or sign label
    Ghost,        // a stone at ghost size
    Image,        // one of the small images, centred
    CornerImage,  // one of the small images at the stone's top-left corner
    SmallStone,   // a stone image at a fraction of the stone size
    Number,       // the move number
};

struct MARK_STYLE {
    MarkShape shape = MarkShape::None;
    uint32_t colour = 0;   // pen colour, or for Ghost / SmallStone 1 black 2 white
    int penWidth = 0;
    int size = 0;          // pixels
    int imageId = 0;
    int alpha = 255;
};

MARK_STYLE markStyle(int code, const BOARD_GEOMETRY& g);
// The yellow circle of a stone that carries a comment.
MARK_STYLE commentCircleStyle(const BOARD_GEOMETRY& g);

// The code drawMark draws for a point (GRID_STATE.mark before the label cell), 0 for
// none; a code flagged "on a stone only" gives 0 on an empty point.
int markCodeAt(const GRID_STATE& p, const LABEL_CELL& cell);

// What decides the number on a stone besides the stone itself.
struct NUMBER_RULES {
    bool numbersShown = false;
    int firstNumberedMove = 0;     // lower bound of a correspondence game, else 0
    bool animationRunning = false;
    int animationNumberOffset = 0;
    int numberOffset = 0;          // -1 with two or more handicap stones
    bool relativeNumbering = false;  // a reference line counts from its start
    int lineStart = 0;               // first move of that line
    int baseMove = 0;              // above 0: numbers count from this move
};

constexpr int kNumberNone = 0;
constexpr int kNumberTriangle = -1;  // draw the triangle mark instead

// The number to draw (kNumberNone for none, kNumberTriangle for the triangle).
int numberToDraw(const GRID_STATE& p, bool force, const NUMBER_RULES& rules);
uint32_t numberColour(uint8_t colour);

// The recent moves that keep their number while numbers are off: the n stones
// before the shown move, when the shown move is far enough into the game.
bool isRecentNumberedMove(int moveNumber, int shownMove, int numberedBeforeLast);

struct LABEL_LOOK {
    std::u16string text;
    bool smallFont = false;
    bool whiteText = false;
    bool fillBackground = false;  // hides the grid lines on an empty point
};

// Letters (codes 5, 6) and sign labels (20, 21). signText is null for a missing label.
LABEL_LOOK labelLook(int code, int letter, const char16_t* signText, uint8_t stoneColour);
// The text of sign label slot letter - 64 in the shown line or its parents; false when none.
bool signLabelText(CIgoBoardBase& board, int letter, std::u16string& text);

// Longest label text drawn.
constexpr int kMaxLabelUnits = 63;
// Cuts to at most maxUnits code units without splitting a surrogate pair.
std::u16string cutText(const std::u16string& text, int maxUnits);
