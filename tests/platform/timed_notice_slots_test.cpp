/*
 * Checks the bookkeeping behind self-closing notices and the helper that opens them.
 * TimedNoticeSlots gives each notice window one of ten slots, which sets its offset and holds its
 * remaining seconds; tick counts these down and release frees the slot. showTimedNotice is checked
 * through the notices the host records.
 */
#include "platform/host/host_platform.h"
#include "platform/messages.h"
#include "platform/timed_notice_slots.h"

#include <gtest/gtest.h>

TEST(TimedNoticeSlots, CountdownLineByWholeMinutesOrSeconds)
{
    ScopedHostPlatform host;
    struct Case {
        int seconds;
        std::u16string expected;
    };
    // Only exact multiples of 60 are given in minutes, so 90 stays 90 seconds. Zero means no
    // automatic closing and gives no line.
    const Case cases[] = {
        {120, u"2 分後に自動的に閉じます。"},
        {60, u"1 分後に自動的に閉じます。"},
        {90, u"90 秒後に自動的に閉じます。"},
        {5, u"5 秒後に自動的に閉じます。"},
        {0, u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TimedNoticeSlots::countdownText(c.seconds), c.expected) << c.seconds;
    EXPECT_TRUE(host.messages.empty());
}

TEST(TimedNoticeSlots, OffsetsStepDownThenRestartAboveTheTemplate)
{
    // Slots 0 to 4 lie at slot * 20 and slots 5 to 9 at (slot - 10) * 20, so slot 5 starts again
    // at -100.
    const int expected[TimedNoticeSlots::kSlotCount] = {0, 20, 40, 60, 80, -100, -80, -60, -40, -20};
    for (int slot = 0; slot < TimedNoticeSlots::kSlotCount; ++slot)
        EXPECT_EQ(TimedNoticeSlots::offsetForSlot(slot), expected[slot]) << slot;
}

TEST(TimedNoticeSlots, TenSlotsThenNoneAndReleaseFreesTheLowest)
{
    TimedNoticeSlots slots;
    for (int i = 0; i < TimedNoticeSlots::kSlotCount; ++i) {
        const int slot = slots.freeSlot();
        ASSERT_EQ(slot, i);
        slots.occupy(slot, static_cast<WindowRef>(100 + i), 3);
    }
    EXPECT_EQ(slots.freeSlot(), -1);
    EXPECT_EQ(slots.usedCount(), 10);

    // Window 103 sits in slot 3. A second release finds nothing, and 0 is refused although free
    // slots hold 0. The others do not move up, so 104 stays in slot 4.
    EXPECT_TRUE(slots.release(103));
    EXPECT_FALSE(slots.release(103));
    EXPECT_FALSE(slots.release(0));
    EXPECT_EQ(slots.freeSlot(), 3);
    EXPECT_EQ(slots.windows()[3], 0u);
    EXPECT_EQ(slots.slotOf(104), 4);
}

TEST(TimedNoticeSlots, TickRunsOutOnceAndZeroSecondsNever)
{
    TimedNoticeSlots slots;
    // Two seconds count down to 1, then to 0, and only the tick that reaches 0 returns true. That
    // way a notice is closed once.
    slots.occupy(0, 7, 2);
    slots.occupy(1, 8, 0);

    EXPECT_FALSE(slots.tick(7));
    EXPECT_TRUE(slots.tick(7));
    EXPECT_FALSE(slots.tick(7));  // already at 0: the window is closing
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(slots.tick(8));
    EXPECT_FALSE(slots.tick(99));  // not a notice
    EXPECT_EQ(slots.remainingSeconds(1), 0);
}

TEST(TimedNotice, CoreHelperFormatsAndRefusesOverlongOrEmptyTexts)
{
    ScopedHostPlatform host;
    EXPECT_NE(showTimedNotice(5, u"ファイル送信", u"%s", u"メールへ張り付け操作して下さい。"), 0u);
    EXPECT_NE(showTimedNotice(0, nullptr, u"%d件", 3), 0u);
    EXPECT_EQ(showTimedNotice(5, nullptr, u""), 0u);
    // The limit applies to the formatted text: 400 characters pass and 401 are refused with 0.
    EXPECT_EQ(showTimedNotice(5, nullptr, u"%s", std::u16string(401, u'x')), 0u);
    EXPECT_NE(showTimedNotice(5, nullptr, u"%s", std::u16string(400, u'x')), 0u);

    ASSERT_EQ(host.timedNotices.size(), 3u);
    EXPECT_EQ(host.timedNotices[0].seconds, 5);
    EXPECT_EQ(host.timedNotices[0].title, std::u16string(u"ファイル送信"));
    EXPECT_EQ(host.timedNotices[0].text, u"メールへ張り付け操作して下さい。");
    EXPECT_FALSE(host.timedNotices[1].title.has_value());
    EXPECT_EQ(host.timedNotices[1].text, u"3件");
    EXPECT_TRUE(host.messages.empty());
}
