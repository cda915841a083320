/*
 * Combines file bytes with a repeating 16384-byte key table that is computed on first use. Because
 * the key position comes from the file offset, a file can be processed in blocks of any size,
 * provided each call passes the true offset.
 */
#include "shell/help_scramble.h"

namespace {

// Fixed values: a file scrambled by one build must read in every other.
constexpr uint32_t kMultiplier = 1664525u;
constexpr uint32_t kAddend = 1013904223u;
constexpr uint32_t kSeeds[8] = {0x4D6F7269u, 0x766F4865u, 0x6C704B65u, 0x79546162u,
                                0x31415926u, 0x27182818u, 0x16180339u, 0x14142135u};

std::array<uint8_t, kHelpKeyTableBytes> buildKeyTable()
{
    std::array<uint8_t, kHelpKeyTableBytes> table{};
    uint32_t states[8];
    for (int g = 0; g < 8; ++g) states[g] = kSeeds[g];
    // The eight states take turns, so word 8 continues the state of word 0 and each state yields
    // 1024 of the 8192 words.
    for (size_t word = 0; word < kHelpKeyTableBytes / 2; ++word) {
        uint32_t& state = states[word % 8];
        state = state * kMultiplier + kAddend;
        const uint16_t kept = static_cast<uint16_t>(state >> 15);  // the low bits cycle too quickly
        table[2 * word] = static_cast<uint8_t>(kept & 0xFF);
        table[2 * word + 1] = static_cast<uint8_t>(kept >> 8);
    }
    return table;
}

}  // namespace

const std::array<uint8_t, kHelpKeyTableBytes>& helpKeyTable()
{
    static const std::array<uint8_t, kHelpKeyTableBytes> table = buildKeyTable();
    return table;
}

void scrambleHelpBytes(std::span<uint8_t> bytes, uint64_t fileOffset)
{
    const auto& key = helpKeyTable();
    for (size_t i = 0; i < bytes.size(); ++i) {
        const uint64_t offset = fileOffset + i;
        if (offset < 2) continue;
        // The table repeats, so offset 16386 uses key[2].
        bytes[i] ^= key[offset % kHelpKeyTableBytes];
    }
}
