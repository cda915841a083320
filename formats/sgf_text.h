// Texts inside SGF values as the writer puts them and the reader takes them back.
#pragma once

#include <string>
#include <string_view>

// How the writer escapes texts. Plain: the program's long-standing form (line breaks
// in comments as backslashes, nothing else touched); used unless a text holds "]".
// Escaped: standard SGF escapes ("\]", "\\") with line breaks kept as CR LF.
enum class SgfTextForm { Plain, Escaped };

// A comment as written inside C[...].
std::u16string sgfCommentValue(std::u16string_view comment, SgfTextForm form);
// A game name, player name or game comment as written inside its value.
std::u16string sgfSimpleValue(std::u16string_view text, SgfTextForm form);

// A comment value read from one of the program's own files, for the comment store:
// its backslashes stand for CR and LF, alternately.
std::u16string commentFromOwnValue(std::u16string_view value);
// A comment value read from a standard file, for the comment store: every line
// break becomes CR LF.
std::u16string commentFromStandardValue(std::u16string_view value);
// A one-line text (name, rank, place) from a standard file: line breaks become blanks.
std::u16string simpleTextFromStandardValue(std::u16string_view value);

// The value without blanks and ideographic spaces at its end.
std::u16string_view trimTrailingBlanks(std::u16string_view text);

// The game name as a file name, by the one rule of store/file_names.h.
std::u16string makeSgfFileName(std::u16string_view name);
