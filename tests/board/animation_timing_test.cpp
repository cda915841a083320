/*
 * Pins the numbers of the move animation: waiting ticks, fade-in strength, room at the window edge
 * and tick differences.
 */
#include "board/animation_timing.h"

#include <gtest/gtest.h>

namespace {

TEST(AnimationTimingTest, WaitBetweenMovesIsNeverBelowOneTick)
{
    EXPECT_EQ(animationWaitTicks(15), 52);  // 1.5 s: 8 fade-in ticks + 52
    EXPECT_EQ(animationWaitTicks(10), 32);
    // The setting is in tenths of a second at 40 ticks a second: 2 gives 8 ticks, all used by the
    // fade-in, so the minimum of 1 applies.
    EXPECT_EQ(animationWaitTicks(2), 1);
    EXPECT_EQ(animationWaitTicks(0), 1);
    EXPECT_EQ(animationWaitTicks(-5), 1);
}

TEST(AnimationTimingTest, FadeInAlphaRisesFrameByFrame)
{
    EXPECT_EQ(fadeAlpha(7), 32);
    EXPECT_EQ(fadeAlpha(4), 128);
    EXPECT_EQ(fadeAlpha(1), 223);
}

TEST(AnimationTimingTest, FadeFramesNearTheEdgeAreSkipped)
{
    const PIXEL_RECT nearRight{800, 10, 845, 55};
    EXPECT_TRUE(fadeFrameFits(nearRight, 7, false, 856, 920));
    EXPECT_FALSE(fadeFrameFits(nearRight, 7, false, 850, 920));
    const PIXEL_RECT nearLeft{3, 3, 48, 48};
    EXPECT_TRUE(fadeFrameFits(nearLeft, 3, true, 856, 920));
    EXPECT_FALSE(fadeFrameFits(nearLeft, 4, true, 856, 920));
    EXPECT_TRUE(fadeFrameFits(nearLeft, 7, false, 856, 920));
}

TEST(AnimationTimingTest, OnceASecondAndTickDifferences)
{
    SECOND_COUNTER counter;
    int seconds = 0;
    for (int i = 0; i < 120; ++i) seconds += counter.step() ? 1 : 0;
    EXPECT_EQ(seconds, 3);  // every 40 ticks
    // Unsigned subtraction carries over the wrap of the counter: 0x100 up to zero and 0x10 after
    // it.
    EXPECT_EQ(ticksBetween(0xFFFFFF00u, 0x00000010u), 0x110u);
    EXPECT_LT(ticksBetween(0xFFFFFFF0u, 0x00000020u), kClickAfterActivationMs);
}

}  // namespace
