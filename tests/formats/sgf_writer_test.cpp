/*
 * Checks the bytes the SGF writer produces against literal texts and one stored file. The node
 * table calls an SgfWriter directly in its plain form, so it sees no root node, while the other
 * output tests go through buildSgfFile or sgfFileBytes and see the whole file with its byte order
 * mark or character set property. Records are filled entry by entry in the order in which they
 * should be written. A platform object is set up at the start of each test, since text conversion
 * and file access depend on it.
 */
#include "formats/record_text.h"
#include "formats/sgf_save.h"
#include "formats/sgf_writer.h"
#include "platform/host/host_platform.h"
#include "platform/utf.h"
#include "sgf_test_support.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A complete header that the tests below start from. RootNodeVariants overwrites single fields of
// a fresh copy, so a value changed here shows up in the expected texts of that table as well as in
// the comparison with writer_example.sgf.
SGF_GAME_HEADER exampleHeader()
{
    SGF_GAME_HEADER h;
    h.name = u"Test";
    h.black = u"A";
    h.white = u"B";
    h.komi = 6.5f;
    h.result = 2;
    h.margin = 1000;
    h.year = 2024;
    h.month = 5;
    h.day = 6;
    h.gameType = 1;
    h.formatVersion = 3;
    return h;
}

// Writes from entry 0 without a root node. The closing ")" comes from the node writer itself,
// which is why even an empty record gives ")\r\n". The mail flag goes in twice, once inside the
// options and once as an argument, and both must agree.
std::string nodesOf(const CKifuRecord& record, const SGF_WRITE_OPTIONS& options = {})
{
    SgfWriter w(options, SgfTextForm::Plain);
    w.writeSgfNodes(record, 0, options.forMail);
    return w.bytes;
}

}  // namespace

TEST(SgfWriter, WritesTheExampleFileByteForByte)
{
    ScopedHostPlatform host;
    CKifuRecord main(0, 0, 1, nullptr);
    buildExampleRecord(main);
    const std::string expected = readTestFile("writer_example.sgf");
    // Checked before the contents, so that a missing test file, or one whose CR LF pairs were
    // converted on the way, stops the test here instead of looking like a writer error.
    ASSERT_EQ(expected.size(), 172u);
    EXPECT_EQ(buildSgfFile(exampleHeader(), main, 0, {}), expected);
}

TEST(SgfWriter, GameEntryFieldsAndMembersMakeTheSameFile)
{
    ScopedHostPlatform host;
    MEMBER_TABLE members;
    GAME_ID_INFO game;
    game.gameName = u"Test";
    MEMBER_INFO a, b;
    a.name = u"A";
    b.name = u"B";
    // The game entry refers to its players by the numbers addMember returns. The names A and B are
    // set nowhere else, so they can reach PB and PW only through the member table.
    game.blackMember = addMember(members, a);
    game.whiteMember = addMember(members, b);
    game.komi = 6.5f;
    game.result = kResultWhiteWins;
    game.margin = 1000;
    game.startDate = {2024, 5, 6, 0};
    game.gameType = kGameTypeMailGo;
    // The high byte is deliberately not zero: a writer that took the whole value would put 515
    // into FV instead of 3.
    game.cloudFlags = 0x0203;  // format version 3 in the low byte
    CIgoBoardBase board;
    board.createMainRecord();
    buildExampleRecord(*board.mainRecord);
    SETTINGS_INFO settings;
    // Stated here because the settings choose the encoding on this path; the test above gets UTF-8
    // from default write options.
    settings.sgfEncoding = SGF_CHARSET_UTF8;
    EXPECT_EQ(sgfFileBytes(board, game, members, settings, false), readTestFile("writer_example.sgf"));
}

TEST(SgfWriter, NodesLinesAndComments)
{
    ScopedHostPlatform host;
    struct Case {
        const char* what;
        std::function<void(CKifuRecord&)> build;
        SGF_WRITE_OPTIONS options;
        std::string expected;
    };
    const Case cases[] = {
        {"an empty record", [](CKifuRecord&) {}, {}, ")\r\n"},
        {"eleven moves: ten to a line",
         [](CKifuRecord& r) {
             // Move i stands at column i - 1 of the top row, so move 1 is "aa", move 10 is "ja"
             // and closes the first line, and move 11 is "ka" on the next.
             for (int i = 1; i <= 11; ++i) addEntry(r, i % 2 ? KIFU_BLACK : KIFU_WHITE, i, i - 1, 0);
         },
         {},
         ";B[aa];W[ba];B[ca];W[da];B[ea];W[fa];B[ga];W[ha];B[ia];W[ja]\r\n;B[ka])\r\n"},
        {"a mark with comment stays on the line of the move after it",
         [](CKifuRecord& r) {
             addEntry(r, KIFU_BLACK, 1, 0, 0);
             // A comment normally ends the line, but here the break waits for the following move:
             // W[cc] ends the line after only two moves.
             addMark(r, 1, 1, 1, MARK_TYPE_TRIANGLE, 0, u"look");
             addEntry(r, KIFU_WHITE, 2, 2, 2);
             addEntry(r, KIFU_BLACK, 3, 3, 3);
         },
         {},
         ";B[aa];TR[bb]C[look];W[cc]\r\n;B[dd])\r\n"},
        {"a pass keeps its comment but not its time; line breaks become backslashes",
         [](CKifuRecord& r) {
             // CR and LF are replaced one by one, so this text has two backslashes between a and
             // b. The 40 is dropped because the entry is a pass. In the next entry -2 comes out as
             // 120, which is 2 times 60, while the positive 30 of the mail row stays 30.
             addEntry(r, KIFU_PASS, 1, kNoPoint, kNoPoint, u"a\r\nb", 40);
             addEntry(r, KIFU_WHITE, 2, 0, 0, {}, -2);
         },
         {},
         ";B[tt]C[a\\\\b]\r\n;W[aa]C[<120>])\r\n"},
        {"marks of every kind; a mark type without property writes nothing",
         [](CKifuRecord& r) {
             addMark(r, 0, 0, 0, MARK_TYPE_CIRCLE);
             addMark(r, 0, 1, 0, MARK_TYPE_SQUARE);
             addMark(r, 0, 2, 0, MARK_TYPE_CROSS);
             // Letters are given as an index from 0, so 2 is "C" and 25 is "z". The sign labels
             // below carry the character itself.
             addMark(r, 0, 3, 0, MARK_TYPE_CAPITAL_LETTER, 2);
             addMark(r, 0, 4, 0, MARK_TYPE_SMALL_LETTER, 25);
             addMark(r, 0, 5, 0, MARK_TYPE_SIGN_LABEL, '+', u"Joseki");
             addMark(r, 0, 6, 0, MARK_TYPE_SIGN_LABEL_SMALL, '-');
             // The comment must disappear together with the mark; written alone it would attach to
             // the node before it.
             addMark(r, 0, 7, 0, 0, 0, u"never written");
             addEntry(r, KIFU_SETUP_WHITE, 0, 8, 0);
         },
         {},
         ";CR[aa];SQ[ba];MA[ca];LB[da:C];LB[ea:z];LB[fa:+]C[Joseki];LB[ga:-];AW[ia])\r\n"},
        {"nested variations",
         [](CKifuRecord& r) {
             addEntry(r, KIFU_BLACK, 1, 0, 0);
             // The variation is linked after move 1 and before the main line's own move 2, and the
             // writer keeps that order: both side lines open and close before W[dd]. The inner one
             // is linked as LINK_REFERENCE and is still written out in full.
             CKifuRecord* v = addVariation(r, 1);
             addEntry(*v, KIFU_WHITE, 2, 1, 1);
             CKifuRecord* inner = addVariation(*v, 2, LINK_REFERENCE);
             addEntry(*inner, KIFU_BLACK, 3, 2, 2);
             addEntry(r, KIFU_WHITE, 2, 3, 3);
         },
         {},
         ";B[aa](\r\n;W[bb](\r\n;B[cc])\r\n)\r\n;W[dd])\r\n"},
        {"for mail without comments: no variation, no comment, the time alone",
         [](CKifuRecord& r) {
             addEntry(r, KIFU_BLACK, 1, 0, 0, u"secret", 30);
             addVariation(r, 1);
             addMark(r, 1, 1, 1, MARK_TYPE_CIRCLE, 0, u"hidden");
             addEntry(r, KIFU_WHITE, 2, 2, 2, u"secret too");
         },
         {SGF_CHARSET_UTF8, true, true},
         ";B[aa]C[<30>];CR[bb];W[cc])\r\n"},
    };
    for (const Case& c : cases) {
        CKifuRecord record(0, 0, 1, nullptr);
        c.build(record);
        EXPECT_EQ(nodesOf(record, c.options), c.expected) << c.what;
    }
}

TEST(SgfWriter, RootNodeVariants)
{
    ScopedHostPlatform host;
    struct Case {
        const char* what;
        std::function<void(SGF_GAME_HEADER&, CKifuRecord&)> build;
        // Passed to buildSgfFile apart from the header's own handicap. The row with handicap
        // stones sets both to 3.
        int boardHandicap;
        std::string expectedStart;
    };
    const Case cases[] = {
        {"no result, no date, empty record",
         [](SGF_GAME_HEADER& h, CKifuRecord&) {
             h.result = 0;
             // The year alone decides whether a date is written; month and day still hold 5 and 6
             // here.
             h.year = 0;
         },
         0,
         "(;CA[UTF-8]FF[3]GM[1]SZ[19]KM[6.5]AP[Morivo:Type=1,Flag=0,Tag=0,FV=3]\r\nGN[Test]\r\nPB[A]PW[B]\r\n)\r\n"},
        {"jigo and a small board",
         [](SGF_GAME_HEADER& h, CKifuRecord&) {
             // The margin is still 1000 from the example header and must not appear in a drawn
             // result. A komi of 0 is written as KM[0.0], not left out.
             h.result = 3;
             h.smallBoard = true;
             h.komi = 0;
         },
         0, "(;CA[UTF-8]FF[3]GM[1]SZ[13]KM[0.0]RE[0]AP"},
        {"Black by 2.5, flags as a signed number, tag",
         [](SGF_GAME_HEADER& h, CKifuRecord&) {
             h.result = 1;
             h.margin = 2.5f;
             // As a signed 16-bit number 0x8400 is 33792 - 65536 = -31744.
             h.gameFlags = 0x8400;
             h.tag = 64;
         },
         0, "(;CA[UTF-8]FF[3]GM[1]SZ[19]KM[6.5]RE[B+2.5]AP[Morivo:Type=1,Flag=-31744,Tag=64,FV=3]\r\n"},
        {"three handicap stones: HA, the stones in the root, White first",
         [](SGF_GAME_HEADER& h, CKifuRecord& r) {
             h.handicap = 3;
             h.komi = 0.5f;
             h.result = 0;
             h.year = 0;
             // The three stones share number 1 and end up together in AB, so the first node after
             // the root is White's move with number 2. Column 15 is "p" and row 3 is "d", hence
             // "pd" for (15, 3).
             addEntry(r, KIFU_BLACK, 1, 3, 3);
             addEntry(r, KIFU_BLACK, 1, 15, 15);
             addEntry(r, KIFU_BLACK, 1, 15, 3);
             addEntry(r, KIFU_WHITE, 2, 2, 15);
         },
         3,
         "(;CA[UTF-8]FF[3]GM[1]SZ[19]HA[3]KM[0.5]AP[Morivo:Type=1,Flag=0,Tag=0,FV=3]\r\nGN[Test]\r\nPB[A]PW[B]\r\n"
         "AB[dd][pp][pd]\r\n;W[cp])\r\n"},
        {"a setup position of white stones, with its game comment",
         [](SGF_GAME_HEADER& h, CKifuRecord& r) {
             h.gameFlags = 0x10;
             h.gameComment = u"Problem 1";
             h.result = 0;
             h.year = 0;
             addEntry(r, KIFU_SETUP_WHITE, 0, 0, 0);
             addEntry(r, KIFU_SETUP_WHITE, 0, 1, 0);
             // Counts the setup entries at the head of the record. They are gathered in the root
             // as AW[aa][ba], whereas the setup stone in the node table gets a node of its own.
             r.setupCount = 2;
             addEntry(r, KIFU_BLACK, 1, 2, 0);
         },
         0,
         "(;CA[UTF-8]FF[3]GM[1]SZ[19]KM[6.5]AP[Morivo:Type=1,Flag=16,Tag=0,FV=3]\r\nGN[Test]\r\nPB[A]PW[B]\r\n"
         "GC[Problem 1]\r\nAW[aa][ba]\r\n;B[ca])\r\n"},
        {"a \"]\" in a text switches the file to escapes",
         [](SGF_GAME_HEADER& h, CKifuRecord& r) {
             // Escaping holds for the whole file and is announced by Esc=1. Then "]" and "\" get a
             // backslash in front, "[" stays as it is, and line breaks in comments are kept
             // instead of being turned into backslashes.
             h.name = u"Cup [final]";
             h.result = 0;
             h.year = 0;
             addEntry(r, KIFU_BLACK, 1, 0, 0, u"a]b\\c\r\nd");
         },
         0,
         "(;CA[UTF-8]FF[3]GM[1]SZ[19]KM[6.5]AP[Morivo:Type=1,Flag=0,Tag=0,FV=3,Esc=1]\r\nGN[Cup [final\\]]\r\n"
         "PB[A]PW[B]\r\n;B[aa]C[a\\]b\\\\c\r\nd]\r\n)\r\n"},
    };
    for (const Case& c : cases) {
        SGF_GAME_HEADER h = exampleHeader();
        CKifuRecord record(0, 0, 1, nullptr);
        c.build(h, record);
        const std::string file = buildSgfFile(h, record, c.boardHandicap, {});
        // This has to stop the test on failure, because taking the text from offset 3 throws when
        // the file is shorter than the mark.
        ASSERT_EQ(file.substr(0, 3), "\xEF\xBB\xBF") << c.what;
        EXPECT_EQ(file.substr(3, c.expectedStart.size()), c.expectedStart) << c.what;
    }
}

// A system whose own code page is Western: Shift_JIS files must not depend on it.
class WesternHostPlatform : public HostPlatform {
public:
    // Registers itself for the lifetime of the object. The destructor leaves no platform at all
    // rather than the previous one, so it must not be nested inside another platform object.
    WesternHostPlatform() { setPlatform(this); }
    ~WesternHostPlatform() override { setPlatform(nullptr); }
    bool decodeCodePage(int codePage, std::string_view bytes, std::u16string& out) override
    {
        // Code page 0 means the system's own and is the only one redirected. An explicit 932
        // passes through unchanged.
        return HostPlatform::decodeCodePage(codePage == 0 ? 1252 : codePage, bytes, out);
    }
    bool encodeCodePage(int codePage, std::u16string_view text, std::string& out) override
    {
        return HostPlatform::encodeCodePage(codePage == 0 ? 1252 : codePage, text, out);
    }
};

TEST(SgfWriter, ShiftJisAndUtf16Output)
{
    WesternHostPlatform host;
    SGF_GAME_HEADER h = exampleHeader();
    h.name = u"名人戦é";
    h.result = 0;
    h.year = 0;
    CKifuRecord empty(0, 0, 1, nullptr);

    std::string sjisName;
    // Encodes just the three characters that Shift_JIS has. The é is missing there and is expected
    // as "?".
    ASSERT_TRUE(platform().encodeCodePage(932, u"名人戦", sjisName));
    const std::string sjis = buildSgfFile(h, empty, 0, {SGF_CHARSET_SHIFT_JIS, false, false});
    EXPECT_EQ(sjis.substr(0, 16), "(;CA[Shift_JIS]F");
    EXPECT_NE(sjis.find("GN[" + sjisName + "?]"), std::string::npos);
    // Read back by its CA, not by the system's code page; a file without CA uses the latter.
    EXPECT_NE(decodeRecordBytes(sjis).find(u"GN[名人戦?]"), std::u16string::npos);
    // In code page 1252 the byte E9 is é. In Shift_JIS it would be the first half of a two-byte
    // character and swallow the "]".
    EXPECT_EQ(decodeRecordBytes("(;GN[\xE9])"), u"(;GN[\u00E9])");

    const std::string utf16 = buildSgfFile(h, empty, 0, {SGF_CHARSET_UTF16, false, false});
    // UTF-16 output has no CA property; its byte order mark FF FE tells the encoding. Each ASCII
    // character then takes two bytes, low byte first, so "(" is at offset 2 and its zero byte at
    // 3.
    const std::string expected = "(;FF[3]";
    ASSERT_GE(utf16.size(), 2 + expected.size() * 2);
    EXPECT_EQ(utf16.substr(0, 2), "\xFF\xFE");
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(utf16[2 + 2 * i], expected[i]);
        EXPECT_EQ(utf16[3 + 2 * i], '\0');
    }
}

TEST(SgfWriter, FileNamesAndFailures)
{
    ScopedHostPlatform host;
    // The semicolon is replaced along with the characters Windows forbids in names; the space
    // stays.
    EXPECT_EQ(makeSgfFileName(u"a/b>c<d?e:f\"g\\h*i|j;k l"), u"a_b_c_d_e_f_g_h_i_j_k l");

    CIgoBoardBase board;
    // With a main record in place, the failures below come from the null game entry and from the
    // folder that does not exist.
    board.createMainRecord();
    MEMBER_TABLE members;
    SETTINGS_INFO settings;
    EXPECT_FALSE(saveSgfFile(board, nullptr, members, settings, u"unused.sgf", false));
    GAME_ID_INFO game;
    EXPECT_FALSE(saveSgfFile(board, &game, members, settings, u"/no/such/folder/x.sgf", false));
}
