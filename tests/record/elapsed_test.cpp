/*
 * Checks elapsed times kept in a 16-bit field: seconds stay positive up to 32760, and anything
 * longer is stored as a negative number of minutes. The tests convert plain counts both ways, then
 * measure spans from stamps, and last turn seconds into display text. For the measuring tests
 * ScopedHostPlatform supplies the current time through fixedUtc, so their results do not depend on
 * when they run.
 */
#include "record/elapsed.h"

#include "platform/host/host_platform.h"
#include "platform/utf.h"

#include <gtest/gtest.h>

namespace {

// Known to this test only, so stampNow, timeMove and elapsedSince have to work through its member
// names. With all fields zero it counts as not stamped yet.
struct STAMP {
    uint16_t year = 0;
    uint16_t month = 0;
    uint8_t day = 0;
    uint8_t hour = 0;
    uint8_t minute = 0;
    uint8_t second = 0;
};

DATE_TIME utc(int y, int mo, int d, int h, int mi, int s)
{
    DATE_TIME t;
    t.year = y;
    t.month = mo;
    t.day = d;
    t.hour = h;
    t.minute = mi;
    t.second = s;
    return t;
}

}  // namespace

TEST(Elapsed, ConversionsIntoTheStoredForm)
{
    struct Case {
        long long seconds;
        int16_t rounded;
        int16_t truncated;
    };
    // 40000 shows the two roundings apart: (40000 + 30) / 60 gives 667, while 40000 / 60 gives
    // 666. 32761 is the first value that turns into minutes.
    const Case cases[] = {
        {0, 0, 0},
        {-5, 0, 0},
        {59, 59, 59},
        {32760, 32760, 32760},
        {32761, -546, -546},
        {40000, -667, -666},
        {40019, -667, -666},
        {5000000, -32767, -32767},  // beyond the field: held at the longest time, never wrapped
    };
    for (const Case& c : cases) {
        EXPECT_EQ(elapsedToStored(c.seconds), c.rounded) << c.seconds;
        EXPECT_EQ(elapsedToStoredTruncated(c.seconds), c.truncated) << c.seconds;
    }
    // Minutes lose the odd seconds: 40000 is stored as -667 and reads back as 667 * 60 = 40020.
    EXPECT_EQ(elapsedSeconds(-667), 40020);
    EXPECT_EQ(elapsedSeconds(32760), 32760);
    EXPECT_EQ(elapsedSeconds(0), 0);
}

TEST(Elapsed, SinceAStampAcrossDaysAndMonths)
{
    ScopedHostPlatform host;
    host.fixedUtc = utc(2024, 3, 1, 0, 0, 10);
    struct Case {
        DATE_TIME from;
        bool asStored;
        int expected;
    };
    const Case cases[] = {
        {utc(2024, 3, 1, 0, 0, 0), false, 10},
        {utc(2024, 2, 29, 23, 59, 0), false, 70},            // leap day
        {utc(2024, 2, 29, 14, 0, 0), false, 36010},
        {utc(2024, 2, 29, 14, 0, 0), true, -600},            // (36010 + 30) / 60
        {utc(2023, 3, 1, 0, 0, 10), false, 366 * 86400},
        {utc(2024, 3, 1, 0, 0, 11), false, 0},               // in the future
        {utc(0, 0, 0, 0, 0, 0), false, 0},                   // no stamp yet
        {utc(2024, 13, 40, 0, 0, 0), false, 0},              // damaged stamp
    };
    for (const Case& c : cases)
        EXPECT_EQ(elapsedSinceTime(c.from, c.asStored), c.expected)
            << c.from.year << "-" << c.from.month << "-" << c.from.day << " " << c.from.hour;
}

TEST(Elapsed, StampNowThenMeasureAMove)
{
    ScopedHostPlatform host;
    host.fixedUtc = utc(2025, 12, 31, 23, 59, 50);
    STAMP stamp;
    EXPECT_EQ(elapsedSince(stamp, true), 0);
    stampNow(stamp);
    EXPECT_EQ(stamp.year, 2025);
    EXPECT_EQ(stamp.month, 12);
    EXPECT_EQ(stamp.day, 31);
    EXPECT_EQ(stamp.second, 50);

    host.fixedUtc = utc(2026, 1, 1, 0, 0, 5);
    int16_t elapsed = 0;
    // Stores the span and also moves the stamp on to the current time, so the next measurement
    // starts at 0:00:05 of the new year.
    timeMove(elapsed, stamp);
    EXPECT_EQ(elapsed, 15);
    EXPECT_EQ(stamp.year, 2026);
    host.fixedUtc = utc(2026, 1, 1, 9, 6, 16);  // 32771 seconds later
    EXPECT_EQ(elapsedSince(stamp, true), -546);
    EXPECT_EQ(elapsedSince(stamp, false), 32771);
}

TEST(Elapsed, FormatDuration)
{
    struct Case {
        long long seconds;
        const char* text;
    };
    // Hours appear from 3600 seconds and days from 86400; 90061 is 86400 + 3600 + 61. Negative
    // input is shown as zero.
    const Case cases[] = {
        {0, "0:00"},         {59, "0:59"},           {61, "1:01"},
        {3599, "59:59"},     {3600, "1:00:00"},      {36005, "10:00:05"},
        {86400, "1日 0:00:00"}, {90061, "1日 1:01:01"}, {-3, "0:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(utf16ToUtf8(formatDuration(c.seconds)), c.text) << c.seconds;
}
