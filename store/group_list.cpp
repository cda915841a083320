/*
 * Keeps the table of groups and reads and writes it as a list file. A group's number is its slot
 * index, so empty slots are written too and a loaded group takes its number from its position.
 * Adding, deleting and completing groups change the table and set its changed mark, while the list
 * file is written only by saveGroupList. Folders and game list files are handled at once, when a
 * group is added or deleted.
 */
#include "store/group_list.h"

#include "platform/messages.h"
#include "platform/texts.h"
#include "store/data_folder.h"
#include "store/game_list.h"
#include "store/list_file.h"
#include "store/safe_file.h"
#include "store/store_texts.h"
#include "store/sub_items.h"

namespace {

constexpr uint32_t kGroupListKind = 1;
constexpr int16_t kGroupRecordSize = 28;
// Has to match the number of items writeGroup puts out, as it is the item count given in the
// record's header.
constexpr int16_t kGroupItems = 8;
constexpr char16_t kGroupListFile[] = u"GroupIdList.dat";

FieldRead readGroupField(ContainerReader& in, const ITEM_HEADER& h, GROUP_INFO& g)
{
    switch (h.tag) {
    case 1: return fieldResult(in.i16(g.groupNumber));
    case 2: return fieldResult(in.i16(g.nameLength));
    case 3: return readStringField(in, h, g.name);
    case 4: return fieldResult(in.i32(g.gameCount));
    case 5: return fieldResult(in.i32(g.currentGame));
    case 6: return fieldResult(in.i32(g.flags));
    case 7: return fieldResult(in.i32(g.listChangeCount));
    // Read into a local string first, so that an empty item leaves externalFolder unset instead of
    // holding an empty text.
    case 8: {
        std::u16string folder;
        if (readStringField(in, h, folder) == FieldRead::Failed)
            return FieldRead::Failed;
        if (!folder.empty())
            g.externalFolder = folder;
        return FieldRead::Read;
    }
    default: return FieldRead::Unknown;
    }
}

void writeGroup(ContainerWriter& out, uint8_t slot, const GROUP_INFO& g)
{
    out.itemHeader(kItemRecord, slot, kGroupItems);
    out.shortsItem(kItemShorts, 1, {g.groupNumber});
    // Taken from the name itself, so an outdated nameLength does not reach the file.
    out.shortsItem(kItemShorts, 2, {static_cast<int16_t>(g.name.size())});
    out.stringItem(3, g.name);
    out.longsItem(4, {g.gameCount});
    out.longsItem(5, {g.currentGame});
    out.longsItem(6, {g.flags});
    out.longsItem(7, {g.listChangeCount});
    if (g.externalFolder && !g.externalFolder->empty())
        out.stringItem(8, *g.externalFolder);
    else
        out.emptyItem(kItemString, 8);
}

GROUP_INFO defaultGroup(int nameId, int32_t flags)
{
    GROUP_INFO g;
    g.name = loadTextCopy(nameId);
    g.flags = flags;
    return g;
}

struct DefaultGroup {
    int nameId;
    int32_t flags;
};

// The mail game group must stay first: createDefaultGroups skips entry 0 when a lone group has
// taken that role. The names use five consecutive text ids.
constexpr DefaultGroup kDefaultGroups[] = {
    {kTextDefaultGroupMailGo, kGroupMailGo},
    {kTextDefaultGroupMailGo + 1, kGroupPlay},
    {kTextDefaultGroupMailGo + 2, kGroupViewing},
    {kTextDefaultGroupMailGo + 3, kGroupFinishedMailGo},
    {kTextDefaultGroupMailGo + 4, kGroupFinishedPlay},
};

}  // namespace

// Searches down from the top, so gaps do not matter: with groups 0 and 4 this gives 5, while
// groupCount gives 2.
int groupSlotEnd(const GROUP_TABLE& table)
{
    for (int i = kGroupSlots; i > 0; --i)
        if (table.slots[i - 1])
            return i;
    return 0;
}

int groupCount(const GROUP_TABLE& table)
{
    int count = 0;
    for (const auto& slot : table.slots)
        count += slot ? 1 : 0;
    return count;
}

GROUP_INFO* findGroup(GROUP_TABLE& table, int number)
{
    if (number < 0 || number >= kGroupSlots || !table.slots[number])
        return nullptr;
    // Points into the table itself. Changes through it do not set the changed mark, and it must
    // not be used after the slot is reset.
    return &*table.slots[number];
}

int loadGroupList(GROUP_TABLE& table)
{
    // Emptied first, so groups from an earlier load do not survive when the file is missing.
    table = GROUP_TABLE{};
    int slotCount = 0;
    const LIST_FILE_RESULT result =
        readListFile(dataFolderPath() + kGroupListFile, kGroupSlots, [&](ContainerReader& in, int slot, int count) {
            GROUP_INFO g;
            if (!readSubItems(in, count, [&](ContainerReader& r, const ITEM_HEADER& h) {
                    return readGroupField(r, h, g);
                }))
                return false;
            // The position in the file wins over the stored number, and the length is taken from
            // the name, so both agree with the table.
            g.groupNumber = static_cast<int16_t>(slot);
            g.nameLength = static_cast<int16_t>(g.name.size());
            // A count outside the possible range is replaced by 0 and the group is kept.
            if (g.gameCount < 0 || g.gameCount > kMaxGameNumbers)
                g.gameCount = 0;
            table.slots[slot] = std::move(g);
            // Slots arrive in rising order and empty ones are skipped, so this ends one past the
            // last group read.
            slotCount = slot + 1;
            return true;
        });
    switch (result.status) {
    // A missing file brings no message, unlike one that cannot be understood.
    case ListFileStatus::Missing:
        return 0;
    case ListFileStatus::Incompatible:
        showNotice(loadTextCopy(kTextGroupListIncompatible), loadTextCopy(kTextReadFileTitle));
        return 0;
    case ListFileStatus::Damaged:
        showNotice(kDamagedDataText, kGroupListReadTitle);
        return 0;
    case ListFileStatus::Read:
        break;
    }
    return slotCount;
}

int saveGroupList(GROUP_TABLE& table)
{
    // Slots after the last group are left out. With groups 0 and 2 the header says 3, the middle
    // item is empty and the function returns 2.
    const int end = groupSlotEnd(table);
    ContainerWriter out;
    writeListHeader(out, kGroupListKind, kGroupRecordSize, static_cast<int16_t>(end));
    int written = 0;
    for (int slot = 0; slot < end; ++slot) {
        if (table.slots[slot]) {
            writeGroup(out, static_cast<uint8_t>(slot), *table.slots[slot]);
            ++written;
        } else {
            out.emptyItem(kItemRecord, static_cast<uint8_t>(slot));
        }
    }
    // readListFile reports a list without this end item as damaged.
    out.endItem();
    if (!writeFileSafely(dataFolderPath() + kGroupListFile, out.bytes()))
        return 0;
    // Reached only after a successful write; after a failure the mark stays as it was, so the
    // changes still count as unsaved.
    table.changed = false;
    return written;
}

int createDefaultGroups(GROUP_TABLE& table)
{
    size_t first = 0;
    if (groupCount(table) == 1) {
        // With a single group, the slot below the end is the occupied one, wherever it lies.
        GROUP_INFO& lone = *table.slots[groupSlotEnd(table) - 1];
        if (lone.flags != 0)
            return 0;
        // The lone group becomes the mail game group, so only the other four defaults are added.
        lone.flags = kGroupMailGo;
        table.changed = true;
        first = 1;
    } else if (groupCount(table) > 0) {
        return 0;
    }
    int added = 0;
    for (size_t i = first; i < std::size(kDefaultGroups); ++i)
        added += addGroup(table, defaultGroup(kDefaultGroups[i].nameId, kDefaultGroups[i].flags)) >= 0 ? 1 : 0;
    return added;
}

bool mayAddGroup(const GROUP_TABLE& table)
{
    if (groupCount(table) < kUserGroupLimit)
        return true;
    showNotice(kGroupLimitText, kGroupSettingsTitle);
    return false;
}

int addGroup(GROUP_TABLE& table, GROUP_INFO entry)
{
    if (groupCount(table) >= kGroupSlots)
        return -1;
    int number = entry.groupNumber;
    // A number below 100 is no more than a request for any free user slot: with 0, 1 and 3 in use
    // the new group gets 2, whatever was passed. Numbers from 100 to 106 are fixed and are refused
    // when taken.
    if (number < kUserGroupLimit) {
        const int end = groupSlotEnd(table);
        number = end;
        for (int slot = 0; slot < end; ++slot) {
            if (!table.slots[slot]) {
                number = slot;
                break;
            }
        }
        // All user slots are full; the numbers above them are not handed out by the search.
        if (number >= kUserGroupLimit)
            return -1;
    }
    if (number >= kGroupSlots || table.slots[number])
        return -1;
    entry.groupNumber = static_cast<int16_t>(number);
    entry.nameLength = static_cast<int16_t>(entry.name.size());
    table.slots[number] = std::move(entry);
    table.changed = true;
    createGroupFolder(number);
    return number;
}

bool deleteGroup(GROUP_TABLE& table, int number, int currentGroup)
{
    if (!findGroup(table, number))
        return false;
    // The refusals come before the question, so the user is not asked about a group that cannot
    // go.
    if (number == currentGroup) {
        showNotice(loadTextCopy(kTextGroupNotDeletable), kGroupListTitle);
        return false;
    }
    if (groupHasStoredGames(number)) {
        showNotice(loadTextCopy(kTextGroupHasValidGames), kGroupListTitle, number);
        return false;
    }
    if (!askYesNo(kDeleteGroupQuestion, kGroupListTitle))
        return false;
    // The table changes in memory only; the caller has to save the list.
    table.slots[number].reset();
    table.changed = true;
    removeGameListFiles(number);
    removeGroupFolder(number);
    return true;
}
