// Contents dropped on the window, of any bytes: decoded, cut to the record, scanned
// for the dialog and named as the import names it. Never a crash.
#include "formats/import_names.h"
#include "formats/import_text.h"
#include "formats/sgf_reader.h"
#include "platform/host/host_platform.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static HostPlatform host;
    setPlatform(&host);
    host.messages.clear();
    const std::u16string dropped = decodeDroppedContents(std::string_view(reinterpret_cast<const char*>(data), size));
    IMPORT_TEXT text;
    if (loadImportText(dropped, text) != ImportLoad::Loaded) return 0;
    GAME_ID_INFO header;
    std::u16string proposed;
    scanSgfHeaderText(text.text, header, nullptr, proposed);
    const DEMO_NAME demo = parseDemoName(proposed);
    settleGameName(u"", demo.name, nameAfterFile(proposed));
    return 0;
}
