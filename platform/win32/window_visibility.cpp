/*
 * Turns each WindowRef back into an HWND for ShowWindow and hands out one shared, stateless
 * instance built on first use.
 */
#include "platform/win32/window_visibility.h"

#include <windows.h>

void Win32WindowVisibility::showNormal(WindowRef window)
{
    ShowWindow(reinterpret_cast<HWND>(window), SW_SHOWNORMAL);
}

void Win32WindowVisibility::hide(WindowRef window)
{
    ShowWindow(reinterpret_cast<HWND>(window), SW_HIDE);
}

IWindowVisibility& win32WindowVisibility()
{
    static Win32WindowVisibility instance;
    return instance;
}
