// The fixed handicap points for 2 to 9 stones on both board sizes, and the
// check whether a set of handicap stones is one of those layouts.
#pragma once

#include <cstdint>

// One point of a fixed layout, 1-based from the left and top edges; (0, 0) unused.
struct HANDICAP_POINT {
    std::uint8_t column;
    std::uint8_t row;
};

constexpr int kMaxFixedHandicap = 9;

// The row for count stones (2-9) of the table of that board size, in placing
// order; null for any other count.
const HANDICAP_POINT* fixedHandicapRow(int count, bool smallBoard);

// A stone as the record holds it: 0-based x and y.
struct HANDICAP_STONE {
    int x;
    int y;
};

// True when the stones are not the fixed layout for their count. Order does not
// matter; fewer than 2 stones are never non-standard, more than 9 always are.
bool isNonStandardHandicapLayout(const HANDICAP_STONE* stones, int count, bool smallBoard);
