// What the result list shows: the rows (filtered by a player), their texts and
// the totals over them.
#pragma once

#include "store/result_entry.h"

#include <string>
#include <vector>

struct RESULT_ROW {
    int slot = 0;
    std::u16string date;        // "%4d/%2d/%2d"
    std::u16string gameName;
    std::u16string black;
    std::u16string white;
    std::u16string terms;       // handicap or komi text
    std::u16string result;      // formatResultText
};

struct RESULT_TOTALS {
    int wins = 0;
    int losses = 0;
    int draws = 0;
};

std::u16string formatResultDate(const PACKED_DATE& date);

// The slots shown, in slot order: every entry, or with a player only the entries
// in which that name played either colour.
std::vector<int> shownResultSlots(const RESULT_LIST& list, std::u16string_view player = {});
RESULT_ROW resultRow(const RESULT_ENTRY& entry);

// Over the shown slots, seen from the player (from Black when player is empty).
RESULT_TOTALS resultTotals(const RESULT_LIST& list, const std::vector<int>& slots, std::u16string_view player = {});

// The names of the player filter after its first line: every player once, sorted.
std::vector<std::u16string> resultPlayerNames(const RESULT_LIST& list);
