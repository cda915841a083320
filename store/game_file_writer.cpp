/*
 * Builds a game data file in memory in one depth-first walk of the record tree, which it leaves
 * unchanged. Each node writes its fixed block, its entries and a node end before its children, the
 * order TreeReader relies on. Counts are written ahead of what they count, so the code that
 * computes a count and the code that writes the items must agree.
 */
#include "store/container.h"
#include "store/game_file_codec.h"
#include "store/game_file_layout.h"

namespace {

using namespace game_file_layout;

// The packed byte has two bits for the step.
constexpr int kPackedStepLimit = 3;

struct Writer {
    ContainerWriter out;
    GameEntryForm form;

    // The comment written with an entry: links never carry theirs.
    std::u16string_view commentOf(const CKifuRecord& record, const KIFU_REC& e) const
    {
        if (e.kind == KIFU_LINK || e.commentIndex < 0) return {};
        const char16_t* text = record.getComment(e.commentIndex);
        if (!text) return {};
        return {text, static_cast<size_t>(record.getCommentLength(e.commentIndex))};
    }

    // Sets both the sub-item count and the packed comment flag, so it must be true exactly when a
    // comment item is written. A comment with empty text still counts as one.
    bool hasComment(const CKifuRecord& record, const KIFU_REC& e) const
    {
        return e.kind != KIFU_LINK && e.commentIndex >= 0 && record.getComment(e.commentIndex);
    }

    void bytePair(uint8_t tag, uint8_t a, uint8_t b)
    {
        out.itemHeader(kItemBytes, tag, 2);
        out.u8(a);
        out.u8(b);
    }

    void fullEntry(const CKifuRecord& record, const KIFU_REC& e)
    {
        const bool comment = hasComment(record, e);
        // Six fixed sub-items plus the comment; the reader takes exactly this many before it
        // expects the next entry.
        out.itemHeader(kItemRecord, 0, comment ? 7 : 6);
        bytePair(TAG_KIND, e.kind, e.childSlot);
        out.shortsItem(kItemShorts, TAG_NUMBER, {e.number});
        bytePair(TAG_POINT, e.x, e.y);
        if (comment) out.stringItem(TAG_COMMENT, commentOf(record, e));
        out.shortsItem(kItemShorts, TAG_ELAPSED, {e.elapsed});
        bytePair(TAG_MARK, e.markType, e.labelCode);
        bytePair(TAG_LINK, e.branchNumber, e.linkType);
    }

    void packedEntry(const CKifuRecord& record, const KIFU_REC& e, int step)
    {
        const bool comment = hasComment(record, e);
        out.itemHeader(kItemBlock, 0, kPackedEntrySize);
        for (uint8_t b : {e.kind, e.childSlot, e.x, e.y, e.markType, e.labelCode, e.branchNumber}) out.u8(b);
        // Bits 4 and 5 carry the step and bit 6 the comment flag: step 1 with a comment and no
        // link bits gives 0x50.
        out.u8(static_cast<uint8_t>((e.linkType & kLinkBitsMask) | (step << 4) | (comment ? kPackedHasComment : 0)));
        if (comment) out.stringItem(0, commentOf(record, e));
    }

    void entries(const CKifuRecord& record)
    {
        int previous = record.firstNumber;
        for (int i = 0; i < record.getEntryCount(); ++i) {
            const KIFU_REC& e = *record.entryAt(i);
            // From a first number of 1, entries numbered 1, 2 and 6 have steps 0, 1 and 4; the
            // third is too far for the packed form. A number that goes down gives a negative step
            // and also needs the full form.
            const int step = e.number - previous;
            // A step the packed byte cannot hold goes out in the full form, which
            // the reader takes in any file.
            if (form == GameEntryForm::Packed && step >= 0 && step <= kPackedStepLimit)
                packedEntry(record, e, step);
            else
                fullEntry(record, e);
            previous = e.number;
        }
    }

    void recordBlock(const CKifuRecord& r)
    {
        out.itemHeader(kItemBlock, 0, kRecordBlockSize);
        // Same order as the fields of RECORD_BLOCK. A record without a parent writes -1 as its
        // parent slot, and the two zeros fill the reserved places.
        const int values[] = {
            r.slotInParent, r.handicapCount, r.firstNumber, r.getLastNumber(), r.level,
            r.parent ? r.parent->slotInParent : -1, r.getEntryCount(), r.childSlotCount,
            r.recordKind, r.branchNumber, 0, 0,
        };
        for (int v : values) out.i16(static_cast<int16_t>(v));
    }

    void node(const CKifuRecord& r)
    {
        // The length of -1 matters at level 255, where the tag equals kAbsentTag: the reader takes
        // only length 0 as an empty slot.
        out.itemHeader(kItemNode, static_cast<uint8_t>(r.level & 0xFF), -1);
        recordBlock(r);
        entries(r);
        out.itemHeader(kItemNodeEnd, 0, 0);
        // Empty slots are written too, since the reader expects one node item for each slot the
        // block announced.
        for (int slot = 1; slot <= r.childSlotCount; ++slot) {
            if (const CKifuRecord* child = r.childAt(slot))
                node(*child);
            else
                out.itemHeader(kItemNode, kAbsentTag, 0);
        }
    }
};

}  // namespace

std::vector<uint8_t> encodeGameFile(const CKifuRecord& mainRecord, const GAME_ID_INFO* identity,
                                    GameEntryForm form)
{
    Writer w{{}, form};
    CONTAINER_HEADER header;
    header.kind = kGameFileKind;
    // Used as a flag: 0 announces an identity entry, -1 says the tree follows at once.
    header.recordSize = static_cast<int16_t>(identity ? 0 : -1);
    header.slotCount = static_cast<int16_t>(mainRecord.childSlotCount);
    w.out.header(header);
    if (identity) writeGameEntry(w.out, kIdentityTag, *identity, true);
    w.node(mainRecord);
    w.out.endItem();
    return w.out.take();
}
