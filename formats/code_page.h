// Code-page conversion that never fails as a whole: a piece the platform cannot
// convert is converted character by character, with a substitute where one fails.
#pragma once

#include <string>
#include <string_view>

constexpr int kCodePageAnsi = 0;
constexpr int kCodePageShiftJis = 932;

// Bytes of the code page to UTF-16; undecodable bytes become U+FFFD.
std::u16string decodeCodePageLenient(int codePage, std::string_view bytes);
// UTF-16 to the code page; characters it cannot represent become '?'.
std::string encodeCodePageLenient(int codePage, std::u16string_view text);
