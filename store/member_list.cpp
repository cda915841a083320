/*
 * Holds the members in memory and moves them to and from a run of numbered list files. Loading
 * gives one MEMBER_FILE per file found, with a record at the index of its slot, so the position in
 * the table is the address on disk. Lookups scan the slots in file order and return pointers into
 * them, which last until the slot is emptied or the table is loaded again. Adding, removing and
 * markMemberChanged set the file's changed flag, and saving writes just the flagged files, so an
 * edit made through a pointer must be followed by markMemberChanged.
 */
#include "store/member_list.h"

#include "platform/format.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "store/data_folder.h"
#include "store/file_io.h"
#include "store/list_file.h"
#include "store/safe_file.h"
#include "store/store_texts.h"
#include "store/sub_items.h"

#include <set>

namespace {

constexpr uint32_t kMemberListKind = 2;
constexpr int16_t kMemberRecordSize = 28;
constexpr int16_t kMemberItems = 8;

// The tag alone picks the field, so the sub-items may come in a different order. A tag that is
// absent leaves the field at its default, which is how a record without tag 8 gets aliasOf 0.
FieldRead readMemberField(ContainerReader& in, const ITEM_HEADER& h, MEMBER_INFO& m)
{
    switch (h.tag) {
    case 1: return fieldResult(in.i16(m.memberNumber));
    case 2: return fieldResult(in.i16(m.memberKind));
    case 3: return readStringField(in, h, m.name);
    case 4: return readStringField(in, h, m.mailAddress);
    case 5: return fieldResult(readPackedDate(in, m.registered));
    case 6: return fieldResult(readPackedDate(in, m.secondDate));
    case 7: return fieldResult(in.i16(m.value1));
    case 8: return fieldResult(in.i16(m.aliasOf));
    case 9: return fieldResult(in.i16(m.value2));
    default: return FieldRead::Unknown;
    }
}

void writeMember(ContainerWriter& out, uint8_t slot, const MEMBER_INFO& m)
{
    // The count must equal the number of items written below: eight for an ordinary member, nine
    // when tag 8 is added. A reader takes this count as the length of the record.
    out.itemHeader(kItemRecord, slot, m.aliasOf != 0 ? kMemberItems + 1 : kMemberItems);
    out.shortsItem(kItemShorts, 1, {m.memberNumber});
    out.shortsItem(kItemShorts, 2, {m.memberKind});
    out.stringItem(3, m.name);
    out.stringItem(4, m.mailAddress);
    out.itemHeader(kItemBlock, 5, kPackedDateSize);
    writePackedDate(out, m.registered);
    out.itemHeader(kItemBlock, 6, kPackedDateSize);
    writePackedDate(out, m.secondDate);
    out.shortsItem(kItemShorts, 7, {m.value1});
    if (m.aliasOf != 0)
        out.shortsItem(kItemShorts, 8, {m.aliasOf});
    out.shortsItem(kItemShorts, 9, {m.value2});
}

// With slots 0 and 5 occupied the result is 6; with none it is 0, which saves a file with a header
// and an end item alone.
int slotEnd(const MEMBER_FILE& file)
{
    // The index is kept one above the slot tested, because an unsigned counter that went below 0
    // would wrap round and never end the loop.
    for (size_t i = file.slots.size(); i > 0; --i)
        if (file.slots[i - 1])
            return static_cast<int>(i);
    return 0;
}

bool saveMemberFile(int fileNumber, const MEMBER_FILE& file)
{
    const int end = slotEnd(file);
    ContainerWriter out;
    writeListHeader(out, kMemberListKind, kMemberRecordSize, static_cast<int16_t>(end));
    for (int slot = 0; slot < end; ++slot) {
        // A gap before the last occupied slot is written as an empty item, so the slots after it
        // keep their numbers. Slot numbers run to 255 at most, which just fits the uint8_t.
        if (file.slots[slot])
            writeMember(out, static_cast<uint8_t>(slot), *file.slots[slot]);
        else
            out.emptyItem(kItemRecord, static_cast<uint8_t>(slot));
    }
    out.endItem();
    return writeFileSafely(memberFilePath(fileNumber), out.bytes());
}

// Gives the optional itself, not the member in it, so that removeMember can empty the slot. The
// file number is stored only when the member is found; if two slots held the same number, the
// first in file and slot order would win.
std::optional<MEMBER_INFO>* slotOfMember(MEMBER_TABLE& table, int memberNumber, int* fileNumber = nullptr)
{
    for (size_t f = 0; f < table.files.size(); ++f)
        for (auto& slot : table.files[f].slots)
            if (slot && slot->memberNumber == memberNumber) {
                if (fileNumber)
                    *fileNumber = static_cast<int>(f);
                return &slot;
            }
    return nullptr;
}

}  // namespace

std::u16string memberFilePath(int fileNumber)
{
    // File 0 carries no number; file 1 is MemberIdList001.dat.
    if (fileNumber == 0)
        return dataFolderName() + u"MemberIdList.dat";
    return formatText(u"%sMemberIdList%03d.dat", dataFolderName(), fileNumber);
}

int loadMemberLists(MEMBER_TABLE& table)
{
    // Whatever the table held is dropped first, unsaved edits included.
    table = MEMBER_TABLE{};
    dataFolderPath();
    for (int f = 0; f < kMemberFiles; ++f) {
        MEMBER_FILE file;
        // All slots must exist before reading starts, since the reader below assigns by index.
        file.slots.resize(kMemberSlotsPerFile);
        const LIST_FILE_RESULT result =
            readListFile(memberFilePath(f), kMemberSlotsPerFile, [&](ContainerReader& in, int slot, int count) {
                MEMBER_INFO m;
                // The record is built in a local and stored after its last sub-item has been read,
                // so a damaged record leaves its slot empty instead of half filled.
                if (!readSubItems(in, count, [&](ContainerReader& r, const ITEM_HEADER& h) {
                        return readMemberField(r, h, m);
                    }))
                    return false;
                file.slots[slot] = std::move(m);
                return true;
            });
        if (result.status == ListFileStatus::Missing)
            break;
        // The file still takes its place in the table, emptied, because the index in table.files
        // is the file number. Leaving it out would make later files save under the wrong names.
        // Its changed flag stays false, so a save passes it over until a member is added to it.
        if (result.status == ListFileStatus::Incompatible) {
            showNotice(loadTextCopy(kTextMemberListIncompatible), loadTextCopy(kTextReadFileTitle));
            file.slots.assign(kMemberSlotsPerFile, std::nullopt);
        } else if (result.status == ListFileStatus::Damaged) {
            showNotice(kDamagedDataText, kMemberListReadTitle);
        }
        table.files.push_back(std::move(file));
    }
    return memberCount(table);
}

int saveMemberLists(MEMBER_TABLE& table)
{
    dataFolderPath();
    bool ok = true;
    for (size_t f = 0; f < table.files.size(); ++f) {
        MEMBER_FILE& file = table.files[f];
        if (!file.changed)
            continue;
        // A file that could not be written keeps its flag and is tried again at the next save,
        // while the others are still written now.
        if (saveMemberFile(static_cast<int>(f), file))
            file.changed = false;
        else
            ok = false;
    }
    return ok ? memberCount(table) : 0;
}

int memberCount(const MEMBER_TABLE& table)
{
    int count = 0;
    for (const MEMBER_FILE& file : table.files)
        for (const auto& slot : file.slots)
            count += slot ? 1 : 0;
    return count;
}

MEMBER_INFO* findMember(MEMBER_TABLE& table, int memberNumber)
{
    std::optional<MEMBER_INFO>* slot = slotOfMember(table, memberNumber);
    return slot ? &**slot : nullptr;
}

MEMBER_INFO* findMemberByName(MEMBER_TABLE& table, std::u16string_view name)
{
    for (MEMBER_FILE& file : table.files)
        for (auto& slot : file.slots)
            if (slot && slot->name == name)
                return &*slot;
    return nullptr;
}

std::u16string memberName(MEMBER_TABLE& table, int memberNumber)
{
    const MEMBER_INFO* m = findMember(table, memberNumber);
    return m ? m->name : std::u16string();
}

int addMember(MEMBER_TABLE& table, MEMBER_INFO member)
{
    // The numbers are gathered from all files first, because a number must be unique in the whole
    // table and not just in one file. With 1, 2 and 4 in use, the new member gets 3.
    std::set<int> used;
    for (const MEMBER_FILE& file : table.files)
        for (const auto& slot : file.slots)
            if (slot)
                used.insert(slot->memberNumber);
    int number = 1;
    while (used.contains(number))
        ++number;
    // Member numbers are stored as int16_t, so 32767 is the highest. The table has 128 * 256 =
    // 32768 slots, so the numbers run out one slot before the space does.
    if (number > INT16_MAX)
        return -1;
    // The index may go one past the last file: that step appends an empty file, whose first slot
    // then takes the member. No file is added once there are kMemberFiles.
    for (size_t f = 0; f <= table.files.size() && f < kMemberFiles; ++f) {
        if (f == table.files.size())
            table.files.push_back(MEMBER_FILE{std::vector<std::optional<MEMBER_INFO>>(kMemberSlotsPerFile), false});
        MEMBER_FILE& file = table.files[f];
        file.slots.resize(kMemberSlotsPerFile);
        for (auto& slot : file.slots) {
            if (!slot) {
                // Replaces any number the caller put in the member.
                member.memberNumber = static_cast<int16_t>(number);
                slot = std::move(member);
                file.changed = true;
                return number;
            }
        }
    }
    return -1;
}

// The number is looked up as the table stands now, so it must be the one the member has after the
// edit. An unknown number changes nothing.
void markMemberChanged(MEMBER_TABLE& table, int memberNumber)
{
    int f = 0;
    if (slotOfMember(table, memberNumber, &f))
        table.files[f].changed = true;
}

bool removeMember(MEMBER_TABLE& table, int memberNumber)
{
    int f = 0;
    std::optional<MEMBER_INFO>* slot = slotOfMember(table, memberNumber, &f);
    if (!slot)
        return false;
    // The other slots do not move up. The slot and the number both become free for a later
    // addMember.
    slot->reset();
    table.files[f].changed = true;
    return true;
}
