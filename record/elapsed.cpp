/*
 * Turns stretches of time into the compact stored form and back, measures them from a UTC moment
 * to the platform clock, and writes them as text. Measuring checks both moments, converts them to
 * seconds since 1970 and can pass the difference on to the rounding store function. The sign alone
 * tells the two stored units apart.
 */
#include "record/elapsed.h"

#include "platform/format.h"

namespace {

// The most minutes the 16-bit field holds without the sign flipping back.
constexpr long long kStoredMinutesLimit = 32767;

int16_t negatedMinutes(long long minutes)
{
    if (minutes > kStoredMinutesLimit) minutes = kStoredMinutesLimit;
    return static_cast<int16_t>(-minutes);
}

// Days since 1970-01-01 of a proleptic Gregorian date.
long long daysFromCivil(long long y, int m, int d)
{
    // January and February count as the last months of the year before, so a leap day ends its
    // year; 1970-01-01 becomes day 306 of year 1969 and gives 0.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

bool isPlausible(const DATE_TIME& t)
{
    return t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= 31 && t.hour >= 0 && t.hour <= 23 &&
           t.minute >= 0 && t.minute <= 59 && t.second >= 0 && t.second <= 60;
}

long long secondsOf(const DATE_TIME& t)
{
    return daysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600LL + t.minute * 60LL + t.second;
}

}  // namespace

int16_t elapsedToStored(long long seconds)
{
    if (seconds <= 0) return 0;
    if (seconds <= kElapsedSecondsLimit) return static_cast<int16_t>(seconds);
    // 32790 seconds give -547 here and -546 in the truncating form.
    return negatedMinutes((seconds + 30) / 60);
}

int16_t elapsedToStoredTruncated(long long seconds)
{
    if (seconds <= 0) return 0;
    if (seconds <= kElapsedSecondsLimit) return static_cast<int16_t>(seconds);
    return negatedMinutes(seconds / 60);
}

int elapsedSeconds(int16_t stored)
{
    return stored < 0 ? -static_cast<int>(stored) * 60 : stored;
}

int elapsedSinceTime(const DATE_TIME& from, bool asStored)
{
    if (from.year == 0 || !isPlausible(from)) return 0;
    const DATE_TIME now = platform().utcNow();
    if (!isPlausible(now)) return 0;
    const long long s = secondsOf(now) - secondsOf(from);
    if (s <= 0) return 0;
    if (asStored) return elapsedToStored(s);
    // The cap keeps a very old moment from overflowing the int.
    return s > INT32_MAX ? INT32_MAX : static_cast<int>(s);
}

std::u16string formatDuration(long long seconds)
{
    if (seconds < 0) seconds = 0;
    std::u16string text;
    bool withHours = false;
    if (seconds >= 86400) {
        text += formatText(u"%d日 ", seconds / 86400);
        seconds %= 86400;
        // Hours follow a day count even when zero: 86405 seconds give "1日 0:00:05".
        withHours = true;
    }
    if (withHours || seconds >= 3600) {
        text += formatText(u"%d:", seconds / 3600);
        seconds %= 3600;
        withHours = true;
    }
    text += formatText(withHours ? u"%02d:%02d" : u"%d:%02d", seconds / 60, seconds % 60);
    return text;
}
