/*
 * Reads the slot structure shared by list files and writes their header. readListFile loads the
 * whole file, walks its items in slot order and hands each filled record to the caller's reader.
 * The result tells how reading ended and how far the occupied slots reach.
 */
#include "store/list_file.h"

#include "store/damaged_copy.h"
#include "store/file_io.h"

#include <vector>

namespace {

LIST_FILE_RESULT damagedAt(int slot, int occupiedEnd)
{
    return {ListFileStatus::Damaged, occupiedEnd, slot};
}

LIST_FILE_RESULT readListBytes(const std::vector<uint8_t>& bytes, int maxSlots, const SlotReader& readSlot)
{
    ContainerReader in(bytes);
    CONTAINER_HEADER header;
    if (!in.header(header))
        return damagedAt(0, 0);
    if (header.version != kContainerVersion)
        return {ListFileStatus::Incompatible, 0, 0};

    int occupiedEnd = 0;
    // A negative count is treated as an empty list.
    const int slotCount = header.slotCount > 0 ? header.slotCount : 0;
    // One pass more than there are slots, for the end item: a count of 3 allows records in passes
    // 0 to 2 and only the end in pass 3. An earlier end item is accepted too.
    for (int slot = 0; slot <= slotCount; ++slot) {
        ITEM_HEADER item;
        if (!in.itemHeader(item))
            return damagedAt(slot, occupiedEnd);
        if (item.type == kItemEnd)
            return {ListFileStatus::Read, occupiedEnd, 0};
        // Past the last slot only the end item may follow.
        if (slot == slotCount || slot >= maxSlots || item.type != kItemRecord || item.length < 0)
            return damagedAt(slot, occupiedEnd);
        // An empty slot keeps its number but does not reach the reader or move occupiedEnd.
        if (item.length == 0)
            continue;
        if (!readSlot(in, slot, item.length))
            return damagedAt(slot, occupiedEnd);
        occupiedEnd = slot + 1;
    }
    return damagedAt(slotCount, occupiedEnd);  // not reached
}

}  // namespace

LIST_FILE_RESULT readListFile(const std::u16string& path, int maxSlots, const SlotReader& readSlot)
{
    std::vector<uint8_t> bytes;
    // An unreadable file returns the default result and is not passed to noteFileRead.
    if (!readFileBytes(path, bytes))
        return {};
    const LIST_FILE_RESULT result = readListBytes(bytes, maxSlots, readSlot);
    // An incompatible version is noted in the same way as damage.
    noteFileRead(path, result.status != ListFileStatus::Read);
    return result;
}

// The caller must follow this with one item for each of slotCount slots and then the end item.
void writeListHeader(ContainerWriter& out, uint32_t kind, int16_t recordSize, int16_t slotCount)
{
    CONTAINER_HEADER header;
    header.kind = kind;
    header.recordSize = recordSize;
    header.slotCount = slotCount;
    out.header(header);
}
