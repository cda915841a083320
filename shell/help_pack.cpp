/*
 * Converts the source text to UTF-16 bytes behind the mark, then scrambles the buffer from file
 * offset 0 on request.
 */
#include "shell/help_pack.h"

#include "platform/utf.h"
#include "shell/help_scramble.h"

std::vector<uint8_t> helpContentsBytes(std::string_view utf8, bool scrambled)
{
    std::vector<uint8_t> bytes = {0xFF, 0xFE};
    auto put = [&](char16_t c) {
        bytes.push_back(static_cast<uint8_t>(c & 0xFF));
        bytes.push_back(static_cast<uint8_t>(c >> 8));
    };
    for (char16_t c : utf8ToUtf16(utf8)) {
        // Existing carriage returns are dropped, so CR LF input does not become CR CR LF.
        if (c == u'\r') continue;
        if (c == u'\n') put(u'\r');
        put(c);
    }
    if (scrambled) scrambleHelpBytes(bytes, 0);
    return bytes;
}
