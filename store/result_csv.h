// The CSV export of a result group: UTF-16 little-endian with a byte-order mark,
// tab-separated, the group name and the column titles, then one line per row
// shown, in the order shown.
#pragma once

#include "store/result_entry.h"

#include <cstdint>
#include <string>
#include <vector>

// One field: quoted (inner quotes doubled) when it holds a tab, a double quote,
// CR or LF. A text from people (names, places, comments) that begins with
// "=", "+", "-" or "@" gets a leading apostrophe, so a spreadsheet never takes
// it for a formula.
std::u16string csvField(std::u16string_view text, bool fromPeople);

// The whole text of the file, without the byte-order mark.
std::u16string resultCsvText(std::u16string_view groupName, const RESULT_LIST& list, const std::vector<int>& slots);
// The file's bytes.
std::vector<uint8_t> resultCsvBytes(std::u16string_view groupName, const RESULT_LIST& list,
                                    const std::vector<int>& slots);

// Writes the file; true only when every byte was written and the file closed.
bool exportResultCsv(const std::u16string& path, std::u16string_view groupName, const RESULT_LIST& list,
                     const std::vector<int>& slots);
// The save dialog's filters, in order: the CSV files, then all files.
struct FILE_FILTER {
    std::u16string name;
    std::u16string pattern;
};
std::vector<FILE_FILTER> csvFileFilters();

// The status-bar text after a successful export.
std::u16string csvDoneText(const std::u16string& path);
