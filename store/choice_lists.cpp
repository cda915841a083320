/*
 * Pairs fixed number sequences with texts from the string table, strictly by position. Each list
 * is built once, inside a function-local static, and then handed out by reference for the rest of
 * the run. Lookups go from a value to a row by linear search.
 */
#include "store/choice_lists.h"

#include "platform/texts.h"

#include <cmath>

namespace {

enum ChoiceTextId { kTextLevels = 10004, kTextHandicaps = 10005, kTextReverseHalfKomi = 10006,
                    kTextHalfKomi = 10007, kTextWholeKomi = 10015 };

std::vector<int> levelValues()
{
    std::vector<int> v;
    for (int dan = 9; dan >= 1; --dan) v.push_back(dan);
    for (int kyu = 1; kyu <= 18; ++kyu) v.push_back(-kyu);
    return v;
}

// Gives 25 negative values, then 0, then 10 positive ones, 36 in all. The 0 sits between -5 and 5
// although the step of 10 would pass over it.
std::vector<int> halfKomiValues()
{
    std::vector<int> v;
    for (int k = -245; k <= -5; k += 10) v.push_back(k);
    v.push_back(0);
    for (int k = 5; k <= 95; k += 10) v.push_back(k);
    return v;
}

std::vector<int> wholeKomiValues()
{
    std::vector<int> v;
    for (int k = -250; k <= 90; k += 10) v.push_back(k);
    return v;
}

}  // namespace

CHOICE_LIST splitChoiceList(std::u16string_view texts, std::span<const int> values)
{
    CHOICE_LIST list;
    size_t start = 0;
    for (int value : values) {
        // After the last text start is size + 1, which ends the loop. A trailing comma leaves
        // start equal to size and still yields one empty text.
        if (start > texts.size()) break;
        const size_t comma = texts.find(u',', start);
        const size_t end = comma == std::u16string_view::npos ? texts.size() : comma;
        list.push_back({value, std::u16string(texts.substr(start, end - start))});
        start = end + 1;
    }
    return list;
}

const CHOICE_LIST& levelChoices()
{
    static const CHOICE_LIST list = splitChoiceList(loadTextCopy(kTextLevels), levelValues());
    return list;
}

const CHOICE_LIST& handicapChoices()
{
    static const std::vector<int> values{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    static const CHOICE_LIST list = splitChoiceList(loadTextCopy(kTextHandicaps), values);
    return list;
}

const CHOICE_LIST& komiChoices(bool wholePoints)
{
    // The reverse texts must come first because the values begin with the negative ones. A text
    // too many or too few in the first entry would shift the pairing of the second.
    static const CHOICE_LIST half = splitChoiceList(
        loadTextCopy(kTextReverseHalfKomi) + u"," + loadTextCopy(kTextHalfKomi), halfKomiValues());
    static const CHOICE_LIST whole = splitChoiceList(loadTextCopy(kTextWholeKomi), wholeKomiValues());
    return wholePoints ? whole : half;
}

void preloadChoiceLists()
{
    levelChoices();
    handicapChoices();
    komiChoices(false);
    komiChoices(true);
}

int choiceRow(const CHOICE_LIST& list, int value)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].value == value) return static_cast<int>(i);
    return -1;
}

int komiTenths(float komi) { return static_cast<int>(std::lround(static_cast<double>(komi) * 10.0)); }
