/*
 * Runs the main window: it loads the settings, fits and creates the window, builds the main board
 * inside WM_CREATE and passes input, timer ticks and commands on to it. The state shared by the
 * window procedure and its helpers lives in app(): the board pointer, the settings and the
 * activation countdown. registerMainWindowClass must come before createMainWindow, and the
 * settings must be ready before CreateWindowExW, because WM_CREATE already reads them. WM_DESTROY
 * stores the last place, destroys the board, saves the settings and ends the message loop.
 */
#include "app/main_window.h"
#include "platform/win32/modal_dialog.h"

#include "app/app_state.h"
#include "app/command_modules.h"
#include "app/dialogs/version_dialog.h"
#include "app/help_window.h"
#include "app/private_messages.h"
#include "app/review_window.h"
#include "app/single_instance.h"
#include "board/ui/igo_board.h"
#include "formats/intake_guard.h"
#include "mailgo/mail_clock.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "platform/win32/win32_platform.h"
#include "resources/resource.h"
#include "shell/modes.h"
#include "shell/tooltips.h"
#include "shell/window_place.h"

#include <commctrl.h>

#include <string>

namespace {

// The first status-bar part ends at this share of the client width.
constexpr int kStatusFirstPartPercent = 75;

std::wstring loadName(int id)
{
    std::wstring name = toWide(loadText(id));
    if (name.size() > kMainNameLimit) name.resize(kMainNameLimit);
    return name;
}

void layoutStatusBar(HWND mainWindow, int clientWidth)
{
    HWND bar = mainStatusBar(mainWindow);
    if (!bar) return;
    // A status bar docks itself to the bottom of its parent on WM_SIZE, so no coordinates are
    // passed; this is also why createStatusBar can create it with a zero size.
    SendMessageW(bar, WM_SIZE, 0, 0);
    // The values are right edges in client pixels, not widths, and -1 runs to the window's border:
    // a client width of 800 gives a first part ending at 600 and a second filling the rest.
    int edges[2] = {clientWidth * kStatusFirstPartPercent / 100, -1};
    SendMessageW(bar, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(edges));
}

void createStatusBar(HWND mainWindow, HINSTANCE instance)
{
    CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0, 0, 0, 0, mainWindow,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(IDC_STATUS_BAR)), instance, nullptr);
    RECT client;
    GetClientRect(mainWindow, &client);
    layoutStatusBar(mainWindow, client.right - client.left);
}

// A debugging menu left at the end of the menu bar is not for users.
void removeDebugMenu(HWND mainWindow)
{
    HMENU menu = GetMenu(mainWindow);
    const int count = menu ? GetMenuItemCount(menu) : 0;
    if (count <= 0) return;
    wchar_t text[32] = {};
    if (GetMenuStringW(menu, static_cast<UINT>(count - 1), text, 32, MF_BYPOSITION) > 0 &&
        std::wstring_view(text) == L"Debug") {
        DeleteMenu(menu, static_cast<UINT>(count - 1), MF_BYPOSITION);
        DrawMenuBar(mainWindow);
    }
}

// The outer rectangle is kept while the window is neither minimised nor maximised.
void storeWindowRectangle(HWND window)
{
    // The settings thus keep the last normal rectangle, stored as position plus size: left 100 and
    // right 900 give a width of 800.
    if (IsIconic(window) || IsZoomed(window)) return;
    RECT r;
    GetWindowRect(window, &r);
    app().settings.mainWindow = {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

void createMainBoard(HWND window, HINSTANCE resources)
{
    // Runs inside WM_CREATE. app().board is set before the child windows are built, so code that
    // reaches the board through app() during their creation already finds it. The store is loaded
    // before a mode is chosen, since the group to remember is looked up in the shell's groups.
    auto* board = new CIgoBoard(window, true, app().settings);
    app().board = board;
    board->createWindows(resources);
    registerCommandHandlers(*board);
    board->shell.loadStore();
    const int mode = startupMode(app().settings);
    // The group stored with the mode comes back with it.
    const int group = lastPlaceGroup(app().settings.lastPlace);
    // The stored group counts only if the program starts in the mode it was stored with; for
    // another start-up mode it is not recorded. This has to happen before changeMode, which comes
    // last.
    if (lastPlaceMode(app().settings.lastPlace) == mode)
        rememberGroupForMode(app().settings, board->shell.groups, mode, group);
    board->changeMode(mode);
}

// The end of the run for the main window: the place to restore, the board, the settings.
void shutDownMainBoard()
{
    // The last place is read from the board, so it is stored while the board still exists.
    // app().board is cleared before the destruction, so messages that arrive meanwhile find no
    // board instead of a half-destroyed one. A start that hands over to a running copy skips the
    // save and leaves that copy's settings alone.
    destroyReviewWindow();
    if (CIgoBoard* board = app().board) {
        board->shell.storeLastPlace();
        app().board = nullptr;
        CIgoBoard::destroyBoard(board);
    }
    if (!app().handingOver) saveSettings(app().settings);
}

void closeProgram(HWND window)
{
    // A disabled main window has a modal dialog or box open: the code that runs it
    // still needs the board.
    if (!IsWindowEnabled(window)) return;
    // The checks can ask the user questions; a false result leaves the window and the board as
    // they are.
    if (!runClosingChecks()) return;
    destroyReviewWindow();
    DestroyWindow(window);
}

// The record file of the command line, else the game that was open at the last end.
void openStartupFile()
{
    CIgoBoard* board = app().board;
    // Without a start-up path nothing is opened here: createMainBoard has already chosen the mode.
    if (!board || app().startupPath.empty()) return;
    const std::u16string path = app().startupPath;
    if (board->openRecordFile && board->openRecordFile(path)) return;
    // Reached only when a path was given but no opener is set or the opener reported failure; the
    // current group is then opened instead.
    board->shell.openGroup(board->shell.currentGroup());
}

void answerTooltip(NMHDR* header)
{
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(header);
    int command = static_cast<int>(header->idFrom);
    // With TTF_IDISHWND set, idFrom holds the tool's window handle rather than a command number,
    // so the number is taken from the control.
    if (info->uFlags & TTF_IDISHWND) command = GetDlgCtrlID(reinterpret_cast<HWND>(header->idFrom));
    // The tooltip control reads the text through a pointer after this function has returned, so
    // the string must outlive the call. Each request overwrites the previous text, and a command
    // without a text gets an empty string.
    static std::wstring text;
    const int id = tooltipTextId(command);
    text = id ? toWide(loadTextCopy(id)) : std::wstring();
    info->lpszText = text.data();
}

void activate(HWND window, bool active)
{
    // The time is stamped on deactivation too; the rest applies only when the window becomes
    // active.
    app().lastActivation = GetTickCount64();
    if (!active) return;
    if (Win32Platform* system = Win32Platform::current()) system->setMessageOwner(window);
    setActiveHelpBoard(app().board);
    // timerTick counts this down and runs the clipboard check on the second tick, about 50 ms
    // later at the 25 ms period. Another activation before then starts the count again.
    app().activationCountdown = 2;
    app().clipboardHadText = IsClipboardFormatAvailable(CF_UNICODETEXT) != 0;
    if (app().board) app().board->updateCommandStates();
}

void timerTick()
{
    // The timer's work waits while an import or game settings dialog is open.
    if (intakeBlocked()) return;
    CIgoBoard* board = app().board;
    if (app().activationCountdown > 0) {
        // The board is tested again at this point because it may be gone since the activation.
        // Ticks used for the countdown, including the one that reaches zero, do not reach the
        // board's own timerTick.
        if (--app().activationCountdown == 0 && board && board->checkClipboardOnActivation)
            board->checkClipboardOnActivation();
        return;
    }
    if (board) board->timerTick();
}

void mouseWheel(WPARAM wParam, LPARAM lParam)
{
    // The cast to short keeps the sign: on a monitor left of the primary one, a low word of 65436
    // means x = -100. The coordinates are already screen coordinates, as WindowFromPoint expects.
    POINT at = {static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    HWND under = WindowFromPoint(at);
    CIgoBoard* board = app().board;
    // Only a board surface receives the wheel step, with its signed distance. Over another window
    // the step is not passed on; that window just gets the focus.
    if (board && under && board->isBoardSurface(under))
        board->mouseWheel(static_cast<short>(HIWORD(wParam)));
    else if (under)
        SetFocus(under);
}

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Win32Platform* system = Win32Platform::current();
    // Null until createMainBoard has set it and again once shutDownMainBoard has cleared it.
    // Messages such as WM_MOVE and WM_SIZE can arrive in both periods, hence the tests below.
    CIgoBoard* board = app().board;
    switch (message) {
    case WM_CREATE: {
        app().mainWindow = window;
        if (system) system->setMainWindow(window);
        // This is the module given to CreateWindowExW, which can be a language library, so the
        // bars and the board take their resources from the same place as the window.
        HINSTANCE resources = reinterpret_cast<const CREATESTRUCTW*>(lParam)->hInstance;
        createStatusBar(window, resources);
        createMainBoard(window, resources);
        removeDebugMenu(window);
        return 0;
    }
    case WM_DESTROY:
        // The timer stops first, so no further tick is produced while the board is taken down.
        KillTimer(window, kBoardTimer);
        shutDownMainBoard();
        // Each reference is cleared only if it still names this window, so one that has since been
        // set to another window survives.
        if (system && system->mainWindow() == window) system->setMainWindow(nullptr);
        if (system && system->messageOwner() == window) system->setMessageOwner(nullptr);
        if (app().mainWindow == window) app().mainWindow = nullptr;
        PostQuitMessage(0);
        return 0;
    case WM_MOVE:
        storeWindowRectangle(window);
        return 0;
    case WM_SIZE:
        // A minimised window has no useful client area; laying out for it would squeeze the bar
        // and the board to nothing.
        if (wParam == SIZE_MINIMIZED) return 0;
        storeWindowRectangle(window);
        layoutStatusBar(window, LOWORD(lParam));
        if (board) board->layout(0);
        return 0;
    case WM_ACTIVATE:
        activate(window, LOWORD(wParam) != WA_INACTIVE);
        return DefWindowProcW(window, message, wParam, lParam);
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // Nothing is drawn here, but the pair validates the update region; without it Windows
        // would send WM_PAINT again and again.
        BeginPaint(window, &ps);
        EndPaint(window, &ps);
        // Opening a file may show dialogs: not inside the paint.
        if (!app().firstPaintDone) {
            app().firstPaintDone = true;
            PostMessageW(window, kMessageOpenStartup, 0, 0);
        }
        return 0;
    }
    case kMessageOpenStartup:
        openStartupFile();
        return 0;
    case kMessageCloseProgram:
        if (modalDepth() > 0) {
            postWhenNoModalLoop(window, kMessageCloseProgram);
            return 0;
        }
        // Unlike WM_CLOSE, this message closes without runClosingChecks and asks nothing; it waits
        // only for modal loops to end.
        destroyReviewWindow();
        DestroyWindow(window);
        return 0;
    case WM_CLOSE:
        // Closed from inside a dialog's or message box's loop: the code under it still
        // uses the board, so the close waits until the loop has ended.
        if (modalDepth() > 0) {
            postWhenNoModalLoop(window, WM_CLOSE);
            return 0;
        }
        closeProgram(window);
        return 0;
    case WM_QUERYENDSESSION:
        if (board) {
            board->shell.saveBeforeLeaving(false);
            if (board->saveExternalRecords) board->saveExternalRecords();
        }
        destroyReviewWindow();
        DestroyWindow(window);
        return TRUE;
    case WM_ENDSESSION:
        return 0;
    case WM_NOTIFY:
        if (reinterpret_cast<NMHDR*>(lParam)->code == TTN_GETDISPINFOW) {
            answerTooltip(reinterpret_cast<NMHDR*>(lParam));
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    case WM_KEYDOWN:
        if (!board) return 0;
        // The arrow keys step through the game by the same commands as the menu. GetKeyState is
        // negative while Ctrl is held, and the paste is posted, so it runs after this key message
        // is finished.
        if (wParam == VK_LEFT) board->doCommand(nullptr, MAKEWPARAM(IDM_BACK, 0));
        else if (wParam == VK_RIGHT) board->doCommand(nullptr, MAKEWPARAM(IDM_FORWARD, 0));
        else if (wParam == 'V' && GetKeyState(VK_CONTROL) < 0) PostMessageW(window, WM_COMMAND, IDM_PASTE_RECORD, 0);
        return 0;
    case WM_HELP:
        // F1, wherever the focus is inside the main window.
        if (board) board->doCommand(nullptr, MAKEWPARAM(IDM_CONTEXT_HELP, 0));
        return TRUE;
    case WM_COMMAND:
        // The path leaves the block at once, so the second start can end.
        if (LOWORD(wParam) == IDM_OPEN_HANDED_FILE) app().handedOverPath = takeHandedOverPath();
        // The board's handlers come first; About and Exit are handled here only if the board did
        // not take the command.
        if (board && board->doCommand(reinterpret_cast<HWND>(lParam), wParam)) return 0;
        if (LOWORD(wParam) == IDM_ABOUT) {
            showVersionDialog(window);
            return 0;
        }
        if (LOWORD(wParam) == IDM_EXIT) {
            closeProgram(window);
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    case WM_TIMER:
        if (wParam == kBoardTimer) timerTick();
        return 0;
    case WM_MOUSEWHEEL:
        mouseWheel(wParam, lParam);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

}  // namespace

std::wstring mainWindowClassName()
{
    return loadName(IDS_MAIN_CLASS);
}

std::wstring mainWindowTitle()
{
    return loadName(IDS_PRODUCT_NAME);
}

bool registerMainWindowClass(HINSTANCE resources)
{
    static std::wstring className;  // the class keeps a pointer to its name
    className = mainWindowClassName();
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof wc;
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = mainWindowProc;
    wc.hInstance = resources;
    wc.hIcon = static_cast<HICON>(LoadImageW(resources, MAKEINTRESOURCEW(IDI_MORIVO_LARGE), IMAGE_ICON,
                                             GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0));
    wc.hIconSm = static_cast<HICON>(LoadImageW(resources, MAKEINTRESOURCEW(IDI_MORIVO_SMALL), IMAGE_ICON,
                                               GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // A system colour index can stand in for a brush only with 1 added, because index 0 would
    // otherwise look like "no brush".
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszMenuName = MAKEINTRESOURCEW(IDR_MAIN_MENU);
    wc.lpszClassName = className.c_str();
    // A class that is already registered counts as success, so a repeated call does no harm.
    return RegisterClassExW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

HWND createMainWindow(HINSTANCE resources, int showCommand)
{
    SETTINGS_INFO& settings = app().settings;
    // The reset clears values left from an earlier call. Start-up defaults apply only when loading
    // fails, while fixZeroSettings runs in both cases.
    settings = SETTINGS_INFO{};
    if (!loadSettings(settings)) applyStartupDefaults(settings, app().japaneseInterface);
    fixZeroSettings(settings);

    std::vector<PLACE_RECT> monitors;
    // The lambda captures nothing, as a C callback requires, so the list travels through the
    // LPARAM. Returning TRUE continues with the next monitor.
    EnumDisplayMonitors(nullptr, nullptr, [](HMONITOR, HDC, LPRECT r, LPARAM list) -> BOOL {
        reinterpret_cast<std::vector<PLACE_RECT>*>(list)->push_back({r->left, r->top, r->right, r->bottom});
        return TRUE;
    }, reinterpret_cast<LPARAM>(&monitors));
    RECT desktop;
    GetWindowRect(GetDesktopWindow(), &desktop);
    const WINDOW_PLACE place = fitMainWindowPlace(settings.mainWindow, {desktop.left, desktop.top, desktop.right, desktop.bottom}, monitors);
    // The fitted rectangle replaces the loaded one, so the settings match the real window even if
    // it is never moved.
    settings.mainWindow = place;

    app().resources = resources;
    app().firstPaintDone = false;
    // WM_CREATE is handled inside this call, so the status bar and the board exist when it
    // returns. The resources and firstPaintDone therefore have to be set before it.
    HWND window = CreateWindowExW(0, mainWindowClassName().c_str(), mainWindowTitle().c_str(), WS_OVERLAPPEDWINDOW,
                                  place.left, place.top, place.width, place.height, nullptr, nullptr, resources,
                                  nullptr);
    if (!window) return nullptr;
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    SetTimer(window, kBoardTimer, kBoardTimerPeriod, nullptr);
    return window;
}

HWND mainStatusBar(HWND mainWindow)
{
    return GetDlgItem(mainWindow, IDC_STATUS_BAR);
}

void setStatusText(HWND mainWindow, int part, std::wstring_view text)
{
    // A string_view need not end in a null character, but SB_SETTEXTW reads up to one; the copy
    // supplies it.
    const std::wstring copy(text);
    SendMessageW(mainStatusBar(mainWindow), SB_SETTEXTW, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(copy.c_str()));
}

bool runClosingChecks()
{
    CIgoBoard* board = app().board;
    if (!board) return true;
    // A failed save does not block closing by itself: the user may agree to close anyway, and a
    // refusal ends the checks. The external records are saved before the unsent-move question, so
    // they are written even if the user then decides to stay.
    if (board->shell.saveBeforeLeaving(false) == SaveOutcome::Failed &&
        !askYesNo(loadTextCopy(IDS_SAVE_FAILED_CLOSE), loadTextCopy(kTextAutoSaveTitle)))
        return false;
    if (board->saveExternalRecords) board->saveExternalRecords();
    if (!checkUnsentMove(*board)) return false;
    return confirmCloseDespiteTimeLimits(*board, app().settings, board->shell.games);
}
