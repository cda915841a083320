/*
 * Manages a single review window, created on first show and from then on only hidden until the
 * program tears it down. Its dialog procedure reaches the board through the application state,
 * where the pointer is null while the window is being created and again while it is being
 * destroyed, so board calls there are guarded. Every show copies the main board's mode, group and
 * game across, then lays the board out and starts its timer; hiding stops the timer.
 */
#include "app/review_window.h"

#include "app/app_state.h"
#include "app/command_modules.h"
#include "app/help_window.h"
#include "app/main_window.h"
#include "board/ui/igo_board.h"
#include "platform/win32/win32_platform.h"
#include "resources/resource.h"

namespace {

// Set while layout runs, so a WM_SIZE caused by the layout itself does not start another one.
bool g_layingOut = false;

INT_PTR CALLBACK reviewProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    CIgoBoard* board = app().reviewBoard;
    switch (message) {
    case WM_INITDIALOG:
        return TRUE;
    case WM_MOVE:
        // A minimized or maximized window has no position worth restoring, so the last normal one
        // is kept.
        if (!IsIconic(window) && !IsZoomed(window)) {
            RECT r;
            GetWindowRect(window, &r);
            app().settings.studyWindow.left = r.left;
            app().settings.studyWindow.top = r.top;
        }
        return TRUE;
    case WM_SIZE:
        // The board is still null for size messages sent during creation; showReviewWindow does
        // the first layout.
        if (board && !g_layingOut && wParam != SIZE_MINIMIZED) {
            g_layingOut = true;
            board->layout(0);
            g_layingOut = false;
        }
        return TRUE;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE) {
            if (Win32Platform* system = Win32Platform::current()) system->setMessageOwner(window);
            setActiveHelpBoard(app().reviewBoard);
        }
        // FALSE leaves the message to the dialog manager as well, which keeps track of the focus.
        return FALSE;
    case WM_CLOSE:
        // Closing only hides: the board stays for the next show.
        hideReviewWindow();
        return TRUE;
    case WM_KEYDOWN:
        if (board && wParam == VK_LEFT) board->doCommand(nullptr, MAKEWPARAM(IDM_BACK, 0));
        if (board && wParam == VK_RIGHT) board->doCommand(nullptr, MAKEWPARAM(IDM_FORWARD, 0));
        return TRUE;
    case WM_COMMAND:
        if (board) board->doCommand(reinterpret_cast<HWND>(lParam), wParam);
        return TRUE;
    case WM_HELP:
        if (board) board->doCommand(nullptr, MAKEWPARAM(IDM_CONTEXT_HELP, 0));
        return TRUE;
    case WM_TIMER:
        if (board && wParam == kBoardTimer) board->timerTick();
        return TRUE;
    case WM_MOUSEWHEEL:
        // The delta is signed: one notch towards the user is -120, which would read as 65416
        // without the cast.
        if (board) board->mouseWheel(static_cast<short>(HIWORD(wParam)));
        return TRUE;
    default:
        return FALSE;
    }
}

bool createReviewWindow()
{
    HWND main = app().mainWindow;
    HWND window = CreateDialogParamW(app().resources, MAKEINTRESOURCEW(IDD_REVIEW_WINDOW), main, reviewProc, 0);
    if (!window) return false;
    app().reviewWindow = window;
    const WINDOW_PLACE& saved = app().settings.studyWindow;
    // Without a saved size the dialog keeps the size of its template.
    if (saved.width > 0 && saved.height > 0)
        SetWindowPos(window, nullptr, saved.left, saved.top, saved.width, saved.height, SWP_NOZORDER | SWP_NOACTIVATE);
    auto* board = new CIgoBoard(window, false, app().settings);
    app().reviewBoard = board;
    board->createWindows(app().resources);
    registerCommandHandlers(*board);
    board->shell.loadStore();
    return true;
}

// The review board shows the main board's game, group and mode.
void copyMainGame()
{
    CIgoBoard* main = app().board;
    CIgoBoard* review = app().reviewBoard;
    if (!main || !review) return;
    main->shell.saveBeforeLeaving(false);
    review->shell.mode = main->shell.mode;
    review->workingMode = main->workingMode;
    review->shell.openGroup(main->shell.currentGroup());
    // A negative index means the main board has no game open, so none is opened here.
    if (main->shell.games.currentGame >= 0) review->shell.openGame(main->shell.games.currentGame);
    // 32837 brings the study back only into this game.
    review->studySource = main;
    // Stored along with the source board, so that another game opened there later can be told from
    // this one.
    review->studySourceSerial = main->gameSerial;
    review->loadButtonTables();
}

}  // namespace

void showReviewWindow()
{
    if (!app().reviewWindow && !createReviewWindow()) return;
    copyMainGame();
    ShowWindow(app().reviewWindow, SW_SHOWNORMAL);
    app().reviewBoard->layout(0);
    app().reviewBoard->updateCommandStates();
    // Setting a timer with the same window and id replaces the old one, so repeated shows do not
    // add timers.
    SetTimer(app().reviewWindow, kBoardTimer, kBoardTimerPeriod, nullptr);
    if (app().board) app().board->updateCommandStates();
}

void hideReviewWindow()
{
    if (!app().reviewWindow) return;
    KillTimer(app().reviewWindow, kBoardTimer);
    ShowWindow(app().reviewWindow, SW_HIDE);
    if (app().board) app().board->updateCommandStates();
}

void toggleReviewWindow()
{
    // A minimized window still counts as visible, so the toggle hides it.
    if (app().reviewWindow && IsWindowVisible(app().reviewWindow))
        hideReviewWindow();
    else
        showReviewWindow();
}

void destroyReviewWindow()
{
    if (app().reviewWindow) KillTimer(app().reviewWindow, kBoardTimer);
    CIgoBoard* board = app().reviewBoard;
    // Cleared before the board is destroyed, so messages arriving meanwhile find no board instead
    // of a dying one.
    app().reviewBoard = nullptr;
    CIgoBoard::destroyBoard(board);
    if (app().reviewWindow) DestroyWindow(app().reviewWindow);
    app().reviewWindow = nullptr;
}
