/*
 * Converts between integers and the digits of a mail, in ASCII, full-width and kanji form. Writing
 * builds a coordinate pair from single numbers; reading takes the three forms through one digit
 * lookup, so they may even be mixed.
 */
#include "mailgo/mail_numbers.h"

namespace {

constexpr char16_t kKanjiDigits[] = u"〇一二三四五六七八九";
constexpr char16_t kKanjiTen = u'十';

// The digit value of c, or -1.
int digitValue(char16_t c)
{
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'０' && c <= u'９') return c - u'０';
    // Counts as a leading 1, so 十六 reads as 1 and 6, giving 16.
    if (c == kKanjiTen) return 1;
    for (int d = 0; d < 10; ++d)
        if (kKanjiDigits[d] == c) return d;
    return -1;
}

}  // namespace

std::u16string mailNumberText(int value, int maxDigits, bool fullWidth)
{
    if (value < 0) return {};
    std::u16string digits;
    // The body runs at least once, so 0 gives one digit and not an empty text.
    do {
        const char16_t zero = fullWidth ? u'０' : u'0';
        digits.insert(digits.begin(), static_cast<char16_t>(zero + value % 10));
        value /= 10;
    } while (value > 0);
    if (static_cast<int>(digits.size()) > maxDigits) return {};
    return digits;
}

std::u16string mailKanjiNumber(int value)
{
    if (value < 1 || value > 19) return {};
    if (value < 10) return std::u16string(1, kKanjiDigits[value]);
    std::u16string text(1, kKanjiTen);
    if (value > 10) text += kKanjiDigits[value - 10];
    return text;
}

MAIL_COORDINATES mailCoordinatePair(int x, int y, bool japaneseStyle)
{
    MAIL_COORDINATES pair;
    const std::u16string column = mailNumberText(x + 1, kMailCoordinateDigits, japaneseStyle);
    std::u16string row;
    int rowWidth = 0;
    if (japaneseStyle) {
        row = mailKanjiNumber(y + 1);
        rowWidth = y + 1 > 10 ? 2 : (row.empty() ? 0 : 1);
    } else {
        row = mailNumberText(y + 1, kMailCoordinateDigits, false);
        rowWidth = static_cast<int>(row.size());
    }
    pair.text = column + (japaneseStyle ? u"、" : u",") + row;
    // For x = 3, y = 15 in Japanese style the column is one digit and 十六 counts 2, so the width is
    // 3.
    pair.width = static_cast<int>(column.size()) + rowWidth;
    return pair;
}

int readMailNumber(std::u16string_view text, size_t& pos, int maxValue)
{
    int value = 0;
    bool any = false;
    bool tooLarge = false;
    bool endsInTen = false;
    for (; pos < text.size(); ++pos) {
        const int d = digitValue(text[pos]);
        if (d < 0) break;
        any = true;
        endsInTen = text[pos] == kKanjiTen;
        // Once too large, value stops growing and cannot overflow, but the loop still moves pos
        // past the remaining digits.
        if (!tooLarge) {
            value = value * 10 + d;
            tooLarge = value > maxValue;
        }
    }
    if (!any || tooLarge) return -1;
    // A closing 十 has only added a 1 so far: 十 alone is 1 here and becomes 10.
    if (endsInTen) value *= 10;
    return value > maxValue ? -1 : value;
}
