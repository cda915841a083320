/*
 * Converts the help index to and from a little-endian byte layout: a 20-byte header, 24 bytes per
 * entry, then the titles as two-byte characters. The reader mirrors the writer field by field, so
 * a change to one needs the same change in the other. It checks the sizes before allocating and
 * hands over the table only when every entry has passed.
 */
#include "shell/help_index_file.h"

namespace {

constexpr size_t kHeaderBytes = 20;
constexpr size_t kEntryBytes = 24;

void put(std::vector<uint8_t>& out, uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

uint64_t get(std::span<const uint8_t> in, size_t at, int bytes)
{
    uint64_t value = 0;
    for (int i = 0; i < bytes; ++i) value |= static_cast<uint64_t>(in[at + i]) << (8 * i);
    return value;
}

bool soundTitles(const std::u16string& titles)
{
    // The zero at the front makes offset 0 an empty string, and the one at the back ends the last
    // title inside the buffer.
    return !titles.empty() && titles.front() == u'\0' && titles.back() == u'\0';
}

// A title offset must start a title: the character before it ends the previous one.
bool soundTitleOffset(const std::u16string& titles, uint32_t offset)
{
    return offset == 0 || (offset < titles.size() && titles[offset - 1] == u'\0');
}

}  // namespace

std::vector<uint8_t> helpIndexBytes(const HELP_INDEX_TABLE& index)
{
    std::vector<uint8_t> out;
    out.reserve(kHeaderBytes + kEntryBytes * index.entries.size() + 2 * index.titles.size());
    put(out, kHelpIndexTag, 2);
    put(out, index.release, 2);
    put(out, index.fileTime, 8);
    put(out, index.entries.size(), 4);
    put(out, index.titles.size(), 4);
    for (const HELP_INDEX_ENTRY& e : index.entries) {
        put(out, e.index, 2);
        put(out, e.level, 1);
        // A zero byte fills the entry to 24 bytes; the reader rejects any other value here.
        put(out, 0, 1);
        put(out, static_cast<uint32_t>(e.topic), 4);
        put(out, e.titleOffset, 4);
        put(out, e.bodyPosition, 4);
        put(out, e.bodyLength, 4);
        put(out, e.treeItem, 4);
    }
    for (char16_t c : index.titles) put(out, c, 2);
    return out;
}

bool readHelpIndexBytes(std::span<const uint8_t> bytes, uint64_t contentChars, HELP_INDEX_TABLE& index)
{
    index = HELP_INDEX_TABLE{};
    if (bytes.size() < kHeaderBytes || get(bytes, 0, 2) != kHelpIndexTag) return false;
    const uint64_t count = get(bytes, 12, 4);
    const uint64_t titleChars = get(bytes, 16, 4);
    if (count > kMaxHelpEntries || titleChars == 0 || titleChars > kMaxHelpTitleChars) return false;
    // The length must match exactly: 2 entries and 10 title characters need 20 + 48 + 20 = 88
    // bytes. After this check no get() below can read outside bytes.
    if (bytes.size() != kHeaderBytes + kEntryBytes * count + 2 * titleChars) return false;

    HELP_INDEX_TABLE read;
    read.release = static_cast<uint16_t>(get(bytes, 2, 2));
    read.fileTime = get(bytes, 4, 8);
    const size_t titlesAt = kHeaderBytes + kEntryBytes * count;
    read.titles.resize(titleChars);
    for (size_t i = 0; i < titleChars; ++i) read.titles[i] = static_cast<char16_t>(get(bytes, titlesAt + 2 * i, 2));
    if (!soundTitles(read.titles)) return false;

    for (size_t i = 0; i < count; ++i) {
        const size_t at = kHeaderBytes + kEntryBytes * i;
        HELP_INDEX_ENTRY e;
        e.index = static_cast<uint16_t>(get(bytes, at, 2));
        e.level = static_cast<uint8_t>(get(bytes, at + 2, 1));
        e.topic = static_cast<int32_t>(get(bytes, at + 4, 4));
        e.titleOffset = static_cast<uint32_t>(get(bytes, at + 8, 4));
        e.bodyPosition = static_cast<uint32_t>(get(bytes, at + 12, 4));
        e.bodyLength = static_cast<uint32_t>(get(bytes, at + 16, 4));
        e.treeItem = static_cast<uint32_t>(get(bytes, at + 20, 4));
        // The stored number must equal the position, because searches return e.index and callers
        // use it to index entries.
        if (e.index != i || e.level > 9 || bytes[at + 3] != 0) return false;
        if (!soundTitleOffset(read.titles, e.titleOffset)) return false;
        // A body lies after the mark and inside the file.
        if (e.bodyPosition < 1 || uint64_t{e.bodyPosition} + e.bodyLength > contentChars) return false;
        read.entries.push_back(e);
    }
    index = std::move(read);
    return true;
}
