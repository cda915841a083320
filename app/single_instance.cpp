/*
 * Lets a second start find the running program and pass it a file path through a named shared
 * memory block, with a named mutex keeping senders apart. The resident registers its window handle
 * in the block and keeps the mapping open until it unregisters. A second start looks up that
 * handle, writes the path while holding the mutex, posts a command and waits. The resident's
 * taking of the path empties the block, and that ends the wait.
 */
#include "app/single_instance.h"

#include "app/main_window.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "platform/win32/win32_platform.h"
#include "resources/resource.h"
#include "shell/instance_block.h"

#include <vector>

namespace {

// How long a second start waits for the block and for the resident to take the path.
constexpr DWORD kHandOverWaitMs = 5000;
// Pause between two looks at the block while waiting for the path to be taken.
constexpr DWORD kPollMs = 20;

// What a registered instance holds open. Windows removes the named objects with their last handle,
// so the block lives at least as long as this. A non-null view means registered.
struct REGISTRATION {
    HANDLE section = nullptr;
    HANDLE mutex = nullptr;
    uint8_t* view = nullptr;
};

REGISTRATION g_registration;

// Only a view of the mapped bytes, not a copy; it must not be used after unmapping.
InstanceBlock blockOf(uint8_t* view)
{
    return InstanceBlock(view, kInstanceBlockSize);
}

HWND handleOf(int64_t value)
{
    return reinterpret_cast<HWND>(static_cast<intptr_t>(value));
}

// A handle from the block counts only when it names a live main window of ours.
bool isMorivoWindow(HWND window)
{
    // IsWindow alone is not enough: Windows reuses handles, so one left by a crashed resident may
    // now belong to another program. The class name settles it.
    if (!window || !IsWindow(window)) return false;
    wchar_t className[64] = {};
    GetClassNameW(window, className, 64);
    return mainWindowClassName() == className;
}

std::u16string absolutePath(const std::u16string& path)
{
    const std::wstring wide = toWide(path);
    // The first call returns the size with the terminator, the second the length without it:
    // C:\a.sgf gives 9, then 8. A larger second result means the path no longer fitted, and
    // nothing is returned.
    const DWORD needed = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (needed == 0) return {};
    std::vector<wchar_t> full(needed + 1);
    const DWORD written = GetFullPathNameW(wide.c_str(), needed + 1, full.data(), nullptr);
    if (written == 0 || written > needed) return {};
    return fromWide(std::wstring_view(full.data(), written));
}

}  // namespace

HWND findResidentWindow()
{
    // Opens but does not create the block, so a missing one means that no instance is registered.
    HANDLE section = OpenFileMappingW(FILE_MAP_READ, FALSE, toWide(kInstanceBlockName).c_str());
    if (!section) return nullptr;
    HWND resident = nullptr;
    if (auto* view = static_cast<const uint8_t*>(MapViewOfFile(section, FILE_MAP_READ, 0, 0, kInstanceBlockSize))) {
        const std::span<const uint8_t, kInstanceBlockSize> block(view, kInstanceBlockSize);
        HWND candidate = handleOf(readBlockHandle(block, kResidentWindowOffset));
        if (isMorivoWindow(candidate)) resident = candidate;
        UnmapViewOfFile(view);
    }
    CloseHandle(section);
    return resident;
}

void handOverToResident(HWND resident, const std::u16string& path)
{
    if (!resident) return;
    // Made absolute here, because a relative path depends on this process's current folder, which
    // the resident need not share.
    const std::u16string full = path.empty() ? std::u16string() : absolutePath(path);
    // An empty full path means that none was given or that it could not be resolved. Only a given
    // path leads to the notice; in both cases the resident is just brought forward.
    if (full.empty() || full.size() > kMaxHandedPath) {
        if (!path.empty()) showNotice(loadTextCopy(IDS_PATH_TOO_LONG), loadTextCopy(IDS_PRODUCT_NAME));
        PostMessageW(resident, WM_COMMAND, MAKEWPARAM(IDM_BRING_FORWARD, 0), 0);
        return;
    }
    HANDLE section = OpenFileMappingW(FILE_MAP_WRITE | FILE_MAP_READ, FALSE, toWide(kInstanceBlockName).c_str());
    HANDLE mutex = OpenMutexW(SYNCHRONIZE | MUTEX_MODIFY_STATE, FALSE, toWide(kInstanceMutexName).c_str());
    auto* view = section ? static_cast<uint8_t*>(MapViewOfFile(section, FILE_MAP_WRITE, 0, 0, kInstanceBlockSize))
                         : nullptr;
    const DWORD waited = mutex ? WaitForSingleObject(mutex, kHandOverWaitMs) : WAIT_FAILED;
    // An abandoned mutex, whose owner ended without releasing it, is still granted to this thread
    // and must be released like any other.
    const bool owned = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
    if (view && owned && writeHandedPath(blockOf(view), full)) {
        // Posted, not sent, so this process does not hang in the call if the resident is busy. The
        // path waits in the block until the command is handled.
        PostMessageW(resident, WM_COMMAND, MAKEWPARAM(IDM_OPEN_HANDED_FILE, 0), 0);
        // The next hand-over may write only once the resident has taken this path.
        const ULONGLONG end = GetTickCount64() + kHandOverWaitMs;
        while (!readHandedPath(blockOf(view)).empty() && GetTickCount64() < end && IsWindow(resident)) Sleep(kPollMs);
    } else {
        PostMessageW(resident, WM_COMMAND, MAKEWPARAM(IDM_BRING_FORWARD, 0), 0);
    }
    // Held through the wait above, so a third start cannot overwrite a path that has not been
    // taken. Releasing without owning would fail.
    if (owned) ReleaseMutex(mutex);
    if (view) UnmapViewOfFile(view);
    if (mutex) CloseHandle(mutex);
    if (section) CloseHandle(section);
}

// Returns false only when another live main window is registered. If the block, mutex or view
// cannot be set up, the program runs unregistered and the result is still true.
bool registerInstance(HWND mainWindow)
{
    HANDLE section = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                        static_cast<DWORD>(kInstanceBlockSize), toWide(kInstanceBlockName).c_str());
    if (!section) return true;  // no block: run as the only instance
    // Must be read before CreateMutexW, which sets the last error anew.
    const bool existed = GetLastError() == ERROR_ALREADY_EXISTS;
    HANDLE mutex = CreateMutexW(nullptr, FALSE, toWide(kInstanceMutexName).c_str());
    if (!mutex) {
        CloseHandle(section);
        return true;
    }
    auto* view = static_cast<uint8_t*>(MapViewOfFile(section, FILE_MAP_WRITE, 0, 0, kInstanceBlockSize));
    if (!view) {
        CloseHandle(mutex);
        CloseHandle(section);
        return true;
    }
    InstanceBlock block = blockOf(view);
    if (!existed) std::fill(block.begin(), block.end(), uint8_t{0});
    // A dead handle or the caller's own does not count as another instance, so the entries are
    // simply overwritten.
    if (isMorivoWindow(handleOf(readBlockHandle(block, kResidentWindowOffset))) &&
        handleOf(readBlockHandle(block, kResidentWindowOffset)) != mainWindow) {
        UnmapViewOfFile(view);
        CloseHandle(mutex);
        CloseHandle(section);
        return false;
    }
    const auto own = static_cast<int64_t>(reinterpret_cast<intptr_t>(mainWindow));
    writeBlockHandle(block, kResidentWindowOffset, own);
    writeBlockCommand(block, kResidentCommandOffset, kOpenSharedFileCommand);
    writeBlockHandle(block, kShownWindowOffset, own);
    writeBlockCommand(block, kShownCommandOffset, kOpenSharedFileCommand);
    if (!mainWindow) writeRegistrationLabel(block);
    // The handles and the view now belong to g_registration, until unregisterInstance releases
    // them.
    g_registration = {section, mutex, view};
    return true;
}

void unregisterInstance(HWND mainWindow)
{
    // Also makes a second call harmless, since the registration is reset at the end.
    if (!g_registration.view) return;
    InstanceBlock block = blockOf(g_registration.view);
    const auto own = static_cast<int64_t>(reinterpret_cast<intptr_t>(mainWindow));
    // Only entries holding this window's handle are cleared, so those of another instance survive.
    if (readBlockHandle(block, kResidentWindowOffset) == own) {
        writeBlockHandle(block, kResidentWindowOffset, 0);
        writeBlockHandle(block, kShownWindowOffset, 0);
    } else if (readBlockHandle(block, kSecondWindowOffset) == own) {
        writeBlockHandle(block, kSecondWindowOffset, 0);
    }
    UnmapViewOfFile(g_registration.view);
    CloseHandle(g_registration.mutex);
    CloseHandle(g_registration.section);
    g_registration = {};
}

std::u16string takeHandedOverPath()
{
    if (!g_registration.view) return {};
    InstanceBlock block = blockOf(g_registration.view);
    std::u16string path = readHandedPath(block);
    // Clearing is the signal the sender polls for. The mutex is not taken here: the sender holds
    // it until the path is gone, so waiting for it would stall both sides.
    clearHandedPath(block);
    return path;
}

std::u16string takeSharedOpenPath()
{
    if (!g_registration.view) return {};
    InstanceBlock block = blockOf(g_registration.view);
    std::u16string path = readSharedPath(block);
    clearSharedPath(block);
    return path;
}

void bringWindowForward(HWND window)
{
    // A minimized window has to be restored; otherwise only its place in the stacking order
    // changes, as the flags make Windows ignore the zero position and size.
    if (IsIconic(window))
        ShowWindow(window, SW_RESTORE);
    else
        SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SetForegroundWindow(window);
}
