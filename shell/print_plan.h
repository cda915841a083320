// The printed page of a game as a plan: where the diagram goes and at what cell size,
// what each point shows, every text line with its place and font, and the list of
// captured stones and distant moves. The printer side only draws what the plan says.
#pragma once

#include "board/igo_board_base.h"
#include "store/game_info.h"
#include "store/member_list.h"

#include <functional>
#include <string>
#include <vector>

// The choices of the print options dialog.
struct PRINT_OPTIONS {
    int position = 1;             // 1 the shown position, 2 the main record to its end
    bool moveNumbers = false;
    int firstNumberedMove = 1;    // below 1 counts as 1
    bool listDistantMoves = false;
    int distanceLimit = 5;
    int diagramSize = 1;          // 1 100 %, 2 75 %, 3 50 %
    int numberSize = 1;           // the same scale for the stone numbers
};

// The printable area of the page in device pixels.
struct PRINT_PAGE {
    int width = 0;
    int height = 0;
    int dpi = 0;  // dots per inch when known: the texts keep a readable size
};

// Smallest text on paper, in points: below it the header and list are not readable.
constexpr int kMinPrintTextPoints = 7;

struct TEXT_EXTENT {
    int width = 0;
    int height = 0;
};
// Measures a text in the list font of the given height (the printer's own metrics).
using PrintTextMeasure = std::function<TEXT_EXTENT(const std::u16string& text, int fontHeight, bool bold)>;

struct PRINT_TEXT {
    int x = 0;
    int y = 0;
    std::u16string text;
    int fontHeight = 0;
    bool bold = false;
};

enum : int { PRINT_DISTANT_MOVE = 1, PRINT_CAPTURED_STONE = 2 };
constexpr int kMaxPrintListEntries = 400;
// The texts of the page are cut to the 63 units their buffers hold.
constexpr int kPrintLineUnits = 63;

struct PRINT_LIST_ENTRY {
    int kind = 0;
    int number = 0;    // the stone's move number
    int x = 0;
    int y = 0;
    int extra1 = 0;    // distant move: horizontal distance; captured stone: the capturing move
    int extra2 = 0;    // distant move: vertical distance
};

// One point of the diagram: its stone, the number on it, its mark or letter.
struct PRINT_POINT {
    int x = 0;
    int y = 0;
    uint8_t colour = 0;   // COLOUR_BLACK / COLOUR_WHITE, 0 for an empty point with a mark
    int number = 0;       // 0 for none
    int markCode = 0;     // the mark codes of the board (0 none)
    std::u16string label; // the letter of a letter mark
};

struct PRINT_PLAN {
    // Page geometry.
    int pageWidth = 0;    // the smaller side
    int pageHeight = 0;
    int left = 0;
    int top = 0;
    int bottom = 0;
    // The diagram: one cell of coordinates on the left and top, then the points.
    int diagramLeft = 0;
    int diagramTop = 0;
    int diagramSize = 0;
    float cell = 0;
    int maxIndex = 18;
    int numberFontHeight = 0;
    int smallNumberFontHeight = 0;
    int headerFontHeight = 0;
    std::vector<PRINT_POINT> points;
    // The text block.
    int listFontHeight = 0;
    int lineHeight = 0;
    int columnWidth = 0;
    int columns = 0;
    int linesPerColumn = 0;
    int columnStep = 0;
    PRINT_TEXT title;
    std::vector<PRINT_TEXT> lines;
    bool overflow = false;
    // Numbers the lines were made from.
    int lastPrintedMove = 0;
    int prisonersWhite = 0;
    int prisonersBlack = 0;
    std::vector<PRINT_LIST_ENTRY> list;

    // Centre of a point of the diagram.
    int pointX(int x) const { return diagramLeft + static_cast<int>(cell * (static_cast<float>(x) + 1.5f)); }
    int pointY(int y) const { return diagramTop + static_cast<int>(cell * (static_cast<float>(y) + 1.5f)); }
};

// The plan for the game shown on board. The board itself is left as it was.
PRINT_PLAN planPrintPage(const CIgoBoardBase& board, const GAME_ID_INFO& game, MEMBER_TABLE& members,
                         const PRINT_OPTIONS& options, const PRINT_PAGE& page, const PrintTextMeasure& measure);

// A measure without a printer: full-width characters as wide as the font is high,
// the others half as wide (the command line and tests).
TEXT_EXTENT estimateTextExtent(const std::u16string& text, int fontHeight, bool bold);
