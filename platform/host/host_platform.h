// The backend of native tests and morivo-cli: the program's own string table,
// questions answered from a script, a settable clock, an in-memory clipboard and
// iconv for code pages.
#pragma once

#include "platform/platform.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

class HostPlatform : public IPlatform {
public:
    struct Message {
        WindowRef owner;
        MessageKind kind;
        std::u16string text;
        std::u16string title;
        bool answer;
    };

    // Answers for the next YesNo questions; when empty, defaultAnswer is used.
    std::deque<bool> answers;
    bool defaultAnswer = true;
    // Every message box shown, in order.
    std::vector<Message> messages;
    bool japanese = true;
    // Fixed clock when set; else the system clock.
    std::optional<DATE_TIME> fixedUtc;
    int localOffsetMinutes = 9 * 60;  // local = UTC + offset when the clock is fixed
    std::optional<std::u16string> clipboard;
    std::vector<std::u16string> opened;  // targets given to shellOpen
    std::u16string dataRoot = u".";
    int beeps = 0;
    // When set, messages are also written to standard error (morivo-cli).
    bool echoMessages = false;
    struct TimedNotice {
        int seconds;
        std::optional<std::u16string> title;
        std::u16string text;
    };
    // Every self-closing notice shown (an empty text is not shown, so not recorded).
    std::vector<TimedNotice> timedNotices;

    bool fetchString(int id, std::u16string& out) override;
    bool isJapaneseInterface() override { return japanese; }
    bool messageBox(WindowRef owner, MessageKind kind, std::u16string_view text,
                    std::u16string_view title) override;
    void beep() override { ++beeps; }
    WindowRef showTimedNotice(int seconds, std::optional<std::u16string_view> title,
                              std::u16string_view text) override;
    DATE_TIME utcNow() override;
    DATE_TIME localNow() override;
    bool getClipboardText(std::u16string& out) override;
    bool setClipboardText(std::u16string_view text) override;
    bool shellOpen(std::u16string_view target) override;
    FolderListing listFolderFiles(std::u16string_view folder, const FolderFileSink& take) override;
    std::optional<DATE_TIME> fileWriteTimeUtc(std::u16string_view path) override;
    std::u16string appDataRoot() override { return dataRoot; }
    bool decodeCodePage(int codePage, std::string_view bytes, std::u16string& out) override;
    bool encodeCodePage(int codePage, std::u16string_view text, std::string& out) override;
};

// Installs a HostPlatform for the lifetime of the object (one per test).
class ScopedHostPlatform : public HostPlatform {
public:
    ScopedHostPlatform() { setPlatform(this); }
    ~ScopedHostPlatform() override { setPlatform(nullptr); }
    ScopedHostPlatform(const ScopedHostPlatform&) = delete;
    ScopedHostPlatform& operator=(const ScopedHostPlatform&) = delete;
};

// Adds minutes to a time, normalising the calendar (for clocks and offsets).
DATE_TIME addMinutes(const DATE_TIME& t, long long minutes);
