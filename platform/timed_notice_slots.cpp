/*
 * Tracks open notices by window handle in a fixed table. A caller takes a number from freeSlot,
 * fills it with occupy, calls tick once a second and ends with release; running out does not free
 * the slot.
 */
#include "platform/timed_notice_slots.h"

#include "platform/format.h"
#include "platform/texts.h"

namespace {
constexpr int kMinutesText = 10012;
constexpr int kSecondsText = 10013;
}  // namespace

int TimedNoticeSlots::freeSlot() const
{
    for (int i = 0; i < kSlotCount; ++i)
        if (!slots_[static_cast<size_t>(i)].used) return i;
    return -1;
}

// slot is not checked: it must be 0-9, so a -1 from freeSlot has to be caught first.
void TimedNoticeSlots::occupy(int slot, WindowRef window, int seconds)
{
    slots_[static_cast<size_t>(slot)] = {true, window, seconds};
}

bool TimedNoticeSlots::release(WindowRef window)
{
    const int slot = slotOf(window);
    if (slot < 0) return false;
    slots_[static_cast<size_t>(slot)] = {};
    return true;
}

int TimedNoticeSlots::slotOf(WindowRef window) const
{
    // Free slots hold 0 as their window, so 0 never names a notice.
    if (window == 0) return -1;
    for (int i = 0; i < kSlotCount; ++i)
        if (slots_[static_cast<size_t>(i)].used && slots_[static_cast<size_t>(i)].window == window) return i;
    return -1;
}

int TimedNoticeSlots::usedCount() const
{
    int n = 0;
    for (const Slot& s : slots_)
        n += s.used ? 1 : 0;
    return n;
}

std::array<WindowRef, TimedNoticeSlots::kSlotCount> TimedNoticeSlots::windows() const
{
    std::array<WindowRef, kSlotCount> out{};
    for (int i = 0; i < kSlotCount; ++i)
        if (slots_[static_cast<size_t>(i)].used) out[static_cast<size_t>(i)] = slots_[static_cast<size_t>(i)].window;
    return out;
}

bool TimedNoticeSlots::tick(WindowRef window)
{
    const int slot = slotOf(window);
    if (slot < 0) return false;
    int& seconds = slots_[static_cast<size_t>(slot)].seconds;
    if (seconds <= 0) return false;
    // From 2 the calls give false, then true; later ones stop at the test above, so the end is
    // reported once.
    return --seconds == 0;
}

// Slot 4 gives 80, slot 5 gives -100 and slot 9 gives -20.
int TimedNoticeSlots::offsetForSlot(int slot)
{
    // Slots 5-9 step up-left of the template position instead of running off-screen.
    return slot < 5 ? 4 * (5 * slot) : 4 * (5 * slot - 50);
}

std::u16string TimedNoticeSlots::countdownText(int seconds)
{
    if (seconds <= 0) return {};
    // 120 shows as 2 minutes, but 90 as 90 seconds.
    if (seconds % 60 == 0) return formatText(loadText(kMinutesText), seconds / 60);
    return formatText(loadText(kSecondsText), seconds);
}
