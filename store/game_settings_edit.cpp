/*
 * Carries a new game or an edit of an existing one from the settings dialog to the board, the
 * lists and the files. editGameSettings saves the shown game, fills a working copy, lets the
 * virtual runGameSettingsDialog change it and then hands it to startNewGame or storeEditedGame. A
 * new game gets its place in the list before the board is touched, while an edit reaches the board
 * only when that game is shown. Game number 0 is the scratch slot, whose leftover game can be
 * taken over by a new one.
 */
#include "store/game_settings_edit.h"

#include "formats/intake_guard.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "store/file_io.h"
#include "store/game_file.h"
#include "store/game_file_save.h"

namespace {

enum EditTextId {
    kTextSettingsTitle = 12202,
    kTextHandicapChanged = 12203,
    kTextNewGameTitle = 18550,
    kTextRestoreQuestion = 18551,
    kTextSendMove = 18561,
    kTextListFull = 18504,
};

GAME_SAVE_CONTEXT saveContext(CGameSettingsEditor& e)
{
    return {e.board, e.games, e.groups, e.members, e.settings};
}

// The board keeps its own copies of these fields, so this has to run again after each change of
// the shown game's entry.
void takeEntryIntoBoard(CIgoBoardBase& board, const GAME_ID_INFO& game)
{
    board.currentGameNumber = game.gameNumber;
    board.gameProtected = game.protectedFlag > 0;
    board.gameHandicapCount = game.handicap;
    board.gameKomi = game.komi;
    board.gameHasResult = game.result > 0;
    board.mail.isMailGame = game.gameType == kGameTypeMailGo;
}

}  // namespace

const GAME_ID_INFO* leftoverTemporaryGame(GAME_LIST& games)
{
    // When slot 0 is itself the shown game, nothing is left over.
    if (games.currentGame == 0) return nullptr;
    const GAME_ID_INFO* game = getGameInfo(games, 0, false);
    if (!game || game->gameName.empty()) return nullptr;
    return fileExists(gameFilePath(gameFilePlace(games, 0))) ? game : nullptr;
}

CGameSettingsEditor::CGameSettingsEditor(CIgoBoardBase& boardIn, SETTINGS_INFO& settingsIn, GROUP_TABLE& groupsIn,
                                         GAME_LIST& gamesIn, MEMBER_TABLE& membersIn)
    : board(boardIn), settings(settingsIn), groups(groupsIn), games(gamesIn), members(membersIn)
{
}

bool CGameSettingsEditor::editGameSettings(const GAME_SETTINGS_REQUEST& request)
{
    // Must come first: startNewGame replaces the main record, and unsaved moves would go with it.
    if (hasUnsavedChanges(board)) saveCurrentGame();
    const bool wholePoints = settings.komiAsInteger != 0;
    GAME_SETTINGS_DIALOG dialog;
    if (request.newGame) {
        NEW_GAME_REQUEST proposal = request.proposal;
        proposal.smallBoard = proposal.smallBoard || request.sizeHint == 13;
        // Proposed numbers start at 1 because 0 is the scratch slot. The final number comes from
        // addGame.
        const int next = games.gameCount < 1 ? 1 : games.gameCount;
        dialog = newGameSettings(proposal, next, members, board.workingMode, wholePoints);
        // Asked before the dialog opens, so that it already shows the old game's values.
        askRestoreOld(dialog);
    } else {
        const GAME_ID_INFO* stored = getGameInfo(games, request.gameNumber, false);
        if (!stored) return false;
        // A game that is not on the board counts as having 0 record entries, and storeEditedGame
        // clears a record only for the shown game.
        const bool shown = stored->gameNumber == games.currentGame && board.mainRecord;
        dialog = editedGameSettings(*stored, members, board.workingMode, wholePoints,
                                    shown ? board.mainRecord->getEntryCount() : 0);
    }
    bool confirmed = false;
    {
        // The guard covers just the dialog and ends with this block, before anything is stored.
        IntakeGuard guard;
        confirmed = runGameSettingsDialog(dialog);
    }
    lastAlert = dialog.alert;
    if (!confirmed) return false;
    // The number comes from the working copy, since the request may hold kCurrentGame instead of a
    // real number.
    return request.newGame ? startNewGame(dialog) : storeEditedGame(dialog, dialog.work.gameNumber);
}

bool CGameSettingsEditor::askRestoreOld(GAME_SETTINGS_DIALOG& dialog)
{
    if (board.gameProtected) return false;
    const GAME_ID_INFO* old = leftoverTemporaryGame(games);
    if (!old || !askYesNo(loadTextCopy(kTextRestoreQuestion), loadTextCopy(kTextNewGameTitle), old->gameName))
        return false;
    // The whole old entry is taken over except its number, which would otherwise point at slot 0.
    const int number = dialog.work.gameNumber;
    dialog.work = *old;
    dialog.work.gameNumber = number;
    // A stored handicap of 1 means free placement, which the dialog holds as a flag with handicap
    // 0. So 1 gives free, 0 and a checked handicap game; 4 gives not free, 4 and checked; 0 gives
    // an even game.
    dialog.freeHandicap = old->handicap == 1;
    if (dialog.freeHandicap) dialog.work.handicap = 0;
    dialog.handicapGame = old->handicap >= 1;
    dialog.restoreOld = true;
    return true;
}

bool CGameSettingsEditor::startNewGame(GAME_SETTINGS_DIALOG& dialog)
{
    GAME_ID_INFO entry = dialog.work;
    // The list keeps a free placement as 1, so the game shows it and opens with it again.
    if (dialog.freeHandicap) entry.handicap = 1;
    // A restored game gives up its scratch slot's name, so the new game can take it.
    GAME_ID_INFO* scratch = dialog.restoreOld ? getGameInfo(games, 0, true) : nullptr;
    const std::u16string scratchName = scratch ? scratch->gameName : std::u16string();
    if (scratch) scratch->gameName.clear();
    // Nothing on the board changes before the game has its place in the list.
    const int number = addGame(games, groups, entry);
    // With a full list the scratch slot gets its name back, so the old game can be offered again.
    if (number < 0) {
        if (scratch) scratch->gameName = scratchName;
        showNotice(loadTextCopy(kTextListFull), loadTextCopy(kTextNewGameTitle));
        return false;
    }
    GAME_ID_INFO* game = getGameInfo(games, number, true);
    games.currentGame = number;
    board.createMainRecord();
    // The size comes before any stones, because the fixed handicap points depend on it.
    board.setBoardSize((game->gameOptions & 0xFF) != 0);
    // A restored game brings its stones in its record, so the handicap count and number offset
    // come from there. Otherwise fixed stones start at 2; a handicap of 1 waits for the free
    // placement below.
    if (scratch) {
        readGameFile(*board.mainRecord, gameFilePlace(games, 0), nullptr);
        board.handicapCount = board.mainRecord->handicapCount;
        board.numberOffset = board.mainRecord->numberOffset;
    } else if (game->handicap >= 2) {
        board.placeFixedHandicap(game->handicap, board.isSmallBoard);
    }
    takeEntryIntoBoard(board, *game);
    board.rebuildPosition(board.numberingFlag);
    board.showEnd(false);
    board.setGamePlayersInfo();
    board.modificationCount = 1;
    if (dialog.freeHandicap && !scratch) board.startPlaceFirstBlackStones();
    showGameChanged();
    board.refreshBoard();
    // Written at once, so the new game is there after a restart even if the program stops.
    GAME_SAVE_CONTEXT context = saveContext(*this);
    // The result decides what happens to the old game: after a failed write slot 0 keeps its file
    // and regains its name, the two things leftoverTemporaryGame looks for.
    const bool written = saveGameNow(context, false);
    // The old game's file goes only once its record lives on in the new game's.
    if (scratch && written) removeGame(games, groups, 0);
    else if (scratch) scratch->gameName = scratchName;
    // The dialog may have added members for unknown player names, so their lists are saved too.
    saveMemberLists(members);
    saveGroupList(groups);
    return true;
}

bool CGameSettingsEditor::storeEditedGame(GAME_SETTINGS_DIALOG& dialog, int gameNumber)
{
    GAME_ID_INFO* entry = getGameInfo(games, gameNumber, true);
    if (!entry) return false;
    // Kept because applyEditedSettings overwrites the entry and the old handicap is needed below.
    const GAME_ID_INFO before = *entry;
    const GAME_SETTINGS_CHANGES changes = applyEditedSettings(dialog, *entry);
    // The typed name may already belong to another game. The game's own number is passed along
    // with it.
    if (changes.renamed) entry->gameName = uniqueGameName(games, entry->gameName, gameNumber);
    const bool shown = gameNumber == games.currentGame;
    if (shown) takeEntryIntoBoard(board, *entry);
    // With an old handicap of 4, a move count of 4 shows nothing and 5 brings the reminder.
    if (shown && changes.cloudOn && board.mainRecord && board.moveCount > before.handicap) {
        board.showStatusText(loadTextCopy(kTextSendMove));
        platform().beep();
    }
    if (shown && changes.boardSize) {
        board.setBoardSize((entry->gameOptions & 0xFF) != 0);
        board.rebuildPosition(board.numberingFlag);
        boardSizeChanged();
    }
    // The record is rebuilt with the new stones; clearRecord places them.
    if (shown && changes.handicap && board.mainRecord &&
        board.mainRecord->getEntryCount() > board.mainRecord->handicapCount) {
        board.clearRecord();
        showNotice(loadTextCopy(kTextHandicapChanged), loadTextCopy(kTextSettingsTitle));
    }
    // The modification count belongs to the game on the board, so an edit of another game leaves
    // it alone and is kept by the list save below.
    if (changes.any) {
        if (shown) ++board.modificationCount;
        showGameChanged();
    }
    saveChangedGameLists(games);
    saveMemberLists(members);
    if (shown && hasUnsavedChanges(board)) saveCurrentGame();
    return true;
}

bool CGameSettingsEditor::runGameSettingsDialog(GAME_SETTINGS_DIALOG& dialog)
{
    // Passes the working copy's own name and subject, so a caller without a window goes through
    // the same checks as a user.
    return confirmGameSettings(dialog, members, dialog.work.gameName, dialog.work.mailSubject);
}

void CGameSettingsEditor::saveCurrentGame()
{
    GAME_SAVE_CONTEXT context = saveContext(*this);
    autoSaveCurrentGame(context, false);
}
