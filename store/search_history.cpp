/*
 * Keeps the searched strings in a table in memory and converts that table to and from a container
 * file. Adding and clearing touch only the memory; the file changes when saveSearchHistory is
 * called. Loading decodes the bytes, notes whether the file was readable and starts from a fresh
 * record, because the changed mark and the replacement position are not stored in the file.
 */
#include "store/search_history.h"

#include "platform/messages.h"
#include "platform/texts.h"
#include "store/container.h"
#include "store/damaged_copy.h"
#include "store/data_folder.h"
#include "store/file_io.h"
#include "store/record_search.h"
#include "store/results_texts.h"
#include "store/safe_file.h"
#include "store/store_texts.h"

namespace {

constexpr uint32_t kSearchKeyFileKind = 4;

// Folds only the basic Latin letters, ASCII and full-width each within its own range. Accented,
// Greek or Cyrillic letters compare exactly, and a full-width letter does not equal its ASCII
// counterpart.
char16_t foldCase(char16_t c)
{
    if (c >= u'A' && c <= u'Z')
        return static_cast<char16_t>(c - u'A' + u'a');
    if (c >= u'Ａ' && c <= u'Ｚ')
        return static_cast<char16_t>(c - u'Ａ' + u'ａ');
    return c;
}

bool equalWithoutCase(std::u16string_view a, std::u16string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (foldCase(a[i]) != foldCase(b[i]))
            return false;
    return true;
}

}  // namespace

std::u16string searchHistoryPath()
{
    return joinPath(dataFolderPath(), u"SearchKeyList.dat");
}

std::vector<uint8_t> encodeSearchHistory(const std::vector<std::u16string>& keys)
{
    ContainerWriter out;
    CONTAINER_HEADER header;
    header.kind = kSearchKeyFileKind;
    header.recordSize = -1;
    const size_t count = std::min(keys.size(), static_cast<size_t>(kMaxSearchKeys));
    header.slotCount = static_cast<int16_t>(count);
    out.header(header);
    for (size_t i = 0; i < count; ++i) {
        // Cut to 127 units so that the length with the zero stays within the 128 that
        // decodeSearchHistory accepts. A key "go" is written with length 3.
        const std::u16string_view key = std::u16string_view(keys[i]).substr(0, kMaxSearchKeyUnits - 1);
        out.itemHeader(kItemRecord, static_cast<uint8_t>(i & 0xFF), static_cast<int16_t>(key.size() + 1));
        for (char16_t c : key)
            out.i16(static_cast<int16_t>(c));
        out.i16(0);
    }
    out.endItem();
    return out.take();
}

HistoryRead decodeSearchHistory(std::span<const uint8_t> bytes, std::vector<std::u16string>& keys)
{
    keys.clear();
    ContainerReader in(bytes);
    CONTAINER_HEADER header;
    if (!in.header(header))
        return HistoryRead::Damaged;
    if (header.version != kContainerVersion)
        return HistoryRead::Incompatible;
    // The count comes from the file, so it is bounded first: a negative one reads as 0, one above
    // 256 as 256.
    const int count = std::clamp<int>(header.slotCount, 0, kMaxSearchKeys);
    // Runs one pass more than there are keys, to reach the end item. With a count of 2, passes 0
    // and 1 may take strings and pass 2 accepts nothing but the end item. An end item that comes
    // sooner is accepted too and gives fewer keys.
    for (int i = 0; i <= count; ++i) {
        ITEM_HEADER item;
        if (!in.itemHeader(item))
            return HistoryRead::Damaged;
        if (item.type == kItemEnd)
            return HistoryRead::Read;
        // The length must be checked before it sizes the vector below.
        if (i == count || item.type != kItemRecord || item.length <= 0 || item.length > kMaxSearchKeyUnits)
            return HistoryRead::Damaged;
        std::vector<int16_t> units(static_cast<size_t>(item.length));
        for (int16_t& u : units)
            if (!in.i16(u))
                return HistoryRead::Damaged;
        if (units.back() != 0)
            return HistoryRead::Damaged;
        std::u16string key;
        // A zero before the last unit ends the key there and the rest is dropped; a length of 1
        // gives an empty key.
        for (int16_t u : units) {
            if (u == 0)
                break;
            key.push_back(static_cast<char16_t>(u));
        }
        keys.push_back(std::move(key));
    }
    return HistoryRead::Damaged;  // not reached
}

int loadSearchHistory(SEARCH_HISTORY& history)
{
    history = {};
    const std::u16string path = searchHistoryPath();
    std::vector<uint8_t> bytes;
    if (!readFileBytes(path, bytes))
        return 0;
    const HistoryRead read = decodeSearchHistory(bytes, history.keys);
    // Noted after a good read as well. An incompatible version counts as damaged here, which is
    // what makes the next save keep a copy of it.
    noteFileRead(path, read != HistoryRead::Read);
    if (read == HistoryRead::Read)
        return static_cast<int>(history.keys.size());
    // The decoder leaves the keys it read before the failure, and a partial list is not offered.
    history.keys.clear();
    if (read == HistoryRead::Incompatible)
        showNotice(loadTextCopy(kTextSearchKeysIncompatible), loadTextCopy(kTextReadFileTitle));
    else
        showNotice(kDamagedDataText, loadTextCopy(kTextSearchKeysReadTitle));
    return 0;
}

bool saveSearchHistory(const SEARCH_HISTORY& history)
{
    return writeFileSafely(searchHistoryPath(), encodeSearchHistory(history.keys));
}

int addSearchKey(SEARCH_HISTORY& history, std::u16string_view text, std::u16string* replaced)
{
    if (replaced)
        replaced->clear();
    text = text.substr(0, kMaxSearchTextLength);
    if (text.empty())
        return -1;
    // The comparison uses the text after the cut, so texts that differ only beyond that length
    // count as one key. A match leaves the kept key's spelling and position as they are.
    for (const std::u16string& key : history.keys)
        if (equalWithoutCase(key, text))
            return -1;
    int index = static_cast<int>(history.keys.size());
    if (index < kMaxSearchKeys) {
        history.keys.emplace_back(text);
    } else {
        // Wraps within the table: the 257th replacement takes index 0 again.
        history.replaceIndex = (history.replaceIndex + 1) % kMaxSearchKeys;
        // replaceIndex starts at -1, so the first replacement in a full table takes slot 0 and the
        // second slot 1.
        index = history.replaceIndex;
        if (replaced)
            *replaced = history.keys[static_cast<size_t>(index)];
        history.keys[static_cast<size_t>(index)] = std::u16string(text);
    }
    history.changed = true;
    return index;
}

void clearSearchHistory(SEARCH_HISTORY& history)
{
    history.keys.clear();
}
