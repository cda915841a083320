// Dialog 289 "経過時間修正": a time picker with today's date.
#include "platform/win32/modal_dialog.h"
#include "record/ui/annotation_dialogs.h"
#include "resources/resource.h"

#include <commctrl.h>

namespace {

struct ELAPSED_DIALOG {
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    bool accepted = false;
};

INT_PTR CALLBACK elapsedProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Null for messages sent before WM_INITDIALOG, as the pointer is stored only there.
    auto* d = reinterpret_cast<ELAPSED_DIALOG*>(GetWindowLongPtrW(window, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG: {
        d = reinterpret_cast<ELAPSED_DIALOG*>(lParam);
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        SYSTEMTIME t{};
        // The picker takes a complete SYSTEMTIME, and a zero month or day is not a valid date.
        // Today's date fills those fields; only the time of day is replaced and read back.
        GetLocalTime(&t);
        // The values must form a time of day: hours 0 to 23, minutes and seconds 0 to 59. An
        // elapsed time of 25 hours cannot be shown.
        t.wHour = static_cast<WORD>(d->hours);
        t.wMinute = static_cast<WORD>(d->minutes);
        t.wSecond = static_cast<WORD>(d->seconds);
        t.wMilliseconds = 0;
        HWND picker = GetDlgItem(window, IDC_ELAPSED_PICKER);
        SendMessageW(picker, DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(L"HH:mm:ss"));
        SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&t));
        return TRUE;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            SYSTEMTIME t{};
            // Unless the picker returns a valid time, accepted stays false and OK ends like
            // cancel.
            if (SendDlgItemMessageW(window, IDC_ELAPSED_PICKER, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&t)) ==
                GDT_VALID) {
                d->hours = t.wHour;
                d->minutes = t.wMinute;
                d->seconds = t.wSecond;
                d->accepted = true;
            }
            EndDialog(window, IDOK);
        } else if (LOWORD(wParam) == IDCANCEL) {
            EndDialog(window, IDCANCEL);
        }
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

bool runElapsedDialog(HINSTANCE resources, HWND owner, int& hours, int& minutes, int& seconds)
{
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_DATE_CLASSES};
    // Registers the date and time picker class. This must come before the dialog is created, since
    // a dialog with a control of an unknown class normally fails to open.
    InitCommonControlsEx(&controls);
    ELAPSED_DIALOG d{hours, minutes, seconds};
    runModalDialog(resources, IDD_ELAPSED_TIME, owner, elapsedProc, reinterpret_cast<LPARAM>(&d));
    // On cancel the caller's three values stay as they were.
    if (!d.accepted) return false;
    hours = d.hours;
    minutes = d.minutes;
    seconds = d.seconds;
    return true;
}
