/*
 * Keeps track of which mode, group and game are open beside the board, and leads from one to the
 * next. A mode switch saves the old game, stops the board's work, picks a group and goes through
 * openGroup to openGame, which loads the record and calls gameOpened. A games.currentGame of -1
 * means that no game is open. openGame itself does not save, so a caller that may hold unsaved
 * changes must call saveBeforeLeaving first and stay where it is on Failed.
 */
#include "shell/board_shell.h"

#include "mailgo/mail_clock.h"
#include "record/annotation.h"
#include "shell/modes.h"
#include "store/file_io.h"
#include "store/game_file.h"
#include "store/game_transfer.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "resources/resource.h"

CBoardShell::CBoardShell(CIgoBoardBase& boardIn, SETTINGS_INFO& settingsIn) : board(boardIn), settings(settingsIn)
{
}

void CBoardShell::loadStore()
{
    loadGroupList(groups);
    if (createDefaultGroups(groups) > 0) saveGroupList(groups);
    loadMemberLists(members);
}

GAME_ID_INFO* CBoardShell::currentGame(bool forChange)
{
    if (games.currentGame < 0 || board.currentGameNumber < 0) return nullptr;
    return getGameInfo(games, games.currentGame, forChange);
}

GAME_SAVE_CONTEXT CBoardShell::saveContext()
{
    return GAME_SAVE_CONTEXT{board, games, groups, members, settings, false, saveExternalGame};
}

SaveOutcome CBoardShell::saveBeforeLeaving(bool ask)
{
    saveFailed = false;
    if (!board.isMainBoard || !hasUnsavedChanges(board) || games.currentGame < 0) return SaveOutcome::NothingToSave;
    GAME_SAVE_CONTEXT context = saveContext();
    if (autoSaveCurrentGame(context, ask)) return SaveOutcome::Saved;
    // A refused question or a protected game drops the change marks; a failed
    // write keeps them.
    saveFailed = hasUnsavedChanges(board);
    return saveFailed ? SaveOutcome::Failed : SaveOutcome::NothingToSave;
}

void CBoardShell::clearBoard()
{
    board.createMainRecord();
    board.currentGameNumber = 0;
    board.moveCount = 0;
    board.viewMove = -1;
    board.handicapCount = 0;
    board.numberOffset = 0;
    board.mail = BOARD_MAIL_STATE{};
    clearChangeMarks(board);
    board.rebuildPosition(false);
}

// Needs the record already loaded: handicap stones, numbering and the unsent reply are read from
// mainRecord, while komi, result and protection come from the list entry.
void CBoardShell::takeGameIntoBoard(const GAME_ID_INFO& game)
{
    board.currentGameNumber = game.gameNumber;
    // Only the low byte of gameOptions counts: 0x0100 gives false, 0x0101 true.
    board.setBoardSize((game.gameOptions & 0xFF) != 0);
    board.handicapCount = board.mainRecord->handicapCount;
    board.numberOffset = board.mainRecord->numberOffset;
    board.gameHandicapCount = game.handicap;
    board.gameKomi = game.komi;
    board.gameHasResult = game.result != kResultNone;
    board.gameProtected = game.protectedFlag > 0;
    board.mail.isMailGame = game.gameType == kGameTypeMailGo;
    board.mail.lastReceivedMove = game.lastReceivedMove;
    board.mail.lastSentMove = game.lastSentMove;
    board.mail.sendWaiting = hasUnsentReply(game, *board.mainRecord);
    board.showEnd(false);
}

bool CBoardShell::openGame(int gameNumber)
{
    // Looked up before anything is cleared, so an unknown number leaves the present game on the
    // board.
    const GAME_ID_INFO* game = getGameInfo(games, gameNumber, false);
    if (!game) return false;
    stopBoardActivity();
    clearBoard();
    const GAME_FILE_PLACE place = gameFilePlace(games, gameNumber);
    if (fileExists(gameFilePath(place))) {
        if (readGameFile(*board.mainRecord, place, nullptr) != 1) {
            // Damaged or of another version (the reader said so): open nothing, so
            // that no save writes over the file.
            clearBoard();
            games.currentGame = -1;
            gameOpened();
            return false;
        }
        applyProblemMarkers(*board.mainRecord, nullptr);
    }
    games.currentGame = gameNumber;
    takeGameIntoBoard(*game);
    // Filling the board must not count as an edit, or leaving an untouched game would save it.
    clearChangeMarks(board);
    if (GROUP_INFO* group = findGroup(groups, games.groupNumber); group && group->currentGame != gameNumber) {
        group->currentGame = gameNumber;
        groups.changed = true;
    }
    // Reads mode and finishedCounterpart, so a mode switch must set both before it opens the
    // group.
    mayMoveToFinished = finishedCounterpart != 0 && !isFinishedMode(mode) && game->result != kResultNone;
    gameOpened();
    return true;
}

bool CBoardShell::openGroup(int group)
{
    GROUP_INFO* entry = findGroup(groups, group);
    if (!entry) return false;
    openGameList(games, groups, group);
    rememberGroupForMode(settings, groups, mode, group);
    int current = entry->currentGame;
    // The remembered game may be gone from the list, so game 0 is tried instead. The result of
    // openGame is not passed on: true means that the group exists, not that a game opened.
    if (!getGameInfo(games, current, false)) current = 0;
    openGame(current);
    return true;
}

void CBoardShell::closeGame()
{
    stopBoardActivity();
    clearBoard();
    games.currentGame = -1;
    gameOpened();
}

bool CBoardShell::selectGame(int gameNumber)
{
    if (gameNumber == games.currentGame) return false;
    // A failed write or a failed unsent-move check keeps the current game, so both come before
    // openGame stops and clears the board.
    if (saveBeforeLeaving(false) == SaveOutcome::Failed) return false;
    if (!checkUnsentMove(board)) return false;
    return openGame(gameNumber);
}

bool CBoardShell::changeMode(int newMode)
{
    if (saveBeforeLeaving(false) == SaveOutcome::Failed) return false;
    stopBoardActivity();
    int target = newMode == kModeGoBookEntered ? kModeGoBook : newMode;
    int group = games.groupNumber;
    // Go book and search keep the group that is already open; other modes must find one of their
    // own or the switch is refused.
    if (target != kModeGoBook && target != kModeSearch) {
        group = chooseGroupForMode(groups, settings, target);
        if (group < 0) return false;
    }
    mode = target;
    finishedCounterpart = 0;
    mayMoveToFinished = false;
    if (mode == kModeMailGo || mode == kModePlay) finishedCounterpart = ::finishedCounterpart(groups, mode);
    board.workingMode = mode;
    if (group >= 0) openGroup(group);
    storeLastPlace();
    return true;
}

bool CBoardShell::toggleFinished()
{
    const int target = toggledFinishedMode(mode);
    if (target == 0) return false;
    if (isFinishedMode(target) && ::finishedCounterpart(groups, mode) == 0) return false;
    if (saveBeforeLeaving(false) == SaveOutcome::Failed) return false;
    stopBoardActivity();
    int group = -1;
    if (isFinishedMode(target)) {
        groupBeforeFinished = games.groupNumber;
        group = chooseGroupForMode(groups, settings, target);
    } else {
        // Going from group 3 to the finished games and back opens group 3 again, unless it no
        // longer exists; then the mode's usual choice is taken.
        group = findGroup(groups, groupBeforeFinished) ? groupBeforeFinished : chooseGroupForMode(groups, settings, target);
    }
    if (group < 0) return false;
    mode = target;
    board.workingMode = mode;
    // In a finished mode this holds the mode to go back to, such as 1 while mode is 2; otherwise
    // the finished mode, or 0 without one.
    finishedCounterpart = isFinishedMode(mode) ? baseMode(mode) : ::finishedCounterpart(groups, mode);
    mayMoveToFinished = false;
    openGroup(group);
    storeLastPlace();
    return true;
}

void CBoardShell::storeLastPlace()
{
    if (!board.isMainBoard || mode == 0) return;
    settings.lastPlace = packLastPlace(mode, games.groupNumber < 0 ? 0 : games.groupNumber);
    // The group list keeps each group's open game; opening a game alone saves nothing.
    if (groups.changed) saveGroupList(groups);
}

bool CBoardShell::moveCurrentGameToFinished()
{
    const int finishedMode = toggledFinishedMode(mode);
    // From a finished mode the toggle leads back to the plain one, so the first test refuses a
    // game that is already among the finished.
    if (!isFinishedMode(finishedMode) || finishedCounterpart == 0) return false;
    const int target = chooseGroupForMode(groups, settings, finishedMode);
    const GROUP_INFO* group = findGroup(groups, target);
    const GAME_ID_INFO* game = currentGame();
    if (!group || !game || (group->flags & finishedMode) == 0 || target == games.groupNumber) return false;
    if (!askYesNo(loadTextCopy(IDS_MOVE_TO_FINISHED_QUESTION), loadTextCopy(IDS_MOVE_TO_FINISHED_TITLE),
                  group->name))
        return false;
    // Saved only after the user agrees, and before the move, so that the move does not start while
    // changes exist only on the board.
    if (saveBeforeLeaving(false) == SaveOutcome::Failed) return false;
    const int number = games.currentGame;
    const std::u16string name = game->gameName;
    stopBoardActivity();
    if (moveGame(games, groups, number, target, name) < 0) return false;
    saveChangedGameLists(games);
    saveGroupList(groups);
    openGame(0);
    return true;
}
