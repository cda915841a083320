/*
 * Replays a line of the game stone by stone, driven by the board timer through tick().
 * startAnimation fixes the range and lets beginMove write the first stone into the grid; tick then
 * counts frameCountdown down through the fade-in to finishStone, and waitTicks down to the next
 * move. A capturing move passes through an extra flash stage in between. The stages share state
 * and entry_, and the board's viewMove follows the replay. Stopping or reaching the end puts back
 * the view remembered at the start.
 */
#include "board/board_animation.h"

#include "board/animation_timing.h"
#include "board/igo_board_base.h"
#include "platform/format.h"
#include "platform/texts.h"

#include <algorithm>

namespace {

constexpr int kMoveStatusText = 11420;   // "Move %d"
constexpr int kAnimationEndText = 11400;  // "手順表示完了"

bool holdsStone(const GRID_STATE& p)
{
    return p.colour == COLOUR_BLACK || p.colour == COLOUR_WHITE;
}

}  // namespace

KIFU_REC* CBoardAnimation::nextStoneEntry(int from)
{
    // Passes and moves off the board are skipped. The search gives null past the end of the range
    // and also at the first number without an entry.
    const int last = std::min(state.animationEnd, board_.moveCount);
    for (int n = from; n <= last; ++n) {
        KIFU_REC* e = board_.getEntryAtNumber(n);
        if (!e)
            return nullptr;
        if (isStoneMove(*e) && board_.isOnBoard(e->x, e->y))
            return e;
    }
    return nullptr;
}

// One command serves three cases: a running animation is paused, a paused one resumes with the new
// speed, and otherwise a new replay starts.
void CBoardAnimation::startAnimation(int speedTenths)
{
    ANIMATION_STATE& s = state;
    if (s.animationRunning && !s.animationPaused) {
        pauseAnimation();
        return;
    }
    s.wait = animationWaitTicks(speedTenths);
    if (s.animationRunning) {
        // Resume from the move after the one shown: the user may have stepped while paused.
        s.animationPaused = false;
        s.waitTicks = s.wait;
        // A negative view stands for the last move, so moveCount is used in its place.
        const int shown = board_.viewMove >= 0 ? board_.viewMove : board_.moveCount;
        s.animatedMove = shown + 1;
        if (!beginMove(false))
            stopAnimation();
        return;
    }
    CKifuRecord* line = board_.currentRecord();
    if (!line)
        return;
    // With a view of 30 the replay ends at move 30. A view below 2 becomes -1, and the replay then
    // covers the whole line: a variation from 20 to 30 runs from 20 to 20 + 10 = 30.
    s.animationStartView = board_.viewMove < 2 ? -1 : board_.viewMove;
    s.animatedMove = std::max(2, line->firstNumber);
    const int lineSpan = line->getLastNumber() - line->firstNumber;
    if (s.animationStartView >= 1)
        s.animationEnd = s.animationStartView == s.animatedMove ? line->getLastNumber() : s.animationStartView;
    else
        s.animationEnd = s.animatedMove + lineSpan;
    s.animationEnd = std::min(s.animationEnd, board_.moveCount);
    const bool reference = line->recordKind == RECORD_REFERENCE;
    s.animationNumberOffset = reference ? s.animatedMove - 1 : (board_.numberOffset < 0 ? 1 : 0);
    s.numbersShown = board_.numberingFlag;
    const int savedView = board_.viewMove;
    // The view is set just before the first animated move, because beginMove rebuilds the position
    // from it and the stone to fade in must not be there yet.
    board_.viewMove = s.animatedMove - 1;
    if (!beginMove(true))
        board_.viewMove = savedView;  // nothing to replay: the view stays
}

// Finds the next stone from animatedMove and starts its fade-in; false when there is none.
bool CBoardAnimation::beginMove(bool fresh)
{
    ANIMATION_STATE& s = state;
    KIFU_REC* e = nextStoneEntry(s.animatedMove);
    if (!e)
        return false;
    s.animationRunning = true;
    s.animationPaused = false;
    s.animatedMove = e->number;
    // On a fresh start the view stays where startAnimation put it, for the rebuild below.
    if (!fresh)
        board_.viewMove = s.animatedMove;
    if (fresh) {
        board_.rebuildPosition(s.numbersShown);
        if (s.numbersShown && board_.lastMovePoint) {
            LABEL_CELL& cell = board_.labels[pointIndex(board_.lastMovePoint->x, board_.lastMovePoint->y)];
            cell.kind = MARK_TRIANGLE | kMarkOnStoneOnly;
        }
        board_.refreshBoard();
        e = board_.getEntryAtNumber(s.animatedMove);  // the rebuild may have moved the record's cursor
        if (!e)
            return false;
    }
    GRID_STATE& p = board_.point(e->x, e->y);
    if (holdsStone(p))
        return false;  // a record that collides with itself: nothing more to show
    view_.showPlayImage(false);
    showMoveStatus();
    board_.selectMoveListEntry(board_.recordForNumber(s.animatedMove), e);
    writeStone(*e, fresh);
    return true;
}

// The stone goes into the grid without being drawn; the fade-in draws it.
void CBoardAnimation::writeStone(const KIFU_REC& e, bool /*fresh*/)
{
    ANIMATION_STATE& s = state;
    CKifuRecord* line = board_.recordForNumber(s.animatedMove);
    GRID_STATE& p = board_.point(e.x, e.y);
    p.colour = e.kind;
    p.moveNumber = static_cast<int16_t>(s.animatedMove);
    p.lineDepth = static_cast<uint8_t>(line ? line->level : 0);
    // -1 is the default; with branch numbers from one, move 23 of a variation that starts at 20
    // shows 23 - 20 + 1 = 4.
    p.shownNumber = -1;
    if (board_.branchNumbersFromOne && line && board_.pathDepth > 0)
        p.shownNumber = static_cast<int16_t>(s.animatedMove - line->firstNumber + 1);
    s.animatedX = e.x;
    s.animatedY = e.y;
    s.animatedWhite = e.kind == KIFU_WHITE;
    s.frameDrawing = true;
    s.frameCountdown = kFadeFrames;
    // This wait begins only after the fade-in, since tick does not touch waitTicks while
    // frameCountdown is above 0.
    s.waitTicks = s.wait;
    // Kept so that finishStone can tell whether the move captures; it points into the record and
    // is dropped when the replay ends.
    entry_ = const_cast<KIFU_REC*>(&e);
}

void CBoardAnimation::showMoveStatus()
{
    view_.showAnimationStatus(formatText(loadTextCopy(kMoveStatusText), board_.numberOffset + state.animatedMove));
}

void CBoardAnimation::finishStone()
{
    ANIMATION_STATE& s = state;
    s.frameDrawing = false;
    if (!entry_)
        return;
    GRID_STATE& p = board_.point(s.animatedX, s.animatedY);
    if (entry_->markType > 0) {
        // The stone stands beside the stones it takes until the flash removes them.
        s.captureFlashPending = true;
        // The flash comes after 8 countdown ticks and 12 wait ticks, 20 in all or half a second.
        s.frameCountdown = kFadeFrames;
        s.waitTicks = kCaptureFlashTicks;
        return;
    }
    view_.restorePoint(s.animatedX, s.animatedY);
    if (CKifuRecord* record = board_.recordForNumber(s.animatedMove)) {
        for (int slot = 0; slot < record->getSignLabelCount(); ++slot) {
            const SIGN_LABEL* label = record->getSignLabel(kSignLabelCodeBase + slot);
            if (!label || label->number != s.animatedMove || !board_.isOnBoard(label->x, label->y))
                continue;
            LABEL_CELL& cell = board_.labels[pointIndex(label->x, label->y)];
            cell.kind = label->smallCharacters ? MARK_SIGN_LABEL_SMALL : MARK_SIGN_LABEL;
            cell.letter = static_cast<uint8_t>(kSignLabelCodeBase + slot);
            cell.number = static_cast<uint16_t>(label->number);
            // The animated point itself is left out, as displayStoneAt draws it further down.
            if (label->x != s.animatedX || label->y != s.animatedY)
                board_.redrawPoint(label->x, label->y);
        }
    }
    if (GRID_STATE* last = board_.lastMovePoint) {
        last->mark &= kMarkCommentBit;
        // Cleared before the redraw, so that the old point is no longer the last move when it is
        // drawn.
        board_.lastMovePoint = nullptr;
        board_.redrawPoint(last->x, last->y);
    }
    // The last-move mark gives way to a label on the same point, which is why the sign labels are
    // written first.
    if (board_.labels[pointIndex(p.x, p.y)].kind == 0) {
        p.mark = static_cast<uint8_t>((p.mark & kMarkCommentBit) | MARK_LAST_MOVE);
        board_.lastMovePoint = &p;
    }
    board_.displayStoneAt(p, true);
    // The cursor carries the position from one call to the next, so skipping an occupied point
    // still moves on. Setup stones get move number 0.
    int cursor = -1;
    while (KIFU_REC* setup = board_.getOutOfSequenceStones(s.animatedMove, &cursor)) {
        if (!board_.isOnBoard(setup->x, setup->y) || holdsStone(board_.point(setup->x, setup->y)))
            continue;
        GRID_STATE& q = board_.point(setup->x, setup->y);
        q.colour = setup->kind == KIFU_SETUP_BLACK ? COLOUR_BLACK : COLOUR_WHITE;
        q.moveNumber = 0;
        q.shownNumber = 0;
        q.lineDepth = 0;
        board_.displayStoneAt(q, true);
    }
    if (CKifuRecord* record = board_.recordForNumber(s.animatedMove)) {
        for (int i = 0; i < record->getEntryCount(); ++i) {
            const KIFU_REC& m = *record->entryAt(i);
            if (m.kind != KIFU_MARK || m.number != s.animatedMove || m.markType > MARK_TYPE_SMALL_LETTER ||
                !board_.isOnBoard(m.x, m.y))
                continue;
            LABEL_CELL& cell = board_.labels[pointIndex(m.x, m.y)];
            cell.kind = m.markType;
            cell.letter = m.labelCode;
            cell.number = static_cast<uint16_t>(m.number);
            board_.redrawPoint(m.x, m.y);
        }
    }
}

// A pause in the middle of a move finishes it as the record has it, captures included.
void CBoardAnimation::completeMoveNow()
{
    ANIMATION_STATE& s = state;
    // Between two moves the board is already complete and nothing is rebuilt.
    if (!s.frameDrawing && !s.captureFlashPending)
        return;
    s.frameDrawing = false;
    s.frameCountdown = 0;
    s.captureFlashPending = false;
    s.captureFlashShown = false;
    // The rebuild replays up to viewMove, so the move in progress must be set as the view first.
    board_.viewMove = s.animatedMove;
    board_.rebuildPosition(s.numbersShown);
    board_.refreshBoard();
}

void CBoardAnimation::pauseAnimation()
{
    // The move is completed before the pause takes hold, so resuming can go on from the move after
    // the one in view.
    completeMoveNow();
    if (state.animationRunning && !state.animationPaused) {
        state.animationPaused = true;
        view_.showPlayImage(true);
    }
}

void CBoardAnimation::restoreView()
{
    board_.viewMove = state.animationStartView;
    board_.rebuildPosition(state.numbersShown);
    board_.refreshBoard();
}

void CBoardAnimation::stopAnimation()
{
    ANIMATION_STATE& s = state;
    // Does nothing unless a replay is running or paused, so it can be called at any time. The
    // state is cleared before the view is restored.
    if (!s.animationRunning)
        return;
    s.animationRunning = false;
    s.animationPaused = false;
    s.frameDrawing = false;
    s.frameCountdown = 0;
    s.waitTicks = 0;
    s.captureFlashPending = false;
    s.captureFlashShown = false;
    entry_ = nullptr;
    view_.showPlayImage(true);
    restoreView();
}

void CBoardAnimation::tick()
{
    ANIMATION_STATE& s = state;
    if (!s.animationRunning)
        return;
    if (s.frameCountdown > 0) {
        // Starting from 8, the fade draws frames 7 to 1 and finishes the stone at 0. During the
        // flash stages the same countdown only passes time.
        --s.frameCountdown;
        if (s.captureFlashPending || s.captureFlashShown)
            return;
        if (s.frameCountdown > 0)
            view_.drawFadeFrame(s.animatedX, s.animatedY, s.animatedWhite, s.frameCountdown);
        else
            finishStone();
        return;
    }
    // The order matters: while paused, the wait is not counted down.
    if (s.animationPaused || --s.waitTicks > 0)
        return;
    // The wait before the flash is over. The flash is shown now and gets the same 20 ticks before
    // the next move begins.
    if (s.captureFlashPending) {
        s.captureFlashPending = false;
        s.captureFlashShown = true;
        board_.viewMove = s.animatedMove;
        board_.displayStoneAt(board_.point(s.animatedX, s.animatedY), true);
        s.frameCountdown = kFadeFrames;
        s.waitTicks = kCaptureFlashTicks;
        return;
    }
    s.captureFlashShown = false;
    ++s.animatedMove;
    board_.viewMove = s.animatedMove;
    // The replay also ends when no further stone is found or the next point is occupied.
    // animationFinished comes last, after the starting view is back.
    if (s.animatedMove > s.animationEnd || !beginMove(false)) {
        s.animationRunning = false;
        s.frameDrawing = false;
        entry_ = nullptr;
        view_.showAnimationStatus(loadTextCopy(kAnimationEndText));
        view_.showPlayImage(true);
        restoreView();
        view_.animationFinished();
    }
}
