// Rebuilding the position from the record, and the marks that follow the shown move.
#include "board/igo_board_base.h"

#include "platform/format.h"
#include "platform/texts.h"

namespace {

constexpr int kOccupiedPointText = 11605;

bool holdsStone(const GRID_STATE& p)
{
    return p.colour == COLOUR_BLACK || p.colour == COLOUR_WHITE;
}

// Every kind other than KIFU_SETUP_BLACK comes out white.
uint8_t setupColour(uint8_t kind)
{
    return kind == KIFU_SETUP_BLACK ? COLOUR_BLACK : COLOUR_WHITE;
}

}  // namespace

// Handicap or setup stones of the main line; returns the first move to replay.
int CIgoBoardBase::placeStartStones(bool withNumbers)
{
    // Fewer than two handicap stones means the leading entries are setup stones, numbered 0, and
    // the replay starts at move 1.
    if (mainRecord->handicapCount < 2) {
        const int count = std::min(mainRecord->setupCount, mainRecord->getEntryCount());
        for (int i = 0; i < count; ++i) {
            const KIFU_REC& e = *mainRecord->entryAt(i);
            if (!isOnBoard(e.x, e.y))
                continue;
            GRID_STATE& p = point(e.x, e.y);
            p.colour = setupColour(e.kind);
            p.moveNumber = 0;
            p.lineDepth = 0;
        }
        return 1;
    }
    const int count = std::min(mainRecord->handicapCount, mainRecord->getEntryCount());
    for (int i = 0; i < count; ++i) {
        const KIFU_REC& e = *mainRecord->entryAt(i);
        if (!isOnBoard(e.x, e.y))
            continue;
        GRID_STATE& p = point(e.x, e.y);
        p.colour = e.kind == KIFU_BLACK || e.kind == KIFU_SETUP_BLACK ? COLOUR_BLACK : COLOUR_WHITE;
        // The -1 lies below the lower bound in numberToDraw, so a handicap stone shows no number
        // while numbers are on.
        p.moveNumber = static_cast<int16_t>(withNumbers ? -1 : e.number);
        p.lineDepth = 0;
    }
    // The handicap stones together stand for move 1, so the replay goes on with move 2.
    return 2;
}

void CIgoBoardBase::placeSignLabels()
{
    // Depth 0 comes first, so at a shared point the label of a deeper line overwrites its
    // parent's.
    for (int d = 0; d <= pathDepth; ++d) {
        const CKifuRecord* record = getPathRecord(d);
        if (!record)
            continue;
        for (int slot = 0; slot < record->getSignLabelCount(); ++slot) {
            const SIGN_LABEL* label = record->getSignLabel(kSignLabelCodeBase + slot);
            // Labels attached to moves after the shown one stay hidden; a negative viewMove lets
            // them through.
            if (!label || !isOnBoard(label->x, label->y) || (viewMove >= 0 && label->number > viewMove))
                continue;
            LABEL_CELL& cell = labels[pointIndex(label->x, label->y)];
            cell.kind = label->smallCharacters ? MARK_SIGN_LABEL_SMALL : MARK_SIGN_LABEL;
            // The cell keeps base plus slot, the same code signLabelText later hands to
            // getSignLabel.
            cell.letter = static_cast<uint8_t>(kSignLabelCodeBase + slot);
            cell.number = static_cast<uint16_t>(label->number);
        }
    }
}

// One move of the replay; false when it stops the replay (an occupied point).
bool CIgoBoardBase::replayMove(KIFU_REC& e, SINGLE_CAPTURE& lastStoneCapture)
{
    return replayMoveOf(recordForNumber(e.number), e, lastStoneCapture);
}

// The same, for an entry of line (the record the path shows the move from).
bool CIgoBoardBase::replayMoveOf(CKifuRecord* line, KIFU_REC& e, SINGLE_CAPTURE& lastStoneCapture)
{
    if (!isStoneMove(e) || !isOnBoard(e.x, e.y))
        return true;  // a pass, or a point off this board: no stone
    GRID_STATE& p = point(e.x, e.y);
    if (holdsStone(p)) {
        // Coordinates are stored from 0 and reported from 1, so x 3 reads as 4.
        showRuleMessage(formatText(loadTextCopy(kOccupiedPointText), e.number + numberOffset, e.x + 1, e.y + 1));
        return false;
    }
    p.moveNumber = e.number;
    p.shownNumber = shownNumberFor(e, line);
    // The colour must be on the point before captureAround runs from it.
    p.colour = e.kind;
    p.lineDepth = static_cast<uint8_t>(line ? line->level : 0);
    const int captured = captureAround(grid, p, true);
    // The side follows the parity of the move number, not the stone's kind: captures by move 12
    // are added to prisonersOfWhite.
    int& prisoners = e.number % 2 == 0 ? prisonersOfWhite : prisonersOfBlack;
    prisoners += captured;
    // A stone's entry uses the two mark fields for its captures and the running total, each held
    // to one byte. Taking 3 stones with 10 prisoners already counted stores 3 and 13.
    // placeRecordMarks reads these fields from KIFU_MARK entries only, so the uses do not mix.
    e.markType = static_cast<uint8_t>(captured > 255 ? 255 : captured);
    e.labelCode = static_cast<uint8_t>(prisoners > 255 ? 255 : prisoners);
    lastStoneCapture = lastSingleCapture;
    // The number is -1 unless this move took exactly one stone, so a later move without such a
    // capture cancels the earlier one.
    lastStoneCapture.moveNumber = captured == 1 ? e.number : -1;
    if (captured == 1)
        previousSingleCapture = lastSingleCapture;
    if (e.commentIndex >= 0 && workingMode != kModeProblems)
        p.mark |= kMarkCommentBit;
    lastMovePoint = &p;
    return true;
}

void CIgoBoardBase::placeOutOfSequenceStones(int n)
{
    int cursor = -1;
    while (KIFU_REC* e = getOutOfSequenceStones(n, &cursor))
        placeOutOfSequenceStone(*e);
}

void CIgoBoardBase::placeOutOfSequenceStone(const KIFU_REC& e)
{
    // An occupied point just drops the setup stone, whereas in replayMoveOf it ends the replay.
    if (!isOnBoard(e.x, e.y) || holdsStone(point(e.x, e.y)))
        return;
    GRID_STATE& p = point(e.x, e.y);
    p.colour = setupColour(e.kind);
    p.moveNumber = 0;
    p.shownNumber = 0;
    // The returned count is ignored: stones removed by a setup stone do not become prisoners.
    captureAround(grid, p, true);
}

// The replay walks each record of the path once, in order, instead of looking every
// number up: it finds what getEntryAtNumber and getOutOfSequenceStones would.
struct CIgoBoardBase::ReplayCursor {
    CKifuRecord* record = nullptr;
    // The index only moves forward within a record, so numbers must be requested in ascending
    // order.
    int index = 0;
};

KIFU_REC* CIgoBoardBase::replayEntryAtNumber(int n, ReplayCursor& cursor)
{
    CKifuRecord* record = recordForNumber(n);
    // Where the path passes into another record, the index is meaningless and the scan restarts at
    // its first entry.
    if (record != cursor.record)
        cursor = {record, 0};
    lastLookupRecord = record;
    KIFU_REC* entry = nullptr;
    if (record && n <= record->lastNumber && !(n == 0 && record->recordKind == RECORD_MAIN)) {
        // Relies on entries being sorted by number. The scan stops on the first entry numbered n
        // or higher and stays there, which is where replayOutOfSequenceStones picks up.
        while (cursor.index < record->getEntryCount() && record->entryAt(cursor.index)->number < n)
            ++cursor.index;
        if (cursor.index < record->getEntryCount() && record->entryAt(cursor.index)->number == n) {
            entry = record->entryAt(cursor.index);
            record->cursor = cursor.index;
        }
    }
    // Reassigned at each lookup, so after an ascending replay it reflects the shown move, and it
    // stays false while viewMove is negative.
    shownMoveHasVariations = entry && n == viewMove && (entry->linkType & kLinkBitsMask) != 0;
    return entry;
}

// The setup stones put on after move n, the entry of n being at the cursor.
void CIgoBoardBase::replayOutOfSequenceStones(int n, ReplayCursor& cursor)
{
    // Call this only after replayEntryAtNumber has returned an entry for n; the record and index
    // are used without a check.
    CKifuRecord* record = cursor.record;
    int i = cursor.index;
    // A setup entry that comes first for its number is one of the stones itself.
    if (!isSetupStone(*record->entryAt(i)))
        ++i;
    for (; i < record->getEntryCount(); ++i) {
        const KIFU_REC& e = *record->entryAt(i);
        if (e.number > n)
            break;
        if (isSetupStone(e))
            placeOutOfSequenceStone(e);
    }
}

void CIgoBoardBase::rebuildPosition(bool withNumbers)
{
    grid = emptyGrid();
    // Label cells outlive the rebuild while territory is shown.
    if (!territoryShown)
        labels.fill(LABEL_CELL{});
    numberingFlag = withNumbers;
    prisonersOfWhite = 0;
    prisonersOfBlack = 0;
    lastMovePoint = nullptr;
    lineStart = pathDepth > 0 ? pathStartNumbers[pathDepth] : 0;
    SINGLE_CAPTURE lastStoneCapture;
    if (mainRecord) {
        const int start = placeStartStones(withNumbers);
        placeSignLabels();
        ReplayCursor cursor;
        // A negative viewMove replays until a number has no entry. With viewMove 0 the loop places
        // nothing and only the start stones remain.
        for (int n = start; viewMove < 0 || n <= viewMove; ++n) {
            KIFU_REC* e = replayEntryAtNumber(n, cursor);
            if (!e)
                break;
            // A blocked move leaves the position as it stood before it; neither its setup stones
            // nor later moves are placed.
            if (!replayMoveOf(cursor.record, *e, lastStoneCapture))
                break;
            replayOutOfSequenceStones(n, cursor);
        }
        markNextMove();
        markLastMove();
        // Runs last because it writes to the same label cells as placeSignLabels and markNextMove:
        // a mark recorded for the shown move replaces a sign label or ghost on its point.
        placeRecordMarks();
    }
    // Replaces what replayMoveOf stored along the way, so the value describes the last stone
    // replayed and not an older single capture.
    previousSingleCapture = lastStoneCapture;
    showTurnAndPrisoners();
}

// The last stone numbered at most n on the path shown.
const KIFU_REC* CIgoBoardBase::lastStoneOnPath(int n) const
{
    for (int d = pathDepth; d >= 0; --d) {
        CKifuRecord* record = getPathRecord(d);
        if (!record)
            continue;
        // Below a variation, its parent counts only up to where the variation leaves.
        int limit = n;
        // If the variation starts at move 21, its parent is searched only up to 20, even when n is
        // 30; the parent's own move 21 is not on this path.
        if (d < pathDepth)
            limit = std::min(limit, pathStartNumbers[d + 1] - 1);
        for (int i = record->getEntryCount() - 1; i >= 0; --i) {
            const KIFU_REC* e = record->entryAt(i);
            if (isStoneMove(*e) && e->number <= limit)
                return e;
        }
    }
    return nullptr;
}

void CIgoBoardBase::markLastMove()
{
    const int shown = viewMove >= 0 ? viewMove : moveCount;
    const KIFU_REC* e = lastStoneOnPath(shown);
    if (!e || !isOnBoard(e->x, e->y))
        return;
    GRID_STATE& p = point(e->x, e->y);
    // The stone may have been captured, or the replay may have stopped before it. The number check
    // also rejects another stone now standing on the point.
    if (!holdsStone(p) || p.moveNumber != e->number)
        return;
    lastMovePoint = &p;
    const uint8_t code = (e->linkType & kLinkBitsMask) ? MARK_LAST_MOVE_BRANCHED : MARK_LAST_MOVE;
    // Only the code part is replaced, so the comment circle is not lost.
    p.mark = static_cast<uint8_t>((p.mark & kMarkCommentBit) | code);
    redrawPoint(e->x, e->y);
}

void CIgoBoardBase::markNextMove()
{
    if (viewMove < 0)
        return;
    const KIFU_REC* e = getEntryAtNumber(viewMove + 1);
    // A point still occupied in the shown position gets no ghost, even if the next move is
    // recorded there.
    if (!e || !isStoneMove(*e) || !isOnBoard(e->x, e->y) || holdsStone(point(e->x, e->y)))
        return;
    LABEL_CELL& cell = labels[pointIndex(e->x, e->y)];
    // The ghost goes into the label cell and not the grid, so the stones of the position stay
    // unchanged.
    cell.kind = e->kind == KIFU_BLACK ? MARK_GHOST_BLACK : MARK_GHOST_WHITE;
    cell.number = static_cast<uint16_t>(e->number);
    redrawPoint(e->x, e->y);
}

// The record's marks of the shown move go into the label cells.
void CIgoBoardBase::placeRecordMarks()
{
    const int shown = viewMove >= 0 ? viewMove : moveCount;
    CKifuRecord* record = recordForNumber(shown);
    if (!record)
        return;
    for (int i = 0; i < record->getEntryCount(); ++i) {
        const KIFU_REC& e = *record->entryAt(i);
        // Entries are in ascending number order, so nothing further on can belong to the shown
        // move.
        if (e.number > shown)
            break;
        if (e.number != shown || e.kind != KIFU_MARK || e.markType > MARK_TYPE_SMALL_LETTER || !isOnBoard(e.x, e.y))
            continue;
        LABEL_CELL& cell = labels[pointIndex(e.x, e.y)];
        cell.kind = e.markType;
        cell.letter = e.labelCode;
        cell.number = static_cast<uint16_t>(e.number);
    }
}

void CIgoBoardBase::clearTransientMarks()
{
    for (int i = 0; i < kGridPoints; ++i) {
        GRID_STATE& p = grid[i];
        LABEL_CELL& cell = labels[i];
        const bool stone = holdsStone(p);
        // Sign labels on stones survive the clearing; those on empty points are removed with the
        // other cell marks.
        const bool signOnStone = stone && (cell.kind == MARK_SIGN_LABEL || cell.kind == MARK_SIGN_LABEL_SMALL);
        const bool changed = (cell.kind != 0 && !signOnStone) || (p.mark & ~kMarkCommentBit) != 0;
        if (!changed)
            continue;
        if (!signOnStone)
            cell = LABEL_CELL{};
        // Keeps the comment bit alone, dropping codes such as the last-move mark.
        p.mark &= kMarkCommentBit;
        if (stone)
            redrawPoint(p.x, p.y);
        else
            erasePoint(p.x, p.y);
    }
}
