/*
 * Converts group tables and entry lists to and from the bytes of the result files. Both kinds
 * share one slot layout: encodeSlots and decodeSlots handle the header, the slot marks and the end
 * mark, while small functions per record type write the fields and put them back. Reading is
 * driven by the field type tables: readField checks a field against its table, then a place
 * function stores the value by field number. A new or changed field therefore has to agree in the
 * field count, the type table, the writer and the place function.
 */
#include "store/result_file_codec.h"

#include "store/container.h"

namespace {

// These values are written into the files as the type byte of a field head, so changing one makes
// existing files unreadable.
enum ResultFieldType : uint8_t { kFieldShort = 2, kFieldFloat = 6, kFieldText = 7, kFieldDate = 8 };

constexpr uint8_t kRecordMark = 10;
constexpr uint8_t kEndMark = 255;
constexpr int16_t kResultHeaderSize = 16;
constexpr int kGroupFieldCount = 3;
constexpr int kEntryFieldCount = 15;

// The type of each field number, index = number - 1.
constexpr uint8_t kGroupFieldTypes[kGroupFieldCount] = {kFieldShort, kFieldShort, kFieldText};
// Field 7, the komi, is at index 6 and so a float. The order has to match the numbers in
// writeEntry and placeEntryField.
constexpr uint8_t kEntryFieldTypes[kEntryFieldCount] = {
    kFieldDate, kFieldDate, kFieldText, kFieldText, kFieldShort, kFieldShort, kFieldFloat, kFieldShort,
    kFieldShort, kFieldFloat, kFieldShort, kFieldShort, kFieldText, kFieldText, kFieldText};

// The one length a fixed field may have; texts give theirs in characters.
int fixedLength(uint8_t type)
{
    switch (type) {
    case kFieldShort: return 2;
    case kFieldFloat: return 4;
    case kFieldDate: return kPackedDateSize;
    default: return -1;
    }
}

// --- Writing -------------------------------------------------------------------

void writeText(ContainerWriter& out, uint8_t number, const std::u16string& text)
{
    // An empty text is still written as an item, because the slot mark has already announced the
    // full field count.
    if (text.empty())
        out.emptyItem(kFieldText, number);
    else
        out.stringItem(number, text);
}

void writeShort(ContainerWriter& out, uint8_t number, int16_t v)
{
    out.shortsItem(kFieldShort, number, {v});
}

void writeDate(ContainerWriter& out, uint8_t number, const PACKED_DATE& date)
{
    out.itemHeader(kFieldDate, number, kPackedDateSize);
    writePackedDate(out, date);
}

void writeHeader(ContainerWriter& out, uint32_t format, size_t slots)
{
    CONTAINER_HEADER header;
    header.kind = format;
    header.recordSize = kResultHeaderSize;
    header.slotCount = static_cast<int16_t>(slots);
    out.header(header);
}

// The slot number is cut to its low byte, so slot 300 is written as 44. The reader goes by
// position and does not use it.
void writeMark(ContainerWriter& out, size_t slot, int fields)
{
    out.itemHeader(kRecordMark, static_cast<uint8_t>(slot & 0xFF), static_cast<int16_t>(fields));
}

// Has to write exactly kEntryFieldCount items: the reader counts fields by the mark, and with one
// too few it would take the next slot's mark for a field.
void writeEntry(ContainerWriter& out, const RESULT_ENTRY& e)
{
    writeDate(out, 1, e.startDate);
    writeDate(out, 2, e.endDate);
    writeText(out, 3, e.place);
    writeText(out, 4, e.firstName);
    writeShort(out, 5, e.blackSelector);
    writeShort(out, 6, e.handicap);
    out.floatItem(7, e.komi);
    writeShort(out, 8, e.index);
    writeShort(out, 9, e.winner);
    out.floatItem(10, e.margin);
    writeShort(out, 11, e.value11);
    writeShort(out, 12, e.value12);
    writeText(out, 13, e.gameName);
    writeText(out, 14, e.comment);
    writeText(out, 15, e.secondName);
}

// An empty slot becomes a mark with field count 0 and no data, which keeps the later slots at
// their positions.
template <class T, class WriteOne>
std::vector<uint8_t> encodeSlots(uint32_t format, const std::vector<std::optional<T>>& slots, int fields,
                                 WriteOne writeOne)
{
    ContainerWriter out;
    // The header holds the count in 16 signed bits; slots beyond the limit are not written.
    const size_t count = std::min(slots.size(), static_cast<size_t>(kMaxResultSlots));
    writeHeader(out, format, count);
    for (size_t slot = 0; slot < count; ++slot) {
        writeMark(out, slot, slots[slot] ? fields : 0);
        if (slots[slot])
            writeOne(out, *slots[slot], slot);
    }
    out.itemHeader(kEndMark, 0, 0);
    return out.take();
}

// --- Reading -------------------------------------------------------------------

struct FIELD_VALUE {
    // Only the member that fits the field's type is filled; the place functions pick it by field
    // number.
    int16_t s = 0;
    float f = 0;
    PACKED_DATE date;
    std::u16string text;
};

// Reads one field's data after checking its head against the known fields;
// unknown numbers are skipped. False when damaged; known is set for a known field.
bool readField(ContainerReader& in, std::span<const uint8_t> types, const ITEM_HEADER& h, FIELD_VALUE& v,
               bool& known)
{
    // Field numbers start at 1, so 0 is unknown too, and the test keeps the index tag - 1 inside
    // the table.
    known = h.tag >= 1 && h.tag <= types.size();
    if (!known)
        return in.skipPayload(h);
    const uint8_t type = types[h.tag - 1];
    if (h.type != type)
        return false;
    // Texts are handled before the length check, since fixedLength has no length for them and
    // returns -1.
    if (type == kFieldText)
        return h.length >= 0 && in.string(h.length, v.text);
    if (h.length != fixedLength(type))
        return false;
    switch (type) {
    case kFieldShort: return in.i16(v.s);
    case kFieldFloat: return in.f32(v.f);
    default: return readPackedDate(in, v.date);
    }
}

// Moves the text out of v, so a value can be placed only once. The numbers match those in
// writeEntry.
void placeEntryField(RESULT_ENTRY& e, int number, FIELD_VALUE& v)
{
    switch (number) {
    case 1: e.startDate = v.date; break;
    case 2: e.endDate = v.date; break;
    case 3: e.place = std::move(v.text); break;
    case 4: e.firstName = std::move(v.text); break;
    case 5: e.blackSelector = v.s; break;
    case 6: e.handicap = v.s; break;
    case 7: e.komi = v.f; break;
    case 8: e.index = v.s; break;
    case 9: e.winner = v.s; break;
    case 10: e.margin = v.f; break;
    case 11: e.value11 = v.s; break;
    case 12: e.value12 = v.s; break;
    case 13: e.gameName = std::move(v.text); break;
    case 14: e.comment = std::move(v.text); break;
    case 15: e.secondName = std::move(v.text); break;
    }
}

void placeGroupField(RESULT_GROUP& g, int number, FIELD_VALUE& v)
{
    switch (number) {
    case 1: g.value1 = v.s; break;
    case 2: g.slotCount = v.s; break;
    case 3: g.name = std::move(v.text); break;
    }
}

// Fills slots in file order and stops at the first thing that does not fit. A record is appended
// only after its last field was read, so a damaged file leaves the whole records before the damage
// and drops the broken one.
template <class T, class Place>
ResultFileStatus decodeSlots(std::span<const uint8_t> bytes, std::span<const uint8_t> types,
                             std::vector<std::optional<T>>& slots, Place place)
{
    slots.clear();
    ContainerReader in(bytes);
    CONTAINER_HEADER header;
    if (!in.header(header))
        return ResultFileStatus::Damaged;
    // The two 16-bit halves are joined into one 32-bit version: version 1 with reserved 1 gives
    // 65537 and is refused.
    if ((header.version | static_cast<uint32_t>(header.reserved) << 16) != 1)
        return ResultFileStatus::Incompatible;
    if (header.slotCount < 0)
        return ResultFileStatus::Damaged;
    // Runs one round more than there are slots, to read the end mark. With 2 slots, rounds 0 and 1
    // read records and round 2 has to find the mark.
    for (int slot = 0; slot <= header.slotCount; ++slot) {
        ITEM_HEADER mark;
        if (!in.itemHeader(mark))
            return ResultFileStatus::Damaged;
        // An end mark before the last announced slot is accepted as well; the table is then
        // shorter than the header says.
        if (mark.type == kEndMark)
            return ResultFileStatus::Read;
        // Past the last slot only the end mark may follow.
        if (slot == header.slotCount || mark.type != kRecordMark || mark.length < 0)
            return ResultFileStatus::Damaged;
        if (mark.length == 0) {
            slots.emplace_back();
            continue;
        }
        T record{};
        // The count comes from the file and may differ from the known number of fields: absent
        // fields keep their defaults, and extra ones with unknown numbers are skipped.
        for (int i = 0; i < mark.length; ++i) {
            ITEM_HEADER field;
            FIELD_VALUE value;
            bool known = false;
            if (!in.itemHeader(field) || !readField(in, types, field, value, known))
                return ResultFileStatus::Damaged;
            if (known)
                place(record, field.tag, value);
        }
        slots.emplace_back(std::move(record));
    }
    return ResultFileStatus::Damaged;  // not reached
}

}  // namespace

std::vector<uint8_t> encodeResultGroups(const RESULT_GROUP_TABLE& groups)
{
    return encodeSlots(kResultGroupFormat, groups.slots, kGroupFieldCount,
                       [](ContainerWriter& out, const RESULT_GROUP& g, size_t) {
                           writeShort(out, 1, g.value1);
                           writeShort(out, 2, g.slotCount);
                           writeText(out, 3, g.name);
                       });
}

std::vector<uint8_t> encodeResultList(const RESULT_LIST& list)
{
    return encodeSlots(kResultListFormat, list.slots, kEntryFieldCount,
                       [](ContainerWriter& out, const RESULT_ENTRY& e, size_t) { writeEntry(out, e); });
}

ResultFileStatus decodeResultGroups(std::span<const uint8_t> bytes, RESULT_GROUP_TABLE& groups)
{
    return decodeSlots(bytes, kGroupFieldTypes, groups.slots, placeGroupField);
}

ResultFileStatus decodeResultList(std::span<const uint8_t> bytes, RESULT_LIST& list)
{
    // The index is renumbered for a damaged file as well, since the entries read before the damage
    // stay in the list.
    const ResultFileStatus status = decodeSlots(bytes, kEntryFieldTypes, list.slots, placeEntryField);
    // The position is the entry's slot, whatever index it carried.
    for (size_t slot = 0; slot < list.slots.size(); ++slot)
        if (list.slots[slot])
            list.slots[slot]->index = static_cast<int16_t>(slot);
    return status;
}
