/*
 * Reads a UTF-16 help file and indexes its topics without keeping their bodies in memory. The
 * header check tells whether the file is scrambled; the caller passes that to setScrambled before
 * building the index or reading bodies, because reads return the raw bytes until then. Building
 * walks the file line by line, and a topic's body runs from the line after its heading to the next
 * boundary line. Positions are counted in characters from the start of the file, so a byte offset
 * is twice the position.
 */
#include "shell/help_contents.h"

#include "shell/help_scramble.h"

#include <algorithm>
#include <filesystem>

namespace {

constexpr std::u16string_view kMagic = u"Mvo Help";
constexpr std::u16string_view kReleaseWord = u"Release";

bool isBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\u3000'; }
bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

std::u16string charsOf(std::span<const uint8_t> bytes)
{
    // Bytes pair up low byte first, and an odd last byte is dropped.
    std::u16string text(bytes.size() / 2, u'\0');
    for (size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    return text;
}

// The first line after the mark, and the second.
bool headerLines(const std::u16string& text, std::u16string_view& first, std::u16string_view& second)
{
    std::u16string_view rest(text);
    // Drops the byte-order mark. The text must hold at least one character, which readHelpHeader
    // ensures by asking for two bytes.
    rest.remove_prefix(1);
    const size_t end1 = rest.find(u'\n');
    if (end1 == std::u16string_view::npos) return false;
    first = rest.substr(0, end1);
    rest.remove_prefix(end1 + 1);
    second = rest.substr(0, rest.find(u'\n'));
    return true;
}

bool parseRelease(std::u16string_view line, uint16_t& release)
{
    if (!line.starts_with(kReleaseWord)) return false;
    line.remove_prefix(kReleaseWord.size());
    size_t i = 0;
    while (i < line.size() && (line[i] == u' ' || line[i] == u'\t')) ++i;
    // At least one blank must follow the word: "Release 12" gives 12, "Release12" is refused.
    if (i == 0 || i >= line.size() || !isDigit(line[i])) return false;
    uint32_t value = 0;
    // Stopping at 0xFFFF in each round keeps the value in range for any number of digits: 70000
    // becomes 65535. Text after the digits is ignored.
    for (; i < line.size() && isDigit(line[i]); ++i) value = std::min<uint32_t>(value * 10 + (line[i] - u'0'), 0xFFFF);
    release = static_cast<uint16_t>(value);
    return true;
}

bool checkMagic(const std::u16string& text, uint16_t& release)
{
    std::u16string_view first, second;
    if (!headerLines(text, first, second) || !first.starts_with(kMagic)) return false;
    if (!second.empty() && second.back() == u'\r') second.remove_suffix(1);
    return parseRelease(second, release);
}

void trimLineEnd(std::u16string& line)
{
    if (!line.empty() && line.back() == u'\r') line.pop_back();
}

}  // namespace

std::u16string_view helpTitle(const HELP_INDEX_TABLE& index, const HELP_INDEX_ENTRY& entry)
{
    // Offset 0 is the shared empty title. The view returned points into index.titles and ends with
    // the next change to that string.
    if (entry.titleOffset == 0 || entry.titleOffset >= index.titles.size()) return {};
    std::u16string_view rest(index.titles);
    rest.remove_prefix(entry.titleOffset);
    return rest.substr(0, rest.find(u'\0'));
}

HELP_HEADER readHelpHeader(std::span<const uint8_t> firstBytes)
{
    HELP_HEADER header;
    if (firstBytes.size() < 2 || firstBytes[0] != 0xFF || firstBytes[1] != 0xFE) {
        header.error = HelpHeaderError::NotUnicode;
        return header;
    }
    if (checkMagic(charsOf(firstBytes), header.release)) return header;
    // The mark was tested on the bytes as stored. Descrambling runs over it as well, which does no
    // harm because headerLines skips the first character unread.
    std::vector<uint8_t> copy(firstBytes.begin(), firstBytes.end());
    scrambleHelpBytes(copy, 0);
    if (checkMagic(charsOf(copy), header.release)) {
        header.scrambled = true;
        return header;
    }
    header.error = HelpHeaderError::NoMagic;
    return header;
}

bool CHelpContentsFile::open(const std::u16string& path)
{
    // The stream is reused for another file, so the old file and its error flags go first. The
    // scrambled setting is not reset here.
    file_.close();
    file_.clear();
    std::error_code error;
    const auto size = std::filesystem::file_size(std::filesystem::path(path), error);
    if (error) return false;
    file_.open(std::filesystem::path(path), std::ios::binary);
    size_ = file_.is_open() ? size : 0;
    return file_.is_open();
}

size_t CHelpContentsFile::read(uint64_t offset, std::span<uint8_t> out)
{
    if (!file_.is_open() || offset >= size_) return 0;
    const size_t count = static_cast<size_t>(std::min<uint64_t>(out.size(), size_ - offset));
    // A read that came up short leaves the fail flag set, and seekg would then do nothing.
    file_.clear();
    file_.seekg(static_cast<std::streamoff>(offset));
    file_.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(count));
    const size_t got = static_cast<size_t>(file_.gcount());
    // The file offset goes along because a block may start anywhere in the file.
    if (scrambled_) scrambleHelpBytes(out.first(got), offset);
    return got;
}

std::u16string CHelpContentsFile::readChars(uint64_t position, uint64_t length)
{
    std::u16string text;
    if (position >= sizeChars()) return text;
    // Limiting the length by what is left, before anything is added, keeps position + length from
    // overflowing.
    length = std::min(length, sizeChars() - position);
    std::vector<uint8_t> block(kHelpBufferBytes);
    uint64_t offset = position * 2;
    const uint64_t end = (position + length) * 2;
    while (offset < end) {
        const size_t want = static_cast<size_t>(std::min<uint64_t>(block.size(), end - offset));
        const size_t got = read(offset, std::span(block).first(want));
        if (got < 2) break;
        text += charsOf(std::span(block).first(got & ~size_t{1}));
        // After an odd count the last byte is read again: 7 bytes give 3 characters and move the
        // offset by 6.
        offset += got & ~size_t{1};
    }
    return text;
}

HELP_HEADING parseHelpHeading(std::u16string_view line)
{
    HELP_HEADING h;
    // "[" type sep level sep number "]" title
    if (line.size() < 7 || line[0] != u'[') return h;
    const char16_t type = line[1];
    if (type < u'A' || type > u'P' || !isDigit(line[3])) return h;
    const size_t close = line.find(u']', 5);
    if (close == std::u16string_view::npos) return h;
    h.heading = true;
    h.level = static_cast<uint8_t>(line[3] - u'0');
    h.numberText = line.substr(5, close - 5);
    // The other letters from A to P are headings too, but they make no entry.
    h.indexed = type == u'C' || type == u'P';
    if (!h.indexed) return h;
    // Only the first character decides: "12a" counts as topic 12, "a12" as a bad number.
    if (h.numberText.empty() || !isDigit(h.numberText[0])) {
        h.badNumber = true;
        return h;
    }
    int64_t value = 0;
    for (size_t i = 0; i < h.numberText.size() && isDigit(h.numberText[i]); ++i)
        value = std::min<int64_t>(value * 10 + (h.numberText[i] - u'0'), INT32_MAX);
    h.topic = static_cast<int32_t>(value);
    size_t start = close + 1;
    while (start < line.size() && isBlank(line[start])) ++start;
    h.title = line.substr(start);
    return h;
}

HELP_BUILD_RESULT buildHelpIndex(CHelpContentsFile& file, HELP_INDEX_TABLE& index)
{
    HELP_BUILD_RESULT result;
    index.entries.clear();
    // The leading zero takes up offset 0, which leaves that offset free to mean no title. The
    // release and file time of the index are not set here.
    index.titles.assign(1, u'\0');
    HELP_INDEX_ENTRY* open = nullptr;
    std::vector<uint8_t> block(kHelpBufferBytes);
    std::u16string line;
    uint64_t lineStart = 1;  // character 0 is the byte-order mark
    uint64_t position = 1;
    const uint64_t total = file.sizeChars();

    auto closeEntry = [&](uint64_t end) {
        if (open) open->bodyLength = static_cast<uint32_t>(end - open->bodyPosition);
        open = nullptr;
    };
    // One complete line; false stops the building.
    auto takeLine = [&](uint64_t next) {
        trimLineEnd(line);
        // Any line starting with "[" or "//" ends the running body, even when it makes no entry.
        // Text after such a line belongs to no topic until the next indexed heading.
        const bool boundary = (!line.empty() && line[0] == u'[') || line.starts_with(u"//");
        if (!boundary) return true;
        // The body ends where this line starts. Closing also clears the pointer into entries
        // before push_back below can move them.
        closeEntry(lineStart);
        const HELP_HEADING h = parseHelpHeading(line);
        if (!h.heading || !h.indexed) return true;
        if (h.badNumber) {
            result.badNumbers.emplace_back(h.numberText);
            return true;
        }
        if (index.entries.size() >= kMaxHelpEntries) {
            result.stop = HelpBuildStop::TableFull;
            return false;
        }
        // This cannot wrap, since a title is appended only when it fits together with its zero.
        const size_t left = kMaxHelpTitleChars - index.titles.size();
        if (left < kHelpTitleReserve) {
            result.stop = HelpBuildStop::TitlesFull;
            return false;
        }
        HELP_INDEX_ENTRY entry;
        entry.index = static_cast<uint16_t>(index.entries.size());
        entry.level = h.level;
        entry.topic = h.topic;
        // A title too long for the space left is dropped but its topic stays: with 200 characters
        // left, a title of 300 leaves titleOffset at 0.
        if (!h.title.empty() && left >= h.title.size() + 1) {
            entry.titleOffset = static_cast<uint32_t>(index.titles.size());
            index.titles.append(h.title);
            index.titles.push_back(u'\0');
        }
        entry.bodyPosition = static_cast<uint32_t>(next);
        index.entries.push_back(entry);
        open = &index.entries.back();
        return true;
    };

    while (position < total) {
        const size_t got = file.read(position * 2, block);
        if (got < 2) break;
        const std::u16string chars = charsOf(std::span(block).first(got & ~size_t{1}));
        for (char16_t c : chars) {
            ++position;
            if (c != u'\n') {
                // A line may hold 16384 characters; one more before the line feed stops the scan.
                // Entries found so far remain, and the topic still open keeps a length of 0.
                if (line.size() >= kMaxHelpLineChars) {
                    result.stop = HelpBuildStop::Damaged;
                    result.damagedAt = lineStart;
                    return result;
                }
                line.push_back(c);
                continue;
            }
            if (!takeLine(position)) return result;
            line.clear();
            lineStart = position;
        }
    }
    // The last line may lack a line feed. If it is a heading, its body starts at the end and has
    // length 0.
    if (!line.empty() && !takeLine(position)) return result;
    closeEntry(position);
    return result;
}

std::u16string readHelpBody(CHelpContentsFile& file, const HELP_INDEX_ENTRY& entry)
{
    // The stored length stays whole; only the reading is capped.
    return file.readChars(entry.bodyPosition, std::min<uint64_t>(entry.bodyLength, kMaxHelpBodyChars));
}
