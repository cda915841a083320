// Stones put on the board outside the move sequence, and clearing the record.
#include "board/igo_board_base.h"

#include "board/handicap_tables.h"
#include "platform/messages.h"
#include "platform/texts.h"

#include <vector>

namespace {

constexpr char16_t kWhiteBeforeFirstMove[] = u"初手よりも前に手順外の白石を置くことは出来ません。";
constexpr char16_t kSetupStoneTitle[] = u"手順外の石を置く";
constexpr char16_t kClearHandicapQuestion[] =
    u"置石も初期化しますか？\r\nなお、初期化すると、星目を超える置碁、或いは自由置碁の置石は復元できなくなります。";
constexpr char16_t kClearRecordTitle[] = u"棋譜をクリア";
constexpr int kProtectedGameText = 11401;

}  // namespace

// Records a stone outside the move sequence in the line shown, then brings the counts and the grid
// into step. The insert comes first, so a failed one returns before any handicap count or grid
// point has changed. Before the first move a black stone also counts as a handicap stone.
void CIgoBoardBase::placeSetupStone(int kind, int x, int y)
{
    if (!mainRecord || !isOnBoard(x, y) || (kind != KIFU_SETUP_BLACK && kind != KIFU_SETUP_WHITE))
        return;
    // A second stone on an occupied point would leave the record unreplayable.
    if (point(x, y).colour != COLOUR_EMPTY)
        return;
    // The stone goes after the move on view, or after moveCount when viewMove is below 1.
    const int n = viewMove >= 1 ? viewMove : moveCount;
    if (moveCount < 2 && kind == KIFU_SETUP_WHITE) {
        showNotice(kWhiteBeforeFirstMove, kSetupStoneTitle);
        return;
    }
    CKifuRecord* line = currentRecord();
    if (!line)
        return;
    const KIFU_REC e = makeKifuEntry(static_cast<uint8_t>(kind), n < 2 ? 1 : n, x, y);
    // Cleared before the insert, so that a non-zero value afterwards belongs to this insert; the
    // move list is then filled again.
    line->shiftCount = 0;
    if (!line->insertKifuRecordAfterAt(n, &e, false))
        return;
    if (line->shiftCount != 0)
        rebuildMoveList();
    if (moveCount < 2 && kind == KIFU_SETUP_BLACK) {
        ++handicapCount;
        line->handicapCount = handicapCount;
        gameHandicapCount = handicapCount;
        storeGameHandicap(handicapCount);
        // At the end of the line nextMoveNumber now gives 2, so White is to play. From the second
        // stone on the offset is -1, and White's move 2 is shown as 1.
        moveCount = 1;
        if (handicapCount > 1) {
            numberOffset = line->numberOffset = -1;
            setGamePlayersInfo();
        }
    }
    // The point is written directly, without a replay; moveNumber 0 marks it as a setup stone.
    GRID_STATE& p = point(x, y);
    p.colour = kind == KIFU_SETUP_BLACK ? COLOUR_BLACK : COLOUR_WHITE;
    p.moveNumber = 0;
    p.shownNumber = 0;
    p.lineDepth = 0;
    displayStoneAt(p, true);
    ++modificationCount;
}

// Takes back the first setup stone recorded at the point in the line shown; if that line has none
// there, nothing changes. What the entry counted as is worked out before the deletion, because e
// and index no longer describe it afterwards.
void CIgoBoardBase::removeSetupStone(int x, int y)
{
    CKifuRecord* line = currentRecord();
    if (!line || !isOnBoard(x, y))
        return;
    int index = -1;
    for (int i = 0; i < line->getEntryCount(); ++i) {
        const KIFU_REC* e = line->entryAt(i);
        if (isSetupStone(*e) && e->x == x && e->y == y) {
            index = i;
            break;
        }
    }
    if (index < 0)
        return;
    KIFU_REC* e = line->entryAt(index);
    // A black stone put before the first move was counted as a handicap stone;
    // leaving the count would make the replay take the next entry for one.
    const bool wasHandicap = line == mainRecord && e->kind == KIFU_SETUP_BLACK && e->number <= 1 &&
                             index < handicapCount;
    // The leading setup entries are the initial position; the count must shrink
    // with them or the replay takes the first move for an initial stone.
    const bool wasInitial = line == mainRecord && index < mainRecord->setupCount;
    removeStoneFrom(x, y);
    line->shiftCount = 0;
    line->deleteKifuRecord(e);
    if (wasInitial)
        --mainRecord->setupCount;
    if (line->shiftCount != 0)
        rebuildMoveList();
    // Reverses the counting in placeSetupStone: going from two stones to one restores offset 0,
    // and removing the last one sets moveCount from 1 to 0, so that Black starts again.
    if (wasHandicap) {
        --handicapCount;
        line->handicapCount = handicapCount;
        gameHandicapCount = handicapCount;
        storeGameHandicap(handicapCount);
        if (handicapCount <= 1)
            numberOffset = line->numberOffset = 0;
        if (handicapCount == 0 && moveCount == 1)
            moveCount = 0;
    }
    ++modificationCount;
}

// Empties the record in one of two ways. A record with setup entries goes back to them; otherwise
// a new main record is made and, with a game open, its handicap stones are put back, either those
// the user kept or the fixed layout for the game's count. Both ways end in the same rebuild and
// redraw.
void CIgoBoardBase::clearRecord()
{
    if (gameProtected) {
        showStatusText(loadTextCopy(kProtectedGameText));
        return;
    }
    if (!mainRecord)
        return;
    if (mainRecord->setupCount > 0) {
        mainRecord->resetToSetup();
        pathDepth = 0;
        pathRecords[0] = mainRecord;
        moveCount = 0;
        handicapCount = 0;
        numberOffset = 0;
    } else {
        const int h = handicapCount;
        std::vector<HANDICAP_STONE> kept;
        // The question comes up only for a layout the fixed table cannot restore. Answering no
        // fills kept, which has to happen before createMainRecord, while the old entries can still
        // be read.
        if (h >= 2 && h == gameHandicapCount && isNonStandardHandicap(-1) &&
            !askYesNo(kClearHandicapQuestion, kClearRecordTitle)) {
            for (int i = 0; i < h; ++i)
                if (const KIFU_REC* e = mainRecord->entryAt(i))
                    kept.push_back({e->x, e->y});
        }
        // The fixed table ends at 9 stones, so a game count of 12 whose stones are not kept
        // becomes 9 before they are placed again.
        if (kept.empty() && gameHandicapCount > kMaxFixedHandicap) {
            gameHandicapCount = kMaxFixedHandicap;
            storeGameHandicap(gameHandicapCount);
        }
        createMainRecord();
        moveCount = handicapCount = numberOffset = modificationCount = 0;
        if (currentGameNumber < 1) {
            setGamePlayersInfo();
        } else if (!kept.empty()) {
            for (const HANDICAP_STONE s : kept)
                if (mainRecord->appendKifuRecord(makeKifuEntry(KIFU_BLACK, 1, s.x, s.y)))
                    ++handicapCount;
            // The kept stones stand for move 1, so White continues with move 2, which the offset
            // shows as 1.
            moveCount = 1;
            mainRecord->handicapCount = handicapCount;
            numberOffset = mainRecord->numberOffset = -1;
        } else if (gameHandicapCount >= 2) {
            placeFixedHandicap(gameHandicapCount, isSmallBoard);
        }
    }
    ++modificationCount;
    // With viewMove at -1, nextMoveNumber counts from moveCount, the end of the line. The position
    // is rebuilt before the board is redrawn.
    viewMove = -1;
    rebuildMoveList();
    rebuildPosition(false);
    refreshBoard();
    refreshGameEntry();
}
