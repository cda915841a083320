/*
 * Keeps entries and groups in slot vectors: adding fills the first gap or appends, so items
 * already stored keep their slot numbers. Which player had Black is derived from blackSelector, so
 * callers ask blackName and whiteName rather than read firstName and secondName.
 */
#include "store/result_entry.h"

// The reference points into e and lives no longer than it does.
const std::u16string& blackName(const RESULT_ENTRY& e)
{
    return e.blackSelector == 1 ? e.secondName : e.firstName;
}

const std::u16string& whiteName(const RESULT_ENTRY& e)
{
    return e.blackSelector == 1 ? e.firstName : e.secondName;
}

void setPlayers(RESULT_ENTRY& e, std::u16string black, std::u16string white)
{
    e.blackSelector = 0;
    e.firstName = std::move(black);
    e.secondName = std::move(white);
}

// With slots 0 and 2 taken, the entry goes to slot 1.
int addResultEntry(RESULT_LIST& list, RESULT_ENTRY entry)
{
    size_t slot = 0;
    while (slot < list.slots.size() && list.slots[slot])
        ++slot;
    // Tested before the list grows, so the highest slot is 32766, which fits the 16-bit index.
    if (slot >= static_cast<size_t>(kMaxResultSlots))
        return -1;
    if (slot == list.slots.size())
        list.slots.emplace_back();
    entry.index = static_cast<int16_t>(slot);
    list.slots[slot] = std::move(entry);
    return static_cast<int>(slot);
}

int resultEntryCount(const RESULT_LIST& list)
{
    int count = 0;
    for (const auto& slot : list.slots)
        count += slot ? 1 : 0;
    return count;
}

int findResultGroup(const RESULT_GROUP_TABLE& groups, std::u16string_view name)
{
    for (size_t i = 0; i < groups.slots.size(); ++i)
        if (groups.slots[i] && groups.slots[i]->name == name)
            return static_cast<int>(i);
    return -1;
}

int addResultGroup(RESULT_GROUP_TABLE& groups, std::u16string name)
{
    size_t slot = 0;
    while (slot < groups.slots.size() && groups.slots[slot])
        ++slot;
    if (slot >= static_cast<size_t>(kMaxResultSlots))
        return -1;
    if (slot == groups.slots.size())
        groups.slots.emplace_back();
    RESULT_GROUP group;
    group.name = std::move(name);
    groups.slots[slot] = std::move(group);
    return static_cast<int>(slot);
}
