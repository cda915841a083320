/*
 * Searches the flat index table and parses topic bodies into text, buttons and a link. The table
 * is read in order: a level 0 entry opens a context, and the entries after it belong to it until
 * the next level 0. Searches return entry numbers, with -1 for nothing found, and a chapter from
 * helpChapterOf bounds the previous, next and count walks. The functions keep no state, so they
 * can be called in any order on an unchanged table.
 */
#include "shell/help_topic.h"

#include <algorithm>

namespace {

bool isBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\u3000'; }
bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

std::u16string_view trimmed(std::u16string_view s)
{
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

bool inTree(const HELP_INDEX_ENTRY& e) { return e.level >= 1 && e.level <= 6; }

// A decimal number at the start of s; -1 when it does not start with a digit.
long long leadingNumber(std::u16string_view s)
{
    if (s.empty() || !isDigit(s[0])) return -1;
    long long value = 0;
    // Clamping at each digit keeps long digit runs from overflowing and lets the caller cast the
    // result to int.
    for (size_t i = 0; i < s.size() && isDigit(s[i]); ++i) value = std::min(value * 10 + (s[i] - u'0'), 0x7FFFFFFFLL);
    return value;
}

// "<?name=number,...>": the buttons, or false for a pair without "=" or a list without ">".
bool parseCommands(std::u16string_view list, std::vector<HELP_COMMAND_BUTTON>& buttons)
{
    const size_t close = list.find(u'>');
    if (close == std::u16string_view::npos) return false;
    list = list.substr(0, close);
    std::vector<HELP_COMMAND_BUTTON> found;
    while (true) {
        const size_t comma = list.find(u',');
        const std::u16string_view pair = trimmed(list.substr(0, comma));
        const size_t equals = pair.find(u'=');
        // One pair without "=" rejects the whole list; buttons is untouched because the results
        // gather in found.
        if (equals == std::u16string_view::npos) return false;
        const long long number = leadingNumber(trimmed(pair.substr(equals + 1)));
        // A pair whose number is zero or missing is skipped without an error, as are pairs once
        // three buttons are found: "Open=12,Save=0>" gives one button with command 12.
        if (number > 0 && found.size() < kMaxHelpCommandButtons)
            found.push_back({std::u16string(trimmed(pair.substr(0, equals))), static_cast<int>(number)});
        if (comma == std::u16string_view::npos) break;
        list.remove_prefix(comma + 1);
    }
    buttons = std::move(found);
    return true;
}

std::u16string firstWord(std::u16string_view s)
{
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    size_t end = 0;
    while (end < s.size() && !isBlank(s[end])) ++end;
    return std::u16string(s.substr(0, end));
}

}  // namespace

int findHelpEntry(const HELP_INDEX_TABLE& index, int context, int topic, int subEntry)
{
    bool inContext = false;
    for (const HELP_INDEX_ENTRY& e : index.entries) {
        if (e.level == 0) {
            // Recomputed at each context entry, so matching stops when another context starts and
            // resumes at a later one with the same number.
            inContext = e.topic == context;
            if (inContext && topic < 0 && subEntry < 0) return e.index;
            continue;
        }
        if (!inContext) continue;
        // Topic and sub-entry numbers are matched on separate level ranges, so equal numbers do
        // not mix. If both are given, whichever matches first in table order is returned.
        if (e.level <= 6 && topic >= 0 && e.topic == topic) return e.index;
        if (e.level >= 7 && subEntry >= 0 && e.topic == subEntry) return e.index;
    }
    return -1;
}

int findHelpEntryByNumber(const HELP_INDEX_TABLE& index, int number)
{
    int topic = -1;
    for (const HELP_INDEX_ENTRY& e : index.entries) {
        if (e.topic != number) continue;
        // A context wins even if a topic came earlier: with number 5 at topic entry 3 and context
        // entry 8, the result is 8.
        if (e.level == 0) return e.index;
        if (topic < 0 && inTree(e)) topic = e.index;
    }
    return topic;
}

HELP_CHAPTER helpChapterOf(const HELP_INDEX_TABLE& index, int entry)
{
    const int count = static_cast<int>(index.entries.size());
    // The default range of -1 to -1 makes the walks below find nothing.
    if (entry < 0 || entry >= count) return {};
    // For levels 0, 1, 2, 0, 1, entry 2 gives first 0 and last 2. Entries before the first context
    // form a chapter that starts at 0.
    HELP_CHAPTER chapter{entry, entry};
    while (chapter.first > 0 && index.entries[chapter.first].level != 0) --chapter.first;
    while (chapter.last + 1 < count && index.entries[chapter.last + 1].level != 0) ++chapter.last;
    return chapter;
}

int previousHelpTopic(const HELP_INDEX_TABLE& index, const HELP_CHAPTER& chapter, int entry)
{
    for (int i = entry - 1; i >= chapter.first && i >= 0; --i)
        if (inTree(index.entries[i])) return i;
    return -1;
}

int nextHelpTopic(const HELP_INDEX_TABLE& index, const HELP_CHAPTER& chapter, int entry)
{
    for (int i = entry + 1; i <= chapter.last && i < static_cast<int>(index.entries.size()); ++i)
        if (inTree(index.entries[i])) return i;
    return -1;
}

int helpChapterTopicCount(const HELP_INDEX_TABLE& index, const HELP_CHAPTER& chapter)
{
    int count = 0;
    for (int i = std::max(chapter.first, 0); i <= chapter.last && i < static_cast<int>(index.entries.size()); ++i)
        if (inTree(index.entries[i])) ++count;
    return count;
}

HELP_BODY parseHelpBody(std::u16string_view body)
{
    HELP_BODY parsed;
    bool textEnded = false;
    std::vector<std::u16string_view> lines;
    while (!body.empty()) {
        const size_t end = body.find(u'\n');
        std::u16string_view line = body.substr(0, end);
        if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
        if (line.starts_with(u"<?")) {
            textEnded = true;
            std::vector<HELP_COMMAND_BUTTON> buttons;
            // A later valid list replaces the earlier buttons, while a malformed one leaves them
            // and only records its text.
            if (parseCommands(line.substr(2), buttons)) parsed.buttons = std::move(buttons);
            else parsed.commandError = std::u16string(line.substr(2));
        } else if (line.starts_with(u"?=") || line.starts_with(u"?>")) {
            textEnded = true;
            parsed.link = line[1] == u'=' ? HelpLinkKind::SupportSite : HelpLinkKind::Topic;
            parsed.linkWord = firstWord(line.substr(2));
            // A marker without a word cancels the link, including one set by an earlier line.
            if (parsed.linkWord.empty()) parsed.link = HelpLinkKind::None;
        } else if (!textEnded) {
            lines.push_back(line);
        }
        if (end == std::u16string_view::npos) break;
        body.remove_prefix(end + 1);
    }
    while (!lines.empty() && trimmed(lines.back()).empty()) lines.pop_back();
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) parsed.text += u"\r\n";
        parsed.text += lines[i];
    }
    return parsed;
}

std::u16string supportSiteAddress(std::u16string_view base, std::u16string_view pathWord,
                                  std::u16string_view linkWord)
{
    std::u16string word(linkWord);
    const size_t at = word.find(u"$APL");
    if (at != std::u16string::npos) word.replace(at, 4, pathWord);
    return std::u16string(base) + word;
}

bool isWebAddress(std::u16string_view address)
{
    auto startsWithNoCase = [&](std::u16string_view prefix) {
        if (address.size() <= prefix.size()) return false;
        for (size_t i = 0; i < prefix.size(); ++i) {
            char16_t c = address[i];
            if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
            if (c != prefix[i]) return false;
        }
        return true;
    };
    if (!startsWithNoCase(u"http://") && !startsWithNoCase(u"https://")) return false;
    // Blanks, quotes and control characters have no place in an address the shell opens.
    return std::none_of(address.begin(), address.end(),
                        [](char16_t c) { return c <= u' ' || c == u'"' || c == 0x7F; });
}
