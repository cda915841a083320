/*
 * Keeps one line of a game record: entries in number order, the comment texts and sign labels they
 * refer to, and the child records that hold variations. Entries sit in blocks and name everything
 * else by index or slot, so a clone can copy whole blocks. The lookups rely on the number order,
 * and several leave the cursor on what they found, where the search for the next link goes on. A
 * record owns its children and destroys them with itself.
 */
#include "record/kifu_record.h"

#include "platform/messages.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

constexpr int kMaxVariationId = 65535;

// Walks the tree by child slots rather than by links, parent before children, so of two records
// with the same id the first one met keeps it.
void collectIds(CKifuRecord& record, std::vector<bool>& ids)
{
    if (record.variationId > 0 && record.variationId <= kMaxVariationId) {
        if (ids[record.variationId])
            record.variationId = 0;  // a duplicate gets a fresh id below
        else
            ids[record.variationId] = true;
    } else {
        record.variationId = 0;
    }
    for (int slot = 1; slot <= record.childSlotCount; ++slot)
        if (CKifuRecord* child = record.childAt(slot))
            collectIds(*child, ids);
}

}  // namespace

// The lowest free id. Ids are only taken during a refresh, so every id below
// nextFree stays taken and the search goes on where the last one stopped.
int CKifuRecord::takeFreeVariationId(VariationIds& ids)
{
    while (ids.nextFree <= kMaxVariationId && ids.taken[ids.nextFree])
        ++ids.nextFree;
    if (ids.nextFree > kMaxVariationId)
        return 0;
    // With 1, 2 and 4 taken and the search at 1, two calls give 3 and then 5.
    ids.taken[ids.nextFree] = true;
    return ids.nextFree++;
}

// An empty record ends one number before its first, so an entry with that first number counts as
// the next one. The parent's table is not touched here; createChildRecord fills it through
// setChildAt.
CKifuRecord::CKifuRecord(int level_, int slot, int first, CKifuRecord* parent_)
    : level(level_), slotInParent(slot), parent(parent_), firstNumber(first), lastNumber(first - 1)
{
}

CKifuRecord::~CKifuRecord()
{
    releaseAll();
    magic = kKifuRecordDead;
}

void destroyKifuRecord(CKifuRecord* record)
{
    delete record;
}

void CKifuRecord::releaseAll()
{
    for (auto& block : entryBlocks_)
        block.reset();
    entryCount = 0;
    clearComments();
    destroyChildren();
    signLabelCount = 0;
}

// Entries that still hold a comment index must be dropped or set to -1 along with this call, since
// the texts they name are gone.
void CKifuRecord::clearComments()
{
    for (auto& block : commentIndex_)
        block.reset();
    for (auto& block : commentText_)
        block.reset();
    commentCount = 0;
    textBlockCount = 0;
    textUsed = 0;
}

void CKifuRecord::destroyChildren()
{
    // No child or placeholder lies beyond childSlotCount.
    for (int slot = 1; slot <= childSlotCount; ++slot) {
        CKifuRecord* child = children_[slot];
        children_[slot] = nullptr;
        missingChild_[slot] = false;
        destroyKifuRecord(child);
    }
    childSlotCount = 0;
}

// --- Entry storage ------------------------------------------------------------

// The place for entry i, allocating its block; null beyond the last block.
KIFU_REC* CKifuRecord::storeAt(int i)
{
    if (i < 0 || i >= kMaxEntries)
        return nullptr;
    auto& block = entryBlocks_[i / kEntriesPerBlock];
    if (!block) [[unlikely]]
        allocateEntryBlock(block);
    return &(*block)[i % kEntriesPerBlock];
}

// Apart from storeAt, so that the common case of a block in place stays small enough to inline.
[[gnu::noinline]] void CKifuRecord::allocateEntryBlock(std::unique_ptr<EntryBlock>& block)
{
    block = std::make_unique<EntryBlock>();  // zeroed in place, no temporary
}

// Finds an entry by its address, not by its index field, so a null pointer or an entry of another
// record gives -1.
int CKifuRecord::positionOf(const KIFU_REC* entry) const
{
    if (!entry)
        return -1;
    for (int b = 0; b < kMaxEntryBlocks && b * kEntriesPerBlock < entryCount; ++b) {
        const KIFU_REC* first = entryBlocks_[b]->data();
        if (entry >= first && entry < first + kEntriesPerBlock) {
            const int i = b * kEntriesPerBlock + static_cast<int>(entry - first);
            return i < entryCount ? i : -1;
        }
    }
    return -1;
}

KIFU_REC* CKifuRecord::appendKifuRecord(const KIFU_REC& entry)
{
    // Refuse a full record before anything changes.
    if (entryCount >= kMaxEntries)
        return nullptr;
    KIFU_REC copy = entry;
    if (entryCount == 0) {
        // The first entry fixes where the record starts: one numbered 30 sets lastNumber to 29 and
        // then passes as the next in line.
        firstNumber = copy.number;
        lastNumber = copy.number - 1;
    }
    // A stone above 1 may leave a gap but not repeat or go back: after 10, stones 11 and 15 are
    // taken and 10 is refused. Lower numbers are left out because handicap stones share one.
    if (isStoneMove(copy) && copy.number > 1 && copy.number != lastNumber + 1) {
        if (copy.number <= lastNumber)
            return nullptr;
    } else if (copy.number < lastNumber) {
        askYesNo(u"前の番号より小さな番号が出現した。 最終番号=%d 出現番号=%d", u"手順番号がおかしい", lastNumber,
                 static_cast<int>(copy.number));
        // The entry is kept whatever the answer and raised to lastNumber, so the list stays in
        // number order.
        copy.number = static_cast<int16_t>(lastNumber);
    }
    lastNumber = copy.number;
    copy.index = static_cast<int16_t>(entryCount);
    copy.viewRow = 0;
    KIFU_REC* stored = storeAt(entryCount);
    *stored = copy;
    ++entryCount;
    // Registering writes labelCode into the entry, so it needs the stored one, not the copy.
    if (isSignLabel(*stored) && stored->commentIndex >= 0)
        registerSignLabel(stored);
    return stored;
}

KIFU_REC* CKifuRecord::insertKifuRecordAfterAt(int n, const KIFU_REC* entry, bool renumber)
{
    if (!entry)
        return nullptr;
    // The insertion point: after the initial setup entries for 0, else the first
    // entry that follows the entries numbered n (also across a gap in the numbers).
    int at = -1;
    for (int i = 0; i < entryCount && at < 0; ++i) {
        const KIFU_REC& e = *entryAt(i);
        // With entries numbered 1, 2, 2, 5, an n of 2, 3 or 4 stops at the 5.
        if (n == 0 ? (e.kind == KIFU_MARK || e.number > 0) : e.number > n)
            at = i;
    }
    if (at < 0)
        return appendKifuRecord(*entry);
    if (entryCount >= kMaxEntries)
        return nullptr;

    const KIFU_REC& target = *entryAt(at);
    // In front of an entry of its own kind, the new one shifts numbers only when renumber asks for
    // it; in front of another kind, a move or pass does so in any case.
    bool shiftNumbers = target.kind == entry->kind ? renumber : (isMoveOrPass(*entry) || renumber);
    if (entry->kind == KIFU_BLACK && entry->number == 1 && n == 1)
        shiftNumbers = false;  // one more handicap stone

    // Runs from the end so that no entry is overwritten before it is copied. Entries move by
    // value: a pointer kept to a place from at on now shows a different entry, and the entry
    // argument must not point there, as it is read afterwards.
    for (int i = entryCount; i > at; --i) {
        KIFU_REC& dest = *storeAt(i);
        dest = *storeAt(i - 1);
        dest.index = static_cast<int16_t>(i);
        if (shiftNumbers)
            ++dest.number;
        ++shiftCount;
    }
    ++entryCount;
    KIFU_REC* stored = entryAt(at);
    *stored = *entry;
    stored->index = static_cast<int16_t>(at);
    // The moved entries now end one number higher.
    if (shiftNumbers)
        lastNumber = std::max(lastNumber, static_cast<int32_t>(entryAt(entryCount - 1)->number));
    if (isSignLabel(*stored) && stored->commentIndex >= 0)
        registerSignLabel(stored);
    return stored;
}

// Removes only the entry. A link's child record and a comment's text stay, so a caller that wants
// the child gone deletes it as well.
void CKifuRecord::deleteKifuRecord(KIFU_REC* entry)
{
    const int at = positionOf(entry);
    if (at < 0)
        return;
    // Copied first, because the shift below overwrites the place that entry points to.
    const KIFU_REC removed = *entry;
    if (at == entryCount - 1) {
        --entryCount;
        if (isMoveOrPass(removed))
            lastNumber = removed.number - 1;
        return;
    }
    bool shiftNumbers = isMoveOrPass(removed);
    // Handicap stones share one number, so removing one of three leaves two, and move 2 stays move
    // 2.
    if (removed.kind == KIFU_BLACK && removed.number <= 1 && handicapCount > 1) {
        --handicapCount;
        shiftNumbers = false;
    }
    for (int i = at + 1; i < entryCount; ++i) {
        KIFU_REC& dest = *entryAt(i - 1);
        dest = *entryAt(i);
        dest.index = static_cast<int16_t>(i - 1);
        if (shiftNumbers)
            --dest.number;
        ++shiftCount;
    }
    --entryCount;
    // The later entries moved down one number; keep lastNumber on the last of them.
    if (shiftNumbers)
        lastNumber = entryAt(entryCount - 1)->number;
}

// --- Lookups --------------------------------------------------------------------

KIFU_REC* CKifuRecord::getKifuDataAt(int x, int y)
{
    // Takes the first entry of whatever kind on the point, so an early stone hides later marks or
    // moves there.
    for (int i = 0; i < entryCount; ++i) {
        KIFU_REC* e = entryAt(i);
        if (e->x == x && e->y == y) {
            cursor = i;
            return e;
        }
    }
    return nullptr;
}

KIFU_REC* CKifuRecord::getKifuDataByNumber(int n)
{
    if (n == -1)
        n = lastNumber;
    // The main record gives nothing for 0: its setup entries are not reached by number.
    if (n > lastNumber || (n == 0 && recordKind == RECORD_MAIN))
        return nullptr;
    int start = n - firstNumber;
    if (start > 0)
        --start;
    // Marks and links push an entry further back in the list, so the search can start near n: with
    // firstNumber 1, n 50 and childSlotCount 3 it starts at index 45.
    start = std::max(0, start - childSlotCount);
    // The estimate assumes consecutive numbers; after a gap it may lie past the entry.
    if (start >= entryCount || (start > 0 && entryAt(start)->number >= n))
        start = 0;
    for (int i = start; i < entryCount; ++i) {
        KIFU_REC* e = entryAt(i);
        // Of several entries with the number, the first in the list wins, which is why a start
        // already at n or beyond goes back to 0.
        if (e->number == n) {
            cursor = i;
            return e;
        }
        if (e->number > n)
            break;
    }
    return nullptr;
}

KIFU_REC* CKifuRecord::getKifuDataByIndex(int i)
{
    if (i == -1)
        i = entryCount - 1;
    KIFU_REC* e = entryAt(i);
    if (e)
        cursor = i;
    return e;
}

// Searches back from the end for the last stone numbered n or lower; 0 means the whole record.
// Passes are skipped and the cursor stays put.
KIFU_REC* CKifuRecord::getLastMoveData(int n)
{
    if (n == 0)
        n = lastNumber;
    for (int i = entryCount - 1; i >= 0; --i) {
        KIFU_REC* e = entryAt(i);
        if (isStoneMove(*e) && e->number <= n)
            return e;
    }
    return nullptr;
}

KIFU_REC* CKifuRecord::getPreviousMoveData(int n)
{
    // The stone before the entries numbered n (entries are ordered by number).
    for (int i = entryCount - 1; i >= 0; --i) {
        KIFU_REC* e = entryAt(i);
        if (isStoneMove(*e) && (n == 0 || e->number < n))
            return e;
    }
    return nullptr;
}

// Goes over passes from n on, but ends with null at the first number that has no entry.
KIFU_REC* CKifuRecord::getNextStoneData(int n)
{
    for (; n <= lastNumber; ++n) {
        KIFU_REC* e = getKifuDataByNumber(n);
        if (!e)
            return nullptr;
        if (e->kind != KIFU_PASS)
            return e;
    }
    return nullptr;
}

// A positive n starts behind the first entry with that number; otherwise the search goes on from
// the cursor, so repeated calls with 0 step through the links. The link found may belong to a
// later move.
KIFU_REC* CKifuRecord::getNextBranchLink(int n)
{
    int from = cursor + 1;
    if (n > 0) {
        if (!getKifuDataByNumber(n))
            return nullptr;
        from = cursor + 1;
    }
    for (int i = std::max(0, from); i < entryCount; ++i) {
        KIFU_REC* e = entryAt(i);
        if (e->kind == KIFU_LINK) {
            cursor = i;
            return e;
        }
    }
    return nullptr;
}

KIFU_REC* CKifuRecord::getBranchLinkOfSlot(int slot)
{
    for (int i = 0; i < entryCount; ++i) {
        KIFU_REC* e = entryAt(i);
        if (e->kind == KIFU_LINK && e->childSlot == slot)
            return e;
    }
    return nullptr;
}

int CKifuRecord::getLastNumber() const
{
    // lastNumber can be out of date once the entries are gone, as after releaseAll.
    return entryCount > 0 ? lastNumber : firstNumber - 1;
}

// --- Whole-record operations ------------------------------------------------------

int CKifuRecord::removeLastMove()
{
    // Works back over the entries numbered lastNumber: links go with their variations, marks
    // without a comment go too, and the first move or pass met is removed and ends the walk.
    // Commented marks behind it stay and move down one number.
    if (lastNumber < firstNumber)
        return 0;
    for (int i = entryCount - 1; i >= 0; --i) {
        KIFU_REC* e = entryAt(i);
        if (e->number < lastNumber)
            break;
        if (isMoveOrPass(*e)) {
            --lastNumber;
            deleteKifuRecord(e);
            break;
        }
        if (e->kind == KIFU_LINK) {
            // The child goes while the link can still name it; a placeholder is cleared so that
            // its slot is free again.
            if (CKifuRecord* child = linkedChild(*e))
                deleteChildRecord(child);
            else if (e->childSlot >= 1 && missingChild_[e->childSlot])
                missingChild_[e->childSlot] = false;
            deleteKifuRecord(e);
        } else if (e->kind == KIFU_MARK && e->commentIndex < 0) {
            deleteKifuRecord(e);
        }
    }
    if (entryCount == 0 && recordKind == RECORD_REFERENCE)
        ++lastNumber;
    return lastNumber;
}

void CKifuRecord::resetToSetup()
{
    const int kept = std::clamp(setupCount + (keepFirstEntry ? 1 : 0), 0, entryCount);
    // Keep every block the kept entries need (a large setup fills more than one).
    const int keptBlocks = std::max(1, (kept + kEntriesPerBlock - 1) / kEntriesPerBlock);
    for (int b = keptBlocks; b < kMaxEntryBlocks; ++b)
        entryBlocks_[b].reset();
    // Places behind the kept entries are zeroed in the blocks that stay, so no old entry remains
    // there.
    for (int i = kept; i < keptBlocks * kEntriesPerBlock; ++i)
        if (entryBlocks_[i / kEntriesPerBlock])
            (*entryBlocks_[i / kEntriesPerBlock])[i % kEntriesPerBlock] = KIFU_REC{};
    entryCount = kept;
    clearComments();
    for (int i = 0; i < entryCount; ++i)
        entryAt(i)->commentIndex = -1;  // their texts went with the store
    destroyChildren();
    signLabelCount = 0;
    lastNumber = keepFirstEntry ? 1 : 0;
}

// Appends the source's entries here, copying texts and moving child records over. The source keeps
// its own entries, whose links then name emptied slots. It must be another record, as its entry
// count ends the loop.
void CKifuRecord::absorbRecord(CKifuRecord& source)
{
    for (int i = 0; i < source.entryCount; ++i) {
        KIFU_REC copy = *source.entryAt(i);
        CKifuRecord* moving = nullptr;
        if (copy.kind == KIFU_LINK) {
            // Slot 0 is the source itself (a damaged link), never a child to move.
            moving = copy.childSlot >= 1 ? source.childAt(copy.childSlot) : nullptr;
            copy.commentIndex = -1;
            if (!moving)
                copy.childSlot = kMissingChildSlot;
        } else if (copy.commentIndex >= 0) {
            const char16_t* text = source.getComment(copy.commentIndex);
            // The index counts in the source's store, so the text is added here under a new one,
            // without converting backslashes again; a refused text gives -1, no comment.
            copy.commentIndex = text ? static_cast<int16_t>(addComment(source.getCommentLength(copy.commentIndex), text, false))
                                     : static_cast<int16_t>(-1);
        }
        KIFU_REC* stored = appendKifuRecord(copy);
        if (!stored || !moving)
            continue;
        const int slot = findFreeChildSlot();
        if (slot < 0) {
            stored->childSlot = kMissingChildSlot;  // the child stays with the source
            continue;
        }
        // Taken out before it is put in here, so that only one record owns the child and destroys
        // it.
        source.takeChildAt(copy.childSlot);
        setChildAt(slot, moving);
        moving->slotInParent = slot;
        moving->setLevel(level + 1, this);
        stored->childSlot = static_cast<uint8_t>(slot);
    }
}

void CKifuRecord::clearViewRows()
{
    for (int i = 0; i < entryCount; ++i)
        entryAt(i)->viewRow = 0;
    for (int slot = 1; slot <= childSlotCount; ++slot)
        if (CKifuRecord* child = childAt(slot))
            child->clearViewRows();
}

// --- Children -----------------------------------------------------------------------

CKifuRecord* CKifuRecord::childAt(int slot) const
{
    // Slot 0 gives the record itself, so code that descends through children has to start at 1 or
    // test the slot, or it would never end.
    if (slot == 0)
        return const_cast<CKifuRecord*>(this);
    if (slot < 1 || slot > kMaxChildSlots)
        return nullptr;
    return children_[slot];
}

CKifuRecord* CKifuRecord::linkedChild(const KIFU_REC& link) const
{
    return link.kind == KIFU_LINK && link.childSlot >= 1 ? childAt(link.childSlot) : nullptr;
}

bool CKifuRecord::isMissingChild(int slot) const
{
    return slot >= 1 && slot <= kMaxChildSlots && missingChild_[slot];
}

void CKifuRecord::markChildMissing(int slot)
{
    if (slot < 1 || slot > kMaxChildSlots || children_[slot])
        return;
    missingChild_[slot] = true;
    // Counting the placeholder lets findFreeChildSlot and the loops over slots see it.
    childSlotCount = std::max(childSlotCount, slot);
}

void CKifuRecord::setChildAt(int slot, CKifuRecord* child)
{
    if (slot < 1 || slot > kMaxChildSlots)
        return;
    // The record owns what its table holds, so a replaced child is destroyed; setting the same one
    // again must not destroy it.
    if (children_[slot] != child)
        destroyKifuRecord(children_[slot]);
    children_[slot] = child;
    missingChild_[slot] = false;
    if (child)
        childSlotCount = std::max(childSlotCount, slot);
}

// Hands ownership to the caller. childSlotCount stays, so the empty slot is a hole that
// findFreeChildSlot offers again.
CKifuRecord* CKifuRecord::takeChildAt(int slot)
{
    if (slot < 1 || slot > kMaxChildSlots)
        return nullptr;
    CKifuRecord* child = children_[slot];
    children_[slot] = nullptr;
    return child;
}

int CKifuRecord::findFreeChildSlot() const
{
    // A placeholder slot stays taken: a link still names it.
    for (int slot = 1; slot <= childSlotCount; ++slot)
        if (!children_[slot] && !missingChild_[slot])
            return slot;
    // Holes come first: with slots 1 and 3 in use the answer is 2, with 1 to 3 it is 4, and -1
    // means the table is full.
    return childSlotCount < kMaxChildSlots ? childSlotCount + 1 : -1;
}

int CKifuRecord::findFreeBranchNumber() const
{
    std::array<bool, 256> used{};
    for (int i = 0; i < entryCount; ++i) {
        const KIFU_REC& e = *entryAt(i);
        if (e.kind == KIFU_LINK)
            used[e.branchNumber] = true;
    }
    for (int number = 1; number <= 255; ++number)
        if (!used[number])
            return number;
    // All 255 numbers are in use; refreshLinks reads 0 as not numbered.
    return 0;
}

CKifuRecord* CKifuRecord::createChildRecord(int childLevel, int childFirstNumber)
{
    const int slot = findFreeChildSlot();
    if (slot < 0)
        return nullptr;
    auto* child = new CKifuRecord(childLevel, slot, childFirstNumber, this);
    setChildAt(slot, child);
    return child;
}

void CKifuRecord::deleteChildRecord(CKifuRecord* child)
{
    if (!child)
        return;
    int slot = -1;
    for (int s = 1; s <= childSlotCount && slot < 0; ++s)
        if (children_[s] == child)
            slot = s;
    if (slot < 0)
        return;  // not ours: leave it alone
    children_[slot] = nullptr;
    // Only removing the highest child shortens the range: with 3 and 5 in use, deleting 5 gives 3,
    // while a placeholder in 4 would hold it at 4.
    if (slot == childSlotCount)
        while (childSlotCount > 0 && !children_[childSlotCount] && !missingChild_[childSlotCount])
            --childSlotCount;
    destroyKifuRecord(child);
}

void CKifuRecord::setLevel(int newLevel, CKifuRecord* newParent)
{
    level = newLevel;
    parent = newParent;
    for (int slot = 1; slot <= childSlotCount; ++slot)
        if (CKifuRecord* child = childAt(slot))
            child->setLevel(newLevel + 1, this);
}

// Makes a deep copy that the caller owns and still has to place in newParent's table. branchNumber
// is not copied; refreshLinks sets it again from the link entry.
CKifuRecord* CKifuRecord::cloneKifuRecord(CKifuRecord* newParent) const
{
    auto* copy = new CKifuRecord(level, slotInParent, firstNumber, newParent);
    copy->variationId = variationId;
    copy->handicapCount = handicapCount;
    copy->numberOffset = numberOffset;
    copy->setupCount = setupCount;
    copy->keepFirstEntry = keepFirstEntry;
    copy->recordKind = recordKind;
    for (int b = 0; b < kMaxEntryBlocks; ++b) {
        if (!entryBlocks_[b])
            continue;
        copy->entryBlocks_[b] = std::make_unique<EntryBlock>(*entryBlocks_[b]);
        for (KIFU_REC& e : *copy->entryBlocks_[b])
            e.viewRow = 0;
    }
    copy->entryCount = entryCount;
    copy->lastNumber = lastNumber;
    for (int b = 0; b < kMaxCommentIndexBlocks; ++b)
        if (commentIndex_[b]) {
            copy->commentIndex_[b] = std::make_unique<COMMENT_INDEX[]>(kCommentsPerIndexBlock);
            std::copy_n(commentIndex_[b].get(), kCommentsPerIndexBlock, copy->commentIndex_[b].get());
        }
    for (int b = 0; b < kMaxCommentTextBlocks; ++b)
        if (commentText_[b]) {
            // Byte copies: the block's unused end was never written.
            copy->commentText_[b] = std::make_unique_for_overwrite<TextBlock>();
            std::memcpy(copy->commentText_[b]->data(), commentText_[b]->data(), sizeof(TextBlock));
        }
    copy->commentCount = commentCount;
    copy->textBlockCount = textBlockCount;
    copy->textUsed = textUsed;
    // Children keep their slot numbers, so the childSlot values in the copied links still fit.
    for (int slot = 1; slot <= childSlotCount; ++slot) {
        if (children_[slot])
            copy->children_[slot] = children_[slot]->cloneKifuRecord(copy);
        copy->missingChild_[slot] = missingChild_[slot];
    }
    copy->childSlotCount = childSlotCount;
    // Comment indexes are the same in the copy, so the sign labels can be taken over as they are.
    copy->signLabels_ = signLabels_;
    copy->signLabelCount = signLabelCount;
    return copy;
}

// Looks at direct children only; an id of 0 would match a child that has none yet.
CKifuRecord* CKifuRecord::findVariationById(int id) const
{
    for (int slot = 1; slot <= childSlotCount; ++slot)
        if (children_[slot] && children_[slot]->variationId == id)
            return children_[slot];
    return nullptr;
}

int CKifuRecord::refreshTree(int* unsavedChanges)
{
    VariationIds ids{std::vector<bool>(kMaxVariationId + 1, false)};
    // The ids in use are gathered before new ones are given out, so a new id cannot equal one that
    // turns up later in the tree.
    if (level == 0)
        collectIds(*this, ids.taken);
    int marks = 0;
    refreshLinks(marks, unsavedChanges, ids);
    return marks;
}

// Runs through the entries in order and remembers the last stone, since links follow the move they
// belong to. It descends where a link stands, so marks covers only records reached through links.
void CKifuRecord::refreshLinks(int& marks, int* unsavedChanges, VariationIds& ids)
{
    if (level != 0 && variationId == 0) {
        variationId = takeFreeVariationId(ids);
        if (unsavedChanges)
            ++*unsavedChanges;
    }
    KIFU_REC* currentMove = nullptr;
    int nextBranch = 1;
    for (int i = 0; i < entryCount; ++i) {
        KIFU_REC& e = *entryAt(i);
        if (isStoneMove(e)) {
            // The link bits are rebuilt from the links that follow; the high nibble is kept.
            e.linkType = static_cast<uint8_t>(e.linkType & ~kLinkBitsMask);
            currentMove = &e;
        } else if (e.kind == KIFU_LINK) {
            // A pass does not become currentMove, so links after it set the bits of the stone
            // before.
            if (currentMove)
                currentMove->linkType |= static_cast<uint8_t>(e.linkType & kLinkBitsMask);
            // childAt would give this very record for slot 0, and the descent would not end.
            if (CKifuRecord* child = childAt(e.childSlot); child && e.childSlot >= 1) {
                if (e.branchNumber == 0)
                    e.branchNumber = static_cast<uint8_t>(nextBranch++);
                child->branchNumber = e.branchNumber;
                child->refreshLinks(marks, unsavedChanges, ids);
            }
        } else if (e.kind == KIFU_MARK) {
            ++marks;
        }
    }
}

// --- Comments ----------------------------------------------------------------------

int CKifuRecord::addComment(int length, const char16_t* text, bool convertBackslashes)
{
    // A length of 0 is valid, even with null text, and still takes a comment index.
    if (length < 0 || length > kMaxCommentLength || (length > 0 && !text))
        return -1;
    const int indexBlock = commentCount / kCommentsPerIndexBlock;
    if (indexBlock >= kMaxCommentIndexBlocks)
        return -1;
    if (!commentIndex_[indexBlock])
        commentIndex_[indexBlock] = std::make_unique<COMMENT_INDEX[]>(kCommentsPerIndexBlock);
    // Each text needs one more place for its closing 0 and does not span two blocks; when it does
    // not fit, the rest of the current block stays unused.
    if (textBlockCount == 0 || kCommentTextBlockSize - textUsed < length + 1) {
        if (textBlockCount >= kMaxCommentTextBlocks)
            return -1;
        // Only the part texts fill is ever read, so the block is not cleared first.
        commentText_[textBlockCount++] = std::make_unique_for_overwrite<TextBlock>();
        textUsed = 0;
    }
    const int block = textBlockCount - 1;
    char16_t* out = commentText_[block]->data() + textUsed;
    // Backslashes turn alternately into return and newline, so two in a row make one line break
    // and the length does not change.
    bool nextIsReturn = true;
    for (int i = 0; i < length; ++i) {
        if (text[i] == u'\\' && convertBackslashes) {
            out[i] = nextIsReturn ? u'\r' : u'\n';
            nextIsReturn = !nextIsReturn;
        } else {
            out[i] = text[i];
        }
    }
    out[length] = 0;
    COMMENT_INDEX& rec = commentIndex_[indexBlock][commentCount % kCommentsPerIndexBlock];
    rec.index = static_cast<int16_t>(commentCount);
    rec.length = static_cast<int16_t>(length);
    rec.block = static_cast<int16_t>(block);
    rec.offset = static_cast<int16_t>(textUsed);
    textUsed += length + 1;
    return commentCount++;
}

// The pointer leads into the store, to a text closed by a 0. Adding comments does not move it;
// clearComments and the end of the record make it invalid.
const char16_t* CKifuRecord::getComment(int index) const
{
    if (index < 0 || index >= commentCount)
        return nullptr;
    const COMMENT_INDEX& rec = commentIndex_[index / kCommentsPerIndexBlock][index % kCommentsPerIndexBlock];
    return commentText_[rec.block]->data() + rec.offset;
}

int CKifuRecord::getCommentLength(int index) const
{
    if (index < 0 || index >= commentCount)
        return 0;
    return commentIndex_[index / kCommentsPerIndexBlock][index % kCommentsPerIndexBlock].length;
}

// --- Sign labels -------------------------------------------------------------------

void CKifuRecord::registerSignLabel(KIFU_REC* entry)
{
    if (!entry || signLabelCount >= kMaxSignLabels)
        return;
    int slot = signLabelCount;
    // A point has one slot, so a later label on the same point replaces the earlier one.
    for (int i = 0; i < signLabelCount; ++i)
        if (signLabels_[i].x == entry->x && signLabels_[i].y == entry->y)
            slot = i;
    if (slot == signLabelCount)
        ++signLabelCount;
    SIGN_LABEL& label = signLabels_[slot];
    label.x = entry->x;
    label.y = entry->y;
    label.smallCharacters = entry->markType == MARK_TYPE_SIGN_LABEL_SMALL ? 1 : 0;
    label.commentIndex = entry->commentIndex;
    label.number = entry->number;
    entry->labelCode = static_cast<uint8_t>(kSignLabelCodeBase + slot);
}

// Slots are given out afresh in list order, which also rewrites labelCode in the entries.
void CKifuRecord::rebuildSignLabels()
{
    signLabelCount = 0;
    for (int i = 0; i < entryCount; ++i)
        if (isSignLabel(*entryAt(i)))
            registerSignLabel(entryAt(i));
}

const SIGN_LABEL* CKifuRecord::getSignLabel(int code) const
{
    // Undoes the sum in registerSignLabel: 66 gives slot 2, while a letter code of 0 to 25 falls
    // below 0 and gives null.
    const int slot = code - kSignLabelCodeBase;
    if (slot < 0 || slot >= signLabelCount)
        return nullptr;
    return &signLabels_[slot];
}
