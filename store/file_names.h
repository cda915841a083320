// File names built from game names. Game names come from the opponent's mails,
// so every name made from one goes through makeFileSafeName before it reaches the disk.
#pragma once

#include <string>
#include <string_view>

// Longest name kept before a suffix is added, so the whole path stays short.
constexpr size_t kMaxSafeNameUnits = 200;

// The name as one harmless file name: path separators, ":", the characters file
// names cannot hold and control characters become "_"; a dot after a dot becomes
// "_" (no ".."); trailing dots and blanks are dropped; a device name (CON, NUL,
// COM1, ...) gets a leading "_"; an empty result is "_".
std::u16string makeFileSafeName(std::u16string_view name);

// Case-insensitive comparison of file names (ASCII and full-width letters).
bool sameFileName(std::u16string_view a, std::u16string_view b);
