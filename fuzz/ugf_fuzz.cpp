// UGF and UGI texts of any content read onto a board: never a crash.
#include "board/igo_board_base.h"
#include "formats/record_text.h"
#include "formats/ugf_parse.h"
#include "formats/ugf_reader.h"
#include "platform/host/host_platform.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static HostPlatform host;
    setPlatform(&host);
    host.messages.clear();
    std::u16string text = decodeRecordBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    cleanRecordText(text, true);
    scanUgfTitle(text);
    CIgoBoardBase board;
    GAME_ID_INFO game;
    MEMBER_TABLE members;
    readUgfRecord(board, game, &members, SGF_READ_OPTIONS{}, text);
    return 0;
}
