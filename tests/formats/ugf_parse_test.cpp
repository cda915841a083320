/*
 * Parses literal UGF texts and compares the resulting UGF_GAME, with no file or board involved.
 * Header lines fill the title, names, result and handicap; after the data section starts, lines
 * turn into moves that the parser numbers itself. Tables cover the line forms, and the last tests
 * cover the limits on title length, move count and stored text.
 */
#include "formats/ugf_parse.h"
#include "platform/utf.h"
#include "record/kifu_rec.h"

#include <gtest/gtest.h>

namespace {

// The four fields of UGF_MOVE that the tests compare, with an equality operator so that whole
// lists can go into one EXPECT_EQ.
struct Move {
    int kind;
    int number;
    int x;
    int y;
    bool operator==(const Move&) const = default;
};

std::vector<Move> movesOf(const UGF_GAME& game)
{
    std::vector<Move> out;
    for (const UGF_MOVE& m : game.moves) out.push_back({m.kind, m.number, m.x, m.y});
    return out;
}

// GoogleTest finds this by argument type, so it must stay in the same namespace as Move. Without
// it a failure would print raw bytes.
void PrintTo(const Move& m, std::ostream* os)
{
    *os << "{" << m.kind << "," << m.number << "," << m.x << "," << m.y << "}";
}

}  // namespace

TEST(UgfParse, DataLinesGivePointsColoursAndNumbers)
{
    struct Case {
        const char* what;
        std::u16string text;
        std::vector<Move> moves;
        // Counts number 0 stones at the start only: the late number 0 in the last row leaves it at
        // 0.
        int handicapStones;
    };
    // In "PD" P is column 15 and D is row 3; under IGS the row becomes 18 - 3 = 15. T is 19, one
    // past the grid, and a pass has 255 for both coordinates. Numbers are not copied from the
    // text: both handicap stones get 1, so White's "PP,W,1" becomes move 2, and a pass put in
    // before an out-of-turn move takes a number too.
    const Case cases[] = {
        {"JPN letters as they are", u"[Data]\nPD,B,1\n", {{KIFU_BLACK, 1, 15, 3}}, 0},
        {"IGS turns the row over", u"COORDINATETYPE=IGS\n[DATA]\nPD,B1,1,0\n", {{KIFU_BLACK, 1, 15, 15}}, 0},
        {"lower case point and colour", u"[DATA]\npd,b,1\ndp,w,2\n",
         {{KIFU_BLACK, 1, 15, 3}, {KIFU_WHITE, 2, 3, 15}}, 0},
        {"handicap stones are number 1", u"[DATA]\nQD,B,0\nDP,B,0\nPP,W,1\n",
         {{KIFU_BLACK, 1, 16, 3}, {KIFU_BLACK, 1, 3, 15}, {KIFU_WHITE, 2, 15, 15}}, 2},
        {"a point off the grid is a pass", u"[DATA]\nPD,B,1\nTT,W,2\nDD,B,3\n",
         {{KIFU_BLACK, 1, 15, 3}, {KIFU_PASS, 2, 255, 255}, {KIFU_BLACK, 3, 3, 3}}, 0},
        {"a first field of other length is a pass", u"[DATA]\nPDX,B,1\n", {{KIFU_PASS, 1, 255, 255}}, 0},
        {"a move out of turn gets a pass first", u"[DATA]\nQQ,W,1\nPD,B,2\n",
         {{KIFU_PASS, 1, 255, 255}, {KIFU_WHITE, 2, 16, 16}, {KIFU_BLACK, 3, 15, 3}}, 0},
        {"an unknown colour ends the reading", u"[DATA]\nPD,B,1\nDD,X,2\nDP,B,3\n", {{KIFU_BLACK, 1, 15, 3}}, 0},
        {"a line without a comma is skipped", u"[DATA]\nPD\nPD,B,1\n", {{KIFU_BLACK, 1, 15, 3}}, 0},
        {"a second DATA ends the reading", u"[DATA]\nPD,B,1\n[DATA]\nDD,W,2\n", {{KIFU_BLACK, 1, 15, 3}}, 0},
        {"HEADER in the data ends the reading", u"[DATA]\nPD,B,1\n[HEADER]\nDD,W,2\n", {{KIFU_BLACK, 1, 15, 3}}, 0},
        {"moves before the data section are not moves", u"PD,B,1\n[DATA]\nDD,B,1\n", {{KIFU_BLACK, 1, 3, 3}}, 0},
        {"a last line without line feed counts", u"[DATA]\nPD,B,1", {{KIFU_BLACK, 1, 15, 3}}, 0},
        {"a late number 0 is an ordinary move", u"[DATA]\nPD,B,1\nDD,W,2\nDP,B,0\n",
         {{KIFU_BLACK, 1, 15, 3}, {KIFU_WHITE, 2, 3, 3}, {KIFU_BLACK, 3, 3, 15}}, 0},
    };
    for (const Case& c : cases) {
        const UGF_GAME game = parseUgfText(c.text);
        EXPECT_EQ(movesOf(game), c.moves) << c.what;
        EXPECT_EQ(game.handicapStones, c.handicapStones) << c.what;
    }
}

TEST(UgfParse, CoordinateTypeStartsFromJpnInEveryText)
{
    EXPECT_EQ(movesOf(parseUgfText(u"COORDINATETYPE=igs\n[DATA]\nPD,B,1\n"))[0].y, 15);
    // Must come after the IGS text above. A coordinate type kept between calls would give 15 here
    // again.
    EXPECT_EQ(movesOf(parseUgfText(u"[DATA]\nPD,B,1\n"))[0].y, 3);
    // An unknown type leaves the one in force.
    EXPECT_EQ(movesOf(parseUgfText(u"COORDINATETYPE=IGS\nCOORDINATETYPE=XYZ\n[DATA]\nPD,B,1\n"))[0].y, 15);
}

TEST(UgfParse, HeaderFields)
{
    // Keys and section names are in mixed case on purpose, and the black player's name ends in an
    // ordinary and a full-width space, both of which must be trimmed.
    const UGF_GAME game = parseUgfText(
        u"[Header]\n"
        u"Title=Cup,Final,2\n"
        u"Date=2024/05/06\n"
        u"Hdcp=0,6.5\n"
        u"PlayerB=Sato 　,3d\n"
        u"WMEMB1=Ito,\n"
        u"Winner=W,C\n"
        u"Place=Tokyo\n"
        u"Rule=JPN\n"
        u"Unknown=1\n"
        u"[Other]\n"
        u"Size=19\n");
    EXPECT_EQ(ugfGameName(game), u"CupFinal,2");
    EXPECT_EQ(game.date, u"2024/05/06");
    EXPECT_EQ(game.handicap, 0);
    EXPECT_DOUBLE_EQ(game.komi.value(), 6.5);
    EXPECT_EQ(game.blackName, u"Sato");
    EXPECT_EQ(game.blackRank, u"3d");
    EXPECT_EQ(game.whiteName, u"Ito");
    // "Ito," has a comma but nothing after it, which counts as no rank rather than an empty one.
    EXPECT_FALSE(game.whiteRank.has_value());
    EXPECT_EQ(game.result, 2);
    EXPECT_FLOAT_EQ(game.margin.value(), 1000.0f);
    EXPECT_EQ(game.place, u"Tokyo");
    // The handicap is held to 0 to 9. The first number does not fit in 32 bits and must still end
    // at 9 instead of wrapping round.
    EXPECT_EQ(parseUgfText(u"HDCP=99999999999,1e3").handicap, 9);
    EXPECT_EQ(parseUgfText(u"HDCP=-4").handicap, 0);
    // A place of blanks counts as absent. A player's name is a plain string and is just empty.
    EXPECT_FALSE(parseUgfText(u"PLACE=  \nPLAYERB=\n").place.has_value());
    EXPECT_TRUE(parseUgfText(u"PLAYERB=\n").blackName.empty());
}

TEST(UgfParse, WinnerAndTitleForms)
{
    struct Case {
        std::u16string line;
        int result;
        std::optional<float> margin;
    };
    // The letters T and C become the margins 2000 and 1000. With the unknown winner D the 5 is
    // dropped too, so no margin is left without a result.
    const Case winners[] = {
        {u"WINNER=B,3.5", 1, 3.5f},
        {u"WINNER=W,T", 2, 2000.0f},
        {u"WINNER=W,C", 2, 1000.0f},
        {u"WINNER=B", 1, std::nullopt},
        {u"WINNER=D,5", 0, std::nullopt},
    };
    for (const Case& c : winners) {
        SCOPED_TRACE(utf16ToUtf8(c.line));
        const UGF_GAME game = parseUgfText(c.line);
        EXPECT_EQ(game.result, c.result);
        EXPECT_EQ(game.margin, c.margin);
    }

    struct Title {
        std::u16string line;
        std::u16string name;
    };
    // The first comma separates two parts that are joined without it, and later commas belong to
    // the text. Leading commas fall away, and two in a row separate like one.
    const Title titles[] = {
        {u"TITLE=Cup,Final,2", u"CupFinal,2"},
        {u"TITLE=,Cup,Final", u"CupFinal"},
        {u"TITLE=Cup,,Final", u"CupFinal"},
        {u"TITLE=Cup  ", u"Cup"},
        {u"TITLE=", u""},
    };
    for (const Title& t : titles) EXPECT_EQ(ugfGameName(parseUgfText(t.line)), t.name);
}

TEST(UgfParse, HeaderScanTakesTheFirstTitleOnly)
{
    EXPECT_EQ(scanUgfTitle(u"PLAYERB=A\nTITLE=Cup,Final,2\nTITLE=Other\n"), u"CupFinal,2");
    EXPECT_EQ(scanUgfTitle(u"[DATA]\nPD,B,1\n"), u"");
    std::u16string longTitle = u"TITLE=" + std::u16string(300, u'a');
    EXPECT_EQ(scanUgfTitle(longTitle).size(), 255u);
    // A cut never leaves half a surrogate pair.
    std::u16string pairs = u"TITLE=";
    for (int i = 0; i < 200; ++i) pairs += u"\U0001F600";
    const std::u16string cut = scanUgfTitle(pairs);
    // 200 pairs are 400 code units. A cut at 255 would split the 128th pair, so 127 whole pairs
    // remain.
    EXPECT_EQ(cut.size(), 254u);
}

TEST(UgfParse, LimitsOfTheRecordAndTheTextPool)
{
    std::u16string text = u"[DATA]\n";
    // The colours alternate so that no passes are put in between, and the 1024 moves kept are the
    // first 1024 lines. The same two points repeat, since the parser does not check whether a
    // point is taken.
    for (int i = 1; i <= 1100; ++i) text += i % 2 ? u"PD,B,1\n" : u"DD,W,2\n";
    EXPECT_EQ(parseUgfText(text).moves.size(), 1024u);

    // The six header texts share 16384 code units; what does not fit is dropped.
    const std::u16string big(16000, u'x');
    const UGF_GAME game = parseUgfText(u"PLACE=" + big + u"\nTITLE=" + big + u"\nPLAYERB=A,3d\n");
    EXPECT_EQ(game.place->size(), 16000u);
    // After the place at most 384 units are left, so the title is dropped whole, not shortened.
    // The short rank that follows still fits.
    EXPECT_FALSE(game.title[0].has_value());
    EXPECT_EQ(game.blackRank, u"3d");
}
