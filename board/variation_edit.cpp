// Making, copying and deleting lines of the record tree from the board: a new line
// at a point of the board popup, a copy of the following moves, the shown variation
// deleted, and an empty line dropped once it is left.
#include "board/igo_board_base.h"

#include "platform/messages.h"
#include "platform/texts.h"
#include "record/annotation.h"

namespace {

constexpr int kTextDeleteTitle = 11210;
constexpr int kTextDeleteQuestion = 11211;
constexpr int kTextEditTitle = 13055;

bool holdsStone(const GRID_STATE& p)
{
    return p.colour == COLOUR_BLACK || p.colour == COLOUR_WHITE;
}

// Searches depth first and compares addresses only. wanted is never dereferenced, so the pointer
// may belong to a record that is already deleted. Slots count from 1 and may be empty.
bool inTree(const CKifuRecord* root, const CKifuRecord* wanted)
{
    if (root == wanted) return true;
    for (int slot = 1; slot <= root->childSlotCount; ++slot)
        if (const CKifuRecord* child = root->childAt(slot); child && inTree(child, wanted)) return true;
    return false;
}

}  // namespace

void CIgoBoardBase::reportEditFailure(int textId, int number)
{
    showNotice(loadTextCopy(textId), loadTextCopy(kTextEditTitle), number);
}

// Only asks; the deleting is left to the caller. undoMove uses the same question when variations
// would go with the last move.
bool CIgoBoardBase::confirmVariationDelete()
{
    return askYesNo(loadTextCopy(kTextDeleteQuestion), loadTextCopy(kTextDeleteTitle));
}

// A link and an empty child record for a new line of holder; null (after telling the
// user) when the record has no free child slot or no room for the link.
CKifuRecord* CIgoBoardBase::createLine(CKifuRecord* holder, int linkNumber, int firstNumber, int type,
                                       KIFU_REC** linkOut)
{
    // Both limits are tested before anything changes, so these two refusals leave the holder as it
    // was.
    const int slot = holder->findFreeChildSlot();
    if (slot < 0) {
        reportEditFailure(kTextNoChildSlot);
        return nullptr;
    }
    if (holder->getEntryCount() >= kMaxEntries) {
        reportEditFailure(kTextRecordFull);
        return nullptr;
    }
    KIFU_REC link = makeKifuEntry(KIFU_LINK, linkNumber, 0, 0);
    link.childSlot = static_cast<uint8_t>(slot);
    link.linkType = static_cast<uint8_t>(type);
    link.branchNumber = static_cast<uint8_t>(holder->findFreeBranchNumber());
    // Zeroed so that the test near the end sees only what this call shifted; the move list rows
    // are renumbered only if it has risen.
    holder->shiftCount = 0;
    KIFU_REC* stored = holder->insertKifuRecordAfterAt(linkNumber, &link, false);
    if (!stored) {
        reportEditFailure(kTextRecordFull);
        return nullptr;
    }
    CKifuRecord* child = holder->createChildRecord(holder->level + 1, firstNumber);
    // The link already names its slot, so a child that landed in another one would be unreachable
    // through it. In that case the child and the stored link are both taken out again.
    if (!child || child->slotInParent != slot) {
        if (child) holder->deleteChildRecord(child);
        holder->deleteKifuRecord(stored);
        reportEditFailure(kTextNoChildSlot);
        return nullptr;
    }
    child->handicapCount = handicapCount;
    child->recordKind = type;
    // Link and child carry the same branch number, as they do the same slot.
    child->branchNumber = link.branchNumber;
    child->numberOffset = handicapCount >= 2 ? -1 : 0;
    if (holder->shiftCount > 0) moveList.renumberRows(*holder);
    if (linkOut) *linkOut = stored;
    return child;
}

// --- 32816 / 32817 / 32877 -------------------------------------------------------------------

bool CIgoBoardBase::startLineAt(int mode, int x, int y)
{
    clearMessages();
    // Mode 0 lets the new line leave from the position shown, mode 1 from after the last move.
    // Both flags are set before playMove is called.
    branchAllowed = mode == 0;
    afterLastMove = mode == 1;
    if (!isOnBoard(x, y) || !mainRecord) return false;
    // A click during an animation only stops it; no move is tried.
    if (isAnimationRunning()) {
        stopAnimation();
        return false;
    }
    const GRID_STATE& p = point(x, y);
    if (holdsStone(p)) {
        // A stone: its move is chosen, as in the comment editor.
        if (p.moveNumber > 0) {
            // getEntryAtNumber leaves the record that holds the entry in lastLookupRecord, so it
            // has to be used before the next lookup.
            if (KIFU_REC* entry = getEntryAtNumber(p.moveNumber)) selectEntryRow(lastLookupRecord, entry, true);
            selectedNumber = p.moveNumber;
        }
        return false;
    }
    const int former = viewMove;
    const int savedPopup = popupKind;
    // The move is tried as if it came from the board popup; the former kind is put back whether or
    // not it was played.
    popupKind = POPUP_BOARD;
    bool played = false;
    if (mode == 0) {
        played = playMove(x, y);
    } else {
        // The line leaves at the last move: the point is tried on that position.
        viewMove = currentRecord()->getLastNumber();
        // point() must describe the board at the last move. A point that is empty in the position
        // shown may be taken by then, hence the second holdsStone test.
        rebuildPosition(numberingFlag);
        if (!holdsStone(point(x, y))) played = playMove(x, y);
    }
    popupKind = savedPopup;
    branchAllowed = true;
    afterLastMove = false;
    // A failed try goes back to the move that was shown before; after a successful one the view
    // stays where playing left it.
    if (!played && viewMove != former) {
        viewMove = former;
        rebuildPosition(numberingFlag);
        refreshBoard();
    }
    return played;
}

// --- 32832 -------------------------------------------------------------------------------------

bool CIgoBoardBase::copyFollowingToNewLine(int x, int y)
{
    clearMessages();
    CKifuRecord* top = currentRecord();
    if (!top) return false;
    const int last = top->getLastNumber();
    int start = 0;
    if (popupKind == POPUP_MOVE_LIST) return false;
    // The first move to copy is the one shown, and the board popup also requires a stone at the
    // point. Elsewhere the shown move counts if it lies before the last; failing that, the
    // selected number does, if it is between 1 and last - 1.
    if (popupKind == POPUP_BOARD) {
        if (!isOnBoard(x, y) || !holdsStone(point(x, y))) return false;
        start = viewMove;
    } else if (viewMove >= 0 && viewMove < last) {
        start = viewMove;
    } else {
        if (selectedNumber <= 0 || selectedNumber >= last) return false;
        start = selectedNumber;
    }
    // Also catches a viewMove of -1, which stands for the end of the line. A copy cannot begin at
    // move 1.
    if (start < 2 || start > last) return false;

    // The link goes into the record that holds the first copied move.
    KIFU_REC* first = getEntryAtNumber(start);
    CKifuRecord* holder = lastLookupRecord;
    if (!first || !holder) return false;
    // createLine makes the same two tests, but here they come before the user is asked for a type
    // and a comment.
    if (holder->findFreeChildSlot() < 0) {
        reportEditFailure(kTextNoChildSlot);
        return false;
    }
    if (holder->getEntryCount() >= kMaxEntries) {
        reportEditFailure(kTextRecordFull);
        return false;
    }
    std::u16string comment;
    int type = chooseLineType(comment);
    if (type == LINE_CANCEL) return false;
    if (type == LINE_PASS_BRANCH) type = LINE_BRANCH;

    KIFU_REC* link = nullptr;
    CKifuRecord* child = createLine(holder, start, start, type, &link);
    if (!child) return false;
    int copied = 0;
    for (int n = start; n <= last; ++n) {
        KIFU_REC* source = getEntryAtNumber(n);
        // Moves up to last may lie in different records of the path, so the owner is noted for
        // each one; its comment index means something only in that record.
        CKifuRecord* from = lastLookupRecord;
        if (!source || !isMoveOrPass(*source)) break;
        KIFU_REC copy = *source;
        // The copy starts without the link bits and without a comment. An index into the source
        // record's store would point at the wrong text in the child.
        copy.linkType = static_cast<uint8_t>(copy.linkType & ~kLinkBitsMask);
        copy.commentIndex = -1;
        // Typed and stored texts alike are kept as they are.
        const bool typed = n == start && !comment.empty();
        const char16_t* stored = from->getComment(source->commentIndex);
        // A typed comment replaces the stored one of the first copied move; later moves keep their
        // own.
        const std::u16string text = typed ? comment : stored ? std::u16string(stored) : std::u16string();
        if (!text.empty()) {
            const int index = child->addComment(static_cast<int>(text.size()), text.c_str(), false);
            // With the comment store full, the move is still copied, only without its text.
            if (index < 0) reportEditFailure(kTextCommentStoreFull);
            copy.commentIndex = static_cast<int16_t>(index);
        }
        if (!child->appendKifuRecord(copy)) break;
        ++modificationCount;
        ++copied;
    }
    if (copied == 0) {
        // Nothing could go into the line: no empty line stays behind.
        holder->deleteKifuRecord(holder->getBranchLinkOfSlot(child->slotInParent));
        holder->deleteChildRecord(child);
        moveList.renumberRows(*holder);
        reportEditFailure(kTextRecordFull);
        return false;
    }
    refreshTree();
    applyProblemMarkers(*mainRecord, nullptr);
    if (moveList.addVariationRows(*child) != kNoRow)
        for (int i = 1; i < child->getEntryCount(); ++i) moveList.insertEntryRow(*child, *child->entryAt(i));
    // Reports the last move that was copied. From move 5 with 4 copied, that is 5 + 4 - 1 = 8; if
    // the line runs to 12, the notice gives 8 plus the numbering offset.
    if (start + copied - 1 < last) reportEditFailure(kTextPartialCopy, start + copied - 1 + numberOffset);
    updateRecordButtons();
    return true;
}

// --- 32834 -------------------------------------------------------------------------------------

bool CIgoBoardBase::deleteShownVariation()
{
    // Depth 0 is the main line, which cannot be deleted this way.
    if (pathDepth == 0) return false;
    const int shown = viewMove >= 0 ? viewMove : moveCount;
    // A line without entries has nothing to look up and may be deleted as it is; otherwise the
    // shown number must lead to an entry.
    if (currentRecord()->getEntryCount() > 0 && !getEntryAtNumber(shown)) return false;
    if (!confirmVariationDelete()) return false;
    const bool deleted = deleteVariation(currentRecord());
    updateRecordButtons();
    return deleted;
}

// Asks the user nothing, so a caller that wants a confirmation gets it first, as
// deleteShownVariation does. Returns false, with nothing changed, for null, for a record without
// parent, or when the parent has no link to it.
bool CIgoBoardBase::deleteVariation(CKifuRecord* variation)
{
    CKifuRecord* parent = variation ? variation->parent : nullptr;
    KIFU_REC* link = parent ? parent->getBranchLinkOfSlot(variation->slotInParent) : nullptr;
    if (!link) return false;
    // Path and link number are read now, because the record and its link are gone by the time they
    // are needed below.
    const bool onPath = pathDepthOf(variation) > 0;
    const int linkNumber = link->number;
    // The row is found through the link, so it goes before the link does.
    moveList.removeEntryRow(*parent, *link);
    parent->shiftCount = 0;
    parent->deleteKifuRecord(link);
    if (parent->shiftCount > 0) moveList.renumberRows(*parent);
    if (openedEmptyLine == variation) openedEmptyLine = nullptr;
    // The selected line may be nested deeper inside the variation. This walk needs the records, so
    // it comes before deleteChildRecord.
    if (selectedVariation && inTree(variation, selectedVariation)) selectedVariation = nullptr;
    parent->deleteChildRecord(variation);
    if (onPath) {
        selectPathRecord(parent);
        // The parent is shown at the move where the variation left. With the link at 30 and 50
        // moves in the parent, the view is 30; if the parent ends at 30, it becomes -1, the end of
        // the line.
        viewMove = linkNumber;
        if (viewMove >= moveCount) viewMove = -1;
    }
    refreshTree();
    ++modificationCount;
    checkLinks();
    if (onPath) {
        relativeNumbering = false;
        rebuildPosition(false);
        refreshBoard();
        if (KIFU_REC* entry = getEntryAtNumber(linkNumber)) selectEntryRow(lastLookupRecord, entry, true);
    }
    return true;
}

// --- Empty lines -------------------------------------------------------------------------------

void CIgoBoardBase::dropLeftEmptyLine()
{
    CKifuRecord* line = openedEmptyLine;
    if (!line || !mainRecord) return;
    // The line is still shown, so it stays remembered for a later call.
    if (line == currentRecord()) return;
    // Forgotten before the tests: from here on the line is dropped, has gained entries or no
    // longer exists.
    openedEmptyLine = nullptr;
    // The order matters: the record may have been deleted meanwhile, and only inTree can be asked
    // about it without reading it.
    if (!inTree(mainRecord, line) || line->getEntryCount() > 0) return;
    CKifuRecord* parent = line->parent;
    KIFU_REC* link = parent ? parent->getBranchLinkOfSlot(line->slotInParent) : nullptr;
    if (!link) return;
    moveList.removeEntryRow(*parent, *link);
    parent->shiftCount = 0;
    parent->deleteKifuRecord(link);
    if (parent->shiftCount > 0) moveList.renumberRows(*parent);
    if (selectedVariation == line) selectedVariation = nullptr;
    parent->deleteChildRecord(line);
    // The dropped line was not the current one, so the tree is refreshed but no position is
    // rebuilt.
    refreshTree();
}
