/*
 * Reads typed points, with ASCII or full-width digits, as whole tenths and returns them rounded
 * down to half points.
 */
#include "store/result_points.h"

#include "store/game_info.h"

namespace {

int digitValue(char16_t c)
{
    if (c >= u'0' && c <= u'9')
        return c - u'0';
    if (c >= u'０' && c <= u'９')
        return c - u'０';
    return -1;
}

bool isBlank(char16_t c)
{
    return c == u' ' || c == u'\u3000' || c == u'\t';
}

}  // namespace

POINTS_INPUT parsePoints(std::u16string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    if (text.empty())
        return {};

    constexpr int kLimitTenths = static_cast<int>(kMarginResignation) * 10;
    int tenths = 0;
    size_t i = 0;
    for (; i < text.size() && digitValue(text[i]) >= 0; ++i) {
        // Each digit shifts the number by one place: "12" gives 10, then 120 tenths.
        tenths = tenths * 10 + digitValue(text[i]) * 10;
        // Checked on every digit, so the number never grows past the limit.
        if (tenths >= kLimitTenths)
            return {PointsStatus::TooLarge, 0};
    }
    // Only the first decimal digit counts; what follows is ignored.
    if (i + 1 < text.size() && (text[i] == u'.' || text[i] == u'．') && digitValue(text[i + 1]) >= 0)
        tenths += digitValue(text[i + 1]);
    // "7.8" is 78 tenths, less 3 gives 75, so 7.5 points.
    tenths -= tenths % 5;
    return {PointsStatus::Read, static_cast<float>(tenths) / 10.0f};
}
