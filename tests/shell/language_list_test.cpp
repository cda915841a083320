// "LanguageList.txt": the lines, the numbers and which library a locale gets.
#include "platform/host/host_platform.h"
#include "platform/utf.h"
#include "shell/language_list.h"

#include <gtest/gtest.h>

namespace {

TEST(LanguageList, TheFirstMatchingEntryNamesTheLibrary)
{
    // The comment, the blank line and the line without a colon give no entry, and blanks around
    // names and numbers are dropped, U+3000 included. Numbers may be decimal or hexadecimal, with
    // 0x or 0X. The two names with a path are passed over, so 1036 reaches MorivoFrench.dll
    // although both carry 0x0C.
    const std::u16string list =
        u"; languages of Morivo\r\n"
        u"  \t\r\n"
        u"NoColon.dll 9\r\n"
        u"\u3000MorivoEnglish.dll : 0x09, 1033 ; English\r\n"
        u"MorivoKorean.dll:18\r\n"
        u"MorivoChinese.dll\t:\u30000X04 x;4\r\n"
        u"..\\evil\\Planted.dll: 0x0C\r\n"
        u"sub/Planted.dll: 0x0C\r\n"
        u"MorivoFrench.dll: 12\r\n";
    const struct {
        int locale;
        std::optional<std::u16string> library;
    } cases[] = {
        {1033, u"MorivoEnglish.dll"}, {2057, u"MorivoEnglish.dll"}, {0x0412, u"MorivoKorean.dll"},
        {2052, u"MorivoChinese.dll"}, {1036, u"MorivoFrench.dll"},  {1031, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(findLanguageLibrary(list, c.locale), c.library) << c.locale;
}

TEST(LanguageList, ANumberZeroMatchesEveryLanguage)
{
    const std::u16string list = u"Any.dll: 0\r\nMorivoEnglish.dll: 9\r\n";
    EXPECT_EQ(findLanguageLibrary(list, 1033), u"Any.dll");
    EXPECT_EQ(findLanguageLibrary(list, 1049), u"Any.dll");
    // The name is 138 characters long, and its entry is refused even though its number 0 would
    // match.
    EXPECT_EQ(findLanguageLibrary(u"Long" + std::u16string(130, u'x') + u".dll: 0", 1033), std::nullopt);
}

TEST(LanguageList, TheListIsUtf16WithItsMarkElseAnsi)
{
    ScopedHostPlatform host;
    // FF FE marks little-endian UTF-16; the mark itself does not appear in the text.
    const std::vector<uint8_t> utf16 = {0xFF, 0xFE, 'A', 0, ':', 0, '9', 0};
    EXPECT_EQ(languageListText(utf16), u"A:9");
    const std::vector<uint8_t> ansi = {'B', '.', 'd', 'l', 'l', ':', '9'};
    EXPECT_EQ(languageListText(ansi), u"B.dll:9");
}

TEST(LanguageList, JapaneseNeedsNoLibraryAndTheCommandLineComesFirst)
{
    EXPECT_FALSE(needsLanguageLibrary(1041));
    EXPECT_TRUE(needsLanguageLibrary(1033));
    // The flag alone decides: true takes the second argument, false the third.
    EXPECT_EQ(interfaceLocale(true, 1033, 1041), 1033);
    EXPECT_EQ(interfaceLocale(false, 0, 2057), 2057);
}

}  // namespace
