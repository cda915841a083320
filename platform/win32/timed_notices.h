// Self-closing notices: modeless dialog 104 (message 711, countdown 710, OK 2), one
// per slot, each closing itself when its seconds run out.
#pragma once

#include "platform/timed_notice_slots.h"

#include <optional>
#include <string_view>

#include <windows.h>

class TimedNotices {
public:
    // Asks every open notice to close, then shows a new one owned by owner.
    // Returns its window, or null when the text is empty or no slot is free.
    HWND show(HINSTANCE resources, HWND owner, int seconds, std::optional<std::u16string_view> title,
              std::u16string_view text);

    const TimedNoticeSlots& slots() const { return slots_; }
    // Set when a notice closes, cleared when one is shown.
    bool noticeClosed() const { return noticeClosed_; }

private:
    static INT_PTR CALLBACK dialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    void close(HWND dialog);
    void onDestroy(HWND dialog);
    void onTimer(HWND dialog);

    TimedNoticeSlots slots_;
    bool noticeClosed_ = false;
};
