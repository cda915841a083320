/*
 * Turns speeds and fade countdowns into timer ticks, alpha values and edge tests.
 */
#include "board/animation_timing.h"

#include <algorithm>
#include <cmath>

int animationWaitTicks(int speedTenths)
{
    // Speed 10 gives 1000 / 25 - 8 = 32 ticks; speed 2 gives 0, raised to 1.
    return std::max(1, speedTenths * 100 / kTimerPeriodMs - kFadeFrames);
}

int fadeAlpha(int countdown)
{
    // Countdown 7 gives 32, countdown 1 gives 223.
    return static_cast<int>(std::lround(255.0 * (1.0 - countdown * 0.125)));
}

bool fadeFrameFits(const PIXEL_RECT& square, int countdown, bool white, int imageWidth, int imageHeight)
{
    if (white)
        return square.left - countdown >= 0 && square.top - countdown >= 0;
    return square.right + countdown <= imageWidth && square.bottom + countdown <= imageHeight;
}
