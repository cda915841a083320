// "HelpIndex.dat" in the data folder: the cached index of the help contents. It is
// outside input: a file that does not hold a sound index is rebuilt.
#pragma once

#include "shell/help_contents.h"

#include <cstdint>
#include <span>
#include <vector>

constexpr uint16_t kHelpIndexTag = 4131;

std::vector<uint8_t> helpIndexBytes(const HELP_INDEX_TABLE& index);

// Reads an index for a contents file of contentChars characters. False when the tag,
// counts, lengths, title offsets or body positions do not hold; index is then cleared.
bool readHelpIndexBytes(std::span<const uint8_t> bytes, uint64_t contentChars, HELP_INDEX_TABLE& index);
