/*
 * Picks the saved or the default rectangle, then pushes it back inside the desktop, first sideways
 * and then vertically. It shrinks the rectangle only when moving it is not enough.
 */
#include "shell/window_place.h"

#include <algorithm>

namespace {

constexpr int kLeftEdgeLimit = -1600;
constexpr int kBottomClearance = 32;

bool overlapsAny(const WINDOW_PLACE& p, std::span<const PLACE_RECT> monitors)
{
    return std::any_of(monitors.begin(), monitors.end(), [&](const PLACE_RECT& m) {
        // The comparisons are strict, so a rectangle that merely touches a monitor's edge does not
        // overlap it.
        return p.left < m.right && p.left + p.width > m.left && p.top < m.bottom && p.top + p.height > m.top;
    });
}

}  // namespace

WINDOW_PLACE fitMainWindowPlace(const WINDOW_PLACE& saved, const PLACE_RECT& desktop,
                                std::span<const PLACE_RECT> monitors)
{
    WINDOW_PLACE p = kDefaultMainWindowPlace;
    if (saved.left > kLeftEdgeLimit && saved.width > 0 && saved.height > 0 && overlapsAny(saved, monitors)) p = saved;
    const int right = desktop.right;
    const int bottom = desktop.bottom;
    if (p.left + p.width > right) {
        // With right 1920, left 1500 and width 1000 the overshoot is 580, so left becomes 920.
        p.left -= p.left + p.width - right;
        if (p.left < 0) {
            p.left = 0;
            p.width = right;
        }
    }
    if (p.top + p.height > bottom) {
        p.top = bottom - p.height - kBottomClearance;
        if (p.top < 0) {
            p.top = 0;
            p.height = bottom - kBottomClearance;
        }
    }
    return p;
}
