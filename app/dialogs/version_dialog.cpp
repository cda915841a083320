/*
 * Shows two small modal dialogs, one with the program's name, version and build, the other for
 * choosing a main window size. Both close themselves from their WM_COMMAND handlers and act
 * directly on the main window, so the callers get no result back.
 */
#include "app/dialogs/version_dialog.h"

#include "app/app_state.h"
#include "platform/format.h"
#include "platform/platform.h"
#include "platform/texts.h"
#include "platform/win32/modal_dialog.h"
#include "platform/win32/win32_platform.h"
#include "resources/resource.h"
#include "shell/window_size.h"

namespace {

INT_PTR CALLBACK versionProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        SetDlgItemTextW(dialog, IDC_VERSION_TEXT, versionText().c_str());
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDM_SUPPORT_HOME:
            platform().shellOpen(kSupportHomePage);
            EndDialog(dialog, IDOK);
            return TRUE;
        case IDM_SUPPORT_MAIL_BUTTON:
            // Posted rather than sent, so this handler reaches EndDialog before the main window
            // starts on the command.
            if (app().mainWindow) PostMessageW(app().mainWindow, WM_COMMAND, MAKEWPARAM(IDM_SUPPORT_MAIL, 0), 0);
            EndDialog(dialog, IDOK);
            return TRUE;
        case IDOK:
        case IDCANCEL:
            EndDialog(dialog, LOWORD(wParam));
            return TRUE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

INT_PTR CALLBACK windowSizeProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_COMMAND: {
        const int control = LOWORD(wParam);
        // Null for a control that is not one of the sizes, which lets IDOK and IDCANCEL fall
        // through to the test below. Clicking a size applies it and closes the dialog at once,
        // without a separate OK.
        const WINDOW_SIZE_CHOICE* choice = windowSizeChoice(control);
        if (choice && HIWORD(wParam) == BN_CLICKED) {
            // The flags make the call ignore the zero position and the null z-order window, so
            // only the outer size changes.
            if (HWND main = app().mainWindow)
                SetWindowPos(main, nullptr, 0, 0, choice->windowWidth(), choice->windowHeight(),
                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            EndDialog(dialog, IDOK);
            return TRUE;
        }
        if (control == IDOK || control == IDCANCEL) {
            EndDialog(dialog, control);
            return TRUE;
        }
        return FALSE;
    }
    default:
        return FALSE;
    }
}

}  // namespace

std::wstring versionText()
{
    // With build 12 the text ends in "Build 12".
    return toWide(formatText(u"%s, Version %s, Build %d", loadTextCopy(IDS_PRODUCT_NAME), kProgramVersion,
                             kProgramBuild));
}

void showVersionDialog(HWND owner)
{
    // Without a loaded resource module the dialog template is taken from the program itself.
    runModalDialog(app().resources ? app().resources : GetModuleHandleW(nullptr), IDD_VERSION, owner, versionProc, 0);
}

void showWindowSizeDialog(HWND mainWindow)
{
    runModalDialog(app().resources ? app().resources : GetModuleHandleW(nullptr), IDD_WINDOW_SIZE, mainWindow,
                   windowSizeProc, 0);
}
