// The help contents as the program reads them, made from the UTF-8 source the
// project keeps: UTF-16 little-endian with a byte-order mark, CR LF line ends,
// scrambled for "HelpContents.dat".
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

std::vector<uint8_t> helpContentsBytes(std::string_view utf8, bool scrambled);
