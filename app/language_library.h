// The interface language: the resource library "LanguageList.txt" names, loaded by
// its full path from the program's folder only.
#pragma once

#include <string>

#include <windows.h>

struct LANGUAGE_MODULE {
    HMODULE library = nullptr;     // null: the program's own Japanese resources
    HINSTANCE resources = nullptr; // where resources are taken from then
};

// The folder of Morivo.exe, without a trailing separator.
std::wstring programFolder();
// Libraries are searched in the system folder only, so no bare name can be planted
// in the current folder or on PATH.
void restrictLibrarySearch();
// The library for locale by the list in folder; nothing (silently) on any failure.
LANGUAGE_MODULE loadLanguageLibrary(const std::wstring& folder, int locale);
