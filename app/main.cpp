// Entry of Morivo.exe.
#include "app/app_state.h"
#include "app/language_library.h"
#include "app/main_window.h"
#include "app/message_loop.h"
#include "app/single_instance.h"
#include "platform/messages.h"
#include "platform/text_cache.h"
#include "platform/win32/win32_platform.h"
#include "resources/resource.h"
#include "shell/instance_block.h"
#include "shell/language_list.h"
#include "store/data_folder.h"

#include <commctrl.h>
#include <ole2.h>

namespace {

constexpr wchar_t kMaintenanceText[] =
    L"Morivoが正常起動しない場合の、保守支援モードで起動されました。\r\nデータフォルダを表示して終了します。\r\n"
    L"その後、必要ならばデータフォルダの内容を退避してデータを削除するか、或いは「Morivo」フォルダ名を変更してから、"
    L"再起動して下さい。";
constexpr wchar_t kMaintenanceTitle[] = L"Morivoの保守支援";

// The maintenance start shows the data folder and ends; nothing is created or saved.
int maintenanceStart()
{
    g_messageBox(nullptr, kMaintenanceText, kMaintenanceTitle, MB_OK | MB_ICONINFORMATION);
    const std::wstring folder = toWide(dataFolderName());
    g_shellExecute(nullptr, L"open", folder.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    return 0;
}

void initialiseOle()
{
    if (FAILED(OleInitialize(nullptr))) {
        CoUninitialize();
        OleInitialize(nullptr);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR commandLine, int showCommand)
{
    restrictLibrarySearch();
    const START_REQUEST request = parseCommandLine(fromWide(commandLine ? commandLine : L""));
    Win32Platform system(instance);
    setPlatform(&system);
    app().instance = instance;
    // The interface language: the one named by LOCALE=, else the user's. Another
    // language than Japanese takes the notices of missing texts in English, and its
    // language library (when the list names one) replaces the program's resources.
    const int locale = interfaceLocale(request.hasLocale, static_cast<int>(request.locale),
                                       static_cast<int>(GetUserDefaultUILanguage()));
    if (needsLanguageLibrary(locale)) {
        app().japaneseInterface = false;
        system.setJapaneseInterface(false);
        const LANGUAGE_MODULE language = loadLanguageLibrary(programFolder(), locale);
        if (language.resources) system.setResourceModule(language.resources);
        app().languageLibrary = language.library;
    }
    app().resources = system.resourceModule();

    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    preloadTextCache();

    int exitCode = 0;
    if (request.kind == StartKind::Maintenance) {
        exitCode = maintenanceStart();
    } else if (HWND resident = findResidentWindow()) {
        // A copy already runs: it gets the file, and this start touches nothing of the store.
        handOverToResident(resident, request.path);
    } else if (registerMainWindowClass(system.resourceModule())) {
        app().startupPath = request.kind == StartKind::OpenFile ? request.path : std::u16string();
        initialiseOle();
        HWND window = createMainWindow(system.resourceModule(), SW_HIDE);
        if (window && !registerInstance(window)) {
            // Another copy registered in the meantime: hand over and leave without saving.
            app().handingOver = true;
            handOverToResident(findResidentWindow(), request.path);
            DestroyWindow(window);
            window = nullptr;
        }
        if (window) {
            ShowWindow(window, showCommand);
            UpdateWindow(window);
            // The accelerators always come from the program itself, whatever the language.
            HACCEL accelerators = LoadAcceleratorsW(instance, MAKEINTRESOURCEW(IDR_MAIN_ACCEL));
            exitCode = runMessageLoop(accelerators);
            unregisterInstance(window);
        }
        OleUninitialize();
    }
    freeTextCache();
    setPlatform(nullptr);
    if (app().languageLibrary) FreeLibrary(app().languageLibrary);
    return exitCode;
}
