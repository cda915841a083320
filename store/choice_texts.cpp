/*
 * Turns handicap and komi numbers into text by looking them up in the settings lists first. A
 * value that has no row is written out through a format text instead.
 */
#include "store/choice_texts.h"

#include "platform/format.h"
#include "platform/texts.h"
#include "store/choice_lists.h"
#include "store/results_texts.h"

#include <cmath>

namespace {

// The pointer leads into the list itself, so it is good only while that list lives; the lists
// passed here are statics.
const std::u16string* textOf(const CHOICE_LIST& list, int value)
{
    const int row = choiceRow(list, value);
    return row < 0 ? nullptr : &list[static_cast<size_t>(row)].text;
}

}  // namespace

std::u16string handicapText(int handicap)
{
    if (const std::u16string* text = textOf(handicapChoices(), handicap))
        return *text;
    return formatText(loadTextCopy(kTextFreeHandicap), handicap);
}

std::u16string komiText(float komi)
{
    // Komi from a damaged file may be anything; far outside the lists it reads as 0.
    const float k = std::isfinite(komi) && std::fabs(komi) < 100000 ? komi : 0.0f;
    const int tenths = komiTenths(k);
    // Both lists hold 0, and the half-point list is asked first, so its text is used.
    for (bool wholePoints : {false, true})
        if (const std::u16string* text = textOf(komiChoices(wholePoints), tenths))
            return *text;
    const double points = std::abs(tenths) / 10.0;
    // The sign goes into the choice of format text, so only the size is printed: 1200 tenths gives
    // "120" and -1205 gives "120.5".
    const std::u16string number = tenths % 10 == 0 ? formatText(u"%d", std::abs(tenths) / 10)
                                                    : formatText(u"%0.1f", points);
    return formatText(loadTextCopy(tenths < 0 ? kTextKomiOtherReverse : kTextKomiOther), number);
}

std::u16string termsText(int handicap, float komi)
{
    return handicap > 0 ? handicapText(handicap) : komiText(komi);
}
