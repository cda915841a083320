/*
 * Moves games between the data store and the board: openGame loads one, createGame starts one from
 * a mail proposal, and saveCurrentGame writes the open one with the changed lists.
 * games.currentGame and the board's own game number are set together and name the open game. The
 * board's modificationCount tells whether there is something to save. In both openGame and
 * createGame the main record must be complete before takeGameIntoBoard copies from it.
 */
#include "mailgo/mail_desk.h"

#include "board/handicap_tables.h"
#include "mailgo/mail_clock.h"
#include "platform/platform.h"
#include "record/annotation.h"
#include "store/game_file.h"

// The desk keeps references to all five objects, so they must outlive it.
CMailGoDesk::CMailGoDesk(CIgoBoardBase& boardIn, SETTINGS_INFO& settingsIn, GROUP_TABLE& groupsIn,
                         GAME_LIST& gamesIn, MEMBER_TABLE& membersIn)
    : board(boardIn), settings(settingsIn), groups(groupsIn), games(gamesIn), members(membersIn)
{
}

GAME_ID_INFO* CMailGoDesk::currentGame(bool forChange)
{
    // Neither entry 0 nor the -1 left by a failed openGame counts as an open game.
    if (games.currentGame < 1) return nullptr;
    return getGameInfo(games, games.currentGame, forChange);
}

bool CMailGoDesk::userPlaysBlack()
{
    const GAME_ID_INFO* game = currentGame();
    return game && userPlaysBlackIn(*game);
}

bool CMailGoDesk::userPlaysBlackIn(const GAME_ID_INFO& game)
{
    const MEMBER_INFO* black = findMember(members, game.blackMember);
    // A black member that is not in the table counts as someone else.
    return black && black->memberKind == kMemberSelf;
}

namespace {

void takeGameIntoBoard(CIgoBoardBase& board, const GAME_ID_INFO& game)
{
    board.currentGameNumber = game.gameNumber;
    board.setBoardSize((game.gameOptions & 0xFF) != 0);
    board.handicapCount = board.mainRecord->handicapCount;
    board.numberOffset = board.mainRecord->numberOffset;
    board.mail.isMailGame = game.gameType == kGameTypeMailGo;
    board.mail.lastReceivedMove = game.lastReceivedMove;
    board.mail.lastSentMove = game.lastSentMove;
    board.showEnd(false);
}

// The fixed handicap stones as the first entries of an empty main record.
void placeHandicapStones(CKifuRecord& main, int count, bool smallBoard)
{
    const HANDICAP_POINT* row = fixedHandicapRow(count, smallBoard);
    if (!row) return;
    for (int i = 0; i < count; ++i)
        main.appendKifuRecord(makeKifuEntry(KIFU_BLACK, 1, row[i].column - 1, row[i].row - 1));
    main.handicapCount = count;
    main.numberOffset = -1;
}

// Gives the number of the member with this name, adding an unknown one as an opponent. 0 stands
// for no member: the name was empty or the member could not be added.
int memberFor(MEMBER_TABLE& members, const std::u16string& name)
{
    if (name.empty()) return 0;
    if (const MEMBER_INFO* m = findMemberByName(members, name)) return m->memberNumber;
    MEMBER_INFO member;
    member.name = name;
    member.memberKind = kMemberOpponent;
    const int number = addMember(members, member);
    return number > 0 ? number : 0;
}

}  // namespace

bool CMailGoDesk::openGame(int gameNumber)
{
    // Must come first, because the record that holds the changes is replaced below.
    if (board.modificationCount > 0) saveCurrentGame();
    const GAME_ID_INFO* game = getGameInfo(games, gameNumber, false);
    if (!game) return false;
    board.createMainRecord();
    if (readGameFile(*board.mainRecord, {games.folder, gameNumber}, nullptr) != 1) {
        // A failed read may have left part of a game in the record, so a fresh one replaces it.
        // With currentGame at -1, saveCurrentGame then has no entry to write to.
        board.createMainRecord();
        games.currentGame = -1;
        board.currentGameNumber = 0;
        return false;
    }
    // The file keeps no link comments: each link gets its variation's again.
    applyProblemMarkers(*board.mainRecord, nullptr);
    games.currentGame = gameNumber;
    takeGameIntoBoard(board, *game);
    board.modificationCount = 0;
    board.mail.sendWaiting = hasUnsentReply(*game, *board.mainRecord);
    return true;
}

bool CMailGoDesk::saveCurrentGame()
{
    GAME_ID_INFO* game = currentGame(true);
    if (!game || !board.mainRecord) return false;
    // The entry holds member numbers, while the file is given names. They are filled in on a copy,
    // so the list entry stays unchanged.
    GAME_ID_INFO identity = *game;
    identity.blackName = memberName(members, game->blackMember);
    identity.whiteName = memberName(members, game->whiteMember);
    bool ok = writeGameFile(*board.mainRecord, {games.folder, game->gameNumber}, &identity) > 0;
    // The call stands before "&& ok" so that the lists are saved even when the game file failed.
    ok = saveChangedGameLists(games) && ok;
    saveMemberLists(members);
    if (groups.changed) saveGroupList(groups);
    if (ok) board.modificationCount = 0;
    return ok;
}

void CMailGoDesk::showGameChanged()
{
    board.rebuildMoveList();
    board.refreshBoard();
    board.refreshGameEntry();
}

bool CMailGoDesk::createGame(const MAIL_NEW_GAME& proposal)
{
    GAME_ID_INFO entry;
    entry.gameName = proposal.name;
    entry.blackMember = memberFor(members, proposal.black);
    entry.whiteMember = memberFor(members, proposal.white);
    entry.handicap = static_cast<int16_t>(proposal.handicap);
    entry.komi = static_cast<float>(proposal.komi);
    entry.gameType = kGameTypeMailGo;
    entry.gameOptions = proposal.boardSize == 13 ? 1 : 0;
    if (proposal.english) entry.gameFlags = kGameFlagEnglishMail;
    const DATE_TIME today = platform().localNow();
    entry.startDate = {static_cast<int16_t>(today.year), static_cast<int16_t>(today.month),
                       static_cast<uint8_t>(today.day), 0};
    const int number = addGame(games, groups, entry);
    if (number < 0) return false;
    games.currentGame = number;
    board.createMainRecord();
    if (proposal.handicap >= 2) placeHandicapStones(*board.mainRecord, proposal.handicap, proposal.boardSize == 13);
    takeGameIntoBoard(board, *getGameInfo(games, number, false));
    // Marks the new game as changed, so that opening another one saves it first.
    board.modificationCount = 1;
    return true;
}
