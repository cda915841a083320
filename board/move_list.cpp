/*
 * Keeps a tree of rows that mirrors a game record and its variations, and passes changes to a view
 * when one is set. Rows live in rows_ by id, while table_ gives each listed record a slot, with
 * the main record in slot 0. Entries and rows point at each other through viewRow and entryIndex,
 * and resolve follows that link back from a row. fill must run before single rows can be added,
 * since insertEntryRow and addVariationRows refuse while filled_ is false.
 */
#include "board/move_list.h"

#include "board/coordinates.h"
#include "platform/format.h"
#include "platform/texts.h"

#include <algorithm>

namespace {

const std::vector<MoveRowId> kNoChildren;

}  // namespace

int listNumberOffset(const CKifuRecord& record)
{
    // Handicap stones or a kept first entry take number 1, so a main line header for entry number
    // 2 shows 2 - 1 = 1.
    return record.handicapCount >= 2 || record.keepFirstEntry ? -1 : record.numberOffset;
}

int firstListedNumber(const CKifuRecord& record)
{
    // A record starting at 0 counts as starting at 1, so with an offset of -1 it is listed from 2;
    // a variation starting at 5 stays at 5.
    const int first = record.firstNumber == 0 ? 1 : record.firstNumber;
    // Handicap stones or a kept first entry form move 1, which gets no row.
    if (first == 1 && listNumberOffset(record) == -1) return 2;
    return first;
}

int rowIconFor(const KIFU_REC& entry)
{
    // Colour goes by the entry's own number, not the shown one: 3 is black and 4 is white,
    // whatever the list offset.
    if (isMoveOrPass(entry)) return entry.number % 2 != 0 ? ROW_ICON_BLACK : ROW_ICON_WHITE;
    if (entry.kind == KIFU_LINK) return ROW_ICON_VARIATION;
    return std::min(entry.markType + 2, static_cast<int>(ROW_ICON_LETTER_MARK));
}

// --- Rows -------------------------------------------------------------------------------

const MOVE_LIST_ROW* MoveList::row(MoveRowId id) const
{
    const auto it = rows_.find(id);
    return it == rows_.end() ? nullptr : &it->second;
}

const std::vector<MoveRowId>& MoveList::childrenOf(MoveRowId id) const
{
    if (id == kNoRow) return top_;
    const MOVE_LIST_ROW* r = row(id);
    return r ? r->children : kNoChildren;
}

std::vector<MoveRowId>& MoveList::siblingsOf(MoveRowId parent)
{
    // An id without a row makes at() throw, so callers must know that the parent exists; appendRow
    // checks this first.
    return parent == kNoRow ? top_ : rows_.at(parent).children;
}

std::vector<std::pair<int, const MOVE_LIST_ROW*>> MoveList::rowsInOrder() const
{
    std::vector<std::pair<int, const MOVE_LIST_ROW*>> out;
    std::vector<std::pair<int, MoveRowId>> stack;
    // Pushed in reverse so that the first row is popped first. For top rows A and B, with C under
    // A, the result is A at depth 0, C at depth 1, B at depth 0.
    for (auto it = top_.rbegin(); it != top_.rend(); ++it) stack.emplace_back(0, *it);
    while (!stack.empty()) {
        const auto [depth, id] = stack.back();
        stack.pop_back();
        const MOVE_LIST_ROW* r = row(id);
        if (!r) continue;
        out.emplace_back(depth, r);
        for (auto it = r->children.rbegin(); it != r->children.rend(); ++it) stack.emplace_back(depth + 1, *it);
    }
    return out;
}

// Stores a row and gives its new id, or kNoRow if the parent is unknown or the view refuses.
// insertAfter places it: kNoRow puts it first, kAppendRow last, and an id that is not among the
// siblings also puts it last.
MoveRowId MoveList::appendRow(MOVE_LIST_ROW r, MoveRowId insertAfter)
{
    if (r.parent != kNoRow && !row(r.parent)) return kNoRow;
    r.id = nextId_++;
    // kAppendRow is reserved as a position, so it must not be handed out as a row id.
    if (nextId_ == kAppendRow) nextId_ = 1;
    // The view is asked before anything is stored; a refusal leaves the tree unchanged and only
    // uses up the id.
    if (view && !view->rowInserted(r, insertAfter)) return kNoRow;
    std::vector<MoveRowId>& siblings = siblingsOf(r.parent);
    auto at = siblings.end();
    if (insertAfter == kNoRow)
        at = siblings.begin();
    else if (insertAfter != kAppendRow)
        if (auto it = std::find(siblings.begin(), siblings.end(), insertAfter); it != siblings.end()) at = it + 1;
    siblings.insert(at, r.id);
    const MoveRowId id = r.id;
    rows_.emplace(id, std::move(r));
    return id;
}

void MoveList::setExpanded(MoveRowId id, bool expanded)
{
    auto it = rows_.find(id);
    if (it == rows_.end()) return;
    it->second.expanded = expanded;
    if (view) view->rowExpanded(id, expanded);
}

// Expands the ancestors that are closed, from the parent up to the top; the row's own state is
// left alone.
void MoveList::revealRow(MoveRowId id)
{
    const MOVE_LIST_ROW* r = row(id);
    for (MoveRowId p = r ? r->parent : kNoRow; p != kNoRow;) {
        const MOVE_LIST_ROW* up = row(p);
        if (!up) break;
        if (!up->expanded) setExpanded(p, true);
        p = up->parent;
    }
}

void MoveList::selectRow(MoveRowId id)
{
    // An unknown id clears the selection, and the view is told in that case too.
    selected_ = row(id) ? id : kNoRow;
    if (view) view->rowSelected(selected_);
}

// --- The variation table ------------------------------------------------------------------

int MoveList::tableIndexOf(const CKifuRecord* record) const
{
    if (!record) return -1;
    const int i = record->listIndex;
    // listIndex outlives the slot it names, since clearing the list or removing a variation does
    // not reset it. The slot must therefore point back at the same record before the index counts.
    if (i >= 0 && i < static_cast<int>(table_.size()) && table_[static_cast<size_t>(i)].record == record) return i;
    return -1;
}

CKifuRecord* MoveList::tableRecord(int index) const
{
    return index >= 0 && index < static_cast<int>(table_.size()) ? table_[static_cast<size_t>(index)].record
                                                                  : nullptr;
}

int MoveList::newTableSlot()
{
    // Slot 0 belongs to the main record, so the search for an emptied slot starts at 1. Reusing
    // slots leaves the indexes held by other rows valid.
    for (size_t i = 1; i < table_.size(); ++i)
        if (!table_[i].record) return static_cast<int>(i);
    if (table_.size() >= kMoveListMaxVariations) return -1;
    table_.emplace_back();
    return static_cast<int>(table_.size() - 1);
}

// --- Entries of rows --------------------------------------------------------------------------

KIFU_REC* MoveList::entryOfRow(MOVE_LIST_ROW& r, CKifuRecord& holder)
{
    // entryIndex is only a shortcut; the entry's viewRow decides whether it belongs to the row.
    KIFU_REC* e = holder.entryAt(r.entryIndex);
    if (e && e->viewRow == r.id) return e;
    // Entries moved without the rows being told: find the entry by its row.
    for (int i = 0; i < holder.getEntryCount(); ++i)
        if (holder.entryAt(i)->viewRow == r.id) {
            r.entryIndex = i;
            return holder.entryAt(i);
        }
    return nullptr;
}

// Finds the record and entry behind a row, or gives an empty target when the two no longer agree.
MOVE_ROW_TARGET MoveList::resolve(MoveRowId id)
{
    auto it = rows_.find(id);
    if (it == rows_.end()) return {};
    MOVE_LIST_ROW& r = it->second;
    MOVE_ROW_TARGET target;
    if (r.kind == MoveRowKind::Variation) {
        // A variation row's tableIndex names the variation itself, but its entry is the link in
        // the parent record. Other rows name the record that holds their entry.
        CKifuRecord* variation = tableRecord(r.tableIndex);
        CKifuRecord* holder = variation ? variation->parent : nullptr;
        KIFU_REC* link = holder ? entryOfRow(r, *holder) : nullptr;
        if (!link || link->kind != KIFU_LINK || holder->childAt(link->childSlot) != variation) return {};
        return {holder, link, variation};
    }
    target.record = tableRecord(r.tableIndex);
    if (target.record) target.entry = entryOfRow(r, *target.record);
    if (!target.entry) return {};
    return target;
}

// --- Filling ------------------------------------------------------------------------------------

void MoveList::clear(CKifuRecord* mainRecord)
{
    if (mainRecord) mainRecord->clearViewRows();
    rows_.clear();
    top_.clear();
    table_.clear();
    selected_ = kNoRow;
    filled_ = false;
    if (view) view->rowsCleared();
}

void MoveList::fill(CKifuRecord& mainRecord, bool withTimes)
{
    filling = true;
    clear(&mainRecord);
    showTimes = withTimes;
    // The main record has no parent slot and no row of its own, so its moves become top rows.
    table_.push_back({-1, &mainRecord, kNoRow, kNoRow});
    mainRecord.listIndex = 0;
    fillRecordRows(0, kNoRow, mainRecord);
    filled_ = true;
    filling = false;
}

// Lists the entries of the record in slot t under parentRow and recurses into each variation at
// its link. A refused row ends the listing of this record only; a calling level goes on with its
// next entry.
void MoveList::fillRecordRows(int t, MoveRowId parentRow, CKifuRecord& record)
{
    const int first = firstListedNumber(record);
    int n = first;
    MoveRowId lastRow = kNoRow;
    bool headerPending = t == 0 && record.level == 0;
    for (int i = 0; i < record.getEntryCount(); ++i) {
        KIFU_REC& e = *record.entryAt(i);
        if (e.number < first && e.kind != KIFU_MARK && e.kind != KIFU_LINK) continue;
        // n is the next number due, so a number gets one move row at most: for 1, 2, 2 the second
        // 2 is passed over because n is already 3.
        if (isMoveOrPass(e) && e.number == n) {
            ++n;
            MOVE_LIST_ROW r;
            r.parent = parentRow;
            r.tableIndex = t;
            r.entryIndex = i;
            r.icon = rowIconFor(e);
            if (!variationsOnly) {
                r.kind = e.kind == KIFU_PASS ? MoveRowKind::Pass : MoveRowKind::Move;
                r.text = moveRowText(record, e);
                const MoveRowId id = appendRow(std::move(r), kAppendRow);
                if (id == kNoRow) return;
                e.viewRow = id;
                lastRow = id;
                continue;
            }
            // Without move rows, variations hang from parentRow. The main line header is not taken
            // as lastRow, so they stand beside it rather than under it.
            lastRow = parentRow;
            if (headerPending) {
                headerPending = false;
                r.kind = MoveRowKind::MainLine;
                r.text = formatText(loadTextCopy(13003), e.number + listNumberOffset(record));
                const MoveRowId id = appendRow(std::move(r), kAppendRow);
                if (id == kNoRow) return;
                e.viewRow = id;
            }
        } else if (e.kind == KIFU_LINK && e.childSlot >= 1) {
            CKifuRecord* child = record.childAt(e.childSlot);
            // At the limit this variation is left out with everything below it, while the record's
            // remaining entries are still listed.
            if (!child || table_.size() >= kMoveListMaxVariations) continue;
            const int k = static_cast<int>(table_.size());
            MOVE_LIST_ROW r;
            r.kind = MoveRowKind::Variation;
            // lastRow is the row listed just before the link, so several links after one move
            // share that parent. A link ahead of any row falls back to parentRow.
            r.parent = lastRow != kNoRow ? lastRow : parentRow;
            r.tableIndex = k;
            r.entryIndex = i;
            r.icon = ROW_ICON_VARIATION;
            r.text = variationRowText(*child, variationsOnly);
            const MoveRowId under = r.parent;
            const MoveRowId id = appendRow(std::move(r), kAppendRow);
            if (id == kNoRow) return;
            e.viewRow = id;
            // The slot must be in place before the recursion: deeper variations take their index
            // from table_.size(), and k has to be used up by then.
            table_.push_back({t, child, under, id});
            child->listIndex = k;
            if (variationsOnly) revealRow(id);
            fillRecordRows(k, id, *child);
        } else if (e.kind == KIFU_MARK && showMarks) {
            MOVE_LIST_ROW r;
            r.kind = MoveRowKind::Mark;
            r.parent = parentRow;
            r.tableIndex = t;
            r.entryIndex = i;
            r.icon = rowIconFor(e);
            r.text = moveRowText(record, e);
            const MoveRowId id = appendRow(std::move(r), kAppendRow);
            if (id == kNoRow) return;
            e.viewRow = id;
            lastRow = id;
        }
    }
}

// --- Row by row ------------------------------------------------------------------------------------

MoveRowId MoveList::insertEntryRow(CKifuRecord& record, KIFU_REC& entry)
{
    const int t = tableIndexOf(&record);
    if (t < 0 || !filled_) return kNoRow;
    const bool mark = entry.kind == KIFU_MARK;
    if (mark ? !showMarks : (!isMoveOrPass(entry) || variationsOnly)) return kNoRow;
    MOVE_LIST_ROW r;
    r.kind = mark ? MoveRowKind::Mark : entry.kind == KIFU_PASS ? MoveRowKind::Pass : MoveRowKind::Move;
    r.parent = table_[static_cast<size_t>(t)].row;
    r.tableIndex = t;
    r.entryIndex = entry.index;
    r.icon = rowIconFor(entry);
    if (mark)
        r.text = formatText(loadTextCopy(13008), columnLabelPadded(entry.x), rowLabelPadded(entry.y));
    else
        r.text = moveRowText(record, entry);
    // After the nearest earlier entry listed beside it, so the rows keep the record's order.
    MoveRowId after = kNoRow;
    // Rows under another parent are skipped. If entry 1 is a move, entry 2 a link listed under it
    // and entry 3 the new move, the new row goes after entry 1's. With no match, after stays
    // kNoRow and the row comes first.
    for (int i = entry.index - 1; i >= 0 && after == kNoRow; --i) {
        const MOVE_LIST_ROW* before = row(record.entryAt(i)->viewRow);
        if (before && before->parent == r.parent) after = before->id;
    }
    const MoveRowId id = appendRow(std::move(r), after);
    if (id != kNoRow) entry.viewRow = id;
    return id;
}

void MoveList::refreshEntryRow(CKifuRecord& record, const KIFU_REC& entry)
{
    auto it = rows_.find(entry.viewRow);
    if (it == rows_.end()) return;
    MOVE_LIST_ROW& r = it->second;
    // The row's kind picks the text, because a main line header hangs on an ordinary move entry
    // and would otherwise get that move's caption.
    if (r.kind == MoveRowKind::Variation) {
        const CKifuRecord* child = entry.kind == KIFU_LINK ? record.childAt(entry.childSlot) : nullptr;
        if (!child) return;
        r.text = variationRowText(*child, variationsOnly);
    } else if (r.kind == MoveRowKind::MainLine) {
        r.text = formatText(loadTextCopy(13003), entry.number + listNumberOffset(record));
    } else {
        r.text = moveRowText(record, entry);
    }
    r.icon = rowIconFor(entry);
    if (view) view->rowChanged(r);
}

// Brings entryIndex up to date after entries have shifted. Texts stay as they are and the view is
// not told.
void MoveList::renumberRows(CKifuRecord& record)
{
    for (int i = 0; i < record.getEntryCount(); ++i) {
        auto it = rows_.find(record.entryAt(i)->viewRow);
        if (it != rows_.end()) it->second.entryIndex = i;
    }
}

// Drops a row and its descendants, unlinking their entries and emptying the slots of variations.
// It neither detaches the row from its siblings nor tells the view; removeEntryRow does both.
void MoveList::eraseRowTree(MoveRowId id)
{
    auto it = rows_.find(id);
    if (it == rows_.end()) return;
    // Children go first, since those of a variation row resolve through the slot that this row
    // empties below.
    for (const MoveRowId child : std::vector<MoveRowId>(it->second.children)) eraseRowTree(child);
    const MOVE_ROW_TARGET target = resolve(id);
    if (target.entry && target.entry->viewRow == id) target.entry->viewRow = 0;
    it = rows_.find(id);
    if (it->second.kind == MoveRowKind::Variation) {
        const size_t slot = static_cast<size_t>(it->second.tableIndex);
        // The slot is emptied, not erased, so later slots keep their indexes and newTableSlot can
        // hand this one out again.
        if (slot < table_.size() && table_[slot].row == id) table_[slot] = MOVE_LIST_VARIATION{};
    }
    if (selected_ == id) selected_ = kNoRow;
    rows_.erase(it);
}

// Removes the entry's row with all rows below it, and the view gets one call for the whole
// subtree. The result tells whether the row had children; it is false as well when there was no
// row.
bool MoveList::removeEntryRow(CKifuRecord& record, KIFU_REC& entry)
{
    (void)record;
    auto it = rows_.find(entry.viewRow);
    if (it == rows_.end()) return false;
    const MoveRowId id = it->first;
    const bool hadChildren = !it->second.children.empty();
    std::vector<MoveRowId>& siblings = siblingsOf(it->second.parent);
    siblings.erase(std::remove(siblings.begin(), siblings.end(), id), siblings.end());
    eraseRowTree(id);
    entry.viewRow = 0;
    if (view) view->rowRemoved(id);
    return hadChildren;
}

// Lists a variation already linked into its parent record, with a row for its first move or pass
// unless variationsOnly is set. Its later entries get no rows here.
MoveRowId MoveList::addVariationRows(CKifuRecord& child)
{
    CKifuRecord* parent = child.parent;
    const int pt = tableIndexOf(parent);
    if (pt < 0 || !filled_) return kNoRow;
    KIFU_REC* link = parent->getBranchLinkOfSlot(child.slotInParent);
    if (!link) return kNoRow;
    // Under the move it leaves from (a reference: the move it replaces).
    MoveRowId under = table_[static_cast<size_t>(pt)].row;
    for (int i = 0; i < parent->getEntryCount(); ++i) {
        const KIFU_REC& e = *parent->entryAt(i);
        if (isMoveOrPass(e) && e.number == link->number) {
            // A main line header is passed over as in fillRecordRows, so the variation is placed
            // as a full fill would place it. A move without a row leaves the parent record's own
            // row as the place.
            if (const MOVE_LIST_ROW* r = row(e.viewRow); r && r->kind != MoveRowKind::MainLine) under = r->id;
            break;
        }
    }
    const int slot = newTableSlot();
    if (slot < 0) return kNoRow;
    MOVE_LIST_ROW r;
    r.kind = MoveRowKind::Variation;
    r.parent = under;
    r.tableIndex = slot;
    r.entryIndex = link->index;
    r.icon = ROW_ICON_VARIATION;
    r.text = variationRowText(child, variationsOnly);
    const MoveRowId id = appendRow(std::move(r), kAppendRow);
    if (id == kNoRow) return kNoRow;
    link->viewRow = id;
    // The slot is filled only once the row is accepted; after a refusal it still holds no record
    // and newTableSlot finds it again.
    table_[static_cast<size_t>(slot)] = {pt, &child, under, id};
    child.listIndex = slot;
    if (KIFU_REC* first = child.entryAt(0); first && isMoveOrPass(*first) && !variationsOnly) {
        MOVE_LIST_ROW m;
        m.kind = first->kind == KIFU_PASS ? MoveRowKind::Pass : MoveRowKind::Move;
        m.parent = id;
        m.tableIndex = slot;
        m.entryIndex = 0;
        m.icon = rowIconFor(*first);
        m.text = moveRowText(child, *first);
        if (const MoveRowId firstRow = appendRow(std::move(m), kAppendRow)) first->viewRow = firstRow;
    }
    return id;
}
