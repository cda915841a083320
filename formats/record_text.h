// Loading the text of a game record (SGF, UGF, UGI) from a file or the clipboard:
// byte order marks, the character set named by the file, and line-end clean-up.
#pragma once

#include <optional>
#include <string>
#include <string_view>

enum class RecordFileFormat { Unknown, Sgf, Ugf };

// The format chosen by the file name's ending: ".sgf", ".sgf$" (SGF), ".ugf", ".ugi" (UGF).
RecordFileFormat recordFileFormat(std::u16string_view path);

// Decodes the raw bytes of a record file to UTF-16: FF FE / FE FF mean UTF-16, EF BB BF
// or a root CA[UTF-8] mean UTF-8, CA[Shift_JIS] means code page 932, anything else the
// system's ANSI code page. Bytes that cannot be decoded become U+FFFD.
std::u16string decodeRecordBytes(std::string_view bytes);

// Drops TAB, turns CR LF and a lone CR into LF, and, unless keepLineFeeds, drops LF too.
// The text ends at its first zero code unit.
void cleanRecordText(std::u16string& text, bool keepLineFeeds);

// The decoded, cleaned text of a record file, or of the clipboard when path is null
// (from its first "(" on). Nothing when the file cannot be read or the clipboard holds
// no text.
std::optional<std::u16string> loadRecordText(const std::u16string* path, bool keepLineFeeds);
