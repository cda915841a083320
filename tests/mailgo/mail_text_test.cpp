/*
 * Checks that mail text is written and read back consistently. The MailText tests fill a
 * MAIL_CONTENT, hand it to composeMailText and compare the result with literal text, or send it
 * back through splitMailLines and readMailHeader. The MailParse tests start from hand-written
 * lines and check the parsed fields or the error id. Each test sets up its own ScopedHostPlatform
 * before it calls the mail functions.
 */
#include "mailgo/mail_parse.h"
#include "mailgo/mail_text.h"
#include "platform/host/host_platform.h"

#include <gtest/gtest.h>

namespace {

// Leaves every field not set here at its default, so callers add only moves or another name. The
// title pattern matters to the heading: 第3局 fits 第*局, while the name given here does not.
MAIL_CONTENT japaneseGame()
{
    MAIL_CONTENT c;
    c.japaneseStyle = true;
    c.gameName = u"春の一局";
    c.titlePattern = u"第*局";
    return c;
}

TEST(MailText, JapaneseMoveLines)
{
    ScopedHostPlatform host;
    MAIL_CONTENT c = japaneseGame();
    // Board coordinates count from 0 and are printed from 1, so 3,15 comes out as ４、十六, with a
    // full-width column and a kanji row. A pass is marked by its flag and carries 255 for both
    // coordinates.
    c.moves = {{12, false, 3, 15, u"comment"}, {13, true, 255, 255, u""}, {14, false, 18, 18, u""}};
    EXPECT_EQ(composeMailText(c).text,
              u"【対局】 春の一局\n"
              u"１２手　４、十六　　comment\n"
              u"１３手　パス　　　\n"
              u"１４手　１９、十九　\n"
              u"\n");
}

TEST(MailText, EnglishSettingsAndComments)
{
    ScopedHostPlatform host;
    MAIL_CONTENT c;
    c.english = true;
    c.gameName = u"Spring";
    // The fields are white, black, handicap, komi and board size, in the order they are printed.
    c.settings = MAIL_SETTINGS_LINE{u"Hanako", u"Taro", 0, 6.5, 19};
    // Longer than one comment line on purpose: the text breaks after 32 characters with a
    // backslash, and the remaining 8 follow on the next line.
    const std::u16string forty(40, u'c');
    c.moves = {{1, false, 3, 15, forty}, {2, true, 255, 255, u""}};
    EXPECT_EQ(composeMailText(c).text,
              u"[GAME] Spring\n"
              u"[SETTINGS] Hanako,Taro,0,6.5,19\n"
              u"MOVE 1 4,16  " + forty.substr(0, 32) + u"\\\n" + forty.substr(32) + u"\n"
              u"MOVE 2 PASS   \n"
              u"\n");
}

TEST(MailText, HandicapStonesReplaceTheMoves)
{
    ScopedHostPlatform host;
    MAIL_CONTENT c;
    c.gameName = u"g";
    c.settings = MAIL_SETTINGS_LINE{u"W", u"B", 3, 0.5, 13};
    // With handicap stones present the single move below must not appear. The stones print from 1
    // like moves do, so {3, 9} becomes SB 4,10.
    c.handicapStones = {{3, 3}, {9, 9}, {3, 9}};
    c.moves = {{1, false, 0, 0, u""}};
    EXPECT_EQ(composeMailText(c).text, u"【対局】 g\n【設定】 W,B,3,0.5,13\nSB 4,4\nSB 10,10\nSB 4,10\n\n");
}

// A comma in a player's name cannot end the name's field: the reader takes the whole
// name, and the handicap, komi and size after it.
TEST(MailText, NamesWithCommasKeepTheSettingsLineWhole)
{
    ScopedHostPlatform host;
    MAIL_CONTENT c;
    c.english = true;
    c.gameName = u"g";
    // The reader splits this line at commas, so the writer turns the ASCII comma, the full-width
    // comma and 、 into the half-width ､. The names therefore come back with the replacement, not
    // with the character that was typed.
    c.settings = MAIL_SETTINGS_LINE{u"Lee, Sedol", u"山田、太郎，二段", 2, 0.5, 13};
    const std::u16string text = composeMailText(c).text;
    const auto header = readMailHeader(splitMailLines(text), mailHeadingRules(u""));
    ASSERT_TRUE(header.settings.has_value());
    EXPECT_EQ(header.settings->white, u"Lee､ Sedol");
    EXPECT_EQ(header.settings->black, u"山田､太郎､二段");
    EXPECT_EQ(header.settings->handicap, 2);
    EXPECT_DOUBLE_EQ(header.settings->komi, 0.5);
    EXPECT_EQ(header.settings->boardSize, 13);
}

TEST(MailText, StudyHeadings)
{
    ScopedHostPlatform host;
    MAIL_CONTENT c;
    c.english = true;
    c.gameName = u"g";
    c.study = MailStudyKind::Reference;
    c.studyNumber = 7;
    c.moves = {{7, false, 0, 0, u""}};
    EXPECT_EQ(composeMailText(c).text, u"[GAME] g\n[REFERENCE] 7\nMOVE 7 1,1   \n\n");
    c.english = false;
    c.study = MailStudyKind::Branch;
    EXPECT_EQ(composeMailText(c).text, u"【対局】 g\n【分岐】 7\n7手　1,1   \n\n");
}

TEST(MailText, NamesThatReadAsHeadings)
{
    ScopedHostPlatform host;
    MAIL_CONTENT c = japaneseGame();
    const MAIL_HEADING_RULES rules = mailHeadingRules(c.titlePattern);
    // One name fits the title pattern, two begin with a Japanese or an English game heading, and
    // the last is ordinary. Each has to come back unchanged, with no part taken for a heading.
    for (const std::u16string name : {u"第3局", u"【対局】の記録", u"[GAME] x", u"普通の名前"}) {
        c.gameName = name;
        const std::u16string text = composeMailText(c).text;
        const MAIL_HEADER header = readMailHeader(splitMailLines(text), rules);
        EXPECT_TRUE(header.found);
        EXPECT_EQ(header.gameName, name);
    }
    // A name that fits the title pattern serves as the heading by itself, so no 【対局】 is put before
    // it.
    c.gameName = u"第3局";
    EXPECT_EQ(mailHeadingLine(c), u"第3局\n");
}

TEST(MailText, BufferLimitDropsCommentsBeforeMoves)
{
    ScopedHostPlatform host;
    MAIL_CONTENT c;
    c.english = true;
    c.gameName = u"g";
    c.capacity = 78;
    c.moves = {{1, false, 0, 0, u""}, {2, false, 1, 1, std::u16string(100, u'x')}, {3, false, 2, 2, u""},
               {4, false, 3, 3, u""}, {5, false, 4, 4, u""}, {6, false, 5, 5, u""}};
    const MAIL_TEXT t = composeMailText(c);
    EXPECT_LE(t.text.size(), c.capacity);
    EXPECT_EQ(t.movesWritten, 4);
    EXPECT_EQ(t.text, u"[GAME] g\nMOVE 1 1,1   \nMOVE 2 2,2   \nMOVE 3 3,3   \nMOVE 4 4,4   \n\n");
    EXPECT_EQ(mailCapacity(5), 2000u);
    EXPECT_EQ(mailCapacity(50), 5000u);
}

TEST(MailParse, SettingsLine)
{
    ScopedHostPlatform host;
    const MAIL_HEADING_RULES rules = mailHeadingRules(u"");
    // Text ahead of the game heading is passed over. Settings are split at commas only, so the
    // space inside the first name survives, and a negative komi is accepted.
    const auto header = readMailHeader(
        splitMailLines(u"quoted text\n【対局】 g\n【設定】 山田 花子,Taro,2,-6.5,13\n1手 4,4"), rules);
    ASSERT_TRUE(header.found);
    ASSERT_TRUE(header.settings.has_value());
    EXPECT_EQ(header.settings->white, u"山田 花子");
    EXPECT_EQ(header.settings->black, u"Taro");
    EXPECT_EQ(header.settings->handicap, 2);
    EXPECT_DOUBLE_EQ(header.settings->komi, -6.5);
    EXPECT_EQ(header.settings->boardSize, 13);
    // Index of the first line after the header: the quoted text is 0, the heading 1, the settings
    // 2 and the first move 3.
    EXPECT_EQ(header.nextLine, 3u);
    // The board size may be left out, and 19 is then assumed.
    const auto noSize = readMailHeader(splitMailLines(u"[GAME] g\n[SETTINGS] a,b,0,6.5\n"), rules);
    EXPECT_EQ(noSize.settings->boardSize, 19);
}

TEST(MailParse, MoveLinesInEveryForm)
{
    ScopedHostPlatform host;
    struct Case {
        std::u16string line;
        int number;
        bool handicapStone;
        bool pass;
        int x, y;
        int errorId;
        std::u16string comment;
    };
    // Full-width and ASCII digits, kanji rows and several separators all lead to the same
    // zero-based point. The error id tells how far reading got: 14026 without a usable move number
    // (five digits are too many), 14028 when a coordinate is absent, 14029 for a bad column and
    // 14030 for a bad row. Coordinates start at 1, so 0 is a bad column.
    const Case cases[] = {
        {u"１２手　４、十六　　いい手", 12, false, false, 3, 15, 0, u"いい手"},
        {u"12手 ４ 十六", 12, false, false, 3, 15, 0, u""},
        {u"第12手　4,16", 12, false, false, 3, 15, 0, u""},
        {u"MOVE 12 4,16  nice, move", 12, false, false, 3, 15, 0, u"nice, move"},
        {u"MOVE 7 PASS   tenuki", 7, false, true, 255, 255, 0, u"tenuki"},
        {u"８手　パス", 8, false, true, 255, 255, 0, u""},
        {u"SB 4,4", 0, true, false, 3, 3, 0, u""},
        {u"Taro Yamada", -1, false, false, -1, -1, 14026, u""},
        {u"MOVE 12", 12, false, false, -1, -1, 14028, u""},
        {u"12 4", 12, false, false, -1, -1, 14028, u""},
        {u"12 0,4", 12, false, false, -1, -1, 14029, u""},
        {u"12 x,4", 12, false, false, -1, -1, 14029, u""},
        {u"12 4,", 12, false, false, -1, -1, 14028, u""},
        {u"12 4,y", 12, false, false, -1, -1, 14030, u""},
        {u"12 4,100", 12, false, false, -1, -1, 14030, u""},
        {u"12345 4,4", -1, false, false, -1, -1, 14026, u""},
    };
    for (const Case& c : cases) {
        const auto read = readMoveLines(splitMailLines(c.line), 0, true);
        ASSERT_EQ(read.size(), 1u) << (&c - cases);
        const MAIL_RECEIVED_LINE& r = read[0];
        EXPECT_EQ(r.number, c.number) << (&c - cases);
        EXPECT_EQ(r.handicapStone, c.handicapStone) << (&c - cases);
        EXPECT_EQ(r.errorId, c.errorId) << (&c - cases);
        // On an error only the number, the stone flag, the id and the quoted line are compared;
        // the -1 coordinates in those rows are placeholders.
        if (c.errorId == 0) {
            EXPECT_EQ(r.pass, c.pass) << (&c - cases);
            EXPECT_EQ(r.x, c.x) << (&c - cases);
            EXPECT_EQ(r.y, c.y) << (&c - cases);
            EXPECT_EQ(r.comment, c.comment) << (&c - cases);
        }
        EXPECT_EQ(r.quoted, c.line);
    }
}

TEST(MailParse, SkipsLinesOfOneTokenAndStopsAtTheFirstWrongLine)
{
    ScopedHostPlatform host;
    // Blank lines, SB and -- have fewer than two tokens and are skipped without an error. "thanks
    // Taro" has two, so it is reported as the third result and reading ends there; 3 6,6 is not
    // reached.
    const auto read = readMoveLines(splitMailLines(u"\n1 4,4\n  \nSB\n2 5,5\n--\nthanks Taro\n3 6,6\n"), 0, false);
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[1].number, 2);
    EXPECT_EQ(read[2].errorId, 14026);
    EXPECT_EQ(read[2].quoted, u"thanks Taro");
}

TEST(MailParse, StudyHeadings)
{
    ScopedHostPlatform host;
    struct Case {
        std::u16string line;
        MailStudyHeading heading;
        MailStudyKind kind;
        int number;
    };
    // A heading without a number is still valid and gives -1. A bracketed word that names no study
    // kind is Invalid, whereas a move line is None, meaning it is no heading at all.
    const Case cases[] = {
        {u"【分岐】 7", MailStudyHeading::Valid, MailStudyKind::Branch, 7},
        {u"[REFERENCE] 12", MailStudyHeading::Valid, MailStudyKind::Reference, 12},
        {u"[BRANCH]", MailStudyHeading::Valid, MailStudyKind::Branch, -1},
        {u"【挿入】 3", MailStudyHeading::Invalid, MailStudyKind::None, -1},
        {u"1手 4,4", MailStudyHeading::None, MailStudyKind::None, -1},
    };
    for (const Case& c : cases) {
        const MAIL_STUDY s = readStudyHeading(c.line);
        EXPECT_EQ(s.heading, c.heading) << (&c - cases);
        EXPECT_EQ(s.kind, c.kind) << (&c - cases);
        EXPECT_EQ(s.number, c.number) << (&c - cases);
    }
}

}  // namespace
