// The clock arithmetic of the board's 25-ms timer: the wait between animated moves,
// the fade-in of a stone, the once-a-second duties and tick-count differences.
#pragma once

#include "board/board_geometry.h"

#include <cstdint>

constexpr int kTimerPeriodMs = 25;
constexpr int kFadeFrames = 8;
constexpr int kCaptureFlashTicks = 12;
constexpr int kIdleSecondsWrap = 300;
constexpr uint32_t kClickAfterActivationMs = 200;

// Ticks between two animated moves after the fade-in, never below one.
int animationWaitTicks(int speedTenths);
// Constant alpha of the fade-in frame with `countdown` frames left (7 .. 1).
int fadeAlpha(int countdown);
// Whether the square, widened by countdown pixels, stays inside the image (a black
// stone is tried against the right and bottom edges, a white one the left and top).
bool fadeFrameFits(const PIXEL_RECT& square, int countdown, bool white, int imageWidth, int imageHeight);

// Milliseconds towards the next second; step() is true once a second.
struct SECOND_COUNTER {
    int msTicks = 0;
    bool step()
    {
        msTicks += kTimerPeriodMs;
        if (msTicks <= 999)
            return false;
        msTicks = 0;
        return true;
    }
};

// Elapsed milliseconds between two tick counts, right across the wrap of the counter.
inline uint32_t ticksBetween(uint32_t earlier, uint32_t later)
{
    return later - earlier;
}
