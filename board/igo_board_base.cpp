/*
 * Sets up and tears down the board state, switches it between 13 and 19 lines, and hands rule
 * messages, turn and prisoner counts to the window's hooks.
 */
#include "board/igo_board_base.h"

#include "platform/texts.h"

CIgoBoardBase::CIgoBoardBase() : grid(emptyGrid()) {}

CIgoBoardBase::~CIgoBoardBase()
{
    deleteAllRecords();
}

void CIgoBoardBase::setBoardSize(bool smallBoard)
{
    isSmallBoard = smallBoard;
    size = smallBoard ? 13 : 19;
    maxIndex = size - 1;
    setGlobalMaxIndex(maxIndex);
    // The board bitmap and the margins depend on both.
    const bool hidden = coordinateSettings().hideCoordinates;
    // Setting the same size again with the same label setting asks for no repaint; a change of
    // either does.
    if (smallBoard != layoutSmall_ || hidden != layoutHidden_) {
        layoutSmall_ = smallBoard;
        layoutHidden_ = hidden;
        requestFullRepaint();
    }
}

void CIgoBoardBase::reportRuleMessage(int textId)
{
    showRuleMessage(loadTextCopy(textId));
}

void CIgoBoardBase::showTurnAndPrisoners()
{
    showWhoseTurn(nextMoveNumber());
    showPrisoners(COLOUR_WHITE, prisonersOfWhite);
    showPrisoners(COLOUR_BLACK, prisonersOfBlack);
}
