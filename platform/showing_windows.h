// The side panels a board window shows beside itself (players, territory counting,
// lists), so that all of them can be hidden at once when the game or mode changes.
#pragma once

#include "platform/platform.h"

#include <array>

// How a registry shows and hides its windows (ShowWindow on Windows, a fake in tests).
class IWindowVisibility {
public:
    virtual ~IWindowVisibility() = default;
    virtual void showNormal(WindowRef window) = 0;
    virtual void hide(WindowRef window) = 0;
};

class ShowingWindowRegistry {
public:
    static constexpr int kMaxWindows = 4;

    explicit ShowingWindowRegistry(IWindowVisibility& visibility) : visibility_(visibility) {}

    // Registers and shows the window; one already registered is left alone. A fifth
    // window is refused with the program-error notice.
    void addShowingWindow(WindowRef window);
    // Hides every registered window and empties the registry.
    void hideShowingWindowAll();

    int count() const { return count_; }
    bool contains(WindowRef window) const;

private:
    IWindowVisibility& visibility_;
    std::array<WindowRef, kMaxWindows> windows_{};
    int count_ = 0;
};
