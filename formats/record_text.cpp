/*
 * Turns the bytes of a record file, or the clipboard's text, into clean UTF-16 for the readers.
 * loadRecordText picks the source: file bytes pass through decodeRecordBytes, while clipboard text
 * arrives decoded and is only cut to its first "(". Decoding tries the strongest evidence first: a
 * byte order mark, then the charset named in the root node, then whether the bytes form valid
 * UTF-8, and last the ANSI code page. Both paths end in cleanRecordText, so callers see one
 * line-end form.
 */
#include "formats/record_text.h"

#include "formats/charset_names.h"
#include "formats/code_page.h"
#include "platform/platform.h"
#include "platform/utf.h"
#include "store/file_io.h"

#include <algorithm>

namespace {

char16_t lowerAscii(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; }

bool endsWithNoCase(std::u16string_view text, std::u16string_view ending)
{
    if (text.size() < ending.size()) return false;
    const std::u16string_view tail = text.substr(text.size() - ending.size());
    return std::equal(tail.begin(), tail.end(), ending.begin(),
                      [](char16_t a, char16_t b) { return lowerAscii(a) == lowerAscii(b); });
}

bool startsWithNoCase(std::string_view text, std::string_view start)
{
    if (text.size() < start.size()) return false;
    // The casts keep bytes from 0x80 up in the range 0x80 to 0xFF where char is signed, instead of
    // widening them to 0xFF80 and above.
    return std::equal(start.begin(), start.end(), text.begin(), [](char a, char b) {
        return lowerAscii(static_cast<unsigned char>(a)) == lowerAscii(static_cast<unsigned char>(b));
    });
}

// The caller has already recognised the two-byte mark, so reading starts at offset 2. A single
// byte left at the end is dropped, and surrogate pairs pass through as two units. In little-endian
// order FF FE 28 00 gives lo 0x28 and hi 0x00, which is "(".
std::u16string decodeUtf16(std::string_view bytes, bool bigEndian)
{
    std::u16string out;
    out.reserve(bytes.size() / 2);
    for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
        const unsigned lo = static_cast<unsigned char>(bytes[i + (bigEndian ? 1 : 0)]);
        const unsigned hi = static_cast<unsigned char>(bytes[i + (bigEndian ? 0 : 1)]);
        out.push_back(static_cast<char16_t>(hi << 8 | lo));
    }
    return out;
}

bool isBlankByte(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The value of the first CA[...] of the root node (before the second ";"), up to its
// "]" (or the end of the bytes); nothing when the root names no charset.
std::optional<std::string_view> rootCharsetValue(std::string_view bytes)
{
    int semicolons = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        // A zero byte ends the search, just as cleanRecordText later ends the text at its first
        // zero.
        if (c == '\0') break;
        if (c == ';' && ++semicolons == 2) break;
        if (i == 0 || i + 2 >= bytes.size()) continue;
        const char before = bytes[i - 1];
        // CA must start a property, so it has to follow ";", "]" or a blank; otherwise a longer
        // name ending in CA would match. In "(;CA[UTF-8]" the match is at index 2, after the ";",
        // and the value starts at index 5.
        if (before != ';' && before != ']' && !isBlankByte(before)) continue;
        // Setting bit 0x20 folds ASCII letters to lower case, so "ca[" is accepted as well.
        if ((c | 0x20) != 'c' || (bytes[i + 1] | 0x20) != 'a' || bytes[i + 2] != '[') continue;
        const std::string_view value = bytes.substr(i + 3);
        return value.substr(0, value.find(']'));
    }
    return std::nullopt;
}

// The code page of the root's CA when the platform converts it, else kCodePageUnnamed.
constexpr int kCodePageUnnamed = -1;

int namedCodePage(std::string_view bytes)
{
    const std::optional<std::string_view> value = rootCharsetValue(bytes);
    if (!value) return kCodePageUnnamed;
    if (startsWithNoCase(*value, "UTF-8")) return 65001;
    const int codePage = codePageOfCharsetName(*value);
    if (codePage == kUnknownCharset) return kCodePageUnnamed;
    // A charset this system cannot convert reads as if none were named.
    std::u16string probe;
    // Converting the single letter "A" shows whether the platform supports the code page; the
    // converted text itself is not used.
    return platform().decodeCodePage(codePage, "A", probe) ? codePage : kCodePageUnnamed;
}

bool hasNonAscii(std::string_view bytes)
{
    return std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

}  // namespace

RecordFileFormat recordFileFormat(std::u16string_view path)
{
    if (endsWithNoCase(path, u".sgf") || endsWithNoCase(path, u".sgf$")) return RecordFileFormat::Sgf;
    if (endsWithNoCase(path, u".ugf") || endsWithNoCase(path, u".ugi")) return RecordFileFormat::Ugf;
    return RecordFileFormat::Unknown;
}

std::u16string decodeRecordBytes(std::string_view bytes)
{
    if (bytes.size() >= 2) {
        const auto b0 = static_cast<unsigned char>(bytes[0]);
        const auto b1 = static_cast<unsigned char>(bytes[1]);
        // The marks are tested before any search for CA, because ASCII characters in UTF-16 carry
        // zero bytes and rootCharsetValue stops at the first of those.
        if (b0 == 0xFF && b1 == 0xFE) return decodeUtf16(bytes, false);
        if (b0 == 0xFE && b1 == 0xFF) return decodeUtf16(bytes, true);
    }
    if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") return utf8ToUtf16(bytes.substr(3));
    const int codePage = namedCodePage(bytes);
    if (codePage == 65001) return utf8ToUtf16(bytes);
    if (codePage != kCodePageUnnamed) return decodeCodePageLenient(codePage, bytes);
    // Many files name no charset but are UTF-8; Shift_JIS text is almost never valid UTF-8.
    if (hasNonAscii(bytes) && isValidUtf8(bytes)) return utf8ToUtf16(bytes);
    return decodeCodePageLenient(kCodePageAnsi, bytes);
}

// Works in place: after the untouched prefix, kept characters are copied down to out, which cannot
// overtake i. With keepLineFeeds, "a\r\nb\rc\td" becomes "a\nb\ncd"; without it, "abcd".
void cleanRecordText(std::u16string& text, bool keepLineFeeds)
{
    // Nothing moves before the first character that goes, changes or ends the text.
    std::size_t first = 0;
    for (; first < text.size(); ++first) {
        const char16_t c = text[first];
        // All four characters looked for are at or below CR, so the first comparison dismisses
        // ordinary text with one test.
        if (c <= u'\r' && (c == 0 || c == u'\t' || c == u'\r' || (c == u'\n' && !keepLineFeeds))) break;
    }
    const std::size_t zero = text.find(u'\0', first);
    if (zero != std::u16string::npos) text.resize(zero);
    std::size_t out = first;
    for (std::size_t i = first; i < text.size(); ++i) {
        char16_t c = text[i];
        if (c == u'\t') continue;
        if (c == u'\r') {
            // The CR of a CR LF pair is skipped and the LF is handled on the next turn, so a pair
            // yields one line feed, not two.
            if (i + 1 < text.size() && text[i + 1] == u'\n') continue;
            c = u'\n';
        }
        if (c == u'\n' && !keepLineFeeds) continue;
        text[out++] = c;
    }
    text.resize(out);
}

std::optional<std::u16string> loadRecordText(const std::u16string* path, bool keepLineFeeds)
{
    std::u16string text;
    if (!path) {
        if (!platform().getClipboardText(text)) return std::nullopt;
        const std::size_t open = text.find(u'(');
        // Clipboard text without any "(" is erased completely, and the result is then an empty
        // text rather than nothing. "see (;GM[1])" becomes "(;GM[1])".
        text.erase(0, open == std::u16string::npos ? text.size() : open);
    } else {
        std::vector<uint8_t> bytes;
        if (!readFileBytes(*path, bytes)) return std::nullopt;
        text = decodeRecordBytes(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    cleanRecordText(text, keepLineFeeds);
    return text;
}
