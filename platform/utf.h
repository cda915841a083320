// UTF-8 <-> UTF-16 conversion. Invalid input never fails: bad UTF-8 bytes and
// lone surrogates become U+FFFD.
#pragma once

#include <string>
#include <string_view>

std::u16string utf8ToUtf16(std::string_view utf8);
std::string utf16ToUtf8(std::u16string_view utf16);
// True when the bytes are well-formed UTF-8 (no overlongs, no surrogates).
bool isValidUtf8(std::string_view bytes);
