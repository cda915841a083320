// The files in a cloud folder: their write times, reading one that the sync client
// may still be writing, and writing the program's own so that the other side never
// sees half a file.
#pragma once

#include "mailgo/cloud_registry.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The file's last write time in UTC; false when it is missing.
bool cloudFileTime(const std::u16string& path, CLOUD_TIME& out);

// The whole file, opened so that nobody writes it while it is read.
bool readCloudFileBytes(const std::u16string& path, std::vector<uint8_t>& out);

// A move text as the program writes one: a byte-order mark, whole UTF-16 units,
// and the empty end line. Anything else is still arriving.
bool isCompleteCloudText(std::span<const uint8_t> bytes);

// The file's bytes: one byte-order mark, then the text in UTF-16LE (a mark at the
// start of text is not written twice).
std::vector<uint8_t> cloudFileBytes(std::u16string_view text);

// Writes the text beside path under a temporary name and renames it over path.
bool writeCloudFile(const std::u16string& path, std::u16string_view text);

// The first study file "<base>-<colour>###.nextmove" in folder (three digits,
// letters in any case), in name order; empty when there is none.
std::u16string findStudyFile(const std::u16string& folder, const std::u16string& base, char16_t colour);
