// The hooks of CIgoBoardBase that need the board's window: drawing, the panels, the
// animation, and what a command does to a running animation or analysis.
#include "board/ui/igo_board.h"

#include "board/board_window_rules.h"
#include "board/ui/board_window.h"
#include "board/ui/correction_dialog.h"
#include "resources/resource.h"

void CIgoBoard::refreshBoard()
{
    if (!boardView) return;
    boardView->syncRenderOptions();
    const BOARD_GEOMETRY before = boardView->renderer.geometry();
    placeCorrectionGhosts(*this);
    boardView->renderer.refreshBoard();
    // The first image, or one of another size or set, changes the board's ratio.
    const BOARD_GEOMETRY& after = boardView->renderer.geometry();
    if (before.bitmapWidth != after.bitmapWidth || before.bitmapHeight != after.bitmapHeight) layout(2);
    for (HWND strip : {GetDlgItem(frameWindow(), IDC_COLUMN_STRIP), GetDlgItem(frameWindow(), IDC_ROW_STRIP)})
        if (strip) InvalidateRect(strip, nullptr, TRUE);
    boardView->showPlayersInfo();
}

void CIgoBoard::drawStoneAt(const GRID_STATE& p, bool withNumber)
{
    if (boardView) boardView->renderer.drawStone(p, withNumber);
}

void CIgoBoard::erasePoint(int x, int y)
{
    if (boardView) boardView->renderer.erasePoint(x, y);
}

void CIgoBoard::redrawPoint(int x, int y)
{
    if (boardView) boardView->renderer.redrawPoint(x, y);
}

void CIgoBoard::focusBoard()
{
    if (!boardView || !boardView->canvas()) return;
    // Never from a modal loop or from another window the user is typing in.
    HWND root = GetAncestor(boardView->canvas(), GA_ROOT);
    HWND focus = GetFocus();
    if (!IsWindowEnabled(root) || (focus && GetAncestor(focus, GA_ROOT) != root)) return;
    SetFocus(boardView->canvas());
}

void CIgoBoard::requestFullRepaint()
{
    // A new board size or coordinate setting: the next refresh reloads and lays out again.
    if (!boardView) return;
    refreshBoard();
    layout(2);
}

void CIgoBoard::showWhoseTurn(int nextMoveNumber)
{
    if (boardView) boardView->showTurn(nextMoveNumber);
}

void CIgoBoard::showPrisoners(int colour, int count)
{
    if (boardView) boardView->showPrisoners(colour, count);
}

bool CIgoBoard::isAnimationRunning() const
{
    return boardView && boardView->animation.running();
}

void CIgoBoard::stopAnimation()
{
    if (boardView) boardView->animation.stopAnimation();
}

void CIgoBoard::showFreePlacementBox(bool shown)
{
    if (boardView) boardView->showFreePlacementBox(shown);
}

void CIgoBoard::showFreePlacementCount(const std::u16string& text)
{
    if (boardView) boardView->showFreePlacementCount(text);
}

void CIgoBoard::showTerritoryPanel(bool shown)
{
    if (boardView) boardView->showTerritoryPanel(shown);
}

void CIgoBoard::showTerritoryPanelState(const TERRITORY_PANEL& panel)
{
    if (boardView) boardView->showTerritoryPanelState(panel);
}

void CIgoBoard::setGamePlayersInfo()
{
    if (boardView) boardView->showPlayersInfo();
}

bool CIgoBoard::storeGameResult(const ANALYSIS_RESULT& result)
{
    GAME_ID_INFO* game = shell.currentGame(true);
    if (!game) return false;
    game->result = static_cast<int16_t>(result.code);
    game->margin = result.margin;
    game->endDate.year = static_cast<int16_t>(result.year);
    game->endDate.month = static_cast<int16_t>(result.month);
    game->endDate.day = static_cast<uint8_t>(result.day);
    showGameTexts();
    return true;
}

void CIgoBoard::beforeCommand(int command)
{
    if (!boardView) return;
    boardView->idleSeconds = 0;
    // The correction's copy must never land in another game.
    if (commandReplacesRecord(command)) closeRecordCorrection();
    switch (commandEffect(command)) {
    case CommandEffect::PauseAnimation:
        boardView->animation.pauseAnimation();
        break;
    case CommandEffect::StopAnimation:
        boardView->animation.stopAnimation();
        break;
    case CommandEffect::StopAll:
        boardView->animation.stopAnimation();
        if (territoryShown) endAnalysis(true);
        break;
    case CommandEffect::None:
        break;
    }
}

bool CIgoBoard::isBoardSurface(HWND window) const
{
    return boardView ? boardView->isBoardSurface(window) : window == frame_;
}
