// Handicap stones: the fixed layouts and free placement.
#include "board/igo_board_base.h"

#include "board/handicap_tables.h"
#include "platform/format.h"

#include <algorithm>
#include <vector>

namespace {

constexpr char16_t kFreeHandicapCount[] = u"置石：%d子";

}  // namespace

void CIgoBoardBase::placeFixedHandicap(int count, bool smallBoard)
{
    if (!mainRecord)
        createMainRecord();
    count = std::min(count, kMaxFixedHandicap);
    handicapCount = 0;
    const HANDICAP_POINT* row = fixedHandicapRow(count, smallBoard);
    for (int i = 0; row && i < count; ++i) {
        if (mainRecord->appendKifuRecord(makeKifuEntry(KIFU_BLACK, 1, row[i].column - 1, row[i].row - 1)))
            ++handicapCount;
    }
    // Without stones Black still moves first.
    moveCount = handicapCount >= 2 ? 1 : 0;
    mainRecord->handicapCount = handicapCount;
    numberOffset = mainRecord->numberOffset = handicapCount >= 2 ? -1 : 0;
}

bool CIgoBoardBase::isNonStandardHandicap(int gameId)
{
    if (!mainRecord || currentGameNumber < 1)
        return false;
    if (gameId != -1 && gameId != currentGameNumber)
        return false;
    const int h = mainRecord->handicapCount;
    if (h < 2)
        return false;
    if (h > kMaxFixedHandicap)
        return true;
    std::vector<HANDICAP_STONE> stones;
    for (int i = 0; i < h; ++i) {
        const KIFU_REC* e = mainRecord->entryAt(i);
        if (!e)
            return true;
        stones.push_back({e->x, e->y});
    }
    return isNonStandardHandicapLayout(stones.data(), h, isSmallBoard);
}

void CIgoBoardBase::startPlaceFirstBlackStones()
{
    if (!mainRecord)
        createMainRecord();
    freePlacementActive = true;
    showFreePlacementBox(true);
    showFreePlacementCount(u"");
    moveCount = 0;
}

void CIgoBoardBase::placecBlackStone(int x, int y)
{
    if (!mainRecord || !isOnBoard(x, y))
        return;
    GRID_STATE& p = point(x, y);
    if (p.colour != COLOUR_EMPTY) {
        KIFU_REC* e = mainRecord->getKifuDataAt(x, y);
        if (!e || e->kind != KIFU_BLACK || e->number > 1)
            return;
        removeStoneFrom(x, y);
        mainRecord->deleteKifuRecord(e);
        --handicapCount;
        if (handicapCount <= 1)
            numberOffset = mainRecord->numberOffset = 0;
    } else {
        const KIFU_REC e = makeKifuEntry(KIFU_BLACK, 1, x, y);
        if (!mainRecord->insertKifuRecordAfterAt(1, &e, false))
            return;
        ++handicapCount;
        if (handicapCount > 1)
            numberOffset = mainRecord->numberOffset = -1;
        p.colour = COLOUR_BLACK;
        p.moveNumber = 1;
        p.shownNumber = 0;
        p.lineDepth = 0;
    }
    mainRecord->handicapCount = handicapCount;
    gameHandicapCount = handicapCount;
    storeGameHandicap(handicapCount);
    moveCount = 0;
    if (p.colour == COLOUR_BLACK)
        displayStoneAt(p, true);
    ++modificationCount;
    showFreePlacementCount(formatText(kFreeHandicapCount, handicapCount));
}

void CIgoBoardBase::terminatePlaceBlackStone()
{
    freePlacementActive = false;
    showFreePlacementBox(false);
    // A lone stone is numbered 1 like any handicap stone, so White plays next;
    // Black playing another move 1 would be lost from the replay.
    moveCount = handicapCount >= 1 ? 1 : 0;
    // The board shows the end of the line, so the next click plays White's first move
    // instead of asking for a branch off an earlier position.
    viewMove = -1;
    if (mainRecord && gameHandicapCount != mainRecord->handicapCount) {
        gameHandicapCount = mainRecord->handicapCount;
        storeGameHandicap(gameHandicapCount);
    }
    // The stones were just placed by hand, so the layout is known only now.
    nonStandardHandicap = isNonStandardHandicap(-1);
    setGamePlayersInfo();
}
