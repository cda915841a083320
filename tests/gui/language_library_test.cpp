// The English resource library: loaded only by its full path beside the list, and the
// main window it gives, in the test process and in Morivo.exe started with LOCALE=1033.
#include "app/app_state.h"
#include "app/language_library.h"
#include "app/main_window.h"
#include "board/ui/igo_board.h"
#include "gui_support.h"
#include "platform/texts.h"
#include "platform/win32/win32_platform.h"
#include "resources/resource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Popups on a menu bar have no command id of their own, so titles are read by position. A position
// that does not exist leaves the zeroed buffer and gives an empty string.
std::wstring menuTitle(HMENU menu, UINT position)
{
    wchar_t text[64] = {};
    GetMenuStringW(menu, position, text, 64, MF_BYPOSITION);
    return text;
}

// Goes in and out of findButton: the caller sets id, the callback fills in text. The text stays
// empty when no control below the window has that id.
struct FOUND_BUTTON {
    int id;
    std::wstring text;
};

// EnumChildWindows also visits nested children, so the depth of the button does not matter. FALSE
// ends the search at the first match.
BOOL CALLBACK findButton(HWND child, LPARAM param)
{
    auto* found = reinterpret_cast<FOUND_BUTTON*>(param);
    if (GetDlgCtrlID(child) != found->id) return TRUE;
    wchar_t text[64] = {};
    // The control may belong to another process, as in the LOCALE=1033 test. GetWindowTextW does
    // not fetch a control's text across processes, WM_GETTEXT does, and the timeout keeps a hung
    // program from blocking the test.
    SendMessageTimeoutW(child, WM_GETTEXT, 64, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000, nullptr);
    found->text = text;
    return FALSE;
}

struct MAIN_SEARCH {
    DWORD process;
    HWND found;
};

BOOL CALLBACK findMainWindow(HWND window, LPARAM param)
{
    auto* search = reinterpret_cast<MAIN_SEARCH*>(param);
    DWORD pid = 0;
    GetWindowThreadProcessId(window, &pid);
    wchar_t className[64] = {};
    GetClassNameW(window, className, 64);
    // The class name alone would also match a MORIVO window of another process. A window not yet
    // visible is passed over and can be found by a later enumeration.
    if (pid == search->process && std::wstring_view(className) == L"MORIVO" && IsWindowVisible(window)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

TEST(LanguageLibrary, ALibraryOnlyInTheCurrentFolderIsNotLoaded)
{
    const std::filesystem::path base = std::filesystem::temp_directory_path() / "morivo_language_test";
    // copy_file refuses to overwrite, so files left by a run that stopped at an ASSERT would make
    // the copies below throw.
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base / "program");
    std::filesystem::create_directories(base / "current");
    // 0x09 is the primary language id of English. 1033 (0x0409) and 2057 (0x0809) both have it in
    // their low ten bits, while 1041 (0x0411) has 0x11 and matches no line of this list.
    std::ofstream(base / "program" / "LanguageList.txt") << "MorivoEnglish.dll : 0x09\r\n";
    const std::filesystem::path library = std::filesystem::path(exeDirectory()) / "MorivoEnglish.dll";
    ASSERT_TRUE(std::filesystem::exists(library));
    std::filesystem::copy_file(library, base / "current" / "MorivoEnglish.dll");
    wchar_t previous[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, previous);
    SetCurrentDirectoryW((base / "current").c_str());
    restrictLibrarySearch();

    const LANGUAGE_MODULE none = loadLanguageLibrary((base / "program").wstring(), 1033);
    EXPECT_EQ(none.library, nullptr);
    // A null result alone would not show a library that was loaded and left mapped, so the
    // process's modules are asked as well.
    EXPECT_EQ(GetModuleHandleW(L"MorivoEnglish.dll"), nullptr);
    EXPECT_EQ(LoadLibraryW(L"MorivoEnglish.dll"), nullptr);  // not by its bare name either

    // Beside the list it is loaded, and its export hands over its resources.
    std::filesystem::copy_file(library, base / "program" / "MorivoEnglish.dll");
    const LANGUAGE_MODULE english = loadLanguageLibrary((base / "program").wstring(), 2057);
    ASSERT_NE(english.library, nullptr);
    EXPECT_EQ(english.resources, english.library);
    wchar_t text[64] = {};
    LoadStringW(english.resources, IDS_HELP_TITLE, text, 64);
    EXPECT_STREQ(text, L"Help");
    EXPECT_EQ(loadLanguageLibrary((base / "program").wstring(), 1041).library, nullptr);
    // Windows does not delete a DLL that is mapped or a folder that is a process's current one, so
    // both are given up before remove_all.
    FreeLibrary(english.library);
    SetCurrentDirectoryW(previous);
    std::filesystem::remove_all(base);
}


TEST(LanguageLibrary, TheEnglishLibraryGivesEnglishMenusBarsAndTexts)
{
    const LANGUAGE_MODULE english = loadLanguageLibrary(exeDirectory(), 1033);
    ASSERT_NE(english.resources, nullptr);
    Win32Platform& system = *Win32Platform::current();
    // The resource module and the language flag are shared by the whole test process. The module
    // is kept here so that later tests get the program's own texts again.
    const HINSTANCE own = system.resourceModule();
    system.setResourceModule(english.resources);
    system.setJapaneseInterface(false);
    ASSERT_TRUE(registerMainWindowClass(english.resources));
    HWND window = createMainWindow(english.resources, SW_SHOWNORMAL);
    ASSERT_NE(window, nullptr);
    pumpMessagesFor(300);

    EXPECT_TRUE(windowText(window).ends_with(L"Morivo"));
    HMENU menu = GetMenu(window);
    const wchar_t* titles[] = {L"&File", L"&Edit", L"&View", L"&Mode", L"Mail &Go", L"&Lists", L"&Settings", L"&Help"};
    for (UINT i = 0; i < 8; ++i) EXPECT_EQ(menuTitle(menu, i), titles[i]) << i;
    FOUND_BUTTON mail = {IDM_MODE_MAIL, {}};
    EnumChildWindows(window, findButton, reinterpret_cast<LPARAM>(&mail));
    EXPECT_EQ(mail.text, L"Mail Go");
    EXPECT_EQ(loadTextCopy(IDS_HELP_TITLE), u"Help");
    saveScreenshot(window, L"main_window_english");

    DestroyWindow(window);
    drainMessages();
    // A window class can be unregistered only when no window uses it, hence after DestroyWindow,
    // and it is looked up under the module given here.
    UnregisterClassW(L"MORIVO", english.resources);
    system.setResourceModule(own);
    system.setJapaneseInterface(true);
    app().resources = own;
}

TEST(LanguageLibrary, MorivoStartedWithLocale1033IsEnglish)
{
    // CreateProcessW may write into the command line, so it gets the string's own buffer. The
    // quotes keep a path with spaces in one piece.
    std::wstring command = L"\"" + exeDirectory() + L"\\Morivo.exe\" LOCALE=1033";
    STARTUPINFOW si = {};
    si.cb = sizeof si;
    PROCESS_INFORMATION pi = {};
    ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi));
    MAIN_SEARCH search = {pi.dwProcessId, nullptr};
    const bool shown = pumpUntil([&] {
        EnumWindows(findMainWindow, reinterpret_cast<LPARAM>(&search));
        return search.found != nullptr;
    }, 15000);
    EXPECT_TRUE(shown);
    if (shown) {
        wchar_t title[64] = {};
        GetWindowTextW(search.found, title, 64);
        EXPECT_TRUE(std::wstring(title).ends_with(L"Morivo")) << title;
        FOUND_BUTTON play = {IDM_MODE_PLAY, {}};
        EnumChildWindows(search.found, findButton, reinterpret_cast<LPARAM>(&play));
        // A button draws && as a single &, but WM_GETTEXT returns the caption with both.
        EXPECT_EQ(play.text, L"Play && record");
        PostMessageW(search.found, WM_CLOSE, 0, 0);
    }
    // After WM_CLOSE the program has 10 seconds to exit. If no window appeared, nothing asked it
    // to end, so the wait is 0 and a process still running is ended at once with code 99.
    if (WaitForSingleObject(pi.hProcess, shown ? 10000 : 0) != WAIT_OBJECT_0) TerminateProcess(pi.hProcess, 99);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
}

}  // namespace
