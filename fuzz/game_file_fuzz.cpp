// Game data files of any content: never a crash, and whatever reads back writes
// out to a file that reads back whole.
#include "platform/host/host_platform.h"
#include "record/kifu_record.h"
#include "store/game_file_codec.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static HostPlatform host;
    setPlatform(&host);
    host.messages.clear();
    CKifuRecord record(0, 0, 1, nullptr);
    GAME_ID_INFO identity;
    if (decodeGameFile({data, size}, record, &identity) != GameFileStatus::Read) return 0;
    for (const GameEntryForm form : {GameEntryForm::Full, GameEntryForm::Packed}) {
        const std::vector<uint8_t> once = encodeGameFile(record, &identity, form);
        CKifuRecord again(0, 0, 1, nullptr);
        if (decodeGameFile(once, again, nullptr) != GameFileStatus::Read) std::abort();
    }
    return 0;
}
