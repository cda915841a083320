/*
 * Edits a whole game tree on a clone that stands in as the board's main record, so the board can
 * show changes as they are made. The constructor swaps the clone in, cancel() swaps in a fresh
 * one, and close() keeps one of the two trees as the main record. Deleting or inserting a move
 * renumbers the entries behind it, so those edits first note the link numbers, then shift the
 * variations by the difference and reread the board's path before redrawing. The controls,
 * deletions and insertions all work from the board's viewMove.
 */
#include "board/record_correction.h"

#include "board/handicap_tables.h"
#include "platform/format.h"
#include "platform/texts.h"

#include <map>

namespace {

constexpr int kTextInsertPrompt = 18201;
constexpr int kTextHandicapPointTaken = 18202;
constexpr int kTextWhite = 10002;
constexpr int kTextBlack = 10003;

// Not owned. close() and the destructor reset it only when it points to the object being closed,
// so another registered correction stays.
CRecordCorrection* g_activeCorrection = nullptr;

// After move 4 comes 5, a black move; after 5 comes a white one. insertStone() picks its colour by
// the same parity, so the two must agree.
std::u16string insertPrompt(int viewMove)
{
    return formatText(loadTextCopy(kTextInsertPrompt), loadTextCopy(viewMove % 2 == 0 ? kTextBlack : kTextWhite));
}

bool hasPoint(const KIFU_REC& e) { return e.kind != KIFU_PASS && e.kind != KIFU_LINK; }

// Coordinates run from 0 to last. On a board with last = 18, the point (3, 2) goes to (15, 16) by
// Rotate180 and to (16, 3) by RotateRight90. The old values are copied first because x and y are
// overwritten in place.
void mapPoint(CorrectionMap map, int last, uint8_t& x, uint8_t& y)
{
    const int ox = x;
    const int oy = y;
    if (ox > last || oy > last) return;  // not a point of this board
    switch (map) {
    case CorrectionMap::Rotate180:
        x = static_cast<uint8_t>(last - ox);
        y = static_cast<uint8_t>(last - oy);
        break;
    case CorrectionMap::RotateRight90:
        x = static_cast<uint8_t>(last - oy);
        y = static_cast<uint8_t>(ox);
        break;
    case CorrectionMap::MirrorTopBottom:
        y = static_cast<uint8_t>(last - oy);
        break;
    case CorrectionMap::MirrorLeftRight:
        x = static_cast<uint8_t>(last - ox);
        break;
    }
}

// Moves every point of the record and its variations; true when any entry had one.
bool mapTree(CKifuRecord& record, CorrectionMap map, int last)
{
    bool changed = false;
    for (int i = 0; i < record.getEntryCount(); ++i) {
        KIFU_REC& e = *record.entryAt(i);
        if (e.kind == KIFU_LINK) {
            // The recursive call stands left of || so that it still runs once changed is true; the
            // other way round, later variations would keep their old points.
            if (CKifuRecord* child = e.childSlot > 0 ? record.childAt(e.childSlot) : nullptr)
                changed = mapTree(*child, map, last) || changed;
        } else if (hasPoint(e)) {
            mapPoint(map, last, e.x, e.y);
            changed = true;
        }
    }
    record.rebuildSignLabels();
    return changed;
}

// Every number of a variation and the variations below it moves by delta.
void shiftNumbers(CKifuRecord& record, int delta)
{
    record.firstNumber += delta;
    record.lastNumber += delta;
    for (int i = 0; i < record.getEntryCount(); ++i) {
        KIFU_REC& e = *record.entryAt(i);
        e.number = static_cast<int16_t>(e.number + delta);
        if (e.kind == KIFU_LINK)
            if (CKifuRecord* child = e.childSlot > 0 ? record.childAt(e.childSlot) : nullptr)
                shiftNumbers(*child, delta);
    }
}

// The numbers of a record's links by child slot, to see which ones an edit moved.
std::map<int, int> linkNumbers(CKifuRecord& record)
{
    // Keyed by slot, not by position in the record, because the edit between this snapshot and
    // followLinks() shifts positions.
    std::map<int, int> numbers;
    for (int i = 0; i < record.getEntryCount(); ++i) {
        const KIFU_REC& e = *record.entryAt(i);
        if (e.kind == KIFU_LINK && e.childSlot > 0) numbers[e.childSlot] = e.number;
    }
    return numbers;
}

// After an edit renumbered a record's later entries: its variations follow their links,
// so each still starts right after its link with the colours its numbers say.
void followLinks(CKifuRecord& record, const std::map<int, int>& before)
{
    for (int i = 0; i < record.getEntryCount(); ++i) {
        const KIFU_REC& e = *record.entryAt(i);
        if (e.kind != KIFU_LINK || e.childSlot == 0) continue;
        const auto old = before.find(e.childSlot);
        CKifuRecord* child = record.childAt(e.childSlot);
        // A link that went from 10 to 9 moves its whole variation by -1.
        if (old != before.end() && child && old->second != e.number) shiftNumbers(*child, e.number - old->second);
    }
}

// Removes the links numbered n (variations that start after move n) with their variations.
void dropVariationsAfter(CKifuRecord& record, int n)
{
    // Walks backwards so that removing an entry does not disturb the indexes still to be visited.
    for (int i = record.getEntryCount() - 1; i >= 0; --i) {
        KIFU_REC* e = record.entryAt(i);
        if (e->kind != KIFU_LINK || e->number != n) continue;
        // The variation goes first, while its link still tells the slot.
        if (CKifuRecord* child = e->childSlot > 0 ? record.childAt(e->childSlot) : nullptr)
            record.deleteChildRecord(child);
        record.deleteKifuRecord(e);
    }
}

void deleteMove(CKifuRecord& holder, KIFU_REC* entry)
{
    // The old numbers must be read before the deletion changes them.
    const std::map<int, int> before = linkNumbers(holder);
    holder.deleteKifuRecord(entry);
    followLinks(holder, before);
}

}  // namespace

CRecordCorrection* activeRecordCorrection() { return g_activeCorrection; }
void setActiveRecordCorrection(CRecordCorrection* correction) { g_activeCorrection = correction; }
void closeActiveRecordCorrection()
{
    if (g_activeCorrection) g_activeCorrection->close();
}

CRecordCorrection::CRecordCorrection(CIgoBoardBase& board) : board_(board)
{
    handicapIsNonStandard_ = board_.isNonStandardHandicap(-1);
    const CKifuRecord* shown = board_.currentRecord();
    // The clone consists of other record objects, so the shown variation is remembered by its id;
    // 0 stands for the main line.
    const int variationId = shown && shown != board_.mainRecord ? shown->variationId : 0;
    recordAtOpening_ = board_.mainRecord;
    if (!recordAtOpening_) {
        // With no main record there is nothing to clone. The correction counts as closed, and the
        // editing methods return early.
        open_ = false;
        return;
    }
    CKifuRecord* copy = recordAtOpening_->cloneKifuRecord(nullptr);
    board_.addRecordToList(copy);
    board_.mainRecord = copy;
    // The board's path still names records of the original tree, so it is set to the clone before
    // the position is rebuilt.
    showVariation(variationId);
    board_.rebuildPosition(!board_.isOnMainLine());
    board_.refreshBoard();
    board_.rebuildMoveList();
}

CRecordCorrection::~CRecordCorrection()
{
    close();
    // Still needed after close(), which returns early when the correction is no longer open.
    if (g_activeCorrection == this) g_activeCorrection = nullptr;
}

int CRecordCorrection::lastNumber() const
{
    const CKifuRecord* main = board_.mainRecord;
    if (!main) return 0;
    // An empty record that starts at 1 gives 0, so close() then asks whose turn move 1 is.
    return main->getEntryCount() > 0 ? main->getLastNumber() : main->firstNumber - 1;
}

// Searches only the direct children of the main record, in slots from 1. A variation further down,
// or an id of 0, leads to the main line.
void CRecordCorrection::showVariation(int variationId)
{
    CKifuRecord* main = board_.mainRecord;
    CKifuRecord* shown = nullptr;
    for (int slot = 1; variationId > 0 && slot <= main->childSlotCount && !shown; ++slot) {
        CKifuRecord* child = main->childAt(slot);
        if (child && child->variationId == variationId) shown = child;
    }
    board_.selectPathRecord(shown ? shown : main);
}

// Numbers moved under the path: its start numbers and move count are read again.
void CRecordCorrection::refreshPath()
{
    // The view is saved and put back so that rereading the path does not leave the move the caller
    // has set.
    const int view = board_.viewMove;
    board_.selectPathRecord(board_.currentRecord());
    board_.viewMove = view;
}

void CRecordCorrection::afterTreeChange()
{
    board_.rebuildPosition(!board_.isOnMainLine());
    board_.refreshBoard();
    board_.rebuildMoveList();
}

// Both moves of "2手削除" lie in one record, so it keeps its colours (a pair split
// over a variation and its parent would renumber each line by one).
bool CRecordCorrection::pairInOneRecord() const
{
    CIgoBoardBase& b = board_;
    if (!b.getEntryAtNumber(b.viewMove)) return false;
    // Each lookup overwrites lastLookupRecord, so the first holder is kept before the second
    // lookup.
    const CKifuRecord* holder = b.lastLookupRecord;
    return b.getEntryAtNumber(b.viewMove - 1) && b.lastLookupRecord == holder;
}

CORRECTION_CONTROLS CRecordCorrection::controls() const
{
    CORRECTION_CONTROLS c;
    if (!open_) return c;
    const int view = board_.viewMove;
    const int last = lastNumber();
    const bool book = board_.goBookDisplay;
    // With handicap stones numbered 1, deleting move 2 would take a stone with it.
    const int firstDeletable = board_.mainRecord->handicapCount >= 2 ? 3 : 2;
    c.rotate180 = c.mirrors = !insertMode_;
    c.rotateRight90 = true;
    c.handicapList = !insertMode_ && !handicapIsNonStandard_ && !book;
    // The limit is the main line's last number, even while a variation is shown: with 120 as the
    // last move, pairs can be deleted up to view 119.
    c.deleteTwo = !insertMode_ && view >= firstDeletable && view < last && !book && pairInOneRecord();
    c.insertTwo = !insertMode_ && view > 0 && view < last && !book;
    c.cancel = modified_;
    return c;
}

int CRecordCorrection::handicapSelection() const
{
    return board_.gameHandicapCount < 2 ? 0 : board_.gameHandicapCount;
}

void CRecordCorrection::applyMap(CorrectionMap map)
{
    if (!open_) return;
    // A record without any point leaves modified_ as it was, so an otherwise untouched copy is
    // still dropped on closing.
    if (mapTree(*board_.mainRecord, map, board_.maxIndex)) modified_ = true;
    afterTreeChange();
}

bool CRecordCorrection::changeHandicap(int stones)
{
    if (!open_ || stones < 0 || stones > kMaxFixedHandicap || stones == 1) return false;
    CKifuRecord& main = *board_.mainRecord;
    const KIFU_REC* first = main.getKifuDataByNumber(1);
    if (stones == main.handicapCount && first && (first->kind == KIFU_BLACK || first->kind == KIFU_PASS)) return false;

    // An even game borrows the two-stone row but takes only its first point, for move 1: placed is
    // 2 and take is 1. For four stones both are 4.
    const int placed = stones == 0 ? 2 : stones;
    const HANDICAP_POINT* row = fixedHandicapRow(placed, board_.isSmallBoard);
    if (!row) return false;
    // The table counts columns and rows from 1 and the record from 0, so column 4 becomes x = 3.
    auto stoneAt = [&](int i) { return makeKifuEntry(KIFU_BLACK, 1, row[i].column - 1, row[i].row - 1); };
    const int take = stones == 0 ? 1 : placed;
    // A later move on a new handicap point would stop every replay of the game.
    for (int i = 0; i < take; ++i) {
        const KIFU_REC stone = stoneAt(i);
        for (int k = 0; k < main.getEntryCount(); ++k) {
            const KIFU_REC& e = *main.entryAt(k);
            // Entries numbered below 2 are the ones about to be replaced, so they do not block a
            // point. The whole check precedes the first edit, so a refusal leaves the record as it
            // was.
            if ((e.kind == KIFU_BLACK || e.kind == KIFU_WHITE) && e.number >= 2 && e.x == stone.x && e.y == stone.y) {
                board_.showStatusText(loadTextCopy(kTextHandicapPointTaken));
                return false;
            }
        }
    }

    // Entry 0 is kept for reuse as the first stone; of four old stones numbered 1, the other three
    // go.
    while (main.getEntryCount() > 1) {
        KIFU_REC* second = main.entryAt(1);
        if (!((second->kind == KIFU_BLACK || second->kind == KIFU_PASS) && second->number <= 1)) break;
        main.deleteKifuRecord(second);
    }
    const KIFU_REC firstStone = stoneAt(0);
    if (KIFU_REC* one = main.getKifuDataByNumber(1)) {
        one->x = firstStone.x;
        one->y = firstStone.y;
    } else {
        main.insertKifuRecordAfterAt(0, &firstStone, false);
    }
    // Further stones also carry number 1, so the moves after them need no new numbers and no link
    // snapshot is taken.
    for (int i = 1; i < take; ++i) {
        const KIFU_REC stone = stoneAt(i);
        main.insertKifuRecordAfterAt(1, &stone, false);
    }
    // The board holds its own copies of both values, so they are set together with the record's;
    // cancel() restores them the same way.
    board_.handicapCount = main.handicapCount = stones == 0 ? 0 : placed;
    board_.numberOffset = main.numberOffset = stones == 0 ? 0 : -1;

    board_.moveCount = main.getLastNumber();
    board_.viewMove = -1;
    modified_ = true;
    board_.selectPathRecord(&main);
    board_.rebuildPosition(false);
    board_.refreshBoard();
    board_.rebuildMoveList();
    return true;
}

bool CRecordCorrection::deleteTwoMoves()
{
    if (!open_ || !controls().deleteTwo) return false;
    if (!hasDeletedList_) {
        hasDeletedList_ = true;
        // Set at the first deletion only, so cancel() returns to the view from before the whole
        // series.
        viewAtFirstDeletion_ = board_.viewMove;
    }
    KIFU_REC* second = board_.getEntryAtNumber(board_.viewMove);
    CKifuRecord* holder = board_.lastLookupRecord;
    if (!second || !holder) return false;
    // Variations that left between the two moves start from a position that is gone.
    dropVariationsAfter(*holder, board_.viewMove - 1);
    // At view 10 this removes 10 and then 9 and ends at view 8. The former move 11 becomes 9, so
    // its colour still fits its number.
    for (int k = 0; k < 2; ++k) {
        KIFU_REC* entry = board_.getEntryAtNumber(board_.viewMove);
        if (!entry || board_.lastLookupRecord != holder) break;
        if (static_cast<int>(deletedMoves_.size()) < kMaxDeletedMoves)
            deletedMoves_.push_back(packDeletedMove(entry->kind, entry->x, entry->y));
        deleteMove(*holder, entry);
        --board_.viewMove;
    }
    refreshPath();
    modified_ = true;
    board_.rebuildPosition(false);
    // Ghosts go in after the rebuild, when the grid tells which points are empty, and before the
    // refresh that draws them.
    placeDeletedMoveGhosts();
    board_.refreshBoard();
    board_.rebuildMoveList();
    return true;
}

void CRecordCorrection::placeDeletedMoveGhosts()
{
    if (!hasDeletedList_) return;
    for (const uint16_t packed : deletedMoves_) {
        // Reverses packDeletedMove(): kind 1, x 3, y 15 is packed as 4096 + 96 + 15 = 4207.
        const int kind = packed >> 12;
        const int x = (packed >> 5) & 0x7F;
        const int y = packed & 0x1F;
        if ((kind != KIFU_BLACK && kind != KIFU_WHITE) || !board_.isOnBoard(x, y)) continue;
        GRID_STATE& p = board_.point(x, y);
        // Stones on the board win over ghosts, and of two deleted moves on one point the earlier
        // in the list is shown.
        if (p.colour != COLOUR_EMPTY) continue;
        const bool black = kind == KIFU_BLACK;
        p.colour = black ? COLOUR_GHOST_BLACK : COLOUR_GHOST_WHITE;
        p.mark = static_cast<uint8_t>((black ? MARK_GHOST_BLACK : MARK_GHOST_WHITE) | (p.mark & kMarkCommentBit));
    }
}

void CRecordCorrection::startInsert()
{
    if (!open_ || !controls().insertTwo) return;
    insertMode_ = true;
    firstInsertPlaced_ = false;
    prompt_ = insertPrompt(board_.viewMove);
}

// Runs twice for each insertion. From view 7 it stores a white move 8 and a black move 9, and the
// old move 8 ends up as 10 with its colour still right. The first stone is only drawn on its
// point; the second ends the mode and rebuilds everything.
bool CRecordCorrection::insertStone(int x, int y)
{
    if (!open_ || !insertMode_ || !board_.isOnBoard(x, y)) return false;
    // A ghost of a deleted move stands on an empty point.
    const uint8_t colour = board_.point(x, y).colour;
    if (colour != COLOUR_EMPTY && colour != COLOUR_GHOST_BLACK && colour != COLOUR_GHOST_WHITE) return false;
    const int view = board_.viewMove;
    CKifuRecord* holder = board_.recordForNumber(view);
    if (!holder) return false;
    KIFU_REC entry = makeKifuEntry(view % 2 == 1 ? KIFU_WHITE : KIFU_BLACK, view + 1, x, y);
    const std::map<int, int> before = linkNumbers(*holder);
    const KIFU_REC* stored = holder->insertKifuRecordAfterAt(view, &entry, true);
    if (!stored) return false;
    followLinks(*holder, before);
    ++board_.viewMove;
    refreshPath();
    modified_ = true;

    if (!firstInsertPlaced_) {
        firstInsertPlaced_ = true;
        GRID_STATE& p = board_.point(x, y);
        p.moveNumber = static_cast<int16_t>(entry.number);
        p.shownNumber = -1;
        p.colour = entry.kind;
        p.mark = 0;
        p.lineDepth = static_cast<uint8_t>(holder->level);
        board_.displayStoneAt(p, true);
        // viewMove has already advanced, so the prompt now names the other colour.
        prompt_ = insertPrompt(board_.viewMove);
        return true;
    }
    endInsert();
    afterTreeChange();
    return true;
}

void CRecordCorrection::endInsert()
{
    insertMode_ = false;
    firstInsertPlaced_ = false;
    prompt_.clear();
}

void CRecordCorrection::cancel()
{
    if (!open_) return;
    // A lone stone of a pair goes with the rest of the changes.
    endInsert();
    if (!modified_) return;
    const CKifuRecord* shown = board_.currentRecord();
    const int variationId = shown && shown != board_.mainRecord ? shown->variationId : 0;
    // Only the working copy is destroyed. The opening tree is cloned again rather than used
    // directly, so a later cancel() can go back to it once more.
    board_.deleteRecordFromList(board_.mainRecord);
    CKifuRecord* copy = recordAtOpening_->cloneKifuRecord(nullptr);
    board_.addRecordToList(copy);
    board_.mainRecord = copy;
    showVariation(variationId);
    if (hasDeletedList_) {
        hasDeletedList_ = false;
        deletedMoves_.clear();
        board_.viewMove = viewAtFirstDeletion_;
    }
    board_.handicapCount = copy->handicapCount;
    board_.numberOffset = copy->numberOffset;
    refreshPath();
    handicapIsNonStandard_ = board_.isNonStandardHandicap(-1);
    modified_ = false;
    afterTreeChange();
}

void CRecordCorrection::close()
{
    if (!open_) return;
    // One stone of an unfinished pair would leave a colour off its number: take it away.
    if (insertMode_ && firstInsertPlaced_) {
        // insertStone() moved the view onto the stone it stored, so viewMove is the lone stone's
        // number.
        if (KIFU_REC* lone = board_.getEntryAtNumber(board_.viewMove)) {
            deleteMove(*board_.lastLookupRecord, lone);
            --board_.viewMove;
            refreshPath();
        }
    }
    endInsert();
    hasDeletedList_ = false;
    deletedMoves_.clear();
    open_ = false;
    if (!modified_) {
        const CKifuRecord* shown = board_.currentRecord();
        const int variationId = shown && shown != board_.mainRecord ? shown->variationId : 0;
        board_.deleteRecordFromList(board_.mainRecord);
        // Assigned after the deletion, because deleteRecordFromList() sets mainRecord to null when
        // it removes that record.
        board_.mainRecord = recordAtOpening_;
        showVariation(variationId);
        afterTreeChange();
    } else {
        // The opening tree is destroyed unless it is the board's firstRecord, which stays in the
        // list beside the edited copy.
        if (recordAtOpening_ != board_.firstRecord) board_.deleteRecordFromList(recordAtOpening_);
        if (!board_.goBookDisplay) ++board_.modificationCount;
        // changeHandicap() sets the counts of the board and the record; the game's own count
        // follows here.
        board_.gameHandicapCount = board_.mainRecord->handicapCount;
        board_.storeGameHandicap(board_.gameHandicapCount);
        board_.rebuildMoveList();
        board_.showWhoseTurn(lastNumber() + 1);
        board_.setGamePlayersInfo();
        board_.rebuildPosition(!board_.isOnMainLine());
        board_.refreshBoard();
    }
    recordAtOpening_ = nullptr;
    if (g_activeCorrection == this) g_activeCorrection = nullptr;
}
