// The scrambled form of the help contents ("HelpContents.dat"): every byte after the
// byte-order mark is combined by exclusive-or with a key table at its file offset.
#pragma once

#include <array>
#include <cstdint>
#include <span>

constexpr size_t kHelpKeyTableBytes = 16384;

// The key table, built once from eight generators used in turn.
const std::array<uint8_t, kHelpKeyTableBytes>& helpKeyTable();

// Scrambles or descrambles (the same operation) bytes that start at fileOffset in the
// file. The byte-order mark (offsets 0 and 1) is left as it is.
void scrambleHelpBytes(std::span<uint8_t> bytes, uint64_t fileOffset);
