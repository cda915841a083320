// Moving the shown position along the record tree: the record commands of the
// menu and the tool bar, and the dispatch from their command ids to the board's
// navigation operations (declared with the board in igo_board_base.h).
#pragma once

class CIgoBoardBase;

// Command ids of the record display commands.
constexpr int kCommandShowStart = 32785;
constexpr int kCommandStepBack = 32783;
constexpr int kCommandStepForward = 32784;
constexpr int kCommandShowEnd = 32786;
constexpr int kCommandShowBranchHead = 32862;
constexpr int kCommandStepBackAcross = 32864;
constexpr int kCommandEnterVariation = 32882;
constexpr int kCommandShowBranchEnd = 32787;
constexpr int kCommandBranchNumbersFromOne = 32790;

// Runs a record display command on the board; false when the id is none of them.
bool runNavigationCommand(CIgoBoardBase& board, int command);
