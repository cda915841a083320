// Reading a mail text: lines, tokens, the game heading and the SGF test.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Longest game name a heading carries (the longest name a game can have).
constexpr size_t kMailGameNameMax = 200;
// Blanks skipped between the heading keyword and the name.
constexpr size_t kMailHeadingBlanksMax = 100;

// The lines of a text, split at CR LF, CR or LF, without their line ends.
std::vector<std::u16string_view> splitMailLines(std::u16string_view text);

bool isMailBlank(char16_t c);  // blank, ideographic space or tab

struct MAIL_TOKEN {
    std::u16string_view text;
    size_t end = 0;          // position just after the token, before what was skipped
    bool endsLine = false;   // nothing but separators followed on the line
    char16_t endMark = 0;    // the last of "," "，" "、" skipped after the token, or 0
};

// The token at pos; pos moves past the blanks and separators after it.
MAIL_TOKEN nextMailToken(std::u16string_view line, size_t& pos, bool blanksAllowed = false);

// True when the line starts with word; pos then points just after it.
bool startsWithWord(std::u16string_view line, std::u16string_view word);

// "*" (or "＊") matches one or more characters; the pattern may match anywhere in the
// line and must match at least one literal character.
bool matchTitlePattern(std::u16string_view line, std::u16string_view pattern);

// What makes a line a game heading: a heading keyword at its start (the interface
// language's, "【対局】" or "[GAME]"), or the title pattern of the settings.
struct MAIL_HEADING_RULES {
    std::u16string localKeyword;
    std::u16string pattern;
};
MAIL_HEADING_RULES mailHeadingRules(std::u16string_view titlePattern);

enum class MailHeadingKind { None, Keyword, Pattern };
MailHeadingKind mailHeadingKind(std::u16string_view line, const MAIL_HEADING_RULES& rules);
// The game name of a heading line: after the keyword, or the whole line for a pattern.
std::u16string mailHeadingName(std::u16string_view line, const MAIL_HEADING_RULES& rules);

// A text whose first non-blank characters are "(" and ";" is an SGF record.
bool looksLikeSgf(std::u16string_view text);
