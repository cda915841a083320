// Reading a received mail text into plain lines; checking them against the stored
// game is the intake's work (mail_intake.h).
#pragma once

#include "mailgo/mail_scan.h"
#include "mailgo/mail_text.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Longest line quoted in a message.
constexpr size_t kMailQuotedLineMax = 199;

struct MAIL_HEADER {
    bool found = false;
    std::u16string gameName;
    std::optional<MAIL_SETTINGS_LINE> settings;
    size_t nextLine = 0;  // the line after the heading (and settings line)
};

// The first heading line and the settings line after it.
MAIL_HEADER readMailHeader(const std::vector<std::u16string_view>& lines, const MAIL_HEADING_RULES& rules);

enum class MailStudyHeading { None, Valid, Invalid };
struct MAIL_STUDY {
    MailStudyHeading heading = MailStudyHeading::None;
    MailStudyKind kind = MailStudyKind::None;
    int number = -1;  // as written; -1 when no number follows the keyword
};
// A branch or reference heading: a line that starts with "【" or "[".
MAIL_STUDY readStudyHeading(std::u16string_view line);

struct MAIL_RECEIVED_LINE {
    int number = -1;  // as written
    bool handicapStone = false;
    bool pass = false;
    int x = -1;  // 0-based
    int y = -1;
    int errorId = 0;  // 14026, 14028, 14029 or 14030 when the line is wrong
    bool hasComment = false;
    std::u16string comment;
    std::u16string quoted;  // the line for messages
};

// The move lines from line `from` on; the reading ends after the first wrong line.
// "第" before a number is skipped with a Japanese interface only.
std::vector<MAIL_RECEIVED_LINE> readMoveLines(const std::vector<std::u16string_view>& lines, size_t from,
                                              bool japaneseInterface);
