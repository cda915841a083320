// Bringing the line studied on the review board back into the main game as a
// branch, without storing a variation twice.
#include "board/igo_board_base.h"

#include "platform/texts.h"
#include "record/annotation.h"
#include "record/line_compare.h"

#include <memory>

namespace {

constexpr int kTextProtectedGame = 11401;

// Lets a unique_ptr free a record through destroyKifuRecord() instead of a plain delete.
struct RecordDeleter {
    void operator()(CKifuRecord* r) const { destroyKifuRecord(r); }
};

// Compares the point only, not the kind; copyMissingComments() tests for a move or pass
// separately.
bool samePoint(const KIFU_REC& a, const KIFU_REC& b)
{
    return a.x == b.x && a.y == b.y;
}

// Stores a comment of one record (already in stored form) in another's store.
int16_t copyComment(const CKifuRecord& from, const KIFU_REC& entry, CKifuRecord& to)
{
    // A comment index counts only within its own record's store, so an entry copied elsewhere
    // needs its text added there and a new index. -1 means no comment.
    const char16_t* text = from.getComment(entry.commentIndex);
    if (!text) return -1;
    const std::u16string t(text);
    return static_cast<int16_t>(to.addComment(static_cast<int>(t.size()), t.c_str(), false));
}

}  // namespace

// Flattens the line shown on this board into one new record by taking an entry for each number
// from 1 until a number has none. The caller owns the result.
CKifuRecord* CIgoBoardBase::buildStudyLine()
{
    auto* line = new CKifuRecord(0, 0, 1, nullptr);
    line->handicapCount = handicapCount;
    line->numberOffset = handicapCount >= 2 ? -1 : 0;
    for (int n = 1;; ++n) {
        KIFU_REC* e = getEntryAtNumber(n);
        if (!e) break;
        KIFU_REC copy = *e;
        // The flat line has no variations, so the link bits of the source entry must not come
        // along.
        copy.linkType = static_cast<uint8_t>(copy.linkType & ~kLinkBitsMask);
        // lastLookupRecord is the record in which the lookup above found the entry, and so the one
        // whose store holds its comment.
        copy.commentIndex = copyComment(*lastLookupRecord, *e, *line);
        if (!line->appendKifuRecord(copy)) break;
    }
    return line;
}

bool CIgoBoardBase::reflectReviewLine()
{
    CIgoBoardBase* target = studySource;
    if (!target || target == this || !target->mainRecord) return false;
    // The main board may have opened another game since the study began.
    if (target->gameSerial != studySourceSerial) {
        reportEditFailure(kTextOtherGameStudied);
        return false;
    }
    std::unique_ptr<CKifuRecord, RecordDeleter> line(buildStudyLine());
    const bool reflected = target->reflectStudyLine(*line);
    updateRecordButtons();
    return reflected;
}

// Walks the main record and the studied line together up to the first number where they part,
// copies the rest into a new branch, and lets mergeVariation() fold that into a variation already
// there. Returns true when a branch was made or a comment copied.
bool CIgoBoardBase::reflectStudyLine(CKifuRecord& line)
{
    if (gameProtected) {
        showStatusText(loadTextCopy(kTextProtectedGame));
        return false;
    }
    if (!mainRecord) return false;
    // Ends as the first number not shared: if moves 1 to 30 agree and 31 differs, n is 31, the
    // link follows move 30 and the branch starts at 31.
    int n = 1;
    bool commentsCopied = false;
    for (;; ++n) {
        KIFU_REC* own = mainRecord->getKifuDataByNumber(n);
        const KIFU_REC* studied = line.getKifuDataByNumber(n);
        if (!own || !studied || !samePoint(*own, *studied)) break;
        // Comments written during the study go to moves that have none.
        if (own->commentIndex < 0 && studied->commentIndex >= 0) {
            own->commentIndex = copyComment(line, *studied, *mainRecord);
            if (own->commentIndex >= 0) {
                commentsCopied = true;
                ++modificationCount;
                refreshMoveListEntry(mainRecord, own);
            }
        }
    }
    // No branch is made for lines that part at move 1 or 2, or when the study goes no further than
    // the shared moves. Comments copied so far still count as a change.
    if (n <= 2 || !line.getKifuDataByNumber(n)) {
        updateRecordButtons();
        return commentsCopied;
    }

    KIFU_REC* link = nullptr;
    CKifuRecord* child = createLine(mainRecord, n - 1, n, LINE_BRANCH, &link);
    if (!child) return commentsCopied;
    child->handicapCount = line.handicapCount;
    int copied = 0;
    int lastCopied = n - 1;
    for (int i = 0; i < line.getEntryCount(); ++i) {
        const KIFU_REC& e = *line.entryAt(i);
        if (e.number < n) continue;
        KIFU_REC copy = e;
        copy.commentIndex = copyComment(line, e, *child);
        if (!child->appendKifuRecord(copy)) break;
        ++copied;
        lastCopied = e.number;
    }
    // A failed append ends the copying early, so the message gives the last number that was
    // stored, adjusted by numberOffset.
    if (lastCopied < line.getLastNumber()) reportEditFailure(kTextPartialCopy, lastCopied + numberOffset);
    if (moveList.addVariationRows(*child) != kNoRow)
        for (int i = 1; i < child->getEntryCount(); ++i) moveList.insertEntryRow(*child, *child->entryAt(i));
    refreshTree();
    applyProblemMarkers(*mainRecord, nullptr);

    // The merge may destroy child, so from here on only the returned entry is used. Null means
    // that an equal variation was already there.
    KIFU_REC* shown = mergeVariation(child);
    if (shown) {
        CKifuRecord* holder = findEntryHolder(shown);
        // A link stands for the variation it leads to; a move is shown in the record that holds
        // it.
        CKifuRecord* showLine = shown->kind == KIFU_LINK && holder ? holder->childAt(shown->childSlot) : holder;
        if (showLine) {
            selectEntryRow(holder, shown, true);
            selectPathRecord(showLine);
            viewMove = -1;
            checkLinks();
            rebuildPosition(pathDepth > 0);
            refreshBoard();
        }
    }
    ++modificationCount;
    updateRecordButtons();
    return true;
}

namespace {

// Comments of the new line go to the matching moves of the chain that have none.
int copyMissingComments(CKifuRecord& line, const std::vector<CKifuRecord*>& chain, int from, int to)
{
    int copied = 0;
    for (int m = from; m < to; ++m) {
        const KIFU_REC* studied = line.getKifuDataByNumber(m);
        if (!studied || studied->commentIndex < 0) continue;
        // Searches the chain from its last record back and stops at the first matching move,
        // whether or not that move could take the comment.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
            KIFU_REC* own = (*it)->getKifuDataByNumber(m);
            if (!own || !isMoveOrPass(*own) || !samePoint(*own, *studied)) continue;
            if (own->commentIndex < 0) {
                own->commentIndex = copyComment(line, *studied, **it);
                if (own->commentIndex >= 0) ++copied;
            }
            break;
        }
    }
    return copied;
}

KIFU_REC* linkTo(CKifuRecord* record)
{
    return record && record->parent ? record->parent->getBranchLinkOfSlot(record->slotInParent) : nullptr;
}

}  // namespace

// Compares the new variation with the others that start at the same number. It returns null when
// an equal one exists, the last appended move when the new line continues an old one, the link to
// the old line when the new one ends inside it, and otherwise the link to child itself, which then
// stays.
KIFU_REC* CIgoBoardBase::mergeVariation(CKifuRecord* child)
{
    if (!child || !child->parent) return nullptr;
    CKifuRecord& holder = *child->parent;
    const int n = child->firstNumber;
    LINE_COMPARISON best;
    bool found = false;
    for (CKifuRecord* candidate : collectVariationsAt(holder, n)) {
        if (candidate == child) continue;
        LINE_COMPARISON c = compareLines(*candidate, *child, n);
        if (c.chain.empty()) continue;
        // One of these three results settles the search; until then the longest shared stretch is
        // kept.
        const bool decisive = c.result == LINES_EQUAL || c.result == LINE_CONTINUES || c.result == LINE_ENDS_INSIDE;
        if (!found || c.length > best.length || decisive) {
            best = c;
            found = true;
        }
        if (decisive) break;
    }
    if (!found || best.result == LINES_DIFFER || best.result == LINES_PART) return linkTo(child);

    CKifuRecord* deepest = best.chain.back();
    if (best.result == LINE_CONTINUES) {
        // Only when the whole rest fits: half a line appended would lose the rest.
        int rest = 0;
        // best.length is the first number not shared. With n = 31 and a length of 36, moves 31 to
        // 35 are common and entries from 36 on must fit into the deepest record.
        for (int i = 0; i < child->getEntryCount(); ++i) rest += child->entryAt(i)->number >= best.length;
        if (deepest->getEntryCount() + rest > kMaxEntries) return linkTo(child);
    }
    modificationCount += copyMissingComments(*child, best.chain, n, best.length);
    KIFU_REC* last = nullptr;
    if (best.result == LINE_CONTINUES) {
        for (int i = 0; i < child->getEntryCount(); ++i) {
            const KIFU_REC& e = *child->entryAt(i);
            if (e.number < best.length) continue;
            KIFU_REC copy = e;
            copy.commentIndex = copyComment(*child, e, *deepest);
            KIFU_REC* stored = deepest->appendKifuRecord(copy);
            if (!stored) break;
            last = stored;
            moveList.insertEntryRow(*deepest, *stored);
            ++modificationCount;
        }
    }
    // Comes after the comments and remaining moves are copied, since child and its store are gone
    // afterwards.
    deleteVariation(child);
    if (best.result == LINES_EQUAL) return nullptr;
    if (best.result == LINE_CONTINUES) return last;
    // The link to the variation is looked up now: the deletion moved the entries.
    return linkTo(deepest);
}
