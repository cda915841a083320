/*
 * Reads and changes keys under the current user's Software\Classes, which needs no administrator
 * rights. Every call builds the full path and opens the key anew, so no state is held between
 * calls. Failures come back as false or as no value, without the Windows error code.
 */
#include "app/sgf_association_win32.h"

#include "platform/win32/win32_platform.h"

#include <windows.h>

namespace {

std::wstring classesPath(std::u16string_view key)
{
    return L"Software\\Classes\\" + toWide(key);
}

// An open key, closed at the end of its scope.
struct OPEN_KEY {
    // Stays null when opening fails, and the destructor then closes nothing.
    HKEY key = nullptr;
    ~OPEN_KEY()
    {
        if (key) RegCloseKey(key);
    }
};

}  // namespace

bool CUserClassesRegistry::keyExists(std::u16string_view key)
{
    OPEN_KEY k;
    return RegOpenKeyExW(HKEY_CURRENT_USER, classesPath(key).c_str(), 0, KEY_READ, &k.key) == ERROR_SUCCESS;
}

std::optional<std::u16string> CUserClassesRegistry::readDefault(std::u16string_view key)
{
    // Room for 1023 characters and the terminator. A longer value fails to read and gives nullopt,
    // just like a missing one.
    wchar_t value[1024];
    DWORD size = sizeof value;
    if (RegGetValueW(HKEY_CURRENT_USER, classesPath(key).c_str(), nullptr, RRF_RT_REG_SZ, nullptr, value, &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    // The size is in bytes and includes the terminator: "abc" reports 8 bytes, so 4 units, and
    // wcsnlen cuts them to 3.
    return fromWide(std::wstring_view(value, size / sizeof(wchar_t)).substr(0, wcsnlen(value, size / sizeof(wchar_t))));
}

bool CUserClassesRegistry::writeDefault(std::u16string_view key, std::u16string_view value)
{
    OPEN_KEY k;
    // Creates the key when it does not exist and opens it otherwise.
    if (RegCreateKeyExW(HKEY_CURRENT_USER, classesPath(key).c_str(), 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr,
                        &k.key, nullptr) != ERROR_SUCCESS)
        return false;
    const std::wstring text = toWide(value);
    return RegSetValueExW(k.key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

bool CUserClassesRegistry::deleteDefault(std::u16string_view key)
{
    OPEN_KEY k;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, classesPath(key).c_str(), 0, KEY_SET_VALUE, &k.key) != ERROR_SUCCESS) return false;
    // Removes only the default value; the key stays. A value that was not set also returns false.
    return RegDeleteValueW(k.key, nullptr) == ERROR_SUCCESS;
}

bool CUserClassesRegistry::isEmpty(std::u16string_view key)
{
    OPEN_KEY k;
    // A missing key is not reported as empty.
    if (RegOpenKeyExW(HKEY_CURRENT_USER, classesPath(key).c_str(), 0, KEY_READ, &k.key) != ERROR_SUCCESS) return false;
    DWORD subkeys = 0, values = 0;
    if (RegQueryInfoKeyW(k.key, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr, nullptr,
                         nullptr, nullptr) != ERROR_SUCCESS)
        return false;
    return subkeys == 0 && values == 0;
}

bool CUserClassesRegistry::deleteTree(std::u16string_view key)
{
    const LSTATUS status = RegDeleteTreeW(HKEY_CURRENT_USER, classesPath(key).c_str());
    // A key that is already gone counts as deleted.
    return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
}

std::u16string programPathForAssociation()
{
    wchar_t path[MAX_PATH * 2] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, static_cast<DWORD>(std::size(path)));
    // A failed call gives length 0 and so an empty path.
    return fromWide(std::wstring_view(path, length));
}
