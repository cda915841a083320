/*
 * Checks how a file name is made from arbitrary UTF-16 text and how two names are compared. A
 * table of labelled inputs runs through one parameterized test, which compares the exact result
 * and then checks rules that hold for the whole table. Separate tests cover a cut at the length
 * limit that would split a character, and the comparison without letter case.
 */
#include "store/file_names.h"

#include <gtest/gtest.h>

namespace {

struct HostileName {
    const char* label;
    std::u16string name;
    std::u16string safe;
};

// GoogleTest finds this overload by argument-dependent lookup, so a failure shows the label, not
// the raw bytes of the struct.
void PrintTo(const HostileName& c, std::ostream* os)
{
    *os << c.label;
}

class FileSafeName : public ::testing::TestWithParam<HostileName> {};

TEST_P(FileSafeName, GivesOneHarmlessName)
{
    const std::u16string safe = makeFileSafeName(GetParam().name);
    EXPECT_EQ(safe, GetParam().safe);
    // Whatever came in, the result stays one name in one folder.
    EXPECT_EQ(safe.find_first_of(u"/\\:"), std::u16string::npos);
    EXPECT_EQ(safe.find(u".."), std::u16string::npos);
    // A second pass must change nothing: u"_CON" stays as it is and gains no further underscore.
    EXPECT_EQ(makeFileSafeName(safe), safe);
}

// In u"..\\..\\Windows\\win" the second dot of a pair and the backslash after it both become
// underscores, giving u".__.__Windows_win". A device name is prefixed even with an extension, but
// CONSOLE only begins like one and stays.
INSTANTIATE_TEST_SUITE_P(
    Names, FileSafeName,
    ::testing::Values(HostileName{"Plain", u"春の一局", u"春の一局"},
                      HostileName{"ParentWindows", u"..\\..\\Windows\\win", u".__.__Windows_win"},
                      HostileName{"ParentPosix", u"../../etc/passwd", u".__.__etc_passwd"},
                      HostileName{"DotsAlone", u"..", u"._"}, HostileName{"DotsOnly", u"...", u"._"},
                      HostileName{"DotsInside", u"a..b", u"a._b"},
                      HostileName{"DriveLetter", u"C:\\temp\\x", u"C__temp_x"},
                      HostileName{"StreamName", u"game:stream", u"game_stream"},
                      HostileName{"ControlCharacters", u"a\tb\r\nc\x1f", u"a_b__c_"},
                      HostileName{"TrailingDotsAndBlanks", u"名前. . ", u"名前"},
                      HostileName{"Empty", u"", u"_"},
                      HostileName{"DeviceName", u"CON", u"_CON"},
                      HostileName{"DeviceNameAnyCase", u"nul", u"_nul"},
                      HostileName{"DeviceWithExtension", u"aux.nextmove", u"_aux.nextmove"},
                      HostileName{"NumberedDevice", u"com1", u"_com1"},
                      HostileName{"PrinterDevice", u"LPT9.txt", u"_LPT9.txt"},
                      HostileName{"NotADevice", u"CONSOLE", u"CONSOLE"},
                      HostileName{"Reserved", u"a/b>c<d?e:f\"g\\h*i|j;k l", u"a_b_c_d_e_f_g_h_i_j_k l"},
                      HostileName{"VeryLong", std::u16string(300, u'碁'), std::u16string(kMaxSafeNameUnits, u'碁')}),
    [](const auto& param) { return std::string(param.param.label); });

TEST(FileSafeName, LongNameIsNotCutInsideASurrogatePair)
{
    // This leaves room for one unit, while U+1F600 needs two. Half a pair would be invalid UTF-16,
    // so the character and the tail go.
    std::u16string name(kMaxSafeNameUnits - 1, u'a');
    name += u"\U0001F600tail";
    EXPECT_EQ(makeFileSafeName(name), std::u16string(kMaxSafeNameUnits - 1, u'a'));
}

TEST(FileSafeName, SameFileNameIgnoresLetterCase)
{
    EXPECT_TRUE(sameFileName(u"Game.NextMove", u"game.nextmove"));
    EXPECT_TRUE(sameFileName(u"ＡＢ", u"ａｂ"));
    EXPECT_FALSE(sameFileName(u"game1", u"game2"));
    // A trailing blank counts here, although makeFileSafeName would trim it.
    EXPECT_FALSE(sameFileName(u"game", u"game "));
}

}  // namespace
