#include "store/choice_texts.h"

#include "platform/format.h"
#include "platform/texts.h"
#include "store/results_texts.h"

#include <cmath>

namespace {

std::vector<int> steps(int from, int to, int step)
{
    std::vector<int> values;
    for (int v = from; v <= to; v += step)
        values.push_back(v);
    return values;
}

const CHOICE* findChoice(const std::vector<CHOICE>& choices, int value)
{
    for (const CHOICE& c : choices)
        if (c.value == value)
            return &c;
    return nullptr;
}

// Komi values in tenths of a point, as the settings lists hold them.
std::vector<CHOICE> halfPointKomi()
{
    std::vector<CHOICE> list = splitChoices(kTextKomiHalfReverse, steps(-245, -5, 10));
    std::vector<int> positive{0};
    for (int v : steps(5, 95, 10))
        positive.push_back(v);
    for (CHOICE& c : splitChoices(kTextKomiHalf, positive))
        list.push_back(std::move(c));
    return list;
}

std::vector<CHOICE> wholePointKomi()
{
    return splitChoices(kTextKomiWhole, steps(-250, 90, 10));
}

}  // namespace

std::vector<CHOICE> splitChoices(int textId, const std::vector<int>& values)
{
    const std::u16string text = loadTextCopy(textId);
    std::vector<CHOICE> choices;
    size_t start = 0;
    for (int value : values) {
        if (start > text.size())
            break;
        size_t end = text.find(u',', start);
        if (end == std::u16string::npos)
            end = text.size();
        choices.push_back({value, text.substr(start, end - start)});
        start = end + 1;
    }
    return choices;
}

std::u16string handicapText(int handicap)
{
    const std::vector<CHOICE> list = splitChoices(kTextHandicapList, steps(0, 9, 1));
    if (const CHOICE* c = findChoice(list, handicap))
        return c->text;
    return formatText(loadTextCopy(kTextFreeHandicap), handicap);
}

std::u16string komiText(float komi)
{
    // Komi from a damaged file may be anything; far outside the lists it reads as 0.
    const double k = std::isfinite(komi) && std::fabs(komi) < 100000 ? komi : 0.0;
    const long tenths = std::lround(k * 10);
    const std::vector<CHOICE> half = halfPointKomi();
    if (const CHOICE* c = findChoice(half, static_cast<int>(tenths)))
        return c->text;
    const std::vector<CHOICE> whole = wholePointKomi();
    if (const CHOICE* c = findChoice(whole, static_cast<int>(tenths)))
        return c->text;
    const double points = std::fabs(static_cast<double>(tenths)) / 10.0;
    const std::u16string number = tenths % 10 == 0 ? formatText(u"%d", static_cast<long long>(points))
                                                    : formatText(u"%0.1f", points);
    return formatText(loadTextCopy(tenths < 0 ? kTextKomiOtherReverse : kTextKomiOther), number);
}

std::u16string termsText(int handicap, float komi)
{
    return handicap > 0 ? handicapText(handicap) : komiText(komi);
}
