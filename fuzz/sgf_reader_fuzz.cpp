// Any bytes as an SGF file: the header scan, the read, and saves and reads of what was
// read. A tree the writer made must come back the same: once a text has gone through
// the writer, another read and save may not change it.
#include "formats/record_text.h"
#include "formats/sgf_reader.h"
#include "formats/sgf_writer.h"
#include "formats/sgf_save.h"
#include "platform/host/host_platform.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

std::string readAndWrite(std::string_view bytes, bool merge)
{
    std::u16string text = decodeRecordBytes(bytes);
    cleanRecordText(text, true);
    CIgoBoardBase board;
    GAME_ID_INFO game;
    MEMBER_TABLE members;
    readSgfRecord(board, game, &members, {SGF_READ_NEW, false, merge}, text);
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

    // Odd trees settle within a few rounds (a missing pass is added, a stray stone
    // moves into the setup); a text that keeps changing is losing or growing data.
    // The merge runs on the import only, as it would for a user.
    std::string written = readAndWrite(bytes, true);
    for (int round = 0; round < 3; ++round) written = readAndWrite(written, false);
    if (readAndWrite(written, false) != written) std::abort();
    return 0;
}
