/*
 * Keeps the registered handles packed in the first count_ entries of windows_ and shows or hides
 * them through visibility_.
 */
#include "platform/showing_windows.h"

#include "platform/messages.h"

bool ShowingWindowRegistry::contains(WindowRef window) const
{
    for (int i = 0; i < count_; ++i)
        if (windows_[static_cast<size_t>(i)] == window) return true;
    return false;
}

void ShowingWindowRegistry::addShowingWindow(WindowRef window)
{
    // Tested before the limit, so adding a known window to a full registry brings no notice.
    if (window == 0 || contains(window)) return;
    if (count_ >= kMaxWindows) {
        showNotice(u"ウインドウ管理のウインドウ数が上限を超えた。", u"プログラムエラー");
        return;
    }
    windows_[static_cast<size_t>(count_++)] = window;
    visibility_.showNormal(window);
}

void ShowingWindowRegistry::hideShowingWindowAll()
{
    for (int i = 0; i < count_; ++i)
        visibility_.hide(windows_[static_cast<size_t>(i)]);
    windows_ = {};
    count_ = 0;
}
