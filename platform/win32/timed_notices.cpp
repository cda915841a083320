/*
 * Shows modeless notices and takes them down by countdown, by button or together with their owner.
 * TimedNotices::show creates the dialog, enters it in a slot, fills it and then makes it visible;
 * from there dialogProc passes its messages back to the object. Closing ends in WM_DESTROY, where
 * the slot is released and the timer stopped. Each dialog keeps a raw pointer to its TimedNotices,
 * which must therefore outlive it.
 */
#include "platform/win32/timed_notices.h"

#include "platform/win32/win32_platform.h"
#include "resources/resource.h"

namespace {

constexpr UINT_PTR kCountdownTimer = 1;
// Lets the dialog settle before it is filled and again before it is shown.
constexpr DWORD kSettleMs = 100;

TimedNotices* noticesOf(HWND dialog)
{
    return reinterpret_cast<TimedNotices*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

WindowRef ref(HWND window)
{
    return reinterpret_cast<WindowRef>(window);
}

}  // namespace

HWND TimedNotices::show(HINSTANCE resources, HWND owner, int seconds, std::optional<std::u16string_view> title,
                        std::u16string_view text)
{
    // Earlier notices close on their next message; their slots stay taken until then.
    for (WindowRef w : slots_.windows())
        if (w) PostMessageW(reinterpret_cast<HWND>(w), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);

    // The closes above are only posted, so a notice asked to leave still counts as taken here. A
    // call with an empty text closes the open notices and shows nothing.
    const int slot = slots_.freeSlot();
    if (slot < 0 || text.empty()) return nullptr;

    HWND dialog = CreateDialogParamW(resources, MAKEINTRESOURCEW(IDD_TIMED_NOTICE), owner, dialogProc,
                                     reinterpret_cast<LPARAM>(this));
    if (!dialog) return nullptr;
    // A negative count becomes 0, which means no timer and no countdown text: such a notice stays
    // until it is dismissed or its owner goes.
    seconds = seconds > 0 ? seconds : 0;
    slots_.occupy(slot, ref(dialog), seconds);
    Sleep(kSettleMs);
    if (seconds > 0) SetTimer(dialog, kCountdownTimer, 1000, nullptr);

    // Without a title the caption from the dialog resource stays.
    if (title) SetWindowTextW(dialog, toWide(*title).c_str());
    SetDlgItemTextW(dialog, IDC_NOTICE_MESSAGE, toWide(text).c_str());
    if (seconds > 0)
        SetDlgItemTextW(dialog, IDC_NOTICE_COUNTDOWN, toWide(TimedNoticeSlots::countdownText(seconds)).c_str());

    RECT r;
    GetWindowRect(dialog, &r);
    const int offset = TimedNoticeSlots::offsetForSlot(slot);
    // The shift is relative to where the dialog was created, with the same offset for x and y.
    SetWindowPos(dialog, nullptr, r.left + offset, r.top + offset, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    Sleep(kSettleMs);
    ShowWindow(dialog, SW_SHOW);
    noticeClosed_ = false;
    return dialog;
}

void TimedNotices::close(HWND dialog)
{
    // DestroyWindow sends WM_DESTROY before it returns, so onDestroy has already run when this
    // call ends. EndDialog would not do, as it is for modal dialogs.
    DestroyWindow(dialog);
}

// Also reached when the owner takes the notice down with it, so no slot keeps a dead window.
void TimedNotices::onDestroy(HWND dialog)
{
    if (!slots_.release(ref(dialog))) return;
    KillTimer(dialog, kCountdownTimer);
    noticeClosed_ = true;
}

void TimedNotices::onTimer(HWND dialog)
{
    if (slots_.tick(ref(dialog))) close(dialog);
}

INT_PTR CALLBACK TimedNotices::dialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        // lParam is the object that show passed to CreateDialogParamW. Messages sent before this
        // one find no pointer in DWLP_USER, hence the null checks in the other cases.
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        return TRUE;
    case WM_ACTIVATE:
        // Stays above other windows once the user has seen it, without disturbing its owner.
        if (LOWORD(wParam) != WA_INACTIVE)
            SetWindowPos(dialog, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOOWNERZORDER);
        return FALSE;
    case WM_TIMER:
        if (wParam == kCountdownTimer) {
            if (TimedNotices* self = noticesOf(dialog)) self->onTimer(dialog);
            return TRUE;
        }
        return FALSE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDCANCEL || LOWORD(wParam) == IDOK) {
            if (TimedNotices* self = noticesOf(dialog)) self->close(dialog);
            return TRUE;
        }
        return FALSE;
    case WM_CLOSE:
        if (TimedNotices* self = noticesOf(dialog)) self->close(dialog);
        return TRUE;
    case WM_DESTROY:
        if (TimedNotices* self = noticesOf(dialog)) self->onDestroy(dialog);
        return FALSE;
    default:
        return FALSE;
    }
}
