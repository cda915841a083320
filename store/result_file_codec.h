// The bytes of the result files: "GameResultGroup.dat" (the groups) and
// "List%05d.dat" (one group's entries). Memory only; result_files.h puts them on disk.
//
// Header: tag 0x81726354, version 1 (32-bit), format number (5 groups, 15 lists),
// header size 16, slot count N. Then N slot records: byte 10, slot index (low 8
// bits), 16-bit field count F (0 = empty slot), F fields each with a head (type,
// field number, 16-bit length) and data. Then the end mark 255, 0, 0, 0.
#pragma once

#include "store/result_entry.h"

#include <cstdint>
#include <span>
#include <vector>

constexpr uint32_t kResultGroupFormat = 5;
constexpr uint32_t kResultListFormat = 15;

enum class ResultFileStatus { Read, Damaged, Incompatible };

std::vector<uint8_t> encodeResultGroups(const RESULT_GROUP_TABLE& groups);
std::vector<uint8_t> encodeResultList(const RESULT_LIST& list);

// Slots are placed by their position in the file. A field whose type or length
// does not fit its number, a record or field past the end, or a missing end mark
// makes the file damaged; what was read before stays. Unknown field numbers are
// skipped by their length.
ResultFileStatus decodeResultGroups(std::span<const uint8_t> bytes, RESULT_GROUP_TABLE& groups);
ResultFileStatus decodeResultList(std::span<const uint8_t> bytes, RESULT_LIST& list);
