// Charset names as files give them (the SGF root's CA) and the code pages that
// convert them on every system.
#pragma once

#include <string_view>

constexpr int kUnknownCharset = -1;

// The code page of a charset name, matched without regard to case, blanks, "-", "_"
// and "." ("ISO8859_1", "iso-8859-1" and "Latin-1" are one charset), with the usual
// aliases; kUnknownCharset for a name it does not know.
int codePageOfCharsetName(std::string_view name);
