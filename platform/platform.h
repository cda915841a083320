// The seam between the portable core and the system. The core asks the outside
// for texts, answers, time, the clipboard, folders and code-page conversion only
// through IPlatform; the Win32 backend calls the system, the host backend serves
// native tests and morivo-cli.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// An opaque window handle (an HWND on Windows, 0 for "the last activated window").
using WindowRef = std::uintptr_t;

struct DATE_TIME {
    int year = 0;
    int month = 0;      // 1-12
    int day = 0;        // 1-31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    int dayOfWeek = 0;  // 0 = Sunday
};

enum class MessageKind { YesNo, Notice };

// One file of a folder as the system lists it.
struct FOLDER_FILE {
    std::u16string name;     // without the folder
    DATE_TIME lastWriteUtc;  // to the second
};

// How a folder listing ended. Only Complete means every file was offered.
enum class FolderListing {
    Complete,
    Stopped,      // the caller asked to stop
    Interrupted,  // an error part-way through (or a name that could not be read)
    Unreadable,   // the folder could not be opened
};

using FolderFileSink = std::function<bool(const FOLDER_FILE&)>;

class IPlatform {
public:
    virtual ~IPlatform() = default;

    // The string-table entry for id; false when there is none.
    virtual bool fetchString(int id, std::u16string& out) = 0;
    // True when the interface language is Japanese (no language library loaded).
    virtual bool isJapaneseInterface() = 0;

    // A modal message box with the exclamation icon; for YesNo, true means Yes.
    virtual bool messageBox(WindowRef owner, MessageKind kind, std::u16string_view text,
                            std::u16string_view title) = 0;
    virtual void beep() = 0;
    // A notice that closes itself after the given seconds (0 = when the user closes it);
    // no title means the dialog's own. Notices already open are asked to close first; an
    // empty text then shows nothing. Returns the notice window, or 0 when none was shown.
    virtual WindowRef showTimedNotice(int /*seconds*/, std::optional<std::u16string_view> /*title*/,
                                      std::u16string_view /*text*/)
    {
        return 0;
    }

    virtual DATE_TIME utcNow() = 0;
    virtual DATE_TIME localNow() = 0;

    // Clipboard as Unicode text; false when it holds no text.
    virtual bool getClipboardText(std::u16string& out) = 0;
    virtual bool setClipboardText(std::u16string_view text) = 0;
    // The shell's "open" verb (mailto links, folders, web addresses).
    virtual bool shellOpen(std::u16string_view target) = 0;

    // The regular files of a folder (not its sub-folders), in the system's order;
    // take returns false to stop the listing.
    virtual FolderListing listFolderFiles(std::u16string_view folder, const FolderFileSink& take) = 0;
    // The last-write time of a regular file in UTC; nothing when it cannot be reached.
    virtual std::optional<DATE_TIME> fileWriteTimeUtc(std::u16string_view path) = 0;

    // The per-user application-data folder (without a trailing separator).
    virtual std::u16string appDataRoot() = 0;
    // True when the folder carries the system attribute (never on the host build).
    virtual bool isSystemFolder(std::u16string_view /*path*/) { return false; }

    // Conversion between a code page (932 = Shift_JIS, 65001 = UTF-8, 0 = the
    // system's ANSI code page) and UTF-16. False when the bytes cannot be converted.
    virtual bool decodeCodePage(int codePage, std::string_view bytes, std::u16string& out) = 0;
    virtual bool encodeCodePage(int codePage, std::u16string_view text, std::string& out) = 0;
};

// The backend in use. Set once at start (the program, morivo-cli, a test fixture).
IPlatform& platform();
void setPlatform(IPlatform* backend);
