/*
 * Turns free text into a single file name for Windows and compares names without regard to case.
 * makeFileSafeName cuts, replaces, trims and then checks the result against the device names; that
 * check shares sameFileName and its folding.
 */
#include "store/file_names.h"

#include <array>

namespace {

bool isUnsafeCharacter(char16_t c)
{
    return c < 0x20 || c == 0x7F || std::u16string_view(u"/\\:*?\"<>|;").find(c) != std::u16string_view::npos;
}

// Folds ASCII and full-width Latin letters only; other letters compare as they are.
char16_t foldCase(char16_t c)
{
    if (c >= u'a' && c <= u'z') return static_cast<char16_t>(c - u'a' + u'A');
    if (c >= u'ａ' && c <= u'ｚ') return static_cast<char16_t>(c - u'ａ' + u'Ａ');
    return c;
}

// Windows opens a device for these names, with or without an extension.
bool isDeviceName(std::u16string_view name)
{
    static constexpr std::array<std::u16string_view, 4> plain{u"CON", u"PRN", u"AUX", u"NUL"};
    // Only the part before the first dot counts, less its trailing spaces: "nul.txt" and "nul
    // .txt" both give the stem "nul".
    std::u16string_view stem = name.substr(0, name.find(u'.'));
    while (!stem.empty() && stem.back() == u' ') stem.remove_suffix(1);
    for (std::u16string_view device : plain)
        if (sameFileName(stem, device)) return true;
    if (stem.size() == 4 && (sameFileName(stem.substr(0, 3), u"COM") || sameFileName(stem.substr(0, 3), u"LPT")))
        return (stem[3] >= u'0' && stem[3] <= u'9') || stem[3] == u'¹' || stem[3] == u'²' || stem[3] == u'³';
    return false;
}

}  // namespace

std::u16string makeFileSafeName(std::u16string_view name)
{
    std::u16string out;
    // Of two dots in a row the second becomes an underscore: "a..b" turns into "a._b".
    for (char16_t c : name.substr(0, kMaxSafeNameUnits)) {
        if (isUnsafeCharacter(c) || (c == u'.' && !out.empty() && out.back() == u'.')) c = u'_';
        out.push_back(c);
    }
    // A cut through a surrogate pair leaves no half character.
    if (!out.empty() && out.back() >= 0xD800 && out.back() <= 0xDBFF) out.pop_back();
    while (!out.empty() && (out.back() == u'.' || out.back() == u' ' || out.back() == u'\u3000')) out.pop_back();
    // Nothing is left of an empty name, or of one made of spaces and a single dot.
    if (out.empty()) return u"_";
    if (isDeviceName(out)) out.insert(out.begin(), u'_');
    return out;
}

bool sameFileName(std::u16string_view a, std::u16string_view b)
{
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (foldCase(a[i]) != foldCase(b[i])) return false;
    return true;
}
