// The record display commands: start, back, forward, end and into a variation.
#include "board/navigation.h"

#include "board/igo_board_base.h"

namespace {

constexpr uint8_t kTagBitsShowingInitialStones = 0xF8;

}  // namespace

KIFU_REC* CIgoBoardBase::getPreviousStoneAtOrBefore(int n)
{
    if (n <= 0) return nullptr;  // 0 would ask the record for its last stone
    CKifuRecord* record = recordForNumber(n);
    if (!record) return nullptr;
    if (record != mainRecord && n == pathStartNumbers[pathDepthOf(record)]) return record->getNextStoneData(n);
    return record->getLastMoveData(n);
}

void CIgoBoardBase::showStart(bool toBranchHead)
{
    if (goBookDisplay && pathDepth > 0) toBranchHead = true;
    if (toBranchHead && pathDepth > 0) {
        viewMove = getPathRecord(-1)->firstNumber - 1;
        rebuildPosition(true);
    } else {
        if (!mainRecord) return;
        int start = mainRecord->handicapCount >= 2 ? 2 : 1;
        if (gameTagByte & kTagBitsShowingInitialStones)
            start = 0;
        else if (goBookDisplay && goBookStartNumber > 1)
            start = goBookStartNumber;
        selectPathRecord(mainRecord);
        // A line shorter than its first shown move is shown whole.
        viewMove = start <= mainRecord->getLastNumber() ? start : -1;
        rebuildPosition(false);
    }
    afterNavigation();
}

void CIgoBoardBase::showEnd(bool toBranchEnd)
{
    if (isDisplayLocked()) return;
    if (goBookDisplay && pathDepth > 0) toBranchEnd = true;
    const bool branchEnd = toBranchEnd && pathDepth > 0;
    if (!branchEnd) {
        if (!mainRecord) return;
        selectPathRecord(mainRecord);
    }
    moveCount = getPathRecord(-1)->getLastNumber();
    viewMove = moveCount;
    rebuildPosition(branchEnd && numberingFlag);
    showStateAfterMove(moveCount);
    afterNavigation();
}

void CIgoBoardBase::stepBack(bool acrossVariations)
{
    if (isAnimationRunning()) {
        stopAnimation();
        return;
    }
    if (!acrossVariations && !isStepBackEnabled()) return;
    if (moveCount < 2 || !mainRecord) return;

    int position = viewMove;
    if (position < 0)
        position = moveCount - 1;
    else if (position >= 2 && !(goBookDisplay && goBookStartNumber > 1 && position <= goBookStartNumber))
        --position;
    if (position == viewMove) return;

    // Passes are stepped over; a stone found after the position (a line that
    // starts with a pass) would undo the step, so the position itself is shown.
    const KIFU_REC* stone = getPreviousStoneAtOrBefore(position);
    viewMove = stone && stone->number <= position ? stone->number : position;
    if (acrossVariations)
        while (pathDepth > 0 && viewMove < pathStartNumbers[pathDepth]) popPathRecord();
    // A full rebuild also restores what the taken-back move captured and its
    // out-of-sequence stones, which removing its stone alone would not.
    rebuildPosition(numberingFlag);
    afterNavigation();
}

void CIgoBoardBase::stepForward()
{
    if (viewMove < 0 || viewMove >= moveCount || isAnimationRunning()) return;
    KIFU_REC* entry = getEntryAtNumber(viewMove + 1);
    // The replay ends at a missing number, so stepping does too.
    if (!entry) return;
    ++viewMove;
    showSteppedMove(*entry);
    afterNavigation();
}

void CIgoBoardBase::enterVariation()
{
    const int shown = viewMove >= 0 ? viewMove : moveCount;
    const KIFU_REC* entry = getEntryAtNumber(shown);
    CKifuRecord* holder = lastLookupRecord;
    KIFU_REC* link = nullptr;
    if (entry && holder && (entry->linkType & kLinkBitsMask) != 0) link = holder->getNextBranchLink(shown);
    // Slot 0 names the record itself, which only a damaged file can put in a link.
    CKifuRecord* child =
        link && link->number == shown && link->childSlot >= 1 ? holder->childAt(link->childSlot) : nullptr;
    if (!child) {
        stepForward();
        return;
    }
    expandMoveListEntry(holder, link);
    selectPathRecord(child);
    viewMove = child->firstNumber - 1;
    // A reference replaces the shown move: the board goes back to the position
    // before it, captures included.
    if (child->recordKind == RECORD_REFERENCE || shown != viewMove) rebuildPosition(numberingFlag);
    stepForward();
}

void CIgoBoardBase::toggleBranchNumbersFromOne()
{
    branchNumbersFromOne = !branchNumbersFromOne;
    rebuildPosition(numberingFlag);
    afterNavigation();
}

// The one-move update: the new move goes onto the board as the replay would put
// it, and the marks that depend on the shown move are laid out again.
void CIgoBoardBase::showSteppedMove(KIFU_REC& entry)
{
    lineStart = pathDepth > 0 ? pathStartNumbers[pathDepth] : 0;
    const int firstReplayed = mainRecord->handicapCount >= 2 ? 2 : 1;
    if (entry.number >= firstReplayed) {
        if (isStoneMove(entry) && isOnBoard(entry.x, entry.y) && point(entry.x, entry.y).colour != COLOUR_EMPTY) {
            rebuildPosition(numberingFlag);  // reports the occupied point as the replay does
            return;
        }
        for (GRID_STATE& p : grid) p.mark &= kMarkCommentBit;
        SINGLE_CAPTURE stoneCapture = previousSingleCapture;
        const int before = prisonersOfBlack + prisonersOfWhite;
        replayMove(entry, stoneCapture);
        previousSingleCapture = stoneCapture;
        placeOutOfSequenceStones(entry.number);
        if (isStoneMove(entry) && isOnBoard(entry.x, entry.y)) drawStoneAt(point(entry.x, entry.y), numberingFlag);
        if (prisonersOfBlack + prisonersOfWhite != before) refreshBoard();
    }
    if (!territoryShown) labels.fill(LABEL_CELL{});
    placeSignLabels();
    markNextMove();
    markLastMove();
    placeRecordMarks();
    showTurnAndPrisoners();
}

int CIgoBoardBase::pathDepthOf(const CKifuRecord* record) const
{
    for (int d = pathDepth; d >= 1; --d)
        if (pathRecords[d] == record) return d;
    return 0;
}

void CIgoBoardBase::afterNavigation()
{
    dropLeftEmptyLine();
    refreshBoard();
    updateRecordButtons();
    const int shown = viewMove >= 0 ? viewMove : moveCount;
    if (KIFU_REC* entry = getEntryAtNumber(shown)) selectMoveListEntry(lastLookupRecord, entry);
}

bool runNavigationCommand(CIgoBoardBase& board, int command)
{
    switch (command) {
    case kCommandShowStart: board.showStart(false); return true;
    case kCommandStepBack: board.stepBack(false); return true;
    case kCommandStepForward: board.stepForward(); return true;
    case kCommandShowEnd: board.showEnd(false); return true;
    case kCommandShowBranchHead: board.showStart(true); return true;
    case kCommandStepBackAcross: board.stepBack(true); return true;
    case kCommandEnterVariation: board.enterVariation(); return true;
    case kCommandShowBranchEnd: board.showEnd(true); return true;
    case kCommandBranchNumbersFromOne: board.toggleBranchNumbersFromOne(); return true;
    default: return false;
    }
}
