// Helpers of the GUI tests: answered message boxes, message pumping and screenshots.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include <windows.h>

struct ShownBox {
    HWND owner;
    std::wstring text;
    std::wstring title;
    UINT flags;
};

// Message boxes and shell calls the program made; answers for the next boxes
// (IDYES, IDNO, ...; IDOK when none is queued).
struct FakeShell {
    std::vector<ShownBox> boxes;
    std::deque<int> answers;
    std::vector<std::wstring> opened;
};

FakeShell& fakeShell();
// Clears what was recorded and routes message boxes and the shell to the fake.
void resetFakeShell();

// Dispatches messages for the given time (timers and posted messages run).
void pumpMessagesFor(DWORD milliseconds);
// Dispatches messages until done() holds or the time runs out; returns done().
template <class Done>
bool pumpUntil(Done done, DWORD milliseconds)
{
    const ULONGLONG end = GetTickCount64() + milliseconds;
    while (!done() && GetTickCount64() < end) pumpMessagesFor(10);
    return done();
}
// Removes every queued message, the quit message of a destroyed main window included,
// so that it cannot end a later test's modal loop.
void drainMessages();

// The folder of the test exe (the build folder, beside Morivo.exe).
std::wstring exeDirectory();
// Writes the window as it shows on screen to <build folder>/screenshots/<name>.png.
// Returns the path, empty on failure.
std::wstring saveScreenshot(HWND window, const std::wstring& name);

std::wstring windowText(HWND window);
