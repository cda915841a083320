// Texts of dialog controls as UTF-16, for every dialog of the program.
#pragma once

#include "platform/win32/win32_platform.h"

#include <string>

#include <windows.h>

inline std::u16string dialogItemText(HWND dialog, int id)
{
    HWND item = GetDlgItem(dialog, id);
    const int length = GetWindowTextLengthW(item);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    GetWindowTextW(item, text.data(), length + 1);
    text.resize(static_cast<size_t>(length));
    return fromWide(text);
}

inline void setDialogItemText(HWND dialog, int id, const std::u16string& text)
{
    SetDlgItemTextW(dialog, id, toWide(text).c_str());
}
