// The strings searched for, kept in "SearchKeyList.dat" in the data folder and
// offered again by the search window.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

constexpr int kMaxSearchKeys = 256;
// Code units of a kept string, its terminating zero included.
constexpr int kMaxSearchKeyUnits = 128;

struct SEARCH_HISTORY {
    std::vector<std::u16string> keys;   // in table order
    bool changed = false;
    int replaceIndex = -1;              // the slot replaced last once the table is full
};

std::u16string searchHistoryPath();

// The file's bytes: the container header (kind 4, record size 0xFFFF, the count),
// one string item per key (type 10, tag = index, length with the zero), the end item.
std::vector<uint8_t> encodeSearchHistory(const std::vector<std::u16string>& keys);

enum class HistoryRead { Read, Damaged, Incompatible };
// A string whose length is 0 or less, above 128, or whose last unit is not its
// terminating zero makes the file damaged, as does a cut file or one without its
// end item; keys then holds what was read before.
HistoryRead decodeSearchHistory(std::span<const uint8_t> bytes, std::vector<std::u16string>& keys);

// Loads the file (missing: empty, no message). Another version shows 11612, a
// damaged file the damaged-data message; both leave the history empty and keep
// the file as ".damaged" before the next save replaces it. Returns the count.
int loadSearchHistory(SEARCH_HISTORY& history);
// Writes the file anew; no message on failure.
bool saveSearchHistory(const SEARCH_HISTORY& history);

// Takes the text searched for (cut to 127 characters) into the history unless a
// key equal to it without regard to case is kept. With 256 kept, the key after
// the one replaced last (wrapping within the table) gives way. Returns the index
// the text took, or -1 when it is empty or was kept already; `replaced` is set
// to the text that gave way (empty when none), for the combo box to drop.
int addSearchKey(SEARCH_HISTORY& history, std::u16string_view text, std::u16string* replaced = nullptr);
// Empties the history without marking it changed: unless a key is added
// afterwards, the file keeps its strings.
void clearSearchHistory(SEARCH_HISTORY& history);
