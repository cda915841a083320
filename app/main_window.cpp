#include "app/main_window.h"

#include "platform/texts.h"
#include "platform/win32/win32_platform.h"
#include "resources/resource.h"

#include <commctrl.h>

#include <string>

namespace {

// Where the window opens until the saved position is restored.
constexpr int kDefaultLeft = 200;
constexpr int kDefaultTop = 32;
constexpr int kDefaultWidth = 1000;
constexpr int kDefaultHeight = 768;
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
    SendMessageW(bar, WM_SIZE, 0, 0);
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

// Nothing can stop the program from closing yet; the closing checks join here.
bool closingChecksPass()
{
    return true;
}

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    Win32Platform* system = Win32Platform::current();
    switch (message) {
    case WM_CREATE:
        if (system) system->setMainWindow(window);
        createStatusBar(window, reinterpret_cast<const CREATESTRUCTW*>(lParam)->hInstance);
        removeDebugMenu(window);
        return 0;
    case WM_SIZE:
        if (wParam != SIZE_MINIMIZED) layoutStatusBar(window, LOWORD(lParam));
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && system) system->setMessageOwner(window);
        return DefWindowProcW(window, message, wParam, lParam);
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(window, &ps);
        EndPaint(window, &ps);
        return 0;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDM_EXIT) {
            if (closingChecksPass()) DestroyWindow(window);
            return 0;
        }
        return DefWindowProcW(window, message, wParam, lParam);
    case WM_CLOSE:
        if (closingChecksPass()) DestroyWindow(window);
        return 0;
    case WM_DESTROY:
        if (system && system->mainWindow() == window) system->setMainWindow(nullptr);
        if (system && system->messageOwner() == window) system->setMessageOwner(nullptr);
        PostQuitMessage(0);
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
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszMenuName = MAKEINTRESOURCEW(IDR_MAIN_MENU);
    wc.lpszClassName = className.c_str();
    return RegisterClassExW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

HWND createMainWindow(HINSTANCE resources, int showCommand)
{
    HWND window = CreateWindowExW(0, mainWindowClassName().c_str(), mainWindowTitle().c_str(), WS_OVERLAPPEDWINDOW,
                                  kDefaultLeft, kDefaultTop, kDefaultWidth, kDefaultHeight, nullptr, nullptr,
                                  resources, nullptr);
    if (!window) return nullptr;
    ShowWindow(window, showCommand);
    UpdateWindow(window);
    return window;
}

HWND mainStatusBar(HWND mainWindow)
{
    return GetDlgItem(mainWindow, IDC_STATUS_BAR);
}

void setStatusText(HWND mainWindow, int part, std::wstring_view text)
{
    const std::wstring copy(text);
    SendMessageW(mainStatusBar(mainWindow), SB_SETTEXTW, static_cast<WPARAM>(part), reinterpret_cast<LPARAM>(copy.c_str()));
}
