// Reading the points of a counted game as they are typed: ASCII or full-width
// digits, at most one digit after "." or "．", taken in half points.
#pragma once

#include <string_view>

enum class PointsStatus { Empty, Read, TooLarge };

struct POINTS_INPUT {
    PointsStatus status = PointsStatus::Empty;
    float points = 0;   // a multiple of 0.5 when Read
};

// Reading stops at the first character that is not part of the number (so "6目"
// is 6 and "目" is 0). Empty: nothing but blanks. TooLarge: 1000 or more, which
// a margin would read as a resignation or a win on time.
POINTS_INPUT parsePoints(std::u16string_view text);
