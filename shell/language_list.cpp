/*
 * Finds the resource library that a line-based text assigns to a language. The bytes are first
 * decoded to UTF-16; then each line is split into a name, a colon and a list of numbers, and the
 * first line to pass both the number test and the name test wins. Two small functions settle which
 * locale is asked for and whether it needs a library at all. No state is kept between calls.
 */
#include "shell/language_list.h"

#include "platform/platform.h"
#include "store/file_io.h"

#include <string>

namespace {

// U+3000 is the full-width space of Japanese text.
bool isBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\u3000'; }
bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

int hexValue(char16_t c)
{
    if (isDigit(c)) return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// True when a number of the list matches; numbers are decimal or 0x-hexadecimal.
bool listMatches(std::u16string_view list, int language)
{
    size_t i = 0;
    // A semicolon ends the numbers: "0x11 ; 9" matches 17 but not 9.
    while (i < list.size() && list[i] != u';') {
        if (!isDigit(list[i])) {
            ++i;  // separators and any other character
            continue;
        }
        long long value = 0;
        if (list[i] == u'0' && i + 1 < list.size() && (list[i + 1] == u'x' || list[i + 1] == u'X')) {
            i += 2;
            for (; i < list.size() && hexValue(list[i]) >= 0; ++i) value = (value * 16 + hexValue(list[i])) & 0xFFFFFFFF;
        } else {
            // The mask keeps a long run of digits within 32 bits, so the sum cannot overflow.
            for (; i < list.size() && isDigit(list[i]); ++i) value = (value * 10 + (list[i] - u'0')) & 0xFFFFFFFF;
        }
        // Zero serves every language, so a line with 0 hides the more specific lines below it.
        if (value == 0 || value == language) return true;
    }
    return false;
}

}  // namespace

std::u16string languageListText(std::span<const uint8_t> bytes)
{
    if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE) {
        // The division drops an odd last byte: 7 bytes give 2 units after the mark.
        std::u16string text((bytes.size() - 2) / 2, u'\0');
        for (size_t i = 0; i < text.size(); ++i)
            text[i] = static_cast<char16_t>(bytes[2 + 2 * i] | (bytes[3 + 2 * i] << 8));
        return text;
    }
    std::u16string text;
    const std::string_view raw(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // A failed decode leaves an empty text, which findLanguageLibrary reads as a list without
    // entries.
    if (!platform().decodeCodePage(0, raw, text)) text.clear();
    return text;
}

std::optional<std::u16string> findLanguageLibrary(std::u16string_view list, int localeId)
{
    // 1041 (0x0411) becomes 0x11, so the list has to say 17; a full id of 1041 there would not
    // match.
    const int language = localeId & 0xFF;
    while (!list.empty()) {
        const size_t end = list.find(u'\n');
        std::u16string_view line = list.substr(0, end);
        // The rest is cut off before any continue, or a skipped line would be read forever. A last
        // line without a newline is still handled.
        list = end == std::u16string_view::npos ? std::u16string_view() : list.substr(end + 1);
        while (!line.empty() && (isBlank(line.front()) || line.front() == u'\r')) line.remove_prefix(1);
        if (line.empty() || line.front() == u';') continue;
        size_t nameEnd = 0;
        while (nameEnd < line.size() && line[nameEnd] != u':' && !isBlank(line[nameEnd]) && line[nameEnd] != u'\r')
            ++nameEnd;
        size_t colon = nameEnd;
        while (colon < line.size() && isBlank(line[colon])) ++colon;
        // The name ends at the first blank, so a name with a space inside finds no colon here and
        // its line is skipped.
        if (colon >= line.size() || line[colon] != u':') continue;
        if (!listMatches(line.substr(colon + 1), language)) continue;
        const std::u16string_view name = line.substr(0, nameEnd);
        // The library is loaded from the program's folder only: a path in the list is refused.
        if (name.empty() || name.size() > kMaxLanguageLibraryName || !isPlainFileName(name)) continue;
        return std::u16string(name);
    }
    return std::nullopt;
}

int interfaceLocale(bool hasLocale, int locale, int systemLanguage)
{
    return hasLocale ? locale : systemLanguage;
}

bool needsLanguageLibrary(int localeId)
{
    return (localeId & 0xFF) != kJapanesePrimaryLanguage;
}
