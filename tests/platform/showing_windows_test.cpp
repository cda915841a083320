/*
 * Checks that a ShowingWindowRegistry shows windows as they are added, holds at most four and
 * hides them together. The registry acts through the IWindowVisibility it is given, here one that
 * only records the calls, while its overflow notice arrives in host.messages.
 */
#include "platform/host/host_platform.h"
#include "platform/showing_windows.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct RecordingVisibility : IWindowVisibility {
    std::vector<WindowRef> shown;
    std::vector<WindowRef> hidden;
    void showNormal(WindowRef w) override { shown.push_back(w); }
    void hide(WindowRef w) override { hidden.push_back(w); }
};

}  // namespace

TEST(ShowingWindowRegistry, KeepsFourDistinctWindowsAndReportsTheFifthOnce)
{
    ScopedHostPlatform host;
    RecordingVisibility vis;
    ShowingWindowRegistry registry(vis);

    // The second 12 is ignored, 14 takes the last place and 15 is refused with the notice. The
    // final 11 is already held, so it brings no second notice even though the registry is full.
    for (WindowRef w : {11, 12, 12, 13, 14, 15, 11})
        registry.addShowingWindow(w);

    EXPECT_EQ(registry.count(), 4);
    EXPECT_EQ(vis.shown, (std::vector<WindowRef>{11, 12, 13, 14}));
    EXPECT_FALSE(registry.contains(15));
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, u"ウインドウ管理のウインドウ数が上限を超えた。");
    EXPECT_EQ(host.messages[0].title, u"プログラムエラー");
    EXPECT_EQ(host.messages[0].kind, MessageKind::Notice);
}

TEST(ShowingWindowRegistry, HideAllHidesEveryWindowAndEmptiesTheRegistry)
{
    ScopedHostPlatform host;
    RecordingVisibility vis;
    ShowingWindowRegistry registry(vis);
    registry.addShowingWindow(21);
    registry.addShowingWindow(22);

    registry.hideShowingWindowAll();
    EXPECT_EQ(vis.hidden, (std::vector<WindowRef>{21, 22}));
    EXPECT_EQ(registry.count(), 0);

    // Emptied, so all four places are free again and a window shows again.
    for (WindowRef w : {21, 23, 24, 25})
        registry.addShowingWindow(w);
    EXPECT_EQ(registry.count(), 4);
    EXPECT_EQ(vis.shown.back(), 25u);
    EXPECT_TRUE(host.messages.empty());

    // The registry is full here, yet 0 raises no notice: it is turned away as no window before the
    // limit matters.
    registry.addShowingWindow(0);
    EXPECT_EQ(registry.count(), 4);
    EXPECT_TRUE(host.messages.empty());
}
