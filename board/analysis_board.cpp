// The territory analysis as the board runs it: a working copy of the shown
// position, the panel's commands, and the result stored into the game.
#include "board/igo_board_base.h"

#include "platform/platform.h"

#include <cmath>

void BoardAnalysisView::analysisLabelChanged(int x, int y, std::uint8_t kind)
{
    LABEL_CELL& cell = board_.labels[pointIndex(x, y)];
    // Assigning a fresh cell drops whatever the label held before. Nothing is drawn here;
    // redrawing comes with the separate point and board notices.
    cell = LABEL_CELL{};
    cell.kind = kind;
}

void BoardAnalysisView::analysisPointChanged(int x, int y) { board_.redrawPoint(x, y); }
void BoardAnalysisView::analysisBoardChanged() { board_.refreshBoard(); }
void BoardAnalysisView::analysisPrisonersChanged(int colour, int count) { board_.showPrisoners(colour, count); }
void BoardAnalysisView::analysisStatusText(const std::u16string& text) { board_.showStatusText(text); }
void BoardAnalysisView::analysisPanelChanged(const TERRITORY_PANEL& panel) { board_.showTerritoryPanelState(panel); }

void CIgoBoardBase::startAnalysis()
{
    territoryShown = true;
    showTerritoryPanel(true);
    setGamePlayersInfo();
    labels.fill(LABEL_CELL{});
    ANALYSIS_POSITION position;
    position.maxIndex = maxIndex;
    for (GRID_STATE& p : grid) {
        // This clears the marks on the board's own grid, not in the copy, and keeps the comment
        // bit alone.
        p.mark &= kMarkCommentBit;
        position.colour[pointIndex(p.x, p.y)] = p.colour;
    }
    position.prisonersOfWhite = prisonersOfWhite;
    position.prisonersOfBlack = prisonersOfBlack;
    // The endgame test judges the position shown, also when the user has stepped back.
    position.moveCount = viewMove >= 0 ? viewMove : moveCount;
    position.komi = gameKomi;
    // The view is attached before start, so that notices sent while the analysis sets itself up
    // can already reach this board.
    territory.setView(&territoryView_);
    territory.start(position);
    refreshBoard();
}

// With rebuild false the analysis is closed and its panel hidden, but the position is neither
// rebuilt nor redrawn here.
void CIgoBoardBase::endAnalysis(bool rebuild)
{
    territory.end();
    showTerritoryPanel(false);
    territoryShown = false;
    if (!rebuild)
        return;
    rebuildPosition(false);
    refreshBoard();
}

bool CIgoBoardBase::analyseRegions()
{
    // The answer is also false when no analysis is shown; the analysis is not asked then.
    return territoryShown && territory.analyseRegions();
}

void CIgoBoardBase::countTerritory()
{
    if (territoryShown)
        territory.countTerritory();
}

void CIgoBoardBase::clickAnalysis(int x, int y, bool leftButton, bool shiftHeld)
{
    if (territoryShown)
        territory.clickAnalysis(x, y, leftButton, shiftHeld);
}

void CIgoBoardBase::toggleDetection()
{
    if (territoryShown)
        territory.toggleDetection();
}

bool CIgoBoardBase::storeResult()
{
    // The review board has no game of its own to write into.
    if (!territoryShown || !isMainBoard)
        return false;
    // Counting again makes the stored result follow the present marks instead of an earlier count.
    territory.countTerritory();
    const float komiResult = territory.komiResult();
    ANALYSIS_RESULT result;
    // komiResult is White's lead with komi included, so its sign names the winner. With White 60,
    // Black 70 and komi 6.5 it is -3.5: code 1 and a margin of 3.5.
    result.code = komiResult == 0 ? 3 : komiResult < 0 ? 1 : 2;
    result.margin = std::fabs(komiResult);
    const DATE_TIME now = platform().localNow();
    result.year = now.year;
    result.month = now.month;
    result.day = now.day;
    result.hour = now.hour;
    // When storing fails, gameHasResult keeps its old value and the caller gets false.
    if (!storeGameResult(result))
        return false;
    // The code is 1, 2 or 3 at this point, so the flag becomes true.
    gameHasResult = result.code != 0;
    return true;
}

void CIgoBoardBase::territoryPanelCommand(int command)
{
    switch (command) {
    case kCommandPutBlackStones: territory.selectClickMode(kClickBlackStone); break;
    case kCommandPutWhiteStones: territory.selectClickMode(kClickWhiteStone); break;
    case kCommandSelectFalseEyes: territory.selectClickMode(kClickFalseEye); break;
    case kCommandRightButtonOtherColour: territory.selectRightButtonOtherColour(); break;
    case kCommandAlternateColours: territory.selectAlternateColours(); break;
    default: break;
    }
}
