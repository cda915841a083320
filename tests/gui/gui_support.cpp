/*
 * Records the message boxes and shell calls of the program under test, and gives the tests message
 * pumping, window reading and screenshots. One static FakeShell holds the records and the queued
 * answers; resetFakeShell empties it and puts the two fakes into the program's hooks, so it must
 * run before a test that queues answers. Nothing waits for a user: a box is answered at once, and
 * time passes in pumpMessagesFor.
 */
#include "gui_support.h"

#include "platform/win32/win32_platform.h"
#include "png_writer.h"

#include <cstdint>

namespace {

int fakeMessageBox(HWND owner, const wchar_t* text, const wchar_t* title, UINT flags)
{
    FakeShell& fake = fakeShell();
    fake.boxes.push_back({owner, text, title, flags});
    if (fake.answers.empty()) return IDOK;
    const int answer = fake.answers.front();
    fake.answers.pop_front();
    return answer;
}

HINSTANCE fakeShellExecute(HWND, const wchar_t*, const wchar_t* file, const wchar_t*, const wchar_t*, int)
{
    fakeShell().opened.emplace_back(file);
    // ShellExecute reports success by a value above 32, so 42 counts as a started program.
    return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(42));
}

}  // namespace

FakeShell& fakeShell()
{
    static FakeShell fake;
    return fake;
}

void resetFakeShell()
{
    fakeShell() = {};
    g_messageBox = fakeMessageBox;
    g_shellExecute = fakeShellExecute;
}

void pumpMessagesFor(DWORD milliseconds)
{
    const ULONGLONG end = GetTickCount64() + milliseconds;
    // The body runs before the clock is checked, so 0 milliseconds still dispatches what is
    // queued.
    do {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) continue;  // only the program's own loop ends on it
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        // Sleeps until input arrives, for at most 5 ms, so the deadline is met even with an empty
        // queue.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    } while (GetTickCount64() < end);
}

void drainMessages()
{
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
}

std::wstring exeDirectory()
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring dir(path);
    return dir.substr(0, dir.find_last_of(L"\\/"));
}

std::wstring windowText(HWND window)
{
    wchar_t text[1024] = {};
    GetWindowTextW(window, text, 1024);
    return text;
}

std::wstring saveScreenshot(HWND window, const std::wstring& name)
{
    // Painting must be finished before the copy, which takes whatever pixels the screen holds.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    pumpMessagesFor(100);
    RECT r;
    GetWindowRect(window, &r);
    const int width = r.right - r.left, height = r.bottom - r.top;
    if (width <= 0 || height <= 0) return {};

    // Copy from the screen, so the frame, menu bar and children come out as drawn.
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof bi.bmiHeader;
    bi.bmiHeader.biWidth = width;
    bi.bmiHeader.biHeight = -height;  // top-down
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::vector<std::uint32_t> pixels;
    if (bitmap && bits) {
        HGDIOBJ old = SelectObject(memory, bitmap);
        BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
        // GDI may batch the blit; it must be complete before the bits are read directly.
        GdiFlush();
        const auto* p = static_cast<const std::uint32_t*>(bits);
        pixels.assign(p, p + static_cast<size_t>(width) * static_cast<size_t>(height));
        // A bitmap still selected into a device context cannot be deleted.
        SelectObject(memory, old);
    }
    if (bitmap) DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);

    const std::wstring dir = exeDirectory() + L"\\screenshots";
    CreateDirectoryW(dir.c_str(), nullptr);
    const std::wstring path = dir + L"\\" + name + L".png";
    return !pixels.empty() && writePng(path, width, height, pixels) ? path : std::wstring();
}
