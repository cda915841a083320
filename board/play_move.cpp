// Playing a move or a pass onto the line shown, and putting stones on the board.
#include "board/igo_board_base.h"

#include "platform/texts.h"
#include "record/annotation.h"

namespace {

constexpr int kProtectedGameText = 11401;
constexpr int kSuicideText = 11600;
constexpr int kKoText = 11601;
constexpr int kOccupiedPointText = 11605;

bool takesMoveTime(int mode)
{
    return mode != kModeProblems && mode != kModeViewing && mode != kModeGoBook;
}

}  // namespace

bool CIgoBoardBase::playMove(int x, int y)
{
    if (gameProtected) {
        showStatusText(loadTextCopy(kProtectedGameText));
        return false;
    }
    if (moveCount > 0 && viewMove == 0)
        return false;
    if (!isOnBoard(x, y))
        return false;
    GRID_STATE& p = point(x, y);
    // A stone already there would be overwritten and the record would no longer replay.
    if (p.colour == COLOUR_BLACK || p.colour == COLOUR_WHITE)
        return false;
    undoConfirmed = false;

    const int previous = viewMove >= 1 ? viewMove : moveCount;
    if (refusedByRules(p, previous + 1))
        return false;

    if (viewMove >= moveCount && popupKind != POPUP_BOARD)
        viewMove = -1;
    if (viewMove < 0)
        return recordMove(x, y, false, {}, false);

    // Played on an earlier position: the move opens a new line.
    std::u16string comment;
    int type = chooseLineType(comment);
    if (type == LINE_CANCEL)
        return false;
    const bool passFirst = type == LINE_PASS_BRANCH;
    if (passFirst)
        type = LINE_BRANCH;
    if (type == LINE_REFERENCE && refusedInPlaceOfShownMove(p))
        return false;
    if (!openLine(type)) {
        if (type == LINE_REFERENCE)
            rebuildPosition(numberingFlag);  // back from the trial position
        return false;
    }
    if (popupKind == POPUP_MOVE_LIST) {
        openedEmptyLine = currentRecord();
        viewMove = -1;
        refreshTree();
        rebuildMoveList();
        rebuildPosition(numberingFlag);
        refreshBoard();
        return false;
    }
    return recordMove(x, y, passFirst, comment, true);
}

// Tries a stone numbered number on p: refuses suicide and the immediate retake of a ko
// with their rule messages. The point is left empty either way.
bool CIgoBoardBase::refusedByRules(GRID_STATE& p, int number)
{
    const int refusal = ruleRefusal(p, number);
    if (refusal)
        reportRuleMessage(refusal);
    return refusal != 0;
}

int CIgoBoardBase::ruleRefusal(GRID_STATE& p, int number)
{
    const int previous = number - 1;
    p.moveNumber = static_cast<int16_t>(number);
    p.colour = number % 2 == 0 ? COLOUR_WHITE : COLOUR_BLACK;
    const int captured = captureAround(grid, p, false);
    int refusal = 0;
    if (captured == 0 && isSuicide(p))
        refusal = kSuicideText;
    // Ko: the single stone to be taken has just taken a single stone on this point.
    // The previous move is the one shown, also when the user has stepped back.
    const SINGLE_CAPTURE& ko = previousSingleCapture;
    if (captured == 1 && ko.moveNumber == previous && ko.capturedX == p.x && ko.capturedY == p.y &&
        ko.placedX == lastCapturedX && ko.placedY == lastCapturedY)
        refusal = kKoText;
    p.colour = COLOUR_EMPTY;
    return refusal;
}

int CIgoBoardBase::ruleRefusalAt(int x, int y, int number)
{
    if (!isOnBoard(x, y))
        return 0;
    GRID_STATE& p = point(x, y);
    if (p.colour == COLOUR_BLACK || p.colour == COLOUR_WHITE)
        return kOccupiedPointText;
    const GRID_STATE kept = p;
    const int refusal = ruleRefusal(p, number);
    p = kept;
    return refusal;
}

// A reference replaces the shown move: its first stone has that move's number and
// colour and is tried on the position before that move, whose stones (also those the
// shown move captured) and ko it meets. An accepted stone is played on that position.
bool CIgoBoardBase::refusedInPlaceOfShownMove(GRID_STATE& p)
{
    const int shown = viewMove;
    viewMove = shown - 1;
    rebuildPosition(numberingFlag);
    viewMove = shown;
    const bool occupied = p.colour == COLOUR_BLACK || p.colour == COLOUR_WHITE;
    if (!occupied && !refusedByRules(p, shown))
        return false;
    rebuildPosition(numberingFlag);
    refreshBoard();
    return true;
}

bool CIgoBoardBase::openLine(int type)
{
    KIFU_REC* shown = getEntryAtNumber(viewMove);
    CKifuRecord* owner = lastLookupRecord;
    if (!shown || !owner)
        return false;
    const int from = viewMove;
    const bool reference = type == LINE_REFERENCE;
    const uint8_t shownX = shown->x;
    const uint8_t shownY = shown->y;
    const bool shownIsStone = isStoneMove(*shown);

    CKifuRecord* child = createLine(owner, from, reference ? from : from + 1, type, nullptr);
    if (!child)
        return false;
    if (reference) {
        // The reference replaces the shown move.
        if (shownIsStone)
            removeStoneFrom(shownX, shownY);
        relativeNumbering = true;
    }
    selectPathRecord(child);
    lineStart = child->firstNumber;
    moveCount = reference ? from - 1 : from;
    viewMove = -1;
    updateRecordButtons();
    return true;
}

// Appends the move (or, for a pass branch, the pass) to the line shown and puts it
// on the board.
bool CIgoBoardBase::recordMove(int x, int y, bool isPass, const std::u16string& comment, bool lineOpened)
{
    CKifuRecord* line = currentRecord();
    if (!line)
        return false;
    clearTransientMarks();
    ++moveCount;
    KIFU_REC entry = isPass ? makeKifuEntry(KIFU_PASS, moveCount)
                            : makeKifuEntry(moveCount % 2 == 1 ? KIFU_BLACK : KIFU_WHITE, moveCount, x, y);
    entry.labelCode = static_cast<uint8_t>(moveCount % 2 == 1 ? prisonersOfBlack : prisonersOfWhite);
    if (!comment.empty()) {
        entry.commentIndex =
            static_cast<int16_t>(line->addComment(static_cast<int>(comment.size()), comment.c_str(), false));
        if (entry.commentIndex < 0)
            reportEditFailure(kTextCommentStoreFull);
    }
    if (isMainBoard && isOnMainLine() && takesMoveTime(workingMode))
        recordMoveTime(entry);
    KIFU_REC* stored = line->appendKifuRecord(entry);
    if (!stored) {
        --moveCount;  // a full record: the move is not played
        return false;
    }
    ++modificationCount;
    addMoveListEntry(line, stored);
    selectMoveListEntry(line, stored);

    if (lineOpened) {
        refreshTree();
        // The link takes its copy of the first comment, and a marker in it counts.
        applyProblemMarkers(*mainRecord, nullptr);
        rebuildMoveList();
    }
    if (!isPass) {
        GRID_STATE& p = point(x, y);
        p.moveNumber = stored->number;
        p.shownNumber = shownNumberFor(*stored, line);
        p.colour = stored->kind;
        p.lineDepth = static_cast<uint8_t>(line->level);
        displayStoneAt(p, true);
        markLastMove();
        stored->markType = p.capturedCount;
    }
    if (lineOpened) {
        rebuildPosition(numberingFlag);
        refreshBoard();
    }

    showWhoseTurn(moveCount + 1);
    if (isOnMainLine())
        refreshGameEntry();
    if (workingMode == kModeMailGo && isMainBoard && isOnMainLine()) {
        const bool reply = mail.lastReceivedMove == moveCount - 1 && mail.lastSentMove < mail.lastReceivedMove;
        if (reply && sendMoveAtOnce)
            postCommand(kCommandSendMailMove);
        else if (warnUnsentMove)
            armUnsentReminder(kUnsentReminderSeconds);
    }
    return true;
}

bool CIgoBoardBase::passMove()
{
    // A protected game takes no pass either.
    if (gameProtected) {
        showStatusText(loadTextCopy(kProtectedGameText));
        return false;
    }
    CKifuRecord* line = currentRecord();
    if (!line)
        return false;
    undoConfirmed = false;
    if (viewMove >= 0 && viewMove < moveCount)
        return passOnEarlierPosition();
    ++moveCount;
    KIFU_REC entry = makeKifuEntry(KIFU_PASS, moveCount);
    if (isMainBoard && isOnMainLine() && takesMoveTime(workingMode))
        recordMoveTime(entry);
    KIFU_REC* stored = line->appendKifuRecord(entry);
    if (!stored) {
        --moveCount;
        return false;
    }
    ++modificationCount;
    addMoveListEntry(line, stored);
    selectMoveListEntry(line, stored);
    showWhoseTurn(moveCount + 1);
    refreshGameEntry();
    return true;
}

// A pass while an earlier position is shown opens a line as a stone would: a branch
// that starts with the pass, or a reference whose pass replaces the shown move.
bool CIgoBoardBase::passOnEarlierPosition()
{
    if (viewMove == 0)
        return false;
    std::u16string comment;
    int type = chooseLineType(comment);
    if (type == LINE_CANCEL)
        return false;
    if (type == LINE_PASS_BRANCH)
        type = LINE_BRANCH;
    if (!openLine(type)) {
        rebuildPosition(numberingFlag);
        return false;
    }
    return recordMove(0, 0, true, comment, true);
}

void CIgoBoardBase::displayStoneAt(GRID_STATE& placed, bool withNumber)
{
    const uint8_t mark = placed.mark;
    const int captured = captureAround(grid, placed, true);
    if (captured == 1 && placed.moveNumber != 0)
        previousSingleCapture = lastSingleCapture;
    if (captured > 0) {
        rebuildPosition(numberingFlag);
        placed.mark = mark;
        refreshBoard();
        return;
    }
    drawStoneAt(placed, withNumber);
}

void CIgoBoardBase::removeStoneFrom(int x, int y)
{
    if (x == kNoPoint || !isOnBoard(x, y))
        return;
    GRID_STATE& p = point(x, y);
    p.colour = COLOUR_EMPTY;
    p.capturedCount = 0;
    erasePoint(x, y);
}

int16_t CIgoBoardBase::shownNumberFor(const KIFU_REC& entry, const CKifuRecord* line) const
{
    if (pathDepth == 0 || line != getPathRecord(-1) || !mainRecord)
        return 0;
    const bool fromLineStart = relativeNumbering || (numberingFlag && (branchNumbersFromOne || lineStart < 1));
    if (!fromLineStart || entry.number < lineStart)
        return 0;
    return static_cast<int16_t>(entry.number - mainRecord->numberOffset - lineStart + 1);
}
