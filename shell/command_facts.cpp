/*
 * Takes the snapshot the command rules work on, in two steps. The board's step builds a fresh
 * COMMAND_FACTS from its own fields; the shell's step then writes over it, so it must run second.
 * The shell's mode replaces the board's, and without a current game the move position is reset.
 */
#include "shell/command_facts_of.h"

#include "shell/modes.h"

COMMAND_FACTS boardCommandFacts(const CIgoBoardBase& board)
{
    COMMAND_FACTS f;
    f.mainBoard = board.isMainBoard;
    f.mode = board.workingMode;
    f.territoryOn = board.territoryShown;
    f.animationRunning = board.isAnimationRunning();
    f.goBookEntryShown = board.goBookDisplay;
    f.gameProtected = board.gameProtected;
    f.mainRecordHasEntry = board.mainRecord && board.mainRecord->getEntryCount() > 0;
    f.moveCount = board.moveCount;
    f.viewMove = board.viewMove;
    f.numberOffset = board.numberOffset;
    f.pathDepth = board.pathDepth;
    // Without a shown record, the first number stays 0 and the reference flag false.
    if (const CKifuRecord* shown = board.currentRecord()) {
        f.shownFirstNumber = shown->firstNumber;
        f.shownIsReference = shown->recordKind == RECORD_REFERENCE;
    }
    f.variationsAtShownMove = board.shownMoveHasVariations;
    f.selectedNumber = board.selectedNumber;
    f.modificationCount = board.modificationCount;
    f.undoLimit = board.mail.lockSentMoves ? board.mail.lastSentMove : 0;
    f.handicapCount = board.handicapCount;
    f.nonStandardHandicap = board.nonStandardHandicap;
    f.shownGameIsMail = board.mail.isMailGame;
    f.showMoveNumbers = board.showMoveNumbers;
    f.branchNumbersFromOne = board.branchNumbersFromOne;
    return f;
}

// Expects facts fresh from the board step: the group and mode flags are only ever set to true
// here, so a reused snapshot would keep old ones.
void fillShellCommandFacts(CBoardShell& shell, COMMAND_FACTS& f)
{
    f.mode = shell.mode;
    const GAME_ID_INFO* game = shell.currentGame();
    f.gameShown = game != nullptr;
    f.hasGameNumber = game != nullptr;
    if (game) {
        f.keepsFirstEntry = (game->gameFlags & kGameFlagKeepFirstEntry) != 0;
        f.gameHasCloudId = game->cloudFileId != 0;
    } else {
        // Back to an empty record seen at its end, whatever the board still holds.
        f.moveCount = 0;
        f.viewMove = -1;
    }
    f.groupOpen = shell.games.groupNumber >= 0;
    for (int n = 0; n < shell.games.gameCount; ++n) {
        const GAME_ID_INFO* g = getGameInfo(shell.games, n, false);
        if (!g) continue;
        if (g->gameType == kGameTypeMailGo) f.groupHasMailGame = true;
        if (g->cloudFlags != 0) f.groupUsesCloud = true;
    }
    f.finishedCounterpartExists = shell.finishedCounterpart != 0;
    f.mayMoveToFinished = shell.mayMoveToFinished;
    for (const auto& group : shell.groups.slots) {
        if (!group) continue;
        // Modes add up over the groups: one group with the flag is enough.
        if (group->flags & kGroupMailGo) f.mailModeAvailable = true;
        if (group->flags & kGroupPlay) f.playModeAvailable = true;
        if (group->flags & kGroupViewing) f.viewModeAvailable = true;
    }
}
