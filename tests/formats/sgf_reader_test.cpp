/*
 * Feeds short texts to the SGF reader and compares a printed dump of the tree it builds, which
 * shows order, numbers and nesting. Read holds the board, game entry and member table that a read
 * fills, and most tests go through it. Two tests also save what was read or built, read it again
 * and expect the same tree or the same bytes. Each test sets up a ScopedHostPlatform first, and it
 * stays in place for the calls that follow.
 */
#include "formats/record_text.h"
#include "formats/sgf_dump.h"
#include "formats/sgf_reader.h"
#include "formats/sgf_save.h"
#include "platform/host/host_platform.h"
#include "platform/utf.h"
#include "sgf_test_support.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

// One object may read several texts in a row. The dump then has to show the last text alone, while
// the member table is the same one throughout; tests that need a clean start make a new Read.
struct Read {
    CIgoBoardBase board;
    GAME_ID_INFO game;
    MEMBER_TABLE members;

    // The dump of the main record after reading text.
    std::string operator()(std::u16string_view text, SGF_READ_OPTIONS options = {})
    {
        readSgfRecord(board, game, &members, options, std::u16string(text));
        // The main record is dereferenced without a null check, so a read must leave one in place
        // even for a text with no game tree, which dumps as an empty string.
        return dumpSgfRecord(*board.mainRecord);
    }
};

}  // namespace

TEST(SgfReader, ReadsTheWriterExampleBackIntoTheSameTree)
{
    ScopedHostPlatform host;
    Read read;
    const std::string file = readTestFile("writer_example.sgf");
    // Skips three bytes, the length of a UTF-8 byte order mark, because the text goes straight to
    // the reader without decodeRecordBytes. An empty fixture makes substr throw here.
    read(utf8ToUtf16(file.substr(3)));
    EXPECT_EQ(dumpSgfGame(read.game, &read.members, *read.board.mainRecord),
              "game name=Test black=A white=B size=19 handicap=0 komi=6.5 result=2/1000 date=2024-05-06 type=1 "
              "flags=1024 tag=0\n"
              "0 B 1 pd elapsed=30 comment=\"Hello\"\n"
              "1 W 2 dp\n"
              "2 LINK 2 tt branch #1\n"
              "  0 B 3 dd\n"
              "3 B 3 pp\n"
              "4 PASS 4 tt\n");
    EXPECT_EQ(read.game.cloudFlags & 0xFF, 3);

    // The same tree built by hand must dump alike, which ties the test helpers to the text the
    // reader gets from the fixture.
    CKifuRecord expected(0, 0, 1, nullptr);
    buildExampleRecord(expected);
    EXPECT_EQ(dumpSgfRecord(*read.board.mainRecord), dumpSgfRecord(expected));
}

TEST(SgfReader, VariationsMovesAndSetupStones)
{
    ScopedHostPlatform host;
    struct Case {
        const char* what;
        std::u16string_view text;
        // A line gives the entry's index, kind, move number and point; a child's entries follow
        // their link, two spaces deeper. The point pd is column 15, row 3, counted from 0, and tt
        // is printed for passes and links.
        std::string expected;
    };
    // A branch holds moves that follow the link's number, while a reference starts again at that
    // number. After B 5 White is due, so a variation opening with B[cc] becomes a reference whose
    // first move is 5 too. In a main line the same clash is settled by a pass: B[aa];B[bb] gives
    // moves 1, 2 (pass) and 3. In the comment row 40000 is beyond the 16-bit elapsed field, and
    // the expected -666 is 40000 / 60 cut to a whole number with its sign turned.
    const Case cases[] = {
        {"standard variations at depth 2 stay branches",
         u"(;GM[1];B[pd](;W[dp];B[pp])(;W[dd]))",
         "0 B 1 pd\n1 LINK 1 tt branch #1\n  0 W 2 dp\n  1 B 3 pp\n2 LINK 1 tt branch #2\n  0 W 2 dd\n"},
        {"an R bracket is a reference to the move it follows",
         u"(;B[aa];W[ba];B[ca];W[da];B[ea](R;B[fa]))",
         "0 B 1 aa\n1 W 2 ba\n2 B 3 ca\n3 W 4 da\n4 B 5 ea\n5 LINK 5 tt reference #1\n  0 B 5 fa\n"},
        {"a variation of the wrong colour becomes a reference",
         u"(;B[aa];W[ba];B[ca];W[da];B[ea](;B[cc]))",
         "0 B 1 aa\n1 W 2 ba\n2 B 3 ca\n3 W 4 da\n4 B 5 ea\n5 LINK 5 tt reference #1\n  0 B 5 cc\n"},
        {"a mark before the first move of a wrong-colour variation follows the move before",
         u"(;B[aa];W[ba];B[ca];W[da];B[ea](;TR[bb]B[cc];W[dd]))",
         "0 B 1 aa\n1 W 2 ba\n2 B 3 ca\n3 W 4 da\n4 B 5 ea\n5 LINK 5 tt reference #1\n  0 MARK 4 bb TR\n"
         "  1 B 5 cc\n  2 W 6 dd\n"},
        {"White first: Black passed", u"(;W[dd];B[ee])", "0 PASS 1 tt\n1 W 2 dd\n2 B 3 ee\n"},
        {"B[] and W[] are passes", u"(;B[aa];W[];B[];W[bb])", "0 B 1 aa\n1 PASS 2 tt\n2 PASS 3 tt\n3 W 4 bb\n"},
        {"two moves of one colour: a pass between",
         u"(;B[aa];B[bb])", "0 B 1 aa\n1 PASS 2 tt\n2 B 3 bb\n"},
        {"handicap stones in the root", u"(;AB[pd][dp];W[dd])", "0 B 1 pd\n1 B 1 dp\n2 W 2 dd\n"},
        {"setup stones with the setup flag",
         u"(;AP[Morivo:Type=0,Flag=16,Tag=0,FV=0]AB[pd]AW[dp];B[dd])",
         "0 AB 0 pd\n1 AW 0 dp\n2 B 1 dd\n"},
        // Handicap stones must be the first entries of the main record: the writer puts
        // exactly those into the root, so anything before them would change colour or vanish.
        {"black stones after a white setup stone are no handicap",
         u"(;AW[aa]AB[pd][dp];W[dd])", "0 AW 0 aa\n1 AB 0 pd\n2 AB 0 dp\n3 PASS 1 tt\n4 W 2 dd\n"},
        {"black stones after Black's first move are no handicap",
         u"(;B[aa]AB[bb][cc];W[dd])", "0 B 1 aa\n1 AB 1 bb\n2 AB 1 cc\n3 W 2 dd\n"},
        {"with the setup flag a late black stone is no handicap either",
         u"(;AP[Morivo:Type=0,Flag=16,Tag=0,FV=0]TR[ee]AB[pd];B[dd])", "0 MARK 0 ee TR\n1 AB 0 pd\n2 B 1 dd\n"},
        {"stones put on the board during the game, marks and labels",
         u"(;B[aa];W[bb]AB[cc]AW[dd];TR[ee]MA[ff]CR[gg]SQ[hh];LB[ii:x][jj:Q][kk:+][ll:-][mm:1])",
         "0 B 1 aa\n1 W 2 bb\n2 AB 2 cc\n3 AW 2 dd\n4 MARK 2 ee TR\n5 MARK 2 ff MA\n6 MARK 2 gg CR\n"
         "7 MARK 2 hh SQ\n8 MARK 2 ii LB:x\n9 MARK 2 jj LB:Q\n10 MARK 2 kk SIGN+\n11 MARK 2 ll SIGN-\n12 MARK 2 mm NONE\n"},
        {"points with t: moves pass, stones and marks are dropped",
         u"(;B[tt];W[at];B[ta]AB[tt]TR[at])", "0 PASS 1 tt\n1 PASS 2 tt\n2 PASS 3 tt\n"},
        {"comments: elapsed prefix, root comment ignored, a bare node's comment joins the move's",
         u"(;C[root];B[aa]C[<40000>text];C[more];W[bb]C[<7>])",
         "0 B 1 aa elapsed=-666 comment=\"text\\r\\nmore\"\n1 W 2 bb elapsed=7\n"},
        {"a variation's answer kind from its first comment",
         u"(;B[aa](;W[bb]C[!正解:good])(;W[cc]))",
         "0 B 1 aa\n1 LINK 1 tt branch #1 answer=1 comment=\"!正解:good\"\n  0 W 2 bb comment=\"!正解:good\"\n2 LINK 1 tt branch #2\n"
         "  0 W 2 cc\n"},
        {"only the first game tree is read", u"(;B[aa])(;B[bb])", "0 B 1 aa\n"},
        {"a text without game tree reads nothing", u"no record here", ""},
        {"a text that ends early keeps what was read", u"(;B[aa](;W[bb];B[cc", "0 B 1 aa\n1 LINK 1 tt branch #1\n  0 W 2 bb\n"},
    };
    for (const Case& c : cases) {
        // A new Read for each row keeps one row's board, game and members out of the next.
        Read read;
        EXPECT_EQ(read(c.text), c.expected) << c.what;
    }
}

TEST(SgfReader, HandicapAndSetupCountsOfTheMainRecord)
{
    ScopedHostPlatform host;
    Read read;
    read(u"(;HA[2]AB[pd][dp];W[dd])");
    EXPECT_EQ(read.board.mainRecord->handicapCount, 2);
    EXPECT_EQ(read.board.mainRecord->numberOffset, -1);
    EXPECT_EQ(read.board.handicapCount, 2);
    EXPECT_EQ(read.game.handicap, 2);

    // Flag=48 contains the setup bit 16, so the same two black stones now count as setup stones.
    // The handicap count of 2 from the first read must not carry over.
    read(u"(;AP[Morivo:Type=0,Flag=48,Tag=0,FV=0]AB[pd][dp];B[dd])");
    EXPECT_EQ(read.board.mainRecord->setupCount, 2);
    EXPECT_EQ(read.board.mainRecord->handicapCount, 0);
    EXPECT_EQ(read.board.mainRecord->keepFirstEntry, 1);
    EXPECT_EQ(read.board.mainRecord->numberOffset, -1);
}

TEST(SgfReader, GameEntryFromRootProperties)
{
    ScopedHostPlatform host;
    struct Case {
        std::u16string_view root;
        // Searched for as a part of the dump line, so a row names only the fields it is about. The
        // space after a name such as "Final " proves that the name ends there.
        std::string expected;
    };
    // A result is the winner and the margin: 1 for Black, 2 for White, 3 for a draw, with 1000 for
    // resignation and 2000 for time. The reader adds 1024 to the flags itself, so Flag=1 gives
    // 1025. Type=7 falls back to 0, and Tag=255 keeps its upper four bits, 240. The misspelt Flg
    // leaves Type=2 in force, but the flags and the tag after it stay at their defaults.
    const Case cases[] = {
        {u"RE[B+R]", "result=1/1000"},
        {u"RE[W+T]", "result=2/2000"},
        {u"RE[b+3.5]", "result=1/3.5"},
        {u"RE[0]", "result=3/0"},
        {u"RE[Void]", "result=0/0"},
        {u"SZ[13]KM[-0.5]HA[0]", "size=13 handicap=0 komi=-0.5"},
        {u"DT[2024/05/06,07]", "date=2024-05-06"},
        {u"GN[Final   ]", "name=Final "},
        {u"EV[Cup]GN[Final]RO[2]", "name=Cup,Final,2 "},
        {u"GC[Club]RO[3]", "name=Club,3 "},
        {u"AP[Morivo:Type=0,Flag=16,Tag=0,FV=0]GC[the game comment]GN[Final]", "name=Final "},
        {u"AP[Morivo:Type=7,Flag=1,Tag=255,FV=2]", "type=0 flags=1025 tag=240"},
        {u"AP[Morivo:Type=2,Flg=1,Tag=255]", "type=2 flags=1024 tag=0"},
        {u"AP[Other:1.0]", "type=0 flags=1024 tag=0"},
    };
    for (const Case& c : cases) {
        Read read;
        // An old name is put in first, so the name rows show that the root properties replace it
        // and do not join it.
        read.game.gameName = u"From file";
        read(u"(;" + std::u16string(c.root) + u";B[aa])");
        const std::string line = dumpSgfGame(read.game, &read.members, *read.board.mainRecord);
        EXPECT_NE(line.find(c.expected), std::string::npos) << utf16ToUtf8(c.root) << "\n" << line;
    }
}

TEST(SgfReader, PlayersRanksTimeStampAndModes)
{
    ScopedHostPlatform host;
    // Set before the read, because the reader takes the time stamp for lastUpdate from the host's
    // clock.
    host.fixedUtc = DATE_TIME{2025, 1, 2, 3, 4, 5};
    Read read;
    MEMBER_INFO known;
    known.name = u"Known";
    // A player who is already a member must be matched by name and keep this number; the unknown
    // one is added, with the trailing space cut from the name.
    const int knownNumber = addMember(read.members, known);
    read(u"(;PB[Known]PW[New Player ]BR[3d]PC[Tokyo];B[aa])");
    EXPECT_EQ(read.game.blackMember, knownNumber);
    ASSERT_NE(findMemberByName(read.members, u"New Player"), nullptr);
    EXPECT_EQ(read.game.whiteMember, findMemberByName(read.members, u"New Player")->memberNumber);
    // The texts keep their brackets and their places: the empty part between the commas is for a
    // property that the root does not have.
    EXPECT_EQ(read.game.playerTexts, u"[3d],,[Tokyo]");
    EXPECT_EQ(read.game.gameName, u"");
    EXPECT_EQ(read.game.lastUpdate.year, 2025);
    EXPECT_EQ(read.game.lastUpdate.hour, 3);
    EXPECT_TRUE(read.game.gameFlags & kGameFlagShowUpdateTime);

    // Only the last name of a side counts; the earlier ones do not become members.
    Read twice;
    twice(u"(;PB[First]PB[Second]PW[Third]PW[Fourth];B[aa])");
    EXPECT_EQ(twice.game.blackName, u"Second");
    EXPECT_EQ(twice.game.whiteMember, findMemberByName(twice.members, u"Fourth")->memberNumber);
    EXPECT_EQ(findMemberByName(twice.members, u"First"), nullptr);
    EXPECT_EQ(findMemberByName(twice.members, u"Third"), nullptr);

    Read scratch;
    // A scratch read must leave the entry without a time stamp and without the flag that shows it.
    scratch(u"(;GN[x];B[aa])", {SGF_READ_SCRATCH, false, false});
    EXPECT_EQ(scratch.game.lastUpdate.year, 0);
    EXPECT_FALSE(scratch.game.gameFlags & kGameFlagShowUpdateTime);

    Read problem;
    // Has to be set before the read. The file says Type=1, yet the game must come out as type 3,
    // and its GC text goes to mailSubject instead of the name because Flag=16 is set.
    problem.board.workingMode = kModeProblems;
    problem(u"(;AP[Morivo:Type=1,Flag=16,Tag=0,FV=0]GC[Life and death];B[aa])", {SGF_READ_NEW, true, false});
    EXPECT_EQ(problem.game.gameType, 3);
    EXPECT_EQ((problem.game.gameOptions >> 8) & 0xFF, 0x40);
    EXPECT_EQ(problem.game.mailSubject, u"Life and death");
    EXPECT_EQ(problem.game.gameName, u"");
}

// One Read takes both texts, so the dialect must be chosen anew from each text's AP property. The
// dump prints line breaks as \r\n and doubles a backslash, so the pair before "xjoined" is one
// kept backslash.
TEST(SgfReader, TextsOfOtherProgramsAndTheProgramsOwn)
{
    ScopedHostPlatform host;
    Read read;
    // standard escapes and line breaks in a file of another program
    EXPECT_EQ(read(u"(;FF[4]GN[a\\]b];B[aa]C[one\\]\ntwo \\\\ x\\\njoined])"),
              "0 B 1 aa comment=\"one]\\r\\ntwo \\\\ xjoined\"\n");
    EXPECT_EQ(read.game.gameName, u"a]b");
    // the program's own files: backslashes are line breaks, line feeds are dropped
    EXPECT_EQ(read(u"(;AP[Morivo:Type=0,Flag=0,Tag=0,FV=0]\n;B[aa]C[one\\\\two\nthree])"),
              "0 B 1 aa comment=\"one\\r\\ntwothree\"\n");
}

TEST(SgfReader, TextsWithBracketsSurviveASaveAndARead)
{
    ScopedHostPlatform host;
    Read source;
    source.game.gameName = u"Cup [final]";
    MEMBER_INFO player;
    player.name = u"Ann]e";
    source.game.blackMember = addMember(source.members, player);
    source.board.createMainRecord();
    // The comment combines a bracket, a line break and a backslash, since each of them has a
    // meaning of its own in the file format. The elapsed time of 12 shares the value with it.
    addEntry(*source.board.mainRecord, KIFU_BLACK, 1, 3, 3, u"see ] here\r\nand \\ there", 12);
    addMark(*source.board.mainRecord, 1, 4, 4, MARK_TYPE_SIGN_LABEL, '+', u"[A]");

    const TempFolder folder("morivo_brackets");
    const std::filesystem::path file = folder.path() / "brackets.sgf";
    const std::u16string path = utf8ToUtf16(file.string());
    for (const int charset : {SGF_CHARSET_SHIFT_JIS, SGF_CHARSET_UTF8, SGF_CHARSET_UTF16}) {
        SETTINGS_INFO settings;
        settings.sgfEncoding = static_cast<int16_t>(charset);
        ASSERT_TRUE(saveSgfFile(source.board, &source.game, source.members, settings, path, false));
        Read back;
        // No character set is passed in, so the reader has to recognise it from the file, which is
        // written anew in each round.
        ASSERT_TRUE(readSgfText(back.board, back.game, &back.members, {}, &path));
        EXPECT_EQ(back.game.gameName, u"Cup [final]") << charset;
        EXPECT_NE(findMemberByName(back.members, u"Ann]e"), nullptr) << charset;
        EXPECT_EQ(dumpSgfRecord(*back.board.mainRecord), dumpSgfRecord(*source.board.mainRecord)) << charset;
    }
    std::filesystem::remove(file);
}

TEST(SgfReader, MergesContinuationsOfDeeplyNestedFiles)
{
    ScopedHostPlatform host;
    const std::u16string_view text =
        u"(;GM[1];B[aa](;W[ba](;B[ca](;W[da](;B[ea])(;B[eb]))(;W[db]))(;B[cb]))(;W[bb](;B[cc])(;B[cd](;W[ce]))))";
    // At each fork the first variation is drawn into the line above it and the second stays a
    // branch, still numbered 2. Its link stands before the drawn-in moves: after move 1 comes the
    // link to W bb, then W ba as move 2. Inside that branch the same happens again, with B cc
    // following the link to B cd.
    const std::string merged =
        "0 B 1 aa\n"
        "1 LINK 1 tt branch #2\n"
        "  0 W 2 bb\n"
        "  1 LINK 2 tt branch #2\n"
        "    0 B 3 cd\n"
        "    1 W 4 ce\n"
        "  2 B 3 cc\n"
        "2 W 2 ba\n"
        "3 LINK 2 tt branch #2\n"
        "  0 B 3 cb\n"
        "4 B 3 ca\n"
        "5 LINK 3 tt branch #2\n"
        "  0 W 4 db\n"
        "6 W 4 da\n"
        "7 LINK 4 tt branch #2\n"
        "  0 B 5 eb\n"
        "8 B 5 ea\n";
    Read read;
    EXPECT_EQ(read(text, {SGF_READ_NEW, false, true}), merged);
    // Without the option, or with shallow nesting, the variations stay.
    EXPECT_EQ(read(text, {SGF_READ_NEW, false, false}).substr(0, 30), "0 B 1 aa\n1 LINK 1 tt branch #1");
    EXPECT_EQ(read(u"(;B[aa](;W[bb])(;W[cc]))", {SGF_READ_NEW, false, true}),
              "0 B 1 aa\n1 LINK 1 tt branch #1\n  0 W 2 bb\n2 LINK 1 tt branch #2\n  0 W 2 cc\n");

    // A continuation that would not fit into the full line stays a variation, whole.
    const auto moves = [](int first, int count) {
        std::u16string line;
        for (int n = first; n < first + count; ++n)
            line += (n % 2 ? u";B[" : u";W[") + std::u16string{char16_t(u'a' + n % 19), char16_t(u'a' + n / 19 % 19)} + u"]";
        return line;
    };
    read(u"(" + moves(1, 1000) + u"(" + moves(1001, 50) + u")(" + moves(1001, 10) + u"))");
    EXPECT_FALSE(mergeMainLineContinuations(*read.board.mainRecord));
    // The 1000 moves and two links make 1002 entries. Merging would bring in 50 more, so nothing
    // is moved and the first child keeps its whole run.
    EXPECT_EQ(read.board.mainRecord->getEntryCount(), 1002);
    ASSERT_NE(read.board.mainRecord->childAt(1), nullptr);
    EXPECT_EQ(read.board.mainRecord->childAt(1)->getEntryCount(), 50);
}

TEST(SgfReader, LimitsOfTheRecordAreKept)
{
    ScopedHostPlatform host;
    std::u16string longLine = u"(;";
    // The moves all use one point, so this loop tests the entry limit and nothing about legal
    // play. What exceeds the limit is dropped, and the rest must still be readable.
    for (int i = 0; i < 1100; ++i) longLine += i % 2 ? u";W[aa]" : u";B[aa]";
    Read read;
    read(longLine + u")");
    EXPECT_EQ(read.board.mainRecord->getEntryCount(), kMaxEntries);

    std::u16string manyVariations = u"(;B[aa]";
    for (int i = 0; i < 300; ++i) manyVariations += u"(;W[bb])";
    read(manyVariations + u";W[cc])");
    EXPECT_EQ(read.board.mainRecord->childSlotCount, kMaxChildSlots);
    // Variations beyond the last slot are skipped with their contents, so W[cc] must still arrive
    // in the main line as move 2.
    EXPECT_EQ(read.board.mainRecord->entryAt(read.board.mainRecord->getEntryCount() - 1)->number, 2);

    std::u16string deep = u"(;B[aa]";
    for (int i = 0; i < 400; ++i) deep += i % 2 ? u"(;B[cc]" : u"(;W[bb]";
    deep += std::u16string(400, u')') + u";W[dd])";
    read(deep);
    // The first move, one link and W[dd] make three. The brackets must stay balanced through 400
    // levels, or W[dd] would land in a variation.
    EXPECT_EQ(read.board.mainRecord->getEntryCount(), 3);

    // A tree holds at most as many variations as it has ids for.
    std::u16string wide = u"(;B[aa]";
    std::u16string fork;
    // Each round of the second loop asks for 512 variations: an outer one, an inner one, and 255
    // empty ones in each. With 255 rounds that is 130560, about twice the 65535 ids.
    for (int i = 0; i < 255; ++i) fork += u"()";
    for (int i = 0; i < 255; ++i) wide += u"((" + fork + u")" + fork + u")";
    read(wide + u")");
    // A std::function held by reference lets the lambda call itself. Slots count from 1, and a
    // slot without a child is passed over.
    const std::function<int(const CKifuRecord&)> variations = [&variations](const CKifuRecord& r) {
        int count = 0;
        for (int slot = 1; slot <= r.childSlotCount; ++slot)
            if (const CKifuRecord* child = r.childAt(slot)) count += 1 + variations(*child);
        return count;
    };
    EXPECT_EQ(variations(*read.board.mainRecord), 65535);
}

TEST(SgfReader, HeaderScanProposesANameAndFindsThePlayers)
{
    ScopedHostPlatform host;
    MEMBER_TABLE members;
    MEMBER_INFO known;
    known.name = u"A";
    const int a = addMember(members, known);
    GAME_ID_INFO scratch;
    scratch.gameName = u"old";
    std::u16string name;
    // The scan ends before the first move, so RO[late] stays out of the name. EV and GN are joined
    // with a comma, and the later PW wins.
    EXPECT_TRUE(scanSgfHeaderText(u"(;EV[Cup]GN[Final]PB[A]PW[Ghost]PW[Nobody]SZ[13]KM[6.5];B[aa]RO[late])", scratch,
                                  &members, name));
    EXPECT_EQ(name, u"Cup,Final");
    EXPECT_EQ(scratch.gameName, u"");
    EXPECT_EQ(scratch.blackMember, a);
    EXPECT_EQ(scratch.whiteName, u"Nobody");
    // An external folder's game takes its players from the scan: they must be members.
    ASSERT_NE(findMemberByName(members, u"Nobody"), nullptr);
    EXPECT_EQ(scratch.whiteMember, findMemberByName(members, u"Nobody")->memberNumber);
    EXPECT_EQ(findMemberByName(members, u"Ghost"), nullptr);
    EXPECT_EQ(scratch.gameOptions & 0xFF, 1);

    // Emptied first, so the check below proves that a failed scan put nothing into it.
    name.clear();
    EXPECT_FALSE(scanSgfHeaderText(u"no tree", scratch, &members, name));
    EXPECT_TRUE(name.empty());
}

TEST(SgfReader, UgfFilesGoToTheUgfReader)
{
    ScopedHostPlatform host;
    const TempFolder folder("morivo_dispatch");
    const std::filesystem::path file = folder.path() / "dispatch.ugf";
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is read.
    std::ofstream(file, std::ios::binary) << "[Header]\r\nTitle=Cup\r\n[Data]\r\nPD,B,1\r\n";
    const std::u16string path = utf8ToUtf16(file.string());
    Read read;
    ASSERT_TRUE(readSgfText(read.board, read.game, &read.members, {}, &path));
    EXPECT_EQ(dumpSgfRecord(*read.board.mainRecord), "0 B 1 pd\n");
    GAME_ID_INFO scratch;
    std::u16string name;
    EXPECT_TRUE(scanSgfHeader(&path, scratch, &read.members, name));
    EXPECT_EQ(name, u"Cup");
    std::filesystem::remove(file);
}

// Texts that once changed on every save and read (a game comment growing the name, a
// handicap stone inside a variation, a setup stone after a link) settle after a round.
TEST(SgfReader, SavedTextsSettle)
{
    ScopedHostPlatform host;
    // Reads into new objects and writes from them, so only the bytes pass from one round to the
    // next.
    const auto roundTrip = [](std::string_view bytes) {
        Read read;
        read(decodeRecordBytes(bytes));
        SETTINGS_INFO settings;
        settings.sgfEncoding = SGF_CHARSET_UTF8;
        return sgfFileBytes(read.board, read.game, read.members, settings, false);
    };
    for (const char* name :
         {"settle_game_comment_name.sgf", "settle_handicap_in_variation.sgf", "settle_late_setup_stone.sgf"}) {
        const std::string input = readTestFile(name);
        // A fixture that cannot be opened comes back as an empty string, which must not pass as
        // settled.
        ASSERT_FALSE(input.empty()) << name;
        std::string written = roundTrip(input);
        // Together with the call above this makes four rounds; the fifth must return its input
        // byte for byte.
        for (int round = 0; round < 3; ++round) written = roundTrip(written);
        EXPECT_EQ(roundTrip(written), written) << name;
    }
}
