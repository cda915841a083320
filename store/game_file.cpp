#include "store/game_file.h"

#include "platform/format.h"
#include "platform/messages.h"
#include "platform/texts.h"
#include "store/data_folder.h"
#include "store/file_io.h"
#include "store/group_list.h"
#include "store/safe_file.h"
#include "store/store_texts.h"

std::u16string gameFilePath(const GAME_FILE_PLACE& place)
{
    if (place.group == kExternalViewGroup)
        return joinPath(place.externalFolder, formatText(kGameFilePattern, place.gameNumber));
    return storePath(kGameFilePattern, place.gameNumber, place.group);
}

GameEntryForm gameEntryFormFor(int group)
{
    return group == kExternalViewGroup ? GameEntryForm::Packed : GameEntryForm::Full;
}

size_t writeGameFile(const CKifuRecord& mainRecord, const GAME_FILE_PLACE& place, const GAME_ID_INFO* identity)
{
    const std::vector<uint8_t> bytes = encodeGameFile(mainRecord, identity, gameEntryFormFor(place.group));
    return writeFileSafely(gameFilePath(place), bytes) ? bytes.size() : 0;
}

int readGameFile(CKifuRecord& mainRecord, const GAME_FILE_PLACE& place, GAME_ID_INFO* identity)
{
    std::vector<uint8_t> bytes;
    if (!readFileBytes(gameFilePath(place), bytes)) return 0;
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
