/*
 * Decides whether the shown game is written, asks where needed, and keeps the board's change marks
 * in step with the outcome. Both save functions turn protected games away first and then go
 * through askAndWrite, which sends ordinary games to the data file and optional SGF copy and
 * external records to the caller's writer. autoSaveCurrentGame acts only on a changed record and
 * then writes the member and group lists too; saveGameNow ignores the marks and writes just the
 * game lists.
 */
#include "store/game_file_save.h"

#include "formats/sgf_save.h"
#include "formats/sgf_text.h"
#include "platform/format.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "store/data_folder.h"
#include "store/file_io.h"
#include "store/game_file.h"
#include "store/safe_file.h"

#include <filesystem>
#include <system_error>

namespace {

bool isExternalRecord(const GAME_ID_INFO& game)
{
    return (game.gameFlags & kGameFlagExternalRecord) != 0;
}

// The entry as the game file carries it: with the players' names.
GAME_ID_INFO identityOf(const GAME_ID_INFO& game, MEMBER_TABLE& members)
{
    // Works on a copy, so the names go into the file without changing the entry in the game list.
    GAME_ID_INFO identity = game;
    identity.blackName = memberName(members, game.blackMember);
    identity.whiteName = memberName(members, game.whiteMember);
    return identity;
}

bool confirmSave(const GAME_SAVE_CONTEXT& c, const GAME_ID_INFO& game, bool ask)
{
    const std::u16string title = loadTextCopy(kTextAutoSaveTitle);
    // Tested before the settings: overwriting the user's own file is asked about even when ask is
    // false or automatic saving is set not to ask.
    if (isExternalRecord(game)) return askYesNo(kExternalRecordChangedQuestion, title);
    if (!ask || c.settings.noAskBeforeAutoSave || c.justImported) return true;
    return askYesNo(loadTextCopy(kTextAutoSaveQuestion), title);
}

bool writeGame(GAME_SAVE_CONTEXT& c, const GAME_ID_INFO& game)
{
    const CKifuRecord& record = *c.board.mainRecord;
    // With no writer set this counts as a failed write, so the change marks stay.
    if (isExternalRecord(game)) return c.saveExternalGame && c.saveExternalGame(game, record);
    const GAME_ID_INFO identity = identityOf(game, c.members);
    if (!writeGameFile(record, gameFilePlace(c.games, c.games.currentGame), &identity)) return false;
    // The data file alone decides the result; a failed SGF copy does not make the save fail.
    if (c.settings.saveSgfCopy) writeSgfCopy(c.board, game, c.members, c.games.groupNumber, c.settings);
    return true;
}

// Asks as the settings say and writes. The change marks stay when the write
// failed, so the next save tries again instead of dropping the changes.
bool askAndWrite(GAME_SAVE_CONTEXT& c, const GAME_ID_INFO& game, bool ask)
{
    if (!confirmSave(c, game, ask)) {
        // A "no" settles the matter: without this the same changes would be asked about at each
        // later automatic save.
        clearChangeMarks(c.board);
        return false;
    }
    const bool written = writeGame(c, game);
    if (written) clearChangeMarks(c.board);
    return written;
}

void writeChangedLists(GAME_SAVE_CONTEXT& c)
{
    saveChangedGameLists(c.games);
    if (c.groups.changed) saveGroupList(c.groups);
    saveMemberLists(c.members);
}

bool refuseProtected(GAME_SAVE_CONTEXT& c, const GAME_ID_INFO& game)
{
    if (game.protectedFlag < 1) return false;
    c.board.showStatusText(loadTextCopy(kTextGameProtected));
    // Changes to a protected game are given up for saving, so the refusal does not come back at
    // every automatic save.
    clearChangeMarks(c.board);
    return true;
}

}  // namespace

bool hasUnsavedChanges(const CIgoBoardBase& board)
{
    return board.modificationCount > 0 || board.unsavedChangeCount > 0;
}

void clearChangeMarks(CIgoBoardBase& board)
{
    board.modificationCount = 0;
    board.unsavedChangeCount = 0;
}

bool autoSaveCurrentGame(GAME_SAVE_CONTEXT& c, bool ask)
{
    if (!c.board.isMainBoard || !c.board.mainRecord || !hasUnsavedChanges(c.board)) return false;
    GAME_ID_INFO* game = getGameInfo(c.games, kCurrentGame, false);
    if (!game) return false;
    bool written = false;
    if (!refuseProtected(c, *game)) {
        game = getGameInfo(c.games, kCurrentGame, true);
        written = askAndWrite(c, *game, ask);
    }
    // Runs after a refusal or failed write as well, since the lists may hold changes of their own.
    writeChangedLists(c);
    return written;
}

bool saveGameNow(GAME_SAVE_CONTEXT& c, bool ask)
{
    if (!c.board.isMainBoard || !c.board.mainRecord) {
        clearChangeMarks(c.board);
        return false;
    }
    GAME_ID_INFO* game = getGameInfo(c.games, kCurrentGame, false);
    if (!game || refuseProtected(c, *game)) return false;
    const bool written = askAndWrite(c, *game, ask);
    saveChangedGameLists(c.games);
    GROUP_INFO* group = findGroup(c.groups, c.games.groupNumber);
    if (group && group->currentGame != c.games.currentGame) {
        group->currentGame = c.games.currentGame;
        // Only flags the table; writeChangedLists puts it on disk at a later automatic save.
        c.groups.changed = true;
    }
    return written;
}

std::u16string sgfCopyPath(int group, const GAME_ID_INFO& game)
{
    // A game without a name (the scratch game) is named by its number instead
    // of becoming a file called ".sgf".
    const std::u16string name =
        game.gameName.empty() ? formatText(u"Game%05d", game.gameNumber) : makeSgfFileName(game.gameName);
    // A nameless game with number 12 gives "Game00012.sgf" in the SGF folder.
    return joinPath(joinPath(groupFolderPath(group), u"SGF"), name + u".sgf");
}

bool writeSgfCopy(const CIgoBoardBase& board, const GAME_ID_INFO& game, MEMBER_TABLE& members, int group,
                  const SETTINGS_INFO& settings)
{
    const std::u16string path = sgfCopyPath(group, game);
    std::error_code ec;
    // Creates just the last folder level, so the group's folder must exist. The error is not
    // looked at: an existing folder is the normal case, and a real failure shows when the file is
    // written.
    std::filesystem::create_directory(fsPath(joinPath(groupFolderPath(group), u"SGF")), ec);
    const std::string bytes = sgfFileBytes(board, game, members, settings, false);
    // The old copy becomes ".sgf$" only once the new one is complete, so a failed
    // write leaves both copies as they were.
    return writeFileSafely(path, std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), [&] {
        // The older "$" copy goes first to free its name for the current one. Neither result is
        // checked, so failing to keep the previous copy does not hold back the new one.
        if (fileExists(path)) {
            const std::u16string previous = path + u"$";
            removeFile(previous);
            replaceFile(path, previous);
        }
        return true;
    });
}
