// GUI tests run under Wine on a private display: the program's own window classes,
// dialogs and resources, with message boxes answered by the tests.
#include "gui_support.h"
#include "platform/win32/win32_platform.h"

#include <gtest/gtest.h>

#include <commctrl.h>

int main(int argc, char** argv)
{
    Win32Platform system(GetModuleHandleW(nullptr));
    setPlatform(&system);
    resetFakeShell();
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);

    testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    setPlatform(nullptr);
    return result;
}
