// Any bytes as an SGF file: the header scan, the read, and a save and read of what
// was read, which must come out the same the second time.
#include "formats/record_text.h"
#include "formats/sgf_reader.h"
#include "formats/sgf_writer.h"
#include "formats/sgf_save.h"
#include "platform/host/host_platform.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

std::string readAndWrite(std::string_view bytes)
{
    std::u16string text = decodeRecordBytes(bytes);
    cleanRecordText(text, true);
    CIgoBoardBase board;
    GAME_ID_INFO game;
    MEMBER_TABLE members;
    readSgfRecord(board, game, &members, {SGF_READ_NEW, false, true}, text);
    SETTINGS_INFO settings;
    settings.sgfEncoding = SGF_CHARSET_UTF8;
    return sgfFileBytes(board, game, members, settings, false);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ScopedHostPlatform host;
    host.fixedUtc = DATE_TIME{2024, 1, 1};
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    std::u16string text = decodeRecordBytes(bytes);
    cleanRecordText(text, true);
    GAME_ID_INFO scratch;
    std::u16string name;
    scanSgfHeaderText(text, scratch, nullptr, name);

    const std::string first = readAndWrite(bytes);
    const std::string second = readAndWrite(first);
    if (first != second) std::abort();
    return 0;
}
