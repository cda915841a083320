/*
 * Opens and saves games that live as files in a group's external folder instead of in the data
 * store. The list entry carries the file name, the group carries the folder, and both opening and
 * saving join them through externalGamePath. Opening fills an EXTERNAL_GAME_READ with the path,
 * the write time and the number of game trees. Saving compares that record with the disk to decide
 * whether to ask before overwriting, so the same record must be passed to both.
 */
#include "store/external_game.h"

#include "formats/record_text.h"
#include "formats/sgf_reader.h"
#include "formats/sgf_token.h"
#include "formats/sgf_save.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "store/data_folder.h"
#include "store/external_scan.h"
#include "store/external_texts.h"
#include "store/file_io.h"
#include "store/safe_file.h"

namespace {

bool sameTime(const std::optional<PACKED_TIME>& a, const std::optional<PACKED_TIME>& b)
{
    // An unknown time equals nothing, not even another unknown one, so a save then asks first.
    if (!a || !b) return false;
    return a->year == b->year && a->month == b->month && a->day == b->day && a->hour == b->hour &&
           a->minute == b->minute && a->second == b->second;
}

// The game trees at the top of a text; the reader takes only the first of them.
int countGameTrees(std::u16string_view text)
{
    SgfTokenizer tokens;
    tokens.text = text;
    tokens.dialect = detectSgfDialect(text);
    int trees = 0;
    int depth = 0;
    for (int code = tokens.nextSgfToken(); code != kSgfEndOfText && code != kSgfZero; code = tokens.nextSgfToken()) {
        // Only an opening at depth 0 starts a new tree: "(;(;)(;))(;)" counts 2, since the inner
        // pairs are variations.
        if (code == kSgfOpen && depth++ == 0) ++trees;
        // A stray closing token is ignored, so depth cannot go below zero and hide a later tree.
        if (code == kSgfClose && depth > 0) --depth;
    }
    return trees;
}

void noticeAbout(int textId, const std::u16string& subject)
{
    showNotice(loadTextCopy(textId), loadTextCopy(kTextExternalFileTitle), subject);
}

}  // namespace

GAME_ID_INFO externalGameEntry(const GAME_ID_INFO& scanned, const std::u16string& fileName, const PACKED_TIME& time)
{
    GAME_ID_INFO game = scanned;
    // The subject field holds the file name for these entries, and externalGamePath reads it back
    // to find the file.
    game.mailSubject = fileName;
    game.gameType = kGameTypeViewing;
    game.protectedFlag = 1;
    // The scanned flags are kept except the update-time one, then both external flags are added.
    // The bit operators widen to int, hence the cast.
    game.gameFlags = static_cast<int16_t>((scanned.gameFlags & ~kGameFlagShowUpdateTime) | kGameFlagExternalRecord |
                                          kGameFlagFromExternalFile);
    game.lastUpdate = time;
    return game;
}

bool isExternalGame(const GAME_ID_INFO& game)
{
    return (game.gameFlags & kGameFlagExternalRecord) != 0;
}

std::optional<std::u16string> externalGamePath(const GROUP_TABLE& groups, int group, const GAME_ID_INFO& game)
{
    if (group < 0 || group >= kGroupSlots) return std::nullopt;
    const std::optional<GROUP_INFO>& entry = groups.slots[static_cast<size_t>(group)];
    if (!entry || !entry->externalFolder || entry->externalFolder->empty()) return std::nullopt;
    // A name that fails either test yields no path, and opening and saving then both show the
    // bad-name notice.
    if (!isPlainFileName(game.mailSubject) || !isSgfFileName(game.mailSubject)) return std::nullopt;
    return joinPath(*entry->externalFolder, game.mailSubject);
}

std::optional<PACKED_TIME> fileWriteTime(const std::u16string& path)
{
    const std::optional<DATE_TIME> time = platform().fileWriteTimeUtc(path);
    if (!time) return std::nullopt;
    return packedTimeOf(*time);
}

bool openExternalGame(CIgoBoardBase& board, const GROUP_TABLE& groups, int group, const GAME_ID_INFO& game,
                      MEMBER_TABLE* members, EXTERNAL_GAME_READ& read)
{
    // Clearing first means a failed open leaves no path or time behind, so a later save with this
    // record cannot take the file for unchanged.
    read = {};
    const std::optional<std::u16string> path = externalGamePath(groups, group, game);
    if (!path) {
        noticeAbout(kTextExternalBadName, game.mailSubject);
        return false;
    }
    // The time before the read: a change during the read then counts as a change.
    const std::optional<PACKED_TIME> time = fileWriteTime(*path);
    // Without a write time the file is not read at all, and the user gets the same notice as for a
    // failed read.
    std::optional<std::u16string> text = time ? loadRecordText(&*path, true) : std::nullopt;
    if (!text) {
        showNotice(loadTextCopy(kTextExternalReadFailed), loadTextCopy(kTextExternalReadTitle));
        return false;
    }
    // The trees must be counted here, because the text is moved into the reader below.
    read.gameTrees = countGameTrees(*text);
    // The reader gets a copy to write into, so the caller's list entry stays as it was.
    GAME_ID_INFO scratch = game;
    SGF_READ_OPTIONS options;
    options.mode = SGF_READ_SCRATCH;
    options.keepGameName = true;
    readSgfRecord(board, scratch, members, options, std::move(*text));
    read.path = *path;
    read.timeRead = time;
    return true;
}

bool saveExternalGame(const CIgoBoardBase& board, const GROUP_TABLE& groups, int group, const GAME_ID_INFO& game,
                      MEMBER_TABLE& members, const SETTINGS_INFO& settings, EXTERNAL_GAME_READ& read)
{
    const std::optional<std::u16string> path = externalGamePath(groups, group, game);
    if (!path) {
        noticeAbout(kTextExternalBadName, game.mailSubject);
        return false;
    }
    // The file counts as unchanged only if it is the one that was read and its time still matches.
    // Read at 10:00:05 and written by another program at 10:02:00, it brings up the question.
    const bool unchangedOnDisk = read.path == *path && sameTime(read.timeRead, fileWriteTime(*path));
    const std::u16string title = loadTextCopy(kTextAutoSaveTitle);
    // Answering no ends the save with false and without a notice, before anything is written.
    if (!unchangedOnDisk && !askYesNo(loadTextCopy(kTextExternalFileChanged), title, *path)) return false;
    // Only the first game of a collection is read, so writing back loses the others.
    if (read.gameTrees > 1 && !askYesNo(loadTextCopy(kTextExternalCollection), title, read.gameTrees, *path))
        return false;
    // The safe write goes through a temporary file beside the target; a file of
    // the user's that happens to have that name is not ours to replace.
    if (fileExists(temporaryPathFor(*path)) || !saveSgfFile(board, &game, members, settings, *path, false)) {
        noticeAbout(kTextExternalSaveFailed, *path);
        return false;
    }
    // The record now describes the file just written, so the next save does not mistake this one
    // for an outside change.
    read.path = *path;
    read.timeRead = fileWriteTime(*path);
    return true;
}

ExternalGameWriter externalGameWriter(const CIgoBoardBase& board, const GROUP_TABLE& groups, int group,
                                      MEMBER_TABLE& members, const SETTINGS_INFO& settings, EXTERNAL_GAME_READ& read)
{
    // Everything but the group number is captured by reference, so the board, tables, settings and
    // read record must outlive the returned writer. The record argument is ignored; the moves come
    // from the captured board.
    return [&board, &groups, group, &members, &settings, &read](const GAME_ID_INFO& game, const CKifuRecord&) {
        return saveExternalGame(board, groups, group, game, members, settings, read);
    };
}
