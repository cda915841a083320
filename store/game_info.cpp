/*
 * Writes and reads a game's identity entry as tagged sub-items, with dates and times as small
 * fixed blocks inside it. The writer emits a fixed sequence, while the reader picks the field by
 * tag, so a field that does not occur keeps the value the entry already had. Tags and value widths
 * in writeGameEntry and readGameField form pairs and must change together.
 */
#include "store/game_info.h"

#include "store/sub_items.h"

// Six bytes: two 16-bit values and two single bytes. They follow an item header that has already
// announced kPackedDateSize, so the two must match.
void writePackedDate(ContainerWriter& out, const PACKED_DATE& date)
{
    out.i16(date.year);
    out.i16(date.month);
    out.u8(date.day);
    out.u8(date.reserved);
}

// Stops at the first value that cannot be read; the fields before it are already overwritten by
// then.
bool readPackedDate(ContainerReader& in, PACKED_DATE& date)
{
    return in.i16(date.year) && in.i16(date.month) && in.u8(date.day) && in.u8(date.reserved);
}

// Eight bytes: two 16-bit values and four single bytes, announced as kPackedTimeSize by the
// caller.
void writePackedTime(ContainerWriter& out, const PACKED_TIME& time)
{
    out.i16(time.year);
    out.i16(time.month);
    out.u8(time.day);
    out.u8(time.hour);
    out.u8(time.minute);
    out.u8(time.second);
}

bool readPackedTime(ContainerReader& in, PACKED_TIME& time)
{
    return in.i16(time.year) && in.i16(time.month) && in.u8(time.day) && in.u8(time.hour) &&
           in.u8(time.minute) && in.u8(time.second);
}

namespace {

// Empty texts of these tags are written as the header alone.
void optionalStringItem(ContainerWriter& out, uint8_t tag, const std::u16string& text)
{
    if (text.empty())
        out.emptyItem(kItemString, tag);
    else
        out.stringItem(tag, text);
}

// The tag alone selects the field. An unknown tag is reported without reading anything, so the
// position is still at the start of its payload.
FieldRead readGameField(ContainerReader& in, const ITEM_HEADER& h, GAME_ID_INFO& e)
{
    switch (h.tag) {
    case 1: return fieldResult(in.i32(e.gameNumber));
    case 2: return readStringField(in, h, e.gameName);
    // Black is read before white, as written; && keeps that order and skips white when black
    // fails.
    case 3: return fieldResult(in.i32(e.blackMember) && in.i32(e.whiteMember));
    case 4: return fieldResult(in.i16(e.blackLevel) && in.i16(e.whiteLevel));
    case 5: return fieldResult(in.i16(e.handicap));
    case 6: return fieldResult(in.f32(e.komi));
    case 7: return fieldResult(readPackedDate(in, e.startDate));
    case 8: return fieldResult(readPackedDate(in, e.endDate));
    case 9: return fieldResult(in.i16(e.lastReceivedMove));
    case 10: return fieldResult(in.i16(e.gameType));
    case 11: return fieldResult(in.i16(e.protectedFlag));
    case 12: return fieldResult(in.i16(e.result));
    case 13: return fieldResult(in.f32(e.margin));
    case 14: return fieldResult(in.i16(e.lastSentMove));
    case 15: return readStringField(in, h, e.mailSubject);
    case 16: return fieldResult(in.i16(e.gameFlags));
    case 17: {
        const bool ok = in.i32(e.gameOptions);
        // Only the low 24 bits are kept: 0x12000005 becomes 0x00000005. The writer puts out the
        // whole value, so high bits set in memory do not survive a reload.
        e.gameOptions &= 0x00FFFFFF;
        return fieldResult(ok);
    }
    case 18: return fieldResult(readPackedTime(in, e.lastUpdate));
    case 19: {
        const bool ok = in.i32(e.cloudFlags);
        e.cloudFlags &= 0x00FFFFFF;
        return fieldResult(ok);
    }
    case 20: return fieldResult(in.i32(e.cloudFileId));
    case 21: return readStringField(in, h, e.blackName);
    case 22: return readStringField(in, h, e.whiteName);
    case 23: return readStringField(in, h, e.playerTexts);
    default: return FieldRead::Unknown;
    }
}

}  // namespace

// Writes 21 sub-items, or 23 with the names, and the count in the header must say the same. Empty
// optional texts still go out as a bare header, so the count does not depend on the contents. A
// new field needs a higher count here and a case in readGameField.
void writeGameEntry(ContainerWriter& out, uint8_t tag, const GAME_ID_INFO& e, bool withNames)
{
    out.itemHeader(kItemRecord, tag, withNames ? kGameEntryItemsWithNames : kGameEntryItems);
    out.longsItem(1, {e.gameNumber});
    out.stringItem(2, e.gameName);
    out.longsItem(3, {e.blackMember, e.whiteMember});
    out.shortsItem(kItemShorts, 4, {e.blackLevel, e.whiteLevel});
    out.shortsItem(kItemShorts, 5, {e.handicap});
    out.floatItem(6, e.komi);
    out.itemHeader(kItemBlock, 7, kPackedDateSize);
    writePackedDate(out, e.startDate);
    out.itemHeader(kItemBlock, 8, kPackedDateSize);
    writePackedDate(out, e.endDate);
    out.shortsItem(kItemShorts, 9, {e.lastReceivedMove});
    out.shortsItem(kItemShorts, 10, {e.gameType});
    out.shortsItem(kItemShorts, 11, {e.protectedFlag});
    out.shortsItem(kItemShorts, 12, {e.result});
    out.floatItem(13, e.margin);
    out.shortsItem(kItemShorts, 14, {e.lastSentMove});
    optionalStringItem(out, 15, e.mailSubject);
    out.shortsItem(kItemShorts, 16, {e.gameFlags});
    out.longsItem(17, {e.gameOptions});
    out.itemHeader(kItemBlock, 18, kPackedTimeSize);
    writePackedTime(out, e.lastUpdate);
    out.longsItem(19, {e.cloudFlags});
    out.longsItem(20, {e.cloudFileId});
    // Tag 23 comes before 21 and 22 so that the optional names stay last; the reader does not
    // depend on the order.
    optionalStringItem(out, 23, e.playerTexts);
    if (withNames) {
        out.stringItem(21, e.blackName);
        out.stringItem(22, e.whiteName);
    }
}

bool readGameEntry(ContainerReader& in, int count, GAME_ID_INFO& entry)
{
    const bool ok = readSubItems(in, count, [&](ContainerReader& r, const ITEM_HEADER& h) {
        return readGameField(r, h, entry);
    });
    // Done even when reading failed, so a partly filled entry has a trimmed name too.
    trimGameName(entry.gameName);
    return ok;
}

// Drops ASCII and full-width blanks from the end but keeps at least one character: "Go  " becomes
// "Go", a name of three blanks becomes one blank, and an empty name stays empty.
void trimGameName(std::u16string& name)
{
    size_t keep = name.size();
    while (keep > 1 && (name[keep - 1] == u' ' || name[keep - 1] == u'\u3000'))
        --keep;
    name.resize(keep);
}
