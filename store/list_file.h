// The frame shared by the group, member and game list files: a header, one
// record item per slot, an end item.
#pragma once

#include "store/container.h"

#include <functional>
#include <string>

enum class ListFileStatus { Missing, Incompatible, Damaged, Read };

struct LIST_FILE_RESULT {
    ListFileStatus status = ListFileStatus::Missing;
    int occupiedEnd = 0;   // last occupied slot + 1
    int damagedSlot = 0;   // the slot being read when the damage was found
};

// Reads one occupied slot: its sub-item count is given. False when damaged.
using SlotReader = std::function<bool(ContainerReader& in, int slot, int itemCount)>;

// Reads the file at path; slots at or past maxSlots make the file damaged. A file
// cut short anywhere (an item past the end, no end item) is damaged; the slots
// read before the damage have been handed to readSlot.
LIST_FILE_RESULT readListFile(const std::u16string& path, int maxSlots, const SlotReader& readSlot);

// Starts a list file: the header with the given kind, record size and slot count.
void writeListHeader(ContainerWriter& out, uint32_t kind, int16_t recordSize, int16_t slotCount);
