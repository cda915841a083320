/*
 * Copies a game into another group, and moves one by copying it and then removing the source. Both
 * go through copyInto, which adds the entry to a separately opened target list, copies the record
 * file and saves that list last. If the record or the list cannot be written, the copied file is
 * removed and the group table is put back as it was.
 */
#include "store/game_transfer.h"

#include "platform/messages.h"
#include "platform/texts.h"
#include "store/file_io.h"
#include "store/store_texts.h"

namespace {

// Second byte of the cloud flags: the game uses the cloud, and mails its cloud moves.
constexpr int32_t kCloudUseFlags = 0x0700;

int copyInto(GAME_LIST& source, GROUP_TABLE& groups, int gameNumber, int targetGroup, const std::u16string& name,
             const GameRecordCopier& copyRecord, bool keepCloudFile)
{
    const GAME_ID_INFO* entry = getGameInfo(source, gameNumber, false);
    // Refuses an unknown game or group, the source's own group and an empty copier, which would
    // throw when called.
    if (!entry || !findGroup(groups, targetGroup) || targetGroup == source.groupNumber || !copyRecord)
        return -1;
    GAME_ID_INFO copy = *entry;
    copy.gameName = name;
    // Two games on one next-move file would take each other's moves.
    if (!keepCloudFile) {
        copy.cloudFileId = 0;
        // Clears these three bits and keeps the rest: 0x0F01 becomes 0x0801.
        copy.cloudFlags &= ~kCloudUseFlags;
    }
    GAME_LIST target;
    openGameList(target, groups, targetGroup);
    // addGame updates the group's entry and the changed mark, so both are remembered here for the
    // way back.
    const GROUP_INFO before = *findGroup(groups, targetGroup);
    const bool groupsChanged = groups.changed;
    const int number = addGame(target, groups, copy);
    if (number < 0)
        return -1;
    // The record goes first: when it fails, the list is not saved, so no entry is written without
    // its record.
    if (!copyRecord(source.folder, gameNumber, target.folder, *getGameInfo(target, number, false)) ||
        !saveChangedGameLists(target)) {
        // Nothing of the target list was written; drop what the copy left.
        removeFile(gameDataFilePath(target.folder, number));
        *findGroup(groups, targetGroup) = before;
        groups.changed = groupsChanged;
        return -1;
    }
    return number;
}

}  // namespace

int copyGame(GAME_LIST& source, GROUP_TABLE& groups, int gameNumber, int targetGroup, const std::u16string& name,
             const GameRecordCopier& copyRecord)
{
    // The source stays in use, so the copy gives up the cloud file.
    const int number = copyInto(source, groups, gameNumber, targetGroup, name, copyRecord, false);
    if (number < 0)
        showNotice(loadTextCopy(kTextCopyGameFailed), loadTextCopy(kTextCopyGameTitle));
    return number;
}

int moveGame(GAME_LIST& source, GROUP_TABLE& groups, int gameNumber, int targetGroup, const std::u16string& name,
             const GameRecordCopier& copyRecord)
{
    // The moved game keeps its cloud file, because the source entry is to be removed.
    const int number = copyInto(source, groups, gameNumber, targetGroup, name, copyRecord, true);
    // A failed copy ends the test before removeGame, so the source game stays.
    if (number < 0 || !removeGame(source, groups, gameNumber)) {
        showNotice(loadTextCopy(kTextMoveGameFailed), loadTextCopy(kTextMoveGameTitle));
        return -1;
    }
    return number;
}
