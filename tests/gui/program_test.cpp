// Starts Morivo.exe itself and ends it the ways a user does.
#include "gui_support.h"
#include "resources/resource.h"

#include <gtest/gtest.h>

namespace {

// EnumWindows passes on a single value, so the process id going in and the window coming out share
// one struct.
struct Search {
    DWORD process;
    HWND found;
};

BOOL CALLBACK findMainWindow(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<Search*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    wchar_t className[64] = {};
    GetClassNameW(window, className, 64);
    // Windows of other processes are listed too, so the process id has to match; FALSE ends the
    // listing at the first hit.
    if (pid == search->process && std::wstring_view(className) == L"MORIVO" && IsWindowVisible(window)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

TEST(Program, ShowsItsWindowAndEndsWithZeroWhenClosed)
{
    const struct {
        const char* how;
        UINT message;
        WPARAM wParam;
    } ways[] = {{"close box", WM_CLOSE, 0}, {"exit command", WM_COMMAND, MAKEWPARAM(IDM_EXIT, 0)}};
    for (const auto& way : ways) {
        // CreateProcessW may write into the command line, so it gets a buffer of its own. The
        // quotes keep a path with spaces in one piece.
        std::wstring command = L"\"" + exeDirectory() + L"\\Morivo.exe\"";
        STARTUPINFOW si = {};
        si.cb = sizeof si;
        PROCESS_INFORMATION pi = {};
        ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
            << way.how;

        Search search = {pi.dwProcessId, nullptr};
        const bool shown = pumpUntil([&] {
            EnumWindows(findMainWindow, reinterpret_cast<LPARAM>(&search));
            return search.found != nullptr;
        }, 15000);
        EXPECT_TRUE(shown) << way.how;
        if (shown) {
            wchar_t title[64] = {};
            GetWindowTextW(search.found, title, 64);
            EXPECT_STREQ(title, L"Morivo") << way.how;
            // Posted, so a program that hangs cannot block the test; the wait below has a limit.
            PostMessageW(search.found, way.message, way.wParam, 0);
        }
        // A program without a window got no message to end, so it is not waited for but ended at
        // once. The codes 99 and 1234 keep a killed process or a failed query from looking like 0.
        const DWORD waited = WaitForSingleObject(pi.hProcess, shown ? 10000 : 0);
        if (waited != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 99);
        DWORD code = 1234;
        GetExitCodeProcess(pi.hProcess, &code);
        EXPECT_EQ(waited, WAIT_OBJECT_0) << way.how;
        EXPECT_EQ(code, 0u) << way.how;
        CloseHandle(pi.hThread);
        CloseHandle(pi.hProcess);
    }
}
