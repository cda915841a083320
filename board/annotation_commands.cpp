// What the comment, mark and elapsed-time commands change once their dialog has
// given its answer; the dialogs themselves are hooks of the window.
#include "board/comment_text.h"
#include "board/igo_board_base.h"
#include "platform/format.h"
#include "platform/texts.h"
#include "record/annotation.h"
#include "record/elapsed.h"

#include <algorithm>

namespace {

constexpr int kTextProtectedGame = 11401;
constexpr int kTextWhite = 10002;
constexpr int kTextBlack = 10003;
constexpr size_t kSignLabelEditLimit = 63;
constexpr int kElapsedDialogLimit = 24 * 3600 - 1;

bool holds(const CKifuRecord* record, const KIFU_REC* entry)
{
    // An entry belongs to the record if the record has this very pointer at the entry's own index.
    // The index is read from the entry, so the pointer must still be valid.
    return record && entry && record->entryAt(entry->index) == entry;
}

CKifuRecord* findInTree(CKifuRecord* record, const KIFU_REC* entry)
{
    // Depth-first search, the record itself before its variations. Slots run from 1 and may be
    // empty. The record must not be null: holds() would accept that, but the loop reads its slot
    // count.
    if (holds(record, entry)) return record;
    for (int slot = 1; slot <= record->childSlotCount; ++slot)
        if (CKifuRecord* child = record->childAt(slot))
            if (CKifuRecord* found = findInTree(child, entry)) return found;
    return nullptr;
}

// The link that leads to a variation, in its parent.
KIFU_REC* linkTo(const CKifuRecord* record)
{
    return record && record->parent ? record->parent->getBranchLinkOfSlot(record->slotInParent) : nullptr;
}

std::u16string commentText(const CKifuRecord& record, const KIFU_REC& entry)
{
    // No comment and an empty comment both come back as an empty string, so callers test only for
    // empty.
    const char16_t* text = record.getComment(entry.commentIndex);
    return text ? std::u16string(text) : std::u16string();
}

int storeText(CKifuRecord& record, const std::u16string& text)
{
    // Typed text: a backslash (the yen key) is a character, not a line break.
    return record.addComment(static_cast<int>(text.size()), text.c_str(), false);
}

bool isLetterType(int type)
{
    return type == MARK_TYPE_CAPITAL_LETTER || type == MARK_TYPE_SMALL_LETTER;
}

bool isSignLabelType(int type)
{
    return type == MARK_TYPE_SIGN_LABEL || type == MARK_TYPE_SIGN_LABEL_SMALL;
}

char16_t letterBase(int type)
{
    return type == MARK_TYPE_SMALL_LETTER ? u'a' : u'A';
}

// The letter's index 0-25 for a letter type, or -1 when it is no letter of that case.
int letterCode(int type, char16_t letter)
{
    // For the small type, 'c' gives 99 - 97 = 2, while 'C' gives 67 - 97 = -30 and so -1.
    const int code = letter - letterBase(type);
    return code >= 0 && code < 26 ? code : -1;
}

}  // namespace

// --- Comment box and totals ---------------------------------------------------------

CKifuRecord* CIgoBoardBase::findEntryHolder(const KIFU_REC* entry) const
{
    // Looks in the cheap places first: the record of the last lookup, then the open path from its
    // deepest line outwards, and only then the whole tree. Null means that no record of this game
    // holds the entry.
    if (!entry) return nullptr;
    if (holds(lastLookupRecord, entry)) return lastLookupRecord;
    for (int d = pathDepth; d >= 0; --d)
        if (holds(getPathRecord(d), entry)) return getPathRecord(d);
    return mainRecord ? findInTree(mainRecord, entry) : nullptr;
}

void CIgoBoardBase::showEntryComment(const KIFU_REC* entry)
{
    // In go book mode the comment box is left as it is; otherwise an entry without a holder
    // empties it.
    if (workingMode == kModeGoBook) return;
    const CKifuRecord* holder = findEntryHolder(entry);
    setCommentBoxText(holder ? entryCommentText(*entry, *holder, numberOffset, goBookDisplay) : std::u16string());
}

void CIgoBoardBase::showElapsedTotals(CKifuRecord* record)
{
    if (!record) return;
    const std::u16string text = elapsedTotalsText(sumElapsed(*record));
    if (!text.empty()) showStatusText(text);
}

// --- Comments -------------------------------------------------------------------------

void CIgoBoardBase::editCommentAt(int x, int y)
{
    if (gameProtected) {
        showStatusText(loadTextCopy(kTextProtectedGame));
        return;
    }
    if (!isOnBoard(x, y)) return;
    const GRID_STATE& p = point(x, y);
    // Only stones played as moves can be commented on here; setup stones carry move number 0 and
    // are turned away.
    if ((p.colour != COLOUR_BLACK && p.colour != COLOUR_WHITE) || p.moveNumber <= 0) return;
    // The holder is read from lastLookupRecord right after the lookup, so no other lookup may come
    // between the two.
    if (KIFU_REC* entry = getEntryAtNumber(p.moveNumber)) selectMoveListEntry(lastLookupRecord, entry);
    selectedNumber = p.moveNumber;
    editComment();
}

void CIgoBoardBase::editComment()
{
    if (gameProtected) {
        showStatusText(loadTextCopy(kTextProtectedGame));
        return;
    }
    CKifuRecord* holder = nullptr;
    KIFU_REC* target = nullptr;
    int number = 0;
    // A selected move takes precedence over a selected variation; the variation stands for its
    // first entry. With neither, target stays null and nothing is asked.
    if (selectedNumber > 0) {
        number = selectedNumber;
        target = getEntryAtNumber(number);
        holder = lastLookupRecord;
    } else if (selectedVariation) {
        holder = selectedVariation;
        number = holder->firstNumber;
        target = holder->getKifuDataByNumber(number);
    }
    if (!target || !holder) return;
    const KIFU_REC* link = linkTo(holder);
    const int answerKind = link ? link->markType : 0;

    // The colour follows the parity of the record's own number, while the offset changes only the
    // number shown: with an offset of 10, number 3 is labelled Black 13.
    const std::u16string label =
        formatText(u"%s%d", loadTextCopy(number % 2 != 0 ? kTextBlack : kTextWhite), number + numberOffset);
    const std::u16string shown = commentTextForEditing(commentText(*holder, *target), answerKind);
    std::u16string text = shown;
    if (!askCommentText(label, text)) return;
    // The hidden answer marker goes back in front of the edited text, unless the user
    // typed a marker of his own.
    const std::u16string old = commentText(*holder, *target);
    // If the old comment has 10 characters and 7 were shown, the first 3 are put back in front. A
    // text the user emptied stays empty, so the comment goes away together with its marker.
    if (!text.empty() && shown.size() < old.size() && answerKindOfComment(text) == ANSWER_NONE)
        text = old.substr(0, old.size() - shown.size()) + text;
    storeComment(holder, target, text, shown);
}

bool CIgoBoardBase::storeComment(CKifuRecord* holder, KIFU_REC* target, const std::u16string& text,
                                 const std::u16string& shownText)
{
    // The result is true only when the comment really changed; callers may pass a null holder or
    // target and get false. An empty text removes the comment. The entry is touched only after the
    // new text has been stored.
    if (!holder || !target) return false;
    const std::u16string old = commentText(*holder, *target);
    // The copy on the link follows the comment of the variation's first entry.
    KIFU_REC* link = holder->parent && target->number == holder->firstNumber &&
                             holder->getKifuDataByNumber(holder->firstNumber) == target
                         ? linkTo(holder)
                         : nullptr;
    if (!text.empty()) {
        // OK on the text as shown (its marker prefix hidden) changes nothing either.
        if (text == old || (text == shownText && !old.empty())) return false;
        const int index = storeText(*holder, text);
        if (index < 0) {
            reportEditFailure(kTextCommentStoreFull);
            return false;  // a full store keeps the old comment
        }
        target->commentIndex = static_cast<int16_t>(index);
        if (link) {
            // The parent line has its own comment store, so the text is stored there a second
            // time. If that fails, the link keeps its old index, but the comment itself still
            // counts as changed.
            const int linkIndex = storeText(*holder->parent, text);
            if (linkIndex >= 0) link->commentIndex = static_cast<int16_t>(linkIndex);
            // A marker typed into the comment classifies the line at once; the
            // copy on the link would keep a later pass from looking at it.
            if (const int kind = answerKindOfComment(text); kind != ANSWER_NONE) {
                link->markType = static_cast<uint8_t>(kind);
                holder->answerKind = kind;
            }
        }
    } else {
        if (old.empty()) return false;
        // An index of -1 means no comment; the link is reset with it so that the two do not drift
        // apart.
        target->commentIndex = -1;
        if (link) link->commentIndex = -1;
    }
    // The comment bit is set on the board only if the point still shows this very move. The stone
    // may have been captured or another one played there since, and that point must not take on
    // this comment. Problem mode leaves the board unmarked.
    if (GRID_STATE* p = isOnBoard(target->x, target->y) ? &point(target->x, target->y) : nullptr;
        p && isStoneMove(*target) && p->moveNumber == target->number && p->colour == target->kind &&
        workingMode != kModeProblems) {
        p->mark = static_cast<uint8_t>(target->commentIndex >= 0 ? p->mark | kMarkCommentBit
                                                                  : p->mark & ~kMarkCommentBit);
        redrawPoint(target->x, target->y);
    }
    refreshMoveListEntry(holder, target);
    showEntryComment(target);
    if (link) refreshMoveListEntry(holder->parent, link);
    ++modificationCount;
    return true;
}

// --- Marks ------------------------------------------------------------------------------

KIFU_REC* CIgoBoardBase::getNextMarkOfMove(int n, const KIFU_REC* after)
{
    CKifuRecord* record = recordForNumber(n);
    const KIFU_REC* move = record ? record->getKifuDataByNumber(n) : nullptr;
    if (!move) return nullptr;
    // With a null argument the walk returns the first mark of the move; to go on, pass the mark
    // returned last. If that mark is not found behind the move, the result is null.
    bool passed = after == nullptr;
    for (int i = move->index + 1; i < record->getEntryCount(); ++i) {
        KIFU_REC* e = record->entryAt(i);
        // Entries are taken to stand in number order, so the first higher number ends the marks of
        // this move.
        if (e->number > n) break;
        if (e == after) {
            passed = true;
            continue;
        }
        if (passed && e->kind == KIFU_MARK && !isSignLabel(*e)) return e;
    }
    return nullptr;
}

bool CIgoBoardBase::setMark(int x, int y)
{
    if (gameProtected) {
        showStatusText(loadTextCopy(kTextProtectedGame));
        return false;
    }
    if (!isOnBoard(x, y) || !mainRecord) return false;
    // A click during the animation only stops it; the mark has to be set with another click.
    if (isAnimationRunning()) {
        stopAnimation();
        return false;
    }
    MARK_CHOICE choice;
    const int type = chooseMarkType(0, nullptr, x, y, choice);
    if (type == 0) return false;

    KIFU_REC entry = makeKifuEntry(KIFU_MARK, 0, x, y);
    entry.markType = static_cast<uint8_t>(type);
    if (isLetterType(type)) {
        const int code = letterCode(type, choice.letter);
        // A letter outside the chosen case ends the command before the record has been touched.
        if (code < 0) return false;
        entry.labelCode = static_cast<uint8_t>(code);
    }
    // The mark belongs to the line that holds the shown move, which need not be
    // the top of the path after stepping back out of a variation.
    CKifuRecord* record = viewMove >= 1 ? recordForNumber(viewMove) : getPathRecord(-1);
    record->shiftCount = 0;
    KIFU_REC* stored = nullptr;
    // With a move in view the mark is inserted behind that move and takes its number; otherwise it
    // is appended to the line and takes the line's last number.
    if (viewMove >= 1) {
        entry.number = static_cast<int16_t>(viewMove);
        stored = record->insertKifuRecordAfterAt(viewMove, &entry, false);
    } else {
        entry.number = static_cast<int16_t>(record->getLastNumber());
        stored = record->appendKifuRecord(entry);
    }
    if (!stored) {
        reportEditFailure(kTextRecordFull);
        return false;
    }

    ++modificationCount;
    // The label cell is written directly, so the new mark shows without replaying the position.
    labels[pointIndex(x, y)] = LABEL_CELL{static_cast<uint16_t>(stored->number), stored->markType, stored->labelCode};
    redrawPoint(x, y);
    addMoveListEntry(record, stored);
    ++markCount;
    updateRecordButtons();
    return true;
}

bool CIgoBoardBase::modifyMark(CKifuRecord* holder, KIFU_REC* entry)
{
    if (!holds(holder, entry) || entry->kind != KIFU_MARK) return false;
    const int oldType = entry->markType;
    char16_t letter = 0;
    if (isLetterType(oldType)) letter = static_cast<char16_t>(letterBase(oldType) + entry->labelCode);
    std::u16string text;
    // The edit field takes 63 characters, so a longer label text is cut for the dialog only; the
    // stored text changes only if the user edits it.
    if (isSignLabelType(oldType)) text = commentText(*holder, *entry).substr(0, kSignLabelEditLimit);

    // The dialog starts from the current letter and text.
    MARK_CHOICE choice;
    choice.letter = letter;
    choice.text = text;
    const int type = chooseMarkType(oldType, entry, entry->x, entry->y, choice);
    if (type == 0) return false;

    bool changed = false;
    if (type != oldType) {
        entry->markType = static_cast<uint8_t>(type);
        changed = true;
    }
    if (isLetterType(type)) {
        const int code = letterCode(type, choice.letter);
        // A letter that does not fit the new type leaves the code alone. Changing small 'c' to the
        // capital type with the letter still 'c' gives 99 - 65 = 34, hence -1; code 2 stays and
        // the mark becomes 'C'.
        if (code >= 0 && code != entry->labelCode) {
            entry->labelCode = static_cast<uint8_t>(code);
            changed = true;
        }
    }
    // The table of sign labels is affected when the mark becomes one, stops being one or switches
    // between the two sizes; a new text is added to these cases below.
    bool signLabelsChanged = isSignLabelType(type) != isSignLabelType(oldType) ||
                             (isSignLabelType(type) && type != oldType);
    // An untouched or emptied text keeps the old comment, and so does a failed store, though a
    // change of type still goes through.
    if (isSignLabelType(type) && choice.textChanged && !choice.text.empty()) {
        const int index = storeText(*holder, choice.text);
        if (index >= 0) {
            entry->commentIndex = static_cast<int16_t>(index);
            entry->labelCode = kSignLabelCodeBase;
            signLabelsChanged = changed = true;
        }
    }
    if (!changed) return false;
    // This has to run before the label cell is filled, because the cell copies the entry's label
    // code as it is after the rebuild.
    if (signLabelsChanged) holder->rebuildSignLabels();

    ++modificationCount;
    LABEL_CELL& cell = labels[pointIndex(entry->x, entry->y)];
    cell = LABEL_CELL{static_cast<uint16_t>(entry->number), entry->markType, entry->labelCode};
    refreshBoard();
    refreshMoveListEntry(holder, entry);
    return true;
}

int CIgoBoardBase::deleteSelectedMark(CKifuRecord* holder, KIFU_REC* entry)
{
    // Only marks: removing a move or a link here would break the line.
    if (!holds(holder, entry) || entry->kind != KIFU_MARK) return -1;
    // Everything needed later is copied now, since the entry must not be read once it has been
    // deleted.
    const bool withComment = entry->commentIndex >= 0;
    const int x = entry->x;
    const int y = entry->y;
    const int index = entry->index;

    // The list row goes first, while the entry it stands for still exists.
    removeMoveListEntry(holder, entry);
    // A plain mark only needs its own cell cleared. One with a comment may be a sign label, whose
    // text is its comment, so that case rebuilds the label table and the position further down.
    if (!withComment && isOnBoard(x, y)) {
        labels[pointIndex(x, y)] = LABEL_CELL{};
        redrawPoint(x, y);
    }
    // Reset before the deletion, so that a count above 0 afterwards comes from this deletion and
    // tells that the list rows need new numbers.
    holder->shiftCount = 0;
    holder->deleteKifuRecord(entry);
    if (holder->shiftCount > 0) moveList.renumberRows(*holder);
    if (withComment) {
        holder->rebuildSignLabels();
        rebuildPosition(numberingFlag);
        refreshBoard();
    }
    ++modificationCount;
    if (markCount > 0) --markCount;
    updateRecordButtons();
    // The result is the index to select next. Deleting index 4 of 10 gives 4, the entry that moved
    // up; deleting index 9 gives 8. If the record is now empty the result is -1, the same as for a
    // refused entry.
    const int count = holder->getEntryCount();
    return index >= count ? count - 1 : index;
}

// --- Elapsed time -----------------------------------------------------------------------

bool CIgoBoardBase::editElapsed(CKifuRecord* holder, KIFU_REC* entry)
{
    if (!holds(holder, entry) || !isMoveOrPass(*entry)) return false;
    // The dialog shows a time of day; a longer time is shown as its largest and kept
    // unless the user changes it.
    const int seconds = elapsedSeconds(entry->elapsed);
    // 90000 seconds are shown as 86399, that is 23:59:59; 3725 seconds as 1:02:05.
    const int shown = std::min(seconds, kElapsedDialogLimit);
    int hours = shown / 3600;
    int minutes = shown / 60 % 60;
    int secs = shown % 60;
    if (!askElapsedTime(hours, minutes, secs)) return false;
    const long long answer = hours * 3600LL + minutes * 60LL + secs;
    // The answer is compared with the time shown, not the time stored, so confirming 23:59:59
    // leaves a stored 90000 seconds as it was.
    const int16_t stored = answer == shown ? entry->elapsed : elapsedToStored(answer);
    const bool changed = stored != entry->elapsed;
    if (changed) {
        entry->elapsed = stored;
        ++modificationCount;
    }
    // The displays are refreshed even if the time is unchanged; only the result and the
    // modification count depend on a change.
    refreshMoveListEntry(holder, entry);
    showEntryComment(entry);
    showElapsedTotals(mainRecord);
    return changed;
}
