// What the board does with its move list: filling and refreshing it, keeping its
// rows in step with the record, and showing the position of a row the user chose.
#include "board/igo_board_base.h"

#include <cstdlib>

namespace {

// Null counts as no move row, so the lookup of a chosenRow that is kNoRow or already removed can
// be passed straight in. Variation and main-line rows give false, which makes onRowSelected lay
// out the path anew at the next choice.
bool isMoveRow(const MOVE_LIST_ROW* row)
{
    return row && (row->kind == MoveRowKind::Move || row->kind == MoveRowKind::Pass ||
                   row->kind == MoveRowKind::Mark);
}

}  // namespace

bool CIgoBoardBase::listShowsTimes() const
{
    return listElapsedTimes && (workingMode == kModeMailGo || workingMode == kModeMailGoFinished ||
                                workingMode == kModePlay || workingMode == kModePlayFinished);
}

// --- Hooks of the record operations --------------------------------------------------------

void CIgoBoardBase::addMoveListEntry(CKifuRecord* line, KIFU_REC* entry)
{
    addEntryRow(line, entry);
}

void CIgoBoardBase::selectMoveListEntry(CKifuRecord* line, const KIFU_REC* entry)
{
    selectEntryRow(line, entry, true);
}

// The entry comes in as const while removeEntryRow needs a writable one, so it is fetched from the
// line by its own index. If another entry stands at that index, nothing is removed.
void CIgoBoardBase::removeMoveListEntry(CKifuRecord* line, const KIFU_REC* entry)
{
    if (!line || !entry || line->entryAt(entry->index) != entry) return;
    if (moveList.removeEntryRow(*line, *line->entryAt(entry->index))) {
        // Rows removed under it (a move's variations) leave nothing behind in the
        // model, so the list stays in step without a full fill.
    }
}

void CIgoBoardBase::rebuildMoveList()
{
    refreshMoveList();
}

void CIgoBoardBase::expandMoveListEntry(CKifuRecord* /*line*/, const KIFU_REC* entry)
{
    if (!entry || !moveList.row(entry->viewRow)) return;
    // revealRow opens only the rows above; the entry's own row has to be opened separately for its
    // variations to show.
    moveList.revealRow(entry->viewRow);
    moveList.setExpanded(entry->viewRow, true);
}

void CIgoBoardBase::refreshMoveListEntry(CKifuRecord* line, const KIFU_REC* entry)
{
    if (line && entry) moveList.refreshEntryRow(*line, *entry);
}

// --- Fill and refresh -----------------------------------------------------------------------

void CIgoBoardBase::refreshMoveList()
{
    if (!mainRecord) return;
    dropLeftEmptyLine();
    // A negative selectedNumber means a variation row was selected. fill gives out new rows, so
    // the selection is remembered by its record and not by its row id.
    CKifuRecord* variationBefore = selectedNumber < 0 ? selectedVariation : nullptr;
    moveList.fill(*mainRecord, listShowsTimes());
    // The id belonged to a deleted row. Without a chosen row, the next choice always goes through
    // showRowPosition.
    chosenRow = kNoRow;
    if (workingMode != kModeGoBook) focusBoard();
    if (moveList.showMarks) {
        for (const MOVE_LIST_VARIATION& v : moveList.variations()) {
            // A null record is a free slot of the table. In each listed variation the first mark
            // that has a row is revealed, and the search stops there.
            if (!v.record || v.record->level == 0) continue;
            for (int i = 0; i < v.record->getEntryCount(); ++i)
                if (const KIFU_REC* e = v.record->entryAt(i); e->kind == KIFU_MARK && moveList.row(e->viewRow)) {
                    moveList.revealRow(e->viewRow);
                    break;
                }
        }
    }
    showEntryComment(nullptr);
    if (goBookDisplay) {
        selectedNumber = 0;
        selectedVariation = nullptr;
    }
    // The variation row selected before stays selected when its variation is still listed.
    if (variationBefore && !goBookDisplay) {
        // The remembered pointer is only compared, never followed, so this also works when the
        // record has gone. A match returns early, because selecting the shown move below would
        // replace the variation row's selection.
        for (const MOVE_LIST_VARIATION& v : moveList.variations())
            if (v.record == variationBefore && v.row != kNoRow) {
                moveList.revealRow(v.row);
                moveList.selectRow(v.row);
                return;
            }
        selectedVariation = nullptr;
        selectedNumber = 0;
    }
    // The lookup leaves the record that holds the entry in lastLookupRecord, so it must run before
    // that is read. The selection is quiet: the board already shows this position.
    const int shown = viewMove > 0 ? viewMove : moveCount;
    if (KIFU_REC* entry = getEntryAtNumber(shown)) selectEntryRow(lastLookupRecord, entry, true);
}

void CIgoBoardBase::setMoveListView(bool variationsOnly, bool showMarks)
{
    moveList.variationsOnly = variationsOnly;
    moveList.showMarks = showMarks;
    refreshMoveList();
}

void CIgoBoardBase::addEntryRow(CKifuRecord* record, KIFU_REC* entry)
{
    // Before the first fill there is nothing to keep in step; the fill will list the entry with
    // the others.
    if (!record || !entry || !moveList.isFilled()) return;
    // The main record's move listed as number 1 causes a full refill, for example number 1 with an
    // offset of 0. The refill also sets the entry's viewRow, so both ways meet at the check below.
    if (record == mainRecord && entry->number + listNumberOffset(*record) == 1 && isMoveOrPass(*entry)) {
        refreshMoveList();
    } else {
        moveList.insertEntryRow(*record, *entry);
        if (record->shiftCount > 0) moveList.renumberRows(*record);
    }
    // The entry can be left without a row, for instance when its record has none; the selection
    // and the comment then stay as they were.
    if (!moveList.row(entry->viewRow)) return;
    moveList.revealRow(entry->viewRow);
    moveList.selectRow(entry->viewRow);
    selectedNumber = entry->number;
    selectedVariation = nullptr;
    showEntryComment(entry);
}

// A quiet call only moves the selection and its fields to the row, which is how navigation keeps
// the list in step without moving the board again. A call that is not quiet acts like a keyboard
// choice through onRowSelected and may change the shown position.
void CIgoBoardBase::selectEntryRow(CKifuRecord* record, const KIFU_REC* entry, bool quiet)
{
    if (!entry || !moveList.row(entry->viewRow)) return;
    const MoveRowId id = entry->viewRow;
    moveList.revealRow(id);
    if (!quiet) {
        moveList.selectRow(id);
        onRowSelected(id, true);
        return;
    }
    moveList.selectRow(id);
    if (entry->kind == KIFU_LINK) {
        selectedVariation = record ? record->childAt(entry->childSlot) : nullptr;
        // Link positions are stored as -1 - index, so index 0 becomes -1 and index 3 becomes -4.
        // The sign alone then tells a variation row from a move, even for the first entry.
        selectedNumber = -1 - entry->index;
    } else {
        selectedNumber = entry->number;
        selectedVariation = nullptr;
        showEntryComment(entry);
    }
    updateRecordButtons();
}

MOVE_ROW_TARGET CIgoBoardBase::selectedRowTarget()
{
    return moveList.resolve(moveList.selectedRow());
}

// --- The user's choice ---------------------------------------------------------------------

// Shows the position of a row on the chain of records that leads to it.
void CIgoBoardBase::showRowPosition(const MOVE_ROW_TARGET& target, bool variationRow)
{
    CKifuRecord* line = variationRow ? target.variation : target.record;
    const MOVE_LIST_ROW* r = moveList.row(target.entry->viewRow);
    const bool mainLineRow = r && r->kind == MoveRowKind::MainLine;
    // The path is selected before viewMove is checked, since moveCount must be that of the new
    // line. With move 40 shown and a variation ending at 32, viewMove becomes -1 and the line is
    // shown to its end. Variation and main-line rows bring no number of their own, so they keep
    // the position where it fits.
    selectPathRecord(line);
    if (!variationRow && !mainLineRow && target.entry->number > 0) viewMove = target.entry->number;
    // A position kept from another line may lie beyond this one's end.
    if (viewMove > moveCount) viewMove = -1;
    rebuildPosition(pathDepth > 0);
}

void CIgoBoardBase::onRowSelected(MoveRowId id, bool byKeyboard)
{
    if (moveList.filling) return;
    dropLeftEmptyLine();
    MOVE_ROW_TARGET target = moveList.resolve(id);
    if (!target.entry) return;
    clearMessages();
    // Read before chosenRow is overwritten below; afterwards the kind of the earlier choice is
    // lost.
    const bool chosenBefore = isMoveRow(moveList.row(chosenRow));
    chosenRow = id;
    moveList.selectRow(id);
    const MOVE_LIST_ROW* r = moveList.row(id);
    const bool variationRow = r->kind == MoveRowKind::Variation;
    KIFU_REC* entry = target.entry;
    if (variationRow) {
        selectedNumber = -1 - entry->index;
        selectedVariation = target.variation;
    } else {
        selectedNumber = entry->number;
        selectedVariation = nullptr;
    }

    CKifuRecord* line = variationRow ? target.variation : target.record;
    // The short way is open only when the row's record is the deepest one on the path shown. With
    // pathDepth 2, a row of the main record (level 0) therefore leads to a new path.
    const bool otherPath = !chosenBefore || variationRow || line->level > pathDepth ||
                           getPathRecord(line->level) != line || line->level < pathDepth;
    bool rebuilt = false;
    if (otherPath) {
        showRowPosition(target, variationRow);
        rebuilt = true;
    } else {
        const int number = entry->number;
        // With move 10 of 50 shown, choosing move 30 goes to 30 and choosing 50 gives -1, the end
        // of the line. Choosing move 5 with the mouse leaves the board at 10 and just circles the
        // stone; with the keyboard the board goes back to 5.
        const bool beforeEnd = viewMove >= 0 && viewMove < moveCount;
        int next = viewMove;
        if (beforeEnd && number > viewMove)
            next = number == line->getLastNumber() ? -1 : number;
        else if (byKeyboard && number > 0)
            next = number;
        if (next != viewMove) {
            viewMove = next;
            rebuildPosition(numberingFlag && (pathDepth > 0 || viewMove < 0));
            rebuilt = true;
        }
    }
    if (rebuilt) refreshBoard();

    // The comment box, and a stone before the shown position circled where it stands.
    target = moveList.resolve(id);
    entry = target.entry;
    if (!entry) return;
    const int shown = viewMove >= 0 ? viewMove : moveCount;
    // After a rebuild for a mark, the comment box shows the move the board now stands at, not the
    // mark.
    if (r->kind == MoveRowKind::Mark && rebuilt) {
        showEntryComment(getEntryAtNumber(shown));
    } else {
        showEntryComment(entry);
        if (isStoneMove(*entry) && entry->number < shown && isOnBoard(entry->x, entry->y)) {
            GRID_STATE& p = point(entry->x, entry->y);
            // The point may have been captured and played again: if move 5 was taken and move 20
            // stands there, the numbers differ and no circle is drawn. The circle replaces the
            // point's other marks but keeps the comment bit.
            if (p.moveNumber == entry->number && p.colour == entry->kind) {
                p.mark = static_cast<uint8_t>((p.mark & kMarkCommentBit) | MARK_CIRCLE);
                redrawPoint(entry->x, entry->y);
            }
        }
    }
    updateRecordButtons();
}

// Unlike a single mouse click, this also takes the board back to an earlier move of the same line.
// Marks open for editing instead, and passes do nothing.
void CIgoBoardBase::onRowDoubleClicked(MoveRowId id)
{
    const MOVE_ROW_TARGET target = moveList.resolve(id);
    const MOVE_LIST_ROW* r = moveList.row(id);
    if (!target.entry || !r) return;
    if (r->kind == MoveRowKind::Mark) {
        modifyMark(target.record, target.entry);
        return;
    }
    if (r->kind == MoveRowKind::Pass) return;
    chosenRow = id;
    showRowPosition(target, r->kind == MoveRowKind::Variation);
    refreshBoard();
    updateRecordButtons();
}

void CIgoBoardBase::onRowRightClicked(MoveRowId id)
{
    // A click that hits no row falls back to the selected one; with none selected either, nothing
    // happens.
    if (!moveList.row(id)) id = moveList.selectedRow();
    if (!moveList.row(id)) return;
    // Passed as a mouse choice, so a right click on an earlier move of the shown line does not
    // step the board back.
    if (id != moveList.selectedRow()) onRowSelected(id, false);
    chosenRow = id;
    moveList.selectRow(id);
}

void CIgoBoardBase::onMoveListKey(ListKey key)
{
    if (key == ListKey::Left || key == ListKey::Right) {
        if (key == ListKey::Left)
            stepBack(false);
        else
            stepForward();
        updateRecordButtons();
        focusBoard();
        return;
    }
    const MoveRowId id = moveList.selectedRow();
    const MOVE_LIST_ROW* r = moveList.row(id);
    if (!r) return;
    if (!r->children.empty()) {
        if (r->expanded) {
            moveList.setExpanded(id, false);
        } else {
            moveList.revealRow(id);
            moveList.setExpanded(id, true);
        }
        return;
    }
    // A row without rows under it: the row above it is selected and closed.
    if (r->kind != MoveRowKind::Variation && r->parent != kNoRow) {
        // selectRow does not call onRowSelected, so the board stays where it is while the
        // selection moves up. A variation row without children and a top-level row are left alone.
        const MoveRowId parent = r->parent;
        moveList.selectRow(parent);
        moveList.setExpanded(parent, false);
    }
}
