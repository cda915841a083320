/*
 * Answers platform requests with Win32 calls and converts between char16_t and wchar_t strings at
 * that border. Failures come back as false, an empty string, nullopt or a FolderListing value.
 * Message boxes and shell starts go through replaceable pointers, and a message box holds a
 * ModalScope so that deferred messages wait for it. The constructor registers the object as the
 * current backend, and the window handles stored in it serve as owners for boxes, notices and the
 * clipboard.
 */
#include "platform/win32/win32_platform.h"
#include "platform/win32/modal_dialog.h"

#include <shellapi.h>
#include <shlobj.h>

#include <cstring>

namespace {

Win32Platform* g_current = nullptr;

int systemMessageBox(HWND owner, const wchar_t* text, const wchar_t* title, UINT flags)
{
    return MessageBoxW(owner, text, title, flags);
}

HINSTANCE systemShellExecute(HWND owner, const wchar_t* verb, const wchar_t* file, const wchar_t* parameters,
                             const wchar_t* directory, int show)
{
    return ShellExecuteW(owner, verb, file, parameters, directory, show);
}

DATE_TIME fromSystemTime(const SYSTEMTIME& st)
{
    // The initialiser is positional, so its order must match the fields of DATE_TIME; the weekday
    // comes last, unlike in SYSTEMTIME.
    return {st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, st.wMilliseconds, st.wDayOfWeek};
}

// Another program may hold the clipboard for a moment.
bool openClipboard(HWND owner)
{
    // Ten tries with a 10 ms pause after each failure: a clipboard that stays blocked holds the
    // caller for about 100 ms before it gets false.
    for (int attempt = 0; attempt < 10; ++attempt) {
        if (OpenClipboard(owner)) return true;
        Sleep(10);
    }
    return false;
}

constexpr UINT kCodePageGb18030 = 54936;
constexpr UINT kCodePageGbk = 936;

UINT systemCodePage(int codePage)
{
    if (codePage == 0) return CP_ACP;
    // A system without GB18030 still reads its two-byte part, which is GBK.
    if (static_cast<UINT>(codePage) == kCodePageGb18030 && !IsValidCodePage(kCodePageGb18030)) return kCodePageGbk;
    return static_cast<UINT>(codePage);
}

}  // namespace

MessageBoxFn g_messageBox = systemMessageBox;
ShellExecuteFn g_shellExecute = systemShellExecute;

std::wstring toWide(std::u16string_view text)
{
    // wchar_t has 16 bits on Windows, so the units are copied unchanged. The explicit size means
    // that text needs no terminator and that embedded nulls survive.
    return std::wstring(reinterpret_cast<const wchar_t*>(text.data()), text.size());
}

std::u16string fromWide(std::wstring_view text)
{
    return std::u16string(reinterpret_cast<const char16_t*>(text.data()), text.size());
}

Win32Platform::Win32Platform(HINSTANCE resources) : resources_(resources)
{
    g_current = this;
}

Win32Platform::~Win32Platform()
{
    // Cleared only while this object is still the current one: if B was made after A, destroying A
    // leaves B in place.
    if (g_current == this) g_current = nullptr;
}

Win32Platform* Win32Platform::current()
{
    return g_current;
}

bool Win32Platform::fetchString(int id, std::u16string& out)
{
    // String resource ids have 16 bits, so anything outside 0 to 65535 is refused before the cast.
    if (id < 0 || id > 0xFFFF) return false;
    // With a zero length LoadStringW hands back the resource text itself, not a copy.
    const wchar_t* text = nullptr;
    int length = LoadStringW(resources_, static_cast<UINT>(id), reinterpret_cast<LPWSTR>(&text), 0);
    // A text the language library lacks (one newer than the library) comes from the program.
    HMODULE own = GetModuleHandleW(nullptr);
    if ((length <= 0 || !text) && resources_ != own)
        length = LoadStringW(own, static_cast<UINT>(id), reinterpret_cast<LPWSTR>(&text), 0);
    if (length <= 0 || !text) return false;
    // Strings in a string table are not null-terminated, so length is the only bound of the text.
    out = fromWide(std::wstring_view(text, static_cast<size_t>(length)));
    return true;
}

bool Win32Platform::messageBox(WindowRef owner, MessageKind kind, std::u16string_view text,
                               std::u16string_view title)
{
    HWND window = owner ? reinterpret_cast<HWND>(owner) : messageOwner_;
    // The stored or given owner may have been destroyed since. MessageBoxW fails on an invalid
    // handle, so the box then opens without an owner.
    if (window && !IsWindow(window)) window = nullptr;
    const UINT buttons = kind == MessageKind::YesNo ? MB_YESNO : MB_OK;
    const ModalScope scope;
    const int answer = g_messageBox(window, toWide(text).c_str(), toWide(title).c_str(), buttons | MB_ICONEXCLAMATION);
    // Only a yes/no question has an answer to report; the other kinds give true however the box
    // ended.
    return kind == MessageKind::YesNo ? answer == IDYES : true;
}

void Win32Platform::beep()
{
    MessageBeep(MB_ICONEXCLAMATION);
}

WindowRef Win32Platform::showTimedNotice(int seconds, std::optional<std::u16string_view> title,
                                         std::u16string_view text)
{
    return reinterpret_cast<WindowRef>(notices_.show(resources_, mainWindow_, seconds, title, text));
}

DATE_TIME Win32Platform::utcNow()
{
    SYSTEMTIME st;
    GetSystemTime(&st);
    return fromSystemTime(st);
}

DATE_TIME Win32Platform::localNow()
{
    SYSTEMTIME st;
    GetLocalTime(&st);
    return fromSystemTime(st);
}

bool Win32Platform::getClipboardText(std::u16string& out)
{
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !openClipboard(mainWindow_)) return false;
    bool ok = false;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* text = static_cast<const wchar_t*>(GlobalLock(data))) {
            // The block comes from another program: never read past its size.
            const size_t capacity = GlobalSize(data) / sizeof(wchar_t);
            // Capacity counts whole characters: a block of 7 bytes has room for 3, and the odd
            // byte is ignored. The scan ends at the first null or at that bound.
            size_t length = 0;
            while (length < capacity && text[length]) ++length;
            out = fromWide(std::wstring_view(text, length));
            GlobalUnlock(data);
            ok = true;
        }
    }
    CloseClipboard();
    return ok;
}

bool Win32Platform::setClipboardText(std::u16string_view text)
{
    // CF_UNICODETEXT needs a terminator, so 3 characters take 8 bytes. The block must be movable
    // for SetClipboardData to accept it.
    const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!block) return false;
    auto* dst = static_cast<wchar_t*>(GlobalLock(block));
    std::memcpy(dst, text.data(), text.size() * sizeof(wchar_t));
    dst[text.size()] = 0;
    GlobalUnlock(block);
    if (!openClipboard(mainWindow_)) {
        GlobalFree(block);
        return false;
    }
    // Must come before SetClipboardData: it drops the old contents and makes the window that
    // opened the clipboard its owner.
    EmptyClipboard();
    const bool ok = SetClipboardData(CF_UNICODETEXT, block) != nullptr;
    CloseClipboard();
    if (!ok) GlobalFree(block);  // only a block the clipboard took belongs to it
    return ok;
}

bool Win32Platform::shellOpen(std::u16string_view target)
{
    const std::wstring file = toWide(target);
    const HINSTANCE result = g_shellExecute(messageOwner_, L"open", file.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    // ShellExecuteW returns a number dressed as a handle: above 32 is success, anything else an
    // error code.
    return reinterpret_cast<INT_PTR>(result) > 32;
}

std::u16string Win32Platform::appDataRoot()
{
    wchar_t path[MAX_PATH] = {};
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, path))) return {};
    std::u16string out = fromWide(path);
    while (!out.empty() && (out.back() == u'\\' || out.back() == u'/')) out.pop_back();
    return out;
}

bool Win32Platform::isSystemFolder(std::u16string_view path)
{
    const DWORD attributes = GetFileAttributesW(toWide(path).c_str());
    // INVALID_FILE_ATTRIBUTES has all bits set, so without the first test a missing path would
    // pass as a system folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) &&
           (attributes & FILE_ATTRIBUTE_SYSTEM);
}

bool Win32Platform::decodeCodePage(int codePage, std::string_view bytes, std::u16string& out)
{
    out.clear();
    if (bytes.empty()) return true;
    // The conversion calls take their lengths as int, so longer input is refused before the cast.
    if (bytes.size() > 0x7FFFFFFF) return false;
    const UINT cp = systemCodePage(codePage);
    const int inLength = static_cast<int>(bytes.size());
    DWORD flags = MB_ERR_INVALID_CHARS;
    // This call only measures; the one after the allocation converts. With MB_ERR_INVALID_CHARS a
    // malformed byte sequence makes it return 0, so the decoding fails instead of yielding
    // replacement characters.
    int length = MultiByteToWideChar(cp, flags, bytes.data(), inLength, nullptr, 0);
    if (length == 0 && GetLastError() == ERROR_INVALID_FLAGS) {
        flags = 0;  // some code pages take no flags
        // Without the flag malformed bytes no longer make the call fail, so decoding is more
        // lenient for these code pages.
        length = MultiByteToWideChar(cp, flags, bytes.data(), inLength, nullptr, 0);
    }
    if (length <= 0) return false;
    std::wstring wide(static_cast<size_t>(length), L'\0');
    if (MultiByteToWideChar(cp, flags, bytes.data(), inLength, wide.data(), length) != length) return false;
    out = fromWide(wide);
    return true;
}

bool Win32Platform::encodeCodePage(int codePage, std::u16string_view text, std::string& out)
{
    out.clear();
    if (text.empty()) return true;
    if (text.size() > 0x7FFFFFFF) return false;
    const UINT cp = systemCodePage(codePage);
    const std::wstring wide = toWide(text);
    const int inLength = static_cast<int>(wide.size());
    // UTF-8 takes neither flags nor the default-character check.
    const bool utf8 = cp == CP_UTF8;
    const DWORD flags = utf8 ? 0 : WC_NO_BEST_FIT_CHARS;
    BOOL usedDefault = FALSE;
    BOOL* usedDefaultPtr = utf8 ? nullptr : &usedDefault;
    const int length = WideCharToMultiByte(cp, flags, wide.data(), inLength, nullptr, 0, nullptr, usedDefaultPtr);
    // usedDefault is set when a character has no equivalent in the code page; the text is then
    // refused rather than written with a substitute. WC_NO_BEST_FIT_CHARS keeps look-alike
    // characters from counting as equivalents.
    if (length <= 0 || usedDefault) return false;
    out.assign(static_cast<size_t>(length), '\0');
    if (WideCharToMultiByte(cp, flags, wide.data(), inLength, out.data(), length, nullptr, usedDefaultPtr) != length)
        return false;
    return true;
}

namespace {

std::optional<DATE_TIME> utcOf(const FILETIME& time)
{
    SYSTEMTIME st;
    if (!FileTimeToSystemTime(&time, &st)) return std::nullopt;
    DATE_TIME t = fromSystemTime(st);
    // Times are kept to the whole second: 12:30:05.750 becomes 12:30:05.000.
    t.millisecond = 0;
    return t;
}

bool isListedFile(DWORD attributes)
{
    // The directory bit also filters out the "." and ".." entries of a listing.
    return !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE));
}

}  // namespace

FolderListing Win32Platform::listFolderFiles(std::u16string_view folder, const FolderFileSink& take)
{
    std::wstring pattern = toWide(folder);
    if (!pattern.empty() && pattern.back() != L'\\' && pattern.back() != L'/') pattern += L'\\';
    pattern += L'*';
    WIN32_FIND_DATAW data;
    HANDLE find = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &data, FindExSearchNameMatch, nullptr, 0);
    if (find == INVALID_HANDLE_VALUE) {
        // The root of an empty drive has no "." entry, so nothing at all matches.
        return GetLastError() == ERROR_FILE_NOT_FOUND ? FolderListing::Complete : FolderListing::Unreadable;
    }
    FolderListing result = FolderListing::Complete;
    do {
        if (!isListedFile(data.dwFileAttributes)) continue;
        const std::optional<DATE_TIME> time = utcOf(data.ftLastWriteTime);
        if (!time) {
            // A file whose time can't be converted is left out, but the listing goes on and
            // reports that it has a gap; continue still reaches FindNextFileW in the loop
            // condition.
            result = FolderListing::Interrupted;
            continue;
        }
        if (!take(FOLDER_FILE{fromWide(data.cFileName), *time})) {
            // This early return has to close the search handle itself. Stopped also takes
            // precedence over a gap noted earlier.
            FindClose(find);
            return FolderListing::Stopped;
        }
    } while (FindNextFileW(find, &data));
    // Read before FindClose, which may change the last error. Any other code means the search
    // broke off and take has seen only part of the folder.
    if (GetLastError() != ERROR_NO_MORE_FILES) result = FolderListing::Interrupted;
    FindClose(find);
    return result;
}

// Applies the same file filter and whole-second cut as listFolderFiles; a folder, a device or a
// missing path gives nullopt.
std::optional<DATE_TIME> Win32Platform::fileWriteTimeUtc(std::u16string_view path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExW(toWide(path).c_str(), GetFileExInfoStandard, &data)) return std::nullopt;
    if (!isListedFile(data.dwFileAttributes)) return std::nullopt;
    return utcOf(data.ftLastWriteTime);
}
