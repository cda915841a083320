// Taking back the last move of the line shown.
#include "board/igo_board_base.h"

#include "platform/messages.h"
#include "platform/texts.h"

namespace {

constexpr int kProtectedGameText = 11401;

const KIFU_REC* lastMoveOrPass(CKifuRecord& line)
{
    for (int i = line.getEntryCount() - 1; i >= 0; --i)
        if (isMoveOrPass(*line.entryAt(i)))
            return line.entryAt(i);
    return nullptr;
}

// Taking back the last move also takes the variations that leave after it.
bool variationsAfterLastMove(CKifuRecord& line)
{
    for (int i = line.getEntryCount() - 1; i >= 0; --i) {
        const KIFU_REC& e = *line.entryAt(i);
        if (isMoveOrPass(e) || e.number < line.lastNumber)
            return false;
        if (e.kind == KIFU_LINK && e.childSlot >= 1 && line.childAt(e.childSlot))
            return true;
    }
    return false;
}

}  // namespace

// Moves exchanged by mail are taken back only after the user confirms it once.
bool CIgoBoardBase::confirmMailUndo()
{
    if (!mail.isMailGame || !isMainBoard || !isOnMainLine() || undoConfirmed)
        return true;
    if (moveCount <= mail.lastReceivedMove || moveCount <= mail.lastSentMove) {
        if (!askYesNo(u"メールで送受信した手を待ったしようとしています。続けますか？", u"待った"))
            return false;
        undoConfirmed = true;
        if (moveCount <= mail.lastSentMove) {
            mail.lastSentMove -= 2;
            mailStateChanged();
        }
    } else if (mail.sendWaiting && moveCount == mail.lastSentMove + 2) {
        mail.sendWaiting = false;
        armUnsentReminder(0);
        mailStateChanged();
    }
    return true;
}

// A variation left without entries goes, with its link; the parent line is shown
// from the move the variation left. True when the line was dropped.
bool CIgoBoardBase::dropEmptyLine(CKifuRecord* line)
{
    if (pathDepth == 0 || line->getEntryCount() > 0 || !line->parent)
        return false;
    CKifuRecord* parent = line->parent;
    KIFU_REC* link = parent->getBranchLinkOfSlot(line->slotInParent);
    int start = link ? link->number : line->firstNumber - 1;
    if (link)
        parent->deleteKifuRecord(link);
    parent->deleteChildRecord(line);
    popPathRecord();
    relativeNumbering = false;
    while (start > 0 && !getEntryAtNumber(start))
        --start;
    viewMove = start > 0 && start < moveCount ? start : -1;
    refreshTree();
    rebuildMoveList();
    return true;
}

bool CIgoBoardBase::undoMove()
{
    if (gameProtected) {
        showStatusText(loadTextCopy(kProtectedGameText));
        return false;
    }
    // The lock keeps every sent move, the last one sent included.
    if (moveCount == 0 || (mail.lockSentMoves && moveCount <= mail.lastSentMove))
        return false;
    CKifuRecord* line = currentRecord();
    if (!line)
        return false;
    const bool withVariations = variationsAfterLastMove(*line);
    if (withVariations && !confirmVariationDelete())
        return false;
    if (!confirmMailUndo())
        return false;
    if (withVariations) {
        selectedVariation = nullptr;
        openedEmptyLine = nullptr;
    }

    clearTransientMarks();
    const KIFU_REC* last = lastMoveOrPass(*line);
    if (!last) {
        if (!dropEmptyLine(line))
            return false;
        rebuildPosition(numberingFlag);
        refreshBoard();
        ++modificationCount;
        showWhoseTurn(nextMoveNumber());
        refreshGameEntry();
        return true;
    }
    const KIFU_REC undone = *last;
    if (isStoneMove(undone)) {
        const int colour = undone.kind;
        const int before = (colour == COLOUR_BLACK ? prisonersOfBlack : prisonersOfWhite) - undone.markType;
        showPrisoners(colour, before);
    }
    if (const KIFU_REC* earlier = line->getPreviousMoveData(undone.number))
        selectMoveListEntry(line, earlier);
    // The rows of what goes with the move: its variations and marks without comment.
    for (int i = line->getEntryCount() - 1; i >= 0; --i) {
        const KIFU_REC* e = line->entryAt(i);
        if (e->number < line->lastNumber || e == last)
            break;
        if (e->kind == KIFU_LINK || (e->kind == KIFU_MARK && e->commentIndex < 0))
            removeMoveListEntry(line, e);
    }
    removeMoveListEntry(line, last);
    moveCount = undone.number - 1;
    line->removeLastMove();
    const bool lineDropped = dropEmptyLine(line);

    if (!lineDropped && isStoneMove(undone) && undone.markType == 0) {
        removeStoneFrom(undone.x, undone.y);
        markLastMove();
    } else {
        rebuildPosition(numberingFlag);
        refreshBoard();
    }
    ++modificationCount;
    showWhoseTurn(nextMoveNumber());
    refreshGameEntry();

    // The ko test needs the single capture of the move now last.
    const KIFU_REC* nowLast = lastStoneOnPath(viewMove >= 0 ? viewMove : moveCount);
    if (nowLast && nowLast->markType == 1 && nowLast->number == (viewMove >= 0 ? viewMove : moveCount)) {
        rebuildPosition(numberingFlag);
    } else {
        previousSingleCapture.moveNumber = -1;
        previousSingleCapture.capturedX = -1;
    }
    return true;
}
