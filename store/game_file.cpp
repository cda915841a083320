/*
 * Connects the in-memory codec to the disk. A place (folder, number, entry form) becomes a path;
 * writing encodes the whole file before the disk is touched, and reading loads all bytes, decodes
 * them and turns the outcome into 1 or 0, with a notice for unusable contents. Copying is a read
 * followed by a write under another identity entry.
 */
#include "store/game_file.h"

#include "platform/messages.h"
#include "platform/texts.h"
#include "store/data_folder.h"
#include "store/file_io.h"
#include "store/group_list.h"
#include "store/safe_file.h"
#include "store/store_texts.h"

GameEntryForm gameEntryFormFor(int group)
{
    return group == kExternalViewGroup ? GameEntryForm::Packed : GameEntryForm::Full;
}

GAME_FILE_PLACE gameFilePlace(int group, int gameNumber)
{
    return {groupFolderPath(group), gameNumber, gameEntryFormFor(group)};
}

GAME_FILE_PLACE gameFilePlace(const GAME_LIST& list, int gameNumber)
{
    return {list.folder, gameNumber, gameEntryFormFor(list.groupNumber)};
}

std::u16string gameFilePath(const GAME_FILE_PLACE& place)
{
    return gameDataFilePath(place.folder, place.gameNumber);
}

size_t writeGameFile(const CKifuRecord& mainRecord, const GAME_FILE_PLACE& place, const GAME_ID_INFO* identity)
{
    const std::vector<uint8_t> bytes = encodeGameFile(mainRecord, identity, place.form);
    // An encoded file has at least a header and an end item, so its size is above 0 and 0 can
    // stand for failure.
    return writeFileSafely(gameFilePath(place), bytes) ? bytes.size() : 0;
}

int readGameFile(CKifuRecord& mainRecord, const GAME_FILE_PLACE& place, GAME_ID_INFO* identity)
{
    return readGameFileAt(mainRecord, gameFilePath(place), identity);
}

int readGameFileAt(CKifuRecord& mainRecord, const std::u16string& path, GAME_ID_INFO* identity)
{
    std::vector<uint8_t> bytes;
    if (!readFileBytes(path, bytes)) return 0;
    switch (decodeGameFile(bytes, mainRecord, identity)) {
    case GameFileStatus::Read: return 1;
    case GameFileStatus::Incompatible:
        showNotice(loadTextCopy(kTextGameFileIncompatible), loadTextCopy(kTextReadFileTitle));
        return 0;
    case GameFileStatus::Damaged: break;
    }
    showNotice(kDamagedDataText, kGameDataReadTitle);
    return 0;
}

bool deleteGameFile(const GAME_FILE_PLACE& place)
{
    return removeFile(gameFilePath(place));
}

bool copyGameRecordFile(const std::u16string& fromFolder, int fromGame, const std::u16string& toFolder,
                        const GAME_ID_INFO& target)
{
    CKifuRecord record(0, 0, 1, nullptr);
    GAME_ID_INFO source;
    // Only the path parts of this place count here: the reader recognises full and packed entries
    // by their item type, so the form matters for writing alone.
    const GAME_FILE_PLACE from{fromFolder, fromGame, GameEntryForm::Full};
    if (!readGameFile(record, from, &source)) return false;
    GAME_ID_INFO identity = target;
    // Each name is filled in on its own: a target with just a black name keeps it and takes the
    // white one from the source.
    if (identity.blackName.empty()) identity.blackName = source.blackName;
    if (identity.whiteName.empty()) identity.whiteName = source.whiteName;
    const GAME_FILE_PLACE to{toFolder, target.gameNumber, GameEntryForm::Full};
    return writeGameFile(record, to, &identity) > 0;
}
