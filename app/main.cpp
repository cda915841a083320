// Entry of Morivo.exe.
#include "app/main_window.h"
#include "app/message_loop.h"
#include "platform/text_cache.h"
#include "platform/win32/win32_platform.h"
#include "resources/resource.h"

#include <commctrl.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int showCommand)
{
    Win32Platform system(instance);
    setPlatform(&system);

    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    preloadTextCache();

    if (!registerMainWindowClass(system.resourceModule())) return 0;
    if (!createMainWindow(system.resourceModule(), showCommand)) return 0;
    // The accelerators always come from the program itself, whatever the language.
    HACCEL accelerators = LoadAcceleratorsW(instance, MAKEINTRESOURCEW(IDR_MAIN_ACCEL));
    const int exitCode = runMessageLoop(accelerators);
    freeTextCache();
    setPlatform(nullptr);
    return exitCode;
}
