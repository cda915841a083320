// The real backend of the platform layer: string table of the resource module,
// message boxes, clock, clipboard, shell, folders and code pages of Windows.
#pragma once

#include "platform/platform.h"
#include "platform/win32/timed_notices.h"

#include <windows.h>

// Message boxes and the shell go through these, so GUI tests can answer and record
// them instead of blocking on a modal box or starting another program.
using MessageBoxFn = int (*)(HWND owner, const wchar_t* text, const wchar_t* title, UINT flags);
using ShellExecuteFn = HINSTANCE (*)(HWND owner, const wchar_t* verb, const wchar_t* file,
                                     const wchar_t* parameters, const wchar_t* directory, int show);
extern MessageBoxFn g_messageBox;
extern ShellExecuteFn g_shellExecute;

class Win32Platform : public IPlatform {
public:
    // resources: the module whose string table, dialogs and menus are used.
    explicit Win32Platform(HINSTANCE resources);
    ~Win32Platform() override;
    Win32Platform(const Win32Platform&) = delete;
    Win32Platform& operator=(const Win32Platform&) = delete;

    // The backend the program runs on, or null before one is made.
    static Win32Platform* current();

    HINSTANCE resourceModule() const { return resources_; }
    void setResourceModule(HINSTANCE module) { resources_ = module; }
    void setJapaneseInterface(bool japanese) { japanese_ = japanese; }
    // The main window owns the self-closing notices.
    HWND mainWindow() const { return mainWindow_; }
    void setMainWindow(HWND window) { mainWindow_ = window; }
    // The most recently activated window, the owner of message boxes.
    HWND messageOwner() const { return messageOwner_; }
    void setMessageOwner(HWND window) { messageOwner_ = window; }
    TimedNotices& timedNotices() { return notices_; }

    bool fetchString(int id, std::u16string& out) override;
    bool isJapaneseInterface() override { return japanese_; }
    bool messageBox(WindowRef owner, MessageKind kind, std::u16string_view text,
                    std::u16string_view title) override;
    void beep() override;
    WindowRef showTimedNotice(int seconds, std::optional<std::u16string_view> title,
                              std::u16string_view text) override;
    DATE_TIME utcNow() override;
    DATE_TIME localNow() override;
    bool getClipboardText(std::u16string& out) override;
    bool setClipboardText(std::u16string_view text) override;
    bool shellOpen(std::u16string_view target) override;
    FolderListing listFolderFiles(std::u16string_view folder, const FolderFileSink& take) override;
    std::optional<DATE_TIME> fileWriteTimeUtc(std::u16string_view path) override;
    std::u16string appDataRoot() override;
    bool isSystemFolder(std::u16string_view path) override;
    bool decodeCodePage(int codePage, std::string_view bytes, std::u16string& out) override;
    bool encodeCodePage(int codePage, std::u16string_view text, std::string& out) override;

private:
    HINSTANCE resources_;
    HWND mainWindow_ = nullptr;
    HWND messageOwner_ = nullptr;
    bool japanese_ = true;
    TimedNotices notices_;
};

// UTF-16 texts of the core seen as wide strings, and back (same code units).
std::wstring toWide(std::u16string_view text);
std::u16string fromWide(std::wstring_view text);
