#include "formats/sgf_reader.h"

namespace {

int childCount(const CKifuRecord& record)
{
    int count = 0;
    for (int slot = 1; slot <= record.childSlotCount; ++slot)
        if (record.childAt(slot)) ++count;
    return count;
}

// Whether the record can take the child's entries and variations in place of its link:
// what does not fit would be lost.
bool fitsInto(const CKifuRecord& record, const CKifuRecord& child)
{
    return record.getEntryCount() - 1 + child.getEntryCount() <= kMaxEntries &&
           childCount(record) - 1 + childCount(child) <= kMaxChildSlots;
}

// Absorbs, while the record's last stone is followed by branches only, the first of
// those branches into the record; then does the same inside every branch left.
int mergeInto(CKifuRecord& record)
{
    int merged = 0;
    for (;;) {
        const KIFU_REC* lastStone = record.getLastMoveData(record.getLastNumber());
        if (!lastStone || (lastStone->linkType & kLinkBitsMask) != LINK_BRANCH) break;
        KIFU_REC* link = record.getNextBranchLink(lastStone->number);
        if (!link || link->kind != KIFU_LINK || link->linkType != LINK_BRANCH) break;
        CKifuRecord* child = link->childSlot > 0 ? record.childAt(link->childSlot) : nullptr;
        if (!child || !fitsInto(record, *child)) break;
        record.deleteKifuRecord(link);
        record.absorbRecord(*child);
        record.deleteChildRecord(child);
        ++merged;
    }
    for (int i = 0; i < record.getEntryCount(); ++i) {
        const KIFU_REC* e = record.entryAt(i);
        if (e->kind != KIFU_LINK || e->linkType != LINK_BRANCH) continue;
        if (CKifuRecord* child = e->childSlot > 0 ? record.childAt(e->childSlot) : nullptr) merged += mergeInto(*child);
    }
    return merged;
}

}  // namespace

bool mergeMainLineContinuations(CKifuRecord& record) { return mergeInto(record) > 0; }
