// How the import names a game: the part of a path shown in the dialog, the name
// after the file, the final name, and the mode carried in a sample record's name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The part of the path after its last backslash (or slash).
std::u16string fileNameOfPath(std::u16string_view path);

// The file name without the record ending that matched (".sgf", ".sgf$", ".ugf",
// ".ugi", case ignored); names with another ending keep it.
std::u16string nameAfterFile(std::u16string_view path);

// The typed name, else the proposed one, else the name after the file, else
// "No name"; trailing blanks and ideographic spaces removed.
std::u16string settleGameName(std::u16string_view typed, std::u16string_view proposed,
                              std::u16string_view fileName);

// A sample record's name "Name(n)": the mode n (when above 0) and the name cut at
// its last "("; a name without such a number stays whole.
struct DEMO_NAME {
    std::u16string name;
    int mode = 0;   // 0: none given
};
DEMO_NAME parseDemoName(std::u16string_view proposed);
