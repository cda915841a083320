/*
 * Builds the file names used for a game's moves, studies and SGF copies, and recognises study
 * names again. studyFileName and isStudyFileName describe the same pattern and have to change
 * together.
 */
#include "mailgo/cloud_names.h"

#include "platform/format.h"
#include "store/file_names.h"

namespace {

constexpr std::u16string_view kNextMoveExtension = u".nextmove";

}  // namespace

std::u16string nextMoveFileName(std::u16string_view gameName)
{
    return makeFileSafeName(gameName) + std::u16string(kNextMoveExtension);
}

std::u16string studyFileName(std::u16string_view base, char16_t colour, int branchNumber)
{
    // Base "g", colour "b" and branch 7 give "g-b007.nextmove".
    return formatText(u"%s-%c%03d.nextmove", std::u16string(base), colour, branchNumber);
}

std::u16string sgfCopyFileName(std::u16string_view registeredName)
{
    // Only the last dot counts: "a.b.nextmove" becomes "a.b.sgf", and a name without a dot just
    // gains the extension.
    const size_t dot = registeredName.find_last_of(u'.');
    const std::u16string_view stem = dot == std::u16string_view::npos ? registeredName : registeredName.substr(0, dot);
    return std::u16string(stem) + u".sgf";
}

std::u16string mailSgfFileName(std::u16string_view gameName)
{
    return makeFileSafeName(gameName) + u"-MAIL.sgf";
}

bool isStudyFileName(std::u16string_view name, std::u16string_view base, char16_t colour)
{
    const size_t stemEnd = base.size() + 2;  // base, hyphen, colour
    // The exact length comes first, so all indexing below stays inside the name. For base "g" it
    // is 3 + 3 + 9 = 15.
    if (name.size() != stemEnd + 3 + kNextMoveExtension.size()) return false;
    if (!sameFileName(name.substr(0, base.size()), base) || name[base.size()] != u'-') return false;
    if (!sameFileName(name.substr(base.size() + 1, 1), std::u16string(1, colour))) return false;
    for (size_t i = stemEnd; i < stemEnd + 3; ++i)
        if (name[i] < u'0' || name[i] > u'9') return false;
    return sameFileName(name.substr(stemEnd + 3), kNextMoveExtension);
}
