// The table behind self-closing notices: ten slots, each a notice window and its
// remaining seconds. Kept apart from the window code so the rules can be tested.
#pragma once

#include "platform/platform.h"

#include <array>
#include <string>

class TimedNoticeSlots {
public:
    static constexpr int kSlotCount = 10;

    // The first free slot, or -1 when all ten are taken.
    int freeSlot() const;
    // Gives a free slot to a notice window with its seconds (0 = no automatic closing).
    void occupy(int slot, WindowRef window, int seconds);
    // Frees the slot of window; false when the window holds none.
    bool release(WindowRef window);
    int slotOf(WindowRef window) const;
    int remainingSeconds(int slot) const { return slots_[static_cast<size_t>(slot)].seconds; }
    int usedCount() const;
    // The windows of every taken slot, 0 for a free one.
    std::array<WindowRef, kSlotCount> windows() const;

    // One second passed for window: true when its countdown has just run out.
    // A notice of 0 seconds never runs out.
    bool tick(WindowRef window);

    // Pixels a notice in slot is moved right and down from its template position,
    // so that stacked notices stay readable.
    static int offsetForSlot(int slot);
    // "%d 分後…" for whole minutes, "%d 秒後…" otherwise, empty for 0 seconds.
    static std::u16string countdownText(int seconds);

private:
    struct Slot {
        bool used = false;
        WindowRef window = 0;
        int seconds = 0;
    };
    std::array<Slot, kSlotCount> slots_{};
};
