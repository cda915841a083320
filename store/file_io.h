// Reading and removing the files of the data store. Paths are UTF-16 on both builds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// Largest file a reader takes in; the rest of a larger file is left unread,
// which the readers then see as a damaged file.
constexpr size_t kMaxDataFileSize = 64u << 20;

inline std::filesystem::path fsPath(const std::u16string& path) { return std::filesystem::path(path); }

// The whole file (up to kMaxDataFileSize bytes); false when it cannot be opened.
bool readFileBytes(const std::u16string& path, std::vector<uint8_t>& out);
// A file name without any folder part: no separator, no drive colon, not "." or "..".
bool isPlainFileName(std::u16string_view name);
bool fileExists(const std::u16string& path);
bool folderExists(const std::u16string& path);
// Removes a file; true when it is gone afterwards (also when it was never there).
bool removeFile(const std::u16string& path);
