/*
 * Checks how an import arrives at a game's name, using plain string functions without a store. A
 * path yields the file name to show and a fallback name without its record ending; the typed,
 * proposed and file names are then settled into one. The names of sample records are split into a
 * name and a mode.
 */
#include "formats/import_names.h"
#include "platform/host/host_platform.h"

#include <gtest/gtest.h>

namespace {

struct NameCase {
    const char16_t* path;
    const char16_t* shown;
    const char16_t* afterFile;
};

TEST(ImportNames, TheFileNameDropsOnlyTheEndingThatMatched)
{
    const NameCase cases[] = {
        {u"C:\\kifu\\x.sgf", u"x.sgf", u"x"},
        {u"C:\\kifu\\x.sgf$", u"x.sgf$", u"x"},
        {u"/tmp/Final.SGF", u"Final.SGF", u"Final"},
        {u"D:\\a.b\\game.ugi", u"game.ugi", u"game"},
        {u"name.txt", u"name.txt", u"name.txt"},
        {u"C:\\only\\", u"", u""},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(fileNameOfPath(c.path), c.shown) << std::u16string(c.path).size();
        EXPECT_EQ(nameAfterFile(c.path), c.afterFile);
    }
}

TEST(ImportNames, TheFinalNameIsTypedThenProposedThenTheFileThenNoName)
{
    ScopedHostPlatform host;
    // Blanks at the end are dropped, the ideographic space U+3000 included, and a typed name of
    // blanks alone counts as empty.
    EXPECT_EQ(settleGameName(u"打った名前 ", u"提案", u"file"), u"打った名前");
    EXPECT_EQ(settleGameName(u"", u"提案\u3000", u"file"), u"提案");
    EXPECT_EQ(settleGameName(u"\u3000 ", u"", u"file"), u"file");
    EXPECT_EQ(settleGameName(u"", u"", u""), u"No name");
}

TEST(ImportNames, ASampleRecordNamesItsModeInParentheses)
{
    struct Case {
        const char16_t* proposed;
        const char16_t* name;
        int mode;
    } cases[] = {
        {u"Joseki(64)", u"Joseki", 64},
        {u"入門対局(256)", u"入門対局", 256},
        {u"名局(上)", u"名局(上)", 0},
        {u"Game(0)", u"Game(0)", 0},
        {u"Cup(1)(16)", u"Cup(1)", 16},
        {u"Plain", u"Plain", 0},
    };
    // Only a last pair of parentheses holding a number other than 0 is a mode: "Cup(1)(16)" gives
    // "Cup(1)" and 16, while "Game(0)" stays whole.
    for (const Case& c : cases) {
        const DEMO_NAME demo = parseDemoName(c.proposed);
        EXPECT_EQ(demo.name, c.name);
        EXPECT_EQ(demo.mode, c.mode);
    }
}

}  // namespace
