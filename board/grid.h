// The position on the board: per-point state, label cells, chain marks and the
// small records the rules keep. Every per-point table has 19 x 19 entries indexed
// x * 19 + y; a 13 x 13 board uses indices 0-12 only.
#pragma once

#include <array>
#include <cstdint>

constexpr int kGridLines = 19;
constexpr int kGridPoints = kGridLines * kGridLines;

constexpr int pointIndex(int x, int y) { return x * kGridLines + y; }

// Colours of a point.
enum : uint8_t {
    COLOUR_EMPTY = 0,
    COLOUR_BLACK = 1,
    COLOUR_WHITE = 2,
    COLOUR_GHOST_BLACK = 5,
    COLOUR_GHOST_WHITE = 6,
};

// Mark codes of GRID_STATE.mark and LABEL_CELL.kind (low six bits).
enum : uint8_t {
    MARK_CIRCLE = 1,
    MARK_SQUARE = 2,
    MARK_TRIANGLE = 3,
    MARK_CROSS = 4,
    MARK_CAPITAL_LETTER = 5,
    MARK_SMALL_LETTER = 6,
    MARK_GHOST_BLACK = 7,
    MARK_GHOST_WHITE = 8,
    MARK_TERRITORY_BLACK = 9,
    MARK_TERRITORY_WHITE = 10,
    MARK_FALSE_EYE = 11,
    MARK_MAIL_LAST_MOVE = 12,
    MARK_LAST_MOVE = 13,
    MARK_LAST_MOVE_BRANCHED = 14,
    MARK_BRANCH_PARENT_BLACK = 15,
    MARK_BRANCH_PARENT_WHITE = 16,
    MARK_BRANCH_START_BLACK = 17,
    MARK_BRANCH_START_WHITE = 18,
    MARK_RECENT_NUMBER = 19,
    MARK_SIGN_LABEL = 20,
    MARK_SIGN_LABEL_SMALL = 21,
};
constexpr uint8_t kMarkCodeMask = 0x3F;
constexpr uint8_t kMarkCommentBit = 0x40;
constexpr uint8_t kMarkOnStoneOnly = 0x80;

struct GRID_STATE {
    uint8_t x;
    uint8_t y;
    int16_t moveNumber;     // 0 setup stone, 1 handicap, -1 number not drawn
    uint8_t colour;         // COLOUR_*
    uint8_t capturedCount;  // stones removed by the move on this point
    int16_t shownNumber;    // > 0 overrides moveNumber when drawn
    uint8_t mark;           // mark code | kMarkCommentBit | kMarkOnStoneOnly
    uint8_t lineDepth;      // 0 main line, 1+ variations
};
static_assert(sizeof(GRID_STATE) == 10);

struct LABEL_CELL {
    uint16_t number;  // move the label belongs to
    uint8_t kind;     // mark code; MARK_SIGN_LABEL(_SMALL) for a sign label
    uint8_t letter;   // letters: index; sign labels: 64 + slot
};
static_assert(sizeof(LABEL_CELL) == 4);

// chainMarks values during a capture search.
enum : uint8_t {
    CHAIN_UNVISITED = 0,
    CHAIN_VISITED = 1,
    CHAIN_HAS_LIBERTY = 2,
    CHAIN_FINISHED = 4,
};

using GridTable = std::array<GRID_STATE, kGridPoints>;

// Every point empty and knowing its own place: the start of every position, copied
// whole rather than built point by point.
inline const GridTable& emptyGrid()
{
    static const GridTable table = [] {
        GridTable t{};
        for (int x = 0; x < kGridLines; ++x)
            for (int y = 0; y < kGridLines; ++y) {
                t[pointIndex(x, y)].x = static_cast<uint8_t>(x);
                t[pointIndex(x, y)].y = static_cast<uint8_t>(y);
            }
        return t;
    }();
    return table;
}
using LabelTable = std::array<LABEL_CELL, kGridPoints>;
using ChainMarkTable = std::array<uint8_t, kGridPoints>;

// A placement that removed exactly one stone; capturedX and placedX are -1 otherwise.
struct SINGLE_CAPTURE {
    int32_t capturedX = -1;
    int32_t capturedY = -1;
    int32_t placedX = -1;
    int32_t placedY = -1;
    int32_t moveNumber = -1;
};

constexpr int kCaptureLogSize = 100;
constexpr uint8_t kCaptureLogCaptured = 2;

struct CAPTURE_LOG_ENTRY {
    uint8_t kind;  // kCaptureLogCaptured
    uint8_t zero;
    int16_t capturedNumber;
    uint8_t x;
    uint8_t y;
    int16_t capturingNumber;
};
static_assert(sizeof(CAPTURE_LOG_ENTRY) == 8);
