// Texts of the string table, fetched by number.
#pragma once

#include <string>

// Longest text a fetch returns, in UTF-16 code units.
constexpr int kTextBufferSize = 1024;

// The text for id in the shared buffer, valid until the next loadText. A missing id
// gives an empty text and, unless id is negative, the missing-string notice.
const char16_t* loadText(int id);
// The same fetch into an owned copy.
std::u16string loadTextCopy(int id);
