// The choice lists of the game settings: levels, handicaps and komi, each a table
// of (value, text) pairs split from comma-separated string-table entries.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

struct CHOICE_ENTRY {
    int value = 0;
    std::u16string text;
};
using CHOICE_LIST = std::vector<CHOICE_ENTRY>;

// The texts between the commas, paired with the values in order; the list ends
// with whichever runs out first.
CHOICE_LIST splitChoiceList(std::u16string_view texts, std::span<const int> values);

// Built from the string table on first use (start-up fetches them once).
// Levels: 9 .. 1 for 9 dan .. 1 dan, then -1 .. -18 for 1 .. 18 kyu.
const CHOICE_LIST& levelChoices();
// 0 none, 1 free placement, 2 .. 9 stones.
const CHOICE_LIST& handicapChoices();
// Komi in tenths of a point: half points (-245 .. 95), or whole points (-250 .. 90).
const CHOICE_LIST& komiChoices(bool wholePoints);
void preloadChoiceLists();

// The row holding value, -1 when none does.
int choiceRow(const CHOICE_LIST& list, int value);
// The list's value for a komi in points, rounded to tenths.
int komiTenths(float komi);
