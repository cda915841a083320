// MorivoEnglish.dll: the program's resources in English. The program asks it for the
// module its resources are taken from.
#include <windows.h>

extern "C" IMAGE_DOS_HEADER __ImageBase;

extern "C" __declspec(dllexport) HINSTANCE DllGetInstanceHandle()
{
    return reinterpret_cast<HINSTANCE>(&__ImageBase);
}
