/*
 * Runs the number helpers of the move mails over tables of cases: writing plain numbers, writing
 * coordinate pairs, and reading numbers back. Writer tables give an exact text; the reader table
 * also gives the position where reading must stop, since callers continue from there. The last
 * test ties both sides together by reading back the kanji text written for each number from 1 to
 * 19.
 */
#include "mailgo/mail_numbers.h"

#include <gtest/gtest.h>

namespace {

TEST(MailNumbers, WritesDigitsWithinTheirLimit)
{
    struct Case {
        int value;
        int maxDigits;
        bool fullWidth;
        std::u16string expected;
    };
    // A value with too many digits gives an empty text, not a shortened one: 1000 does not fit
    // into 3 digits.
    const Case cases[] = {
        {12, 3, true, u"１２"},   {12, 3, false, u"12"},  {999, 3, false, u"999"},
        {1000, 3, false, u""},   {100, 2, true, u""},    {0, 3, false, u"0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mailNumberText(c.value, c.maxDigits, c.fullWidth), c.expected) << c.value;
}

TEST(MailNumbers, CoordinatePairsAndWidths)
{
    struct Case {
        int x, y;
        bool japanese;
        std::u16string text;
        int width;
    };
    // Board coordinates count from 0 and mail text from 1, so 3,15 is written 4,16. The width
    // counts the digits without the separator: one for ４ and two for 十六 make 3.
    const Case cases[] = {
        {3, 15, true, u"４、十六", 3},  {9, 9, true, u"１０、十", 3},  {18, 18, true, u"１９、十九", 4},
        {0, 0, true, u"１、一", 2},     {3, 15, false, u"4,16", 3},    {18, 18, false, u"19,19", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << (c.japanese ? " japanese" : " english"));
        const MAIL_COORDINATES pair = mailCoordinatePair(c.x, c.y, c.japanese);
        EXPECT_EQ(pair.text, c.text);
        EXPECT_EQ(pair.width, c.width);
    }
}

TEST(MailNumbers, ReadsEveryDigitFormAndRefusesLongRuns)
{
    struct Case {
        std::u16string text;
        int maxValue;
        int expected;
        size_t end;
    };
    // A number above the limit yields -1, yet the position still moves past the whole run: "100"
    // with limit 99 ends at 3. With no digit at the start the position stays at 0. The 23-digit
    // run would overflow an int if it were simply added up.
    const Case cases[] = {
        {u"16", 99, 16, 2},        {u"１６", 99, 16, 2},       {u"十六", 99, 16, 2},
        {u"十", 99, 10, 1},        {u"十九、", 99, 19, 2},     {u"四", 99, 4, 1},
        {u"〇", 99, 0, 1},         {u"99", 99, 99, 2},        {u"100", 99, -1, 3},
        {u"9999", 9999, 9999, 4},  {u"10000", 9999, -1, 5},   {u"12手", 9999, 12, 2},
        {u"x1", 99, -1, 0},        {u"", 99, -1, 0},
        {u"99999999999999999999999", 9999, -1, 23},
    };
    for (const Case& c : cases) {
        size_t pos = 0;
        EXPECT_EQ(readMailNumber(c.text, pos, c.maxValue), c.expected) << c.maxValue << " case " << (&c - cases);
        EXPECT_EQ(pos, c.end);
    }
}

TEST(MailNumbers, KanjiRowsCoverTheBoard)
{
    for (int v = 1; v <= 19; ++v) {
        const std::u16string text = mailKanjiNumber(v);
        size_t pos = 0;
        EXPECT_EQ(readMailNumber(text, pos, kMailCoordinateMax), v);
        EXPECT_EQ(pos, text.size());
    }
    EXPECT_EQ(mailKanjiNumber(0), u"");
    EXPECT_EQ(mailKanjiNumber(20), u"");
}

}  // namespace
