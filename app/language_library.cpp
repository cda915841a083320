/*
 * Locates the program's folder, narrows the DLL search path and loads a resource library for a
 * locale. The loader reads the list file in the given folder, looks up a name for the locale and
 * loads that file by full path. Each early exit returns an empty LANGUAGE_MODULE, so wWinMain
 * keeps the resources it already has.
 */
#include "app/language_library.h"

#include "platform/win32/win32_platform.h"
#include "shell/language_list.h"
#include "store/file_io.h"

std::wstring programFolder()
{
    wchar_t path[MAX_PATH * 2] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, static_cast<DWORD>(std::size(path)));
    std::wstring folder(path, length);
    // A path such as C:\Apps\Morivo.exe gives C:\Apps; without a separator the result is empty,
    // which loadLanguageLibrary takes as "no library".
    const size_t slash = folder.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : folder.substr(0, slash);
}

void restrictLibrarySearch()
{
    // Looked up by name: the headers for Windows 7 do not declare it everywhere.
    using SetDirectoriesFn = BOOL(WINAPI*)(DWORD);
    HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    auto set = kernel ? reinterpret_cast<SetDirectoriesFn>(reinterpret_cast<void*>(
                            GetProcAddress(kernel, "SetDefaultDllDirectories")))
                      : nullptr;
    if (set) set(0x00000800);  // LOAD_LIBRARY_SEARCH_SYSTEM32
    SetDllDirectoryW(L"");     // and never the current folder
}

LANGUAGE_MODULE loadLanguageLibrary(const std::wstring& folder, int locale)
{
    LANGUAGE_MODULE result;
    if (!needsLanguageLibrary(locale) || folder.empty()) return result;
    std::vector<uint8_t> bytes;
    if (!readFileBytes(fromWide(folder + L"\\LanguageList.txt"), bytes)) return result;
    const auto name = findLanguageLibrary(languageListText(bytes), locale);
    if (!name) return result;
    const std::wstring path = folder + L"\\" + toWide(*name);
    if (GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) return result;
    HMODULE library = LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!library) return result;
    using InstanceFn = HINSTANCE(WINAPI*)();
    // The export is optional: without it the module handle itself serves for resources. If it
    // answers null, the library is freed here, because the caller gets no handle to free.
    auto export_ = reinterpret_cast<InstanceFn>(reinterpret_cast<void*>(GetProcAddress(library, "DllGetInstanceHandle")));
    HINSTANCE resources = export_ ? export_() : library;
    if (!resources) {
        FreeLibrary(library);
        return result;
    }
    result.library = library;
    result.resources = resources;
    return result;
}
