/*
 * Works out a game's name from the path, the record's title and what the user typed. The functions
 * hold no state and return new strings, so the caller's texts stay as they were. settleGameName
 * has the last word and falls back to a stock text when no candidate is left.
 */
#include "formats/import_names.h"

#include "formats/record_text.h"
#include "platform/texts.h"
#include "store/game_info.h"

namespace {

constexpr int kTextNoName = 18511;

}  // namespace

std::u16string fileNameOfPath(std::u16string_view path)
{
    // Without a separator the whole path is the name; a path that ends in one gives an empty name.
    const size_t cut = path.find_last_of(u"\\/");
    return std::u16string(cut == std::u16string_view::npos ? path : path.substr(cut + 1));
}

std::u16string nameAfterFile(std::u16string_view path)
{
    std::u16string name = fileNameOfPath(path);
    if (recordFileFormat(name) == RecordFileFormat::Unknown) return name;
    // Counts a dot and three letters, plus the '$' if present: "a.sgf$" loses five characters and
    // leaves "a".
    const size_t ending = name.back() == u'$' ? 5 : 4;
    name.resize(name.size() - ending);
    return name;
}

std::u16string settleGameName(std::u16string_view typed, std::u16string_view proposed, std::u16string_view fileName)
{
    std::u16string name;
    for (std::u16string_view candidate : {typed, proposed, fileName}) {
        name = std::u16string(candidate);
        trimGameName(name);
        // trimGameName keeps a lone blank; a name of blanks names nothing.
        if (name.find_first_not_of(u" \u3000") != std::u16string::npos) return name;
    }
    return loadTextCopy(kTextNoName);
}

DEMO_NAME parseDemoName(std::u16string_view proposed)
{
    DEMO_NAME out{std::u16string(proposed), 0};
    // The last "(" counts: "A(b)(7)" gives mode 7 and the name "A(b)". The digits end at the first
    // other character, so a closing ")" is not required.
    const size_t open = proposed.rfind(u'(');
    if (open == std::u16string_view::npos) return out;
    int mode = 0;
    for (size_t i = open + 1; i < proposed.size() && proposed[i] >= u'0' && proposed[i] <= u'9'; ++i) {
        mode = mode * 10 + (proposed[i] - u'0');
        // Leaves before the number can overflow an int; the test below then rejects it.
        if (mode > 0xFFFF) break;
    }
    // A "(" without a mode is part of the name.
    if (mode <= 0 || mode > 0xFFFF) return out;
    out.mode = mode;
    out.name.resize(open);
    return out;
}
