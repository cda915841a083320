/*
 * Adds five real windows to one registry and checks that the first four are shown, that the fifth
 * brings up an error box in the fake shell instead, and that one call hides them again.
 */
#include "gui_support.h"
#include "platform/showing_windows.h"
#include "platform/win32/window_visibility.h"

#include <gtest/gtest.h>

#include <vector>

TEST(ShowingWindows, ShowsUpToFourPanelsAndHidesThemAll)
{
    resetFakeShell();
    std::vector<HWND> panels;
    for (int i = 0; i < 5; ++i)
        panels.push_back(CreateWindowExW(WS_EX_TOOLWINDOW, L"STATIC", L"パネル", WS_POPUP, 10 + 30 * i, 10, 100, 60,
                                         nullptr, nullptr, nullptr, nullptr));
    ShowingWindowRegistry registry(win32WindowVisibility());
    for (HWND panel : panels)
        registry.addShowingWindow(reinterpret_cast<WindowRef>(panel));
    // Adding a window the registry already holds is silent, even with four held; a second box here
    // would break the count of one below.
    registry.addShowingWindow(reinterpret_cast<WindowRef>(panels[0]));

    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(IsWindowVisible(panels[static_cast<size_t>(i)])) << i;
    EXPECT_FALSE(IsWindowVisible(panels[4]));
    ASSERT_EQ(fakeShell().boxes.size(), 1u);
    EXPECT_EQ(fakeShell().boxes[0].text, L"ウインドウ管理のウインドウ数が上限を超えた。");
    EXPECT_EQ(fakeShell().boxes[0].title, L"プログラムエラー");

    registry.hideShowingWindowAll();
    for (HWND panel : panels) {
        EXPECT_FALSE(IsWindowVisible(panel));
        DestroyWindow(panel);
    }
    EXPECT_EQ(registry.count(), 0);
    drainMessages();
}
