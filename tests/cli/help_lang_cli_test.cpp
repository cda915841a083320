// morivo-cli help and lang: the two contents forms, a topic, and the language lookup.
#include "cli_runner.h"

namespace {

using HelpLangCliTest = CliTest;


// Little-endian text with its byte order mark. A zero high byte is right for ASCII alone, so other
// characters must not be passed in.
std::string utf16(const std::string& ascii)
{
    std::string out("\xFF\xFE", 2);
    for (char c : ascii) {
        out.push_back(c);
        out.push_back('\0');
    }
    return out;
}

TEST_F(HelpLangCliTest, PackUnpackAndShow)
{
    const std::string contents = utf16("Mvo Help\r\nRelease 3\r\n[C:0:40003]\r\n[C:1:220] Play\r\nText\r\n<?New=32797>\r\n");
    writeText(dir() / "src" / "HelpContents.txt", contents);
    // Made before packing, so that the output file has a directory to go into.
    std::filesystem::create_directories(dir() / "dat");
    ASSERT_EQ(run({"help", "pack", path("src/HelpContents.txt"), path("dat/HelpContents.dat")}).status, 0);
    EXPECT_NE(readText(dir() / "dat" / "HelpContents.dat"), contents);
    // Packing twice is refused: the input is not the text form.
    EXPECT_EQ(run({"help", "pack", path("dat/HelpContents.dat"), path("x")}).status, 1);
    ASSERT_EQ(run({"help", "unpack", path("dat/HelpContents.dat"), path("back.txt")}).status, 0);
    EXPECT_EQ(readText(dir() / "back.txt"), contents);

    const CliRun index = run({"help", "index", path("dat")});
    ASSERT_EQ(index.status, 0);
    // The last two numbers are start and length in UTF-16 units, byte order mark counted. The
    // lines before the first text take 1 + 10 + 11 + 13 = 35 units; the second heading adds 16,
    // giving 51, and its text is 6 + 14 = 20 units long.
    EXPECT_EQ(index.out, lines({"release 3 entries 2 built", "0\t0\t40003\t35\t0\t", "1\t1\t220\t51\t20\tPlay"}));
    // Depends on the index run above: that one reports the index as built, this one as read. The
    // 25 characters are the whole first line with its newline.
    EXPECT_EQ(run({"help", "index", path("dat")}).out.substr(0, 25), "release 3 entries 2 read\n");

    const CliRun shown = run({"help", "show", path("dat"), "40003"});
    ASSERT_EQ(shown.status, 0);
    // Topic 40003 has a text length of 0, and what comes out is the title, text and button of the
    // entry below it.
    EXPECT_EQ(shown.out, lines({"Play", "Text", "button\tNew\t32797"}));
    EXPECT_EQ(run({"help", "show", path("dat"), "144"}).status, 1);
}

TEST_F(HelpLangCliTest, LangLookup)
{
    writeText(dir() / "LanguageList.txt", "; list\r\nMorivoEnglish.dll : 0x09\r\n");
    const CliRun english = run({"lang", "lookup", path("LanguageList.txt"), "1033"});
    EXPECT_EQ(english.status, 0);
    // 1033 is 0x409, whose primary language is 0x09 as in the list. 1041 (0x411) and 1036 (0x40C)
    // have 0x11 and 0x0C, which the list lacks.
    EXPECT_EQ(english.out, "MorivoEnglish.dll\n");
    EXPECT_EQ(run({"lang", "lookup", path("LanguageList.txt"), "1041"}).status, 1);
    EXPECT_EQ(run({"lang", "lookup", path("LanguageList.txt"), "1036"}).status, 1);
    EXPECT_EQ(run({"lang", "lookup", path("LanguageList.txt"), "x"}).status, 2);
}

}  // namespace
