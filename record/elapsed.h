// Thinking times of moves: measuring them against a game's time stamp, the stored
// 16-bit form (seconds, or negated minutes for long times) and the duration text.
#pragma once

#include "platform/platform.h"

#include <cstdint>
#include <string>

// Longest time kept in seconds; longer times are stored as negated minutes.
constexpr int kElapsedSecondsLimit = 32760;

// Stored form of a time measured by the program or typed by the user: minutes
// rounded to the nearest minute above the limit.
int16_t elapsedToStored(long long seconds);
// Stored form of a time read from a record file comment: minutes cut down.
int16_t elapsedToStoredTruncated(long long seconds);
// Seconds of a stored value (a negative value is negated minutes).
int elapsedSeconds(int16_t stored);

// Seconds from a UTC moment to now (platform clock); 0 for an empty moment
// (year 0), an impossible date or one in the future. With asStored, the result
// is in the stored form.
int elapsedSinceTime(const DATE_TIME& from, bool asStored);

// The same for any packed time stamp with year, month, day, hour, minute and
// second fields (the game's last-update stamp).
template <class Stamp>
int elapsedSince(const Stamp& stamp, bool asStored)
{
    DATE_TIME from;
    from.year = stamp.year;
    from.month = stamp.month;
    from.day = stamp.day;
    from.hour = stamp.hour;
    from.minute = stamp.minute;
    from.second = stamp.second;
    return elapsedSinceTime(from, asStored);
}

// Writes the current UTC date and time into a packed time stamp.
template <class Stamp>
void stampNow(Stamp& stamp)
{
    const DATE_TIME now = platform().utcNow();
    stamp.year = static_cast<decltype(stamp.year)>(now.year);
    stamp.month = static_cast<decltype(stamp.month)>(now.month);
    stamp.day = static_cast<decltype(stamp.day)>(now.day);
    stamp.hour = static_cast<decltype(stamp.hour)>(now.hour);
    stamp.minute = static_cast<decltype(stamp.minute)>(now.minute);
    stamp.second = static_cast<decltype(stamp.second)>(now.second);
}

// A move played on the main line: its thinking time since the stamp, then the
// stamp moves to now.
template <class Stamp>
void timeMove(int16_t& elapsed, Stamp& stamp)
{
    elapsed = static_cast<int16_t>(elapsedSince(stamp, true));
    stampNow(stamp);
}

// "0:59", "1:00:00", "1日 1:01:01".
std::u16string formatDuration(long long seconds);
