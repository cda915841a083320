/*
 * Holds the standard handicap points for both board sizes and tests whether given stones match
 * them. Placing stones and testing them both go through fixedHandicapRow, so they share one table.
 * The pointer it returns carries no length: the caller's count says how many points are valid.
 */
#include "board/handicap_tables.h"

namespace {

using Row = HANDICAP_POINT[kMaxFixedHandicap];

// Rows for 2 to 9 stones; row i is for i + 2 stones.
constexpr Row kLarge[8] = {
    {{16, 4}, {4, 16}},
    {{16, 4}, {4, 16}, {16, 16}},
    {{16, 4}, {4, 16}, {4, 4}, {16, 16}},
    {{16, 4}, {4, 16}, {4, 4}, {16, 16}, {10, 10}},
    {{16, 4}, {4, 16}, {4, 4}, {16, 16}, {4, 10}, {16, 10}},
    {{16, 4}, {4, 16}, {4, 4}, {16, 16}, {4, 10}, {16, 10}, {10, 10}},
    {{16, 4}, {4, 16}, {4, 4}, {16, 16}, {4, 10}, {16, 10}, {10, 4}, {10, 16}},
    {{16, 4}, {4, 16}, {4, 4}, {16, 16}, {4, 10}, {16, 10}, {10, 4}, {10, 16}, {10, 10}},
};

constexpr Row kSmall[8] = {
    {{10, 4}, {4, 10}},
    {{10, 4}, {4, 10}, {10, 10}},
    {{10, 4}, {4, 10}, {4, 4}, {10, 10}},
    {{10, 4}, {4, 10}, {4, 4}, {10, 10}, {7, 7}},
    {{10, 4}, {4, 10}, {4, 4}, {10, 10}, {4, 7}, {10, 7}},
    {{10, 4}, {4, 10}, {4, 4}, {10, 10}, {4, 7}, {10, 7}, {7, 7}},
    {{10, 4}, {4, 10}, {4, 4}, {10, 10}, {4, 7}, {10, 7}, {7, 4}, {7, 10}},
    {{10, 4}, {4, 10}, {4, 4}, {10, 10}, {4, 7}, {10, 7}, {7, 4}, {7, 10}, {7, 7}},
};

// Compares only the first count points, so the (0, 0) fillers behind them never match.
bool rowHolds(const HANDICAP_POINT* row, int count, int column, int rowNumber)
{
    for (int i = 0; i < count; ++i)
        if (row[i].column == column && row[i].row == rowNumber)
            return true;
    return false;
}

}  // namespace

const HANDICAP_POINT* fixedHandicapRow(int count, bool smallBoard)
{
    if (count < 2 || count > kMaxFixedHandicap)
        return nullptr;
    return smallBoard ? kSmall[count - 2] : kLarge[count - 2];
}

bool isNonStandardHandicapLayout(const HANDICAP_STONE* stones, int count, bool smallBoard)
{
    if (count < 2)
        return false;
    const HANDICAP_POINT* row = fixedHandicapRow(count, smallBoard);
    if (!row || !stones)
        return true;
    // Stones are 0-based and the table 1-based, so (15, 3) is looked up as (16, 4). The row has
    // exactly count points; distinct stones that all lie on it therefore fill it, and no reverse
    // check is needed.
    for (int i = 0; i < count; ++i)
        if (!rowHolds(row, count, stones[i].x + 1, stones[i].y + 1))
            return true;
    return false;
}
