// Whole-file reads and writes for the record formats, by UTF-16 path.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

std::filesystem::path toFsPath(std::u16string_view path);

// Reads the whole file; false when it cannot be opened or is larger than maxBytes.
bool readFileBytes(std::u16string_view path, std::string& bytes, std::size_t maxBytes);

// Writes the bytes to a temporary file beside path and then replaces path with it,
// so a failed write never leaves a half-written file in place of the old one.
bool writeFileBytes(std::u16string_view path, std::string_view bytes);
