// morivo-cli sgf dump / convert and board --sgf: record files as read, rewritten,
// and as a position.
#include "cli/cli_runner.h"

namespace {

using Args = std::vector<std::string>;

// Every entry kind and extra: elapsed minutes, the standard escapes, each mark, an
// empty-value pass, setup stones during the game, a kept line break, a branch, and a
// reference (Black again at 3) whose answer prefix marks its link.
const std::string kForeignDump = lines({
    "game name=Cup,Final,2 black=Kuro white=Shiro size=19 handicap=0 komi=6.5 result=1/3.5 date=2024-05-06 "
    "type=0 flags=1024 tag=0",
    "0 B 1 pd elapsed=-666 comment=\"a ] b \\\\ c \\\"q\\\"\"",
    "1 MARK 1 aa CR",
    "2 MARK 1 ba SQ",
    "3 MARK 1 ca TR",
    "4 MARK 1 da MA",
    "5 MARK 1 ea LB:A",
    "6 MARK 1 fa LB:b",
    "7 MARK 1 ga SIGN+",
    "8 MARK 1 ha SIGN-",
    "9 MARK 1 ia NONE",
    "10 PASS 2 tt",
    "11 B 3 dd",
    "12 AW 3 qq",
    "13 AB 3 cc",
    "14 LINK 3 tt branch #1 comment=\"line one\\r\\nline two\"",
    "  0 W 4 dp comment=\"line one\\r\\nline two\"",
    "  1 B 5 pp",
    "15 LINK 3 tt reference #2 answer=1 comment=\"!正解:good\"",
    "  0 B 3 jj comment=\"!正解:good\"",
});

// The program's own form: a backslash pair is a line break, the branch comes
// before the line's continuation.
const std::string kCorrEntries = lines({
    "0 B 1 pd",
    "1 W 2 dp",
    "2 LINK 2 tt branch #1 comment=\"Look\\r\\nhere\"",
    "  0 B 3 dd comment=\"Look\\r\\nhere\"",
    "  1 W 4 pp comment=\"This comment is longer than thirty-two characters, so it is split.\"",
    "3 B 3 pp",
    "4 PASS 4 tt",
    "5 B 5 dd",
});
const std::string kCorrDump =
    "game name=Corr black=Kuro white=Shiro size=19 handicap=0 komi=6.5 result=0/0 date=0000-00-00 type=1 "
    "flags=1024 tag=0\n" + kCorrEntries;

// UGF with JPN coordinates: the two handicap stones are both number 1.
const std::string kUgiDump = lines({
    "game name=CupFinal,2 black=Kuro white=Shiro size=19 handicap=2 komi=0.5 result=1/3.5 date=2024-05-06 "
    "type=0 flags=0 tag=0",
    "0 B 1 qd",
    "1 B 1 dp",
    "2 W 2 pp",
    "3 B 3 dd",
});

struct DumpCase {
    const char* name;
    const char* file;
    std::string expected;
};

class SgfDump : public CliTest, public ::testing::WithParamInterface<DumpCase> {};

TEST_P(SgfDump, ListsTheGameAndTheTree)
{
    const CliRun r = run({"sgf", "dump", cliData(GetParam().file).string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, GetParam().expected);
    EXPECT_EQ(r.err, "");
}

INSTANTIATE_TEST_SUITE_P(Cli, SgfDump,
                         ::testing::Values(DumpCase{"OtherProgram", "foreign.sgf", kForeignDump},
                                           DumpCase{"OwnForm", "corr.sgf", kCorrDump},
                                           DumpCase{"UgiFile", "handicap.UGI", kUgiDump}),
                         CaseName());

// An unreadable file is reported and skipped; the others are still listed.
TEST_F(CliTest, SgfDumpOfSeveralFilesGoesOnPastOneItCannotRead)
{
    const std::string corr = cliData("corr.sgf").string();
    const std::string missing = path("missing.sgf");
    const std::string ugi = cliData("handicap.UGI").string();
    const CliRun r = run({"sgf", "dump", corr, missing, ugi});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "file " + corr + "\n" + kCorrDump + "file " + missing + "\nfile " + ugi + "\n" + kUgiDump);
    EXPECT_EQ(r.err, "morivo-cli: cannot read " + missing + "\n");
}

TEST_F(CliTest, SgfConvertOfTheProgramsOwnFileWritesItBackInItsForm)
{
    const std::string in = write("game.sgf", "\xEF\xBB\xBF(;CA[UTF-8]FF[3]GM[1]SZ[19]KM[6.5]RE[W+R]AP[Morivo:Type=1,Flag=0,Tag=0,FV=3]\r\n"
                                             "GN[Test]\r\nPB[A]PW[B]\r\nDT[2024-05-06]\r\n;B[pd]C[<30>Hello]\r\n;W[dp](\r\n"
                                             ";B[dd])\r\n;B[pp];W[tt])\r\n");
    const CliRun r = run({"sgf", "convert", in, path("out.sgf")});
    EXPECT_EQ(r.status, 0) << r.err;
    // Only the import's mark of a game read from a file (flag 1024) is new.
    std::string expected = readText(in);
    expected.replace(expected.find("Flag=0"), 6, "Flag=1024");
    EXPECT_EQ(readText(path("out.sgf")), expected);
}

struct RoundTrip {
    const char* name;
    const char* file;
    std::string dump;     // of the file written
    const char* written;  // a piece the written file must hold
};

class SgfConvert : public CliTest, public ::testing::WithParamInterface<RoundTrip> {};

// The file written reads back as the same tree.
TEST_P(SgfConvert, WritesAFileThatReadsBackTheSame)
{
    const CliRun r = run({"sgf", "convert", cliData(GetParam().file).string(), path("out.sgf")});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_NE(readText(path("out.sgf")).find(GetParam().written), std::string::npos);
    EXPECT_EQ(run({"sgf", "dump", path("out.sgf")}).out, GetParam().dump);
}

std::string withoutNoneMark(std::string dump)
{
    // A mark of no kind is never written; the entries after it move up one place.
    dump.erase(dump.find("9 MARK 1 ia NONE\n"), 17);
    for (int i = 10; i <= 15; ++i) {
        const std::string from = "\n" + std::to_string(i) + " ";
        dump.replace(dump.find(from), from.size(), "\n" + std::to_string(i - 1) + " ");
    }
    return dump;
}

INSTANTIATE_TEST_SUITE_P(
    Cli, SgfConvert,
    ::testing::Values(RoundTrip{"EscapedTexts", "foreign.sgf", withoutNoneMark(kForeignDump), "Esc=1]"},
                      RoundTrip{"OwnForm", "corr.sgf", kCorrDump, "C[Look\\\\here]"},
                      RoundTrip{"UgiToSgf", "handicap.UGI", [] {
                                    std::string d = kUgiDump;
                                    d.replace(d.find("flags=0"), 7, "flags=1024");
                                    return d;
                                }(),
                                "HA[2]"}),
    CaseName());

TEST_F(CliTest, SgfConvertEncodings)
{
    const std::string in = write("j.sgf", "(;CA[UTF-8]GN[対局]PB[黒]PW[白];B[pd]C[ひと])");
    const struct {
        const char* encoding;
        std::string start;
        std::string name;   // the game name in the file's bytes
    } cases[] = {
        {"utf-8", "\xEF\xBB\xBF(;CA[UTF-8]", "GN[対局]"},
        {"utf-16", std::string("\xFF\xFE(\0;\0", 6), std::string("G\0N\0[\0\xFE\x5B\x40\x5C]\0", 12)},
        {"shift_jis", "(;CA[Shift_JIS]", "GN[\x91\xCE\x8B\xC7]"},
    };
    for (const auto& c : cases) {
        const std::string out = path(std::string(c.encoding) + ".sgf");
        ASSERT_EQ(run({"sgf", "convert", in, out, "--encoding", c.encoding}).status, 0) << c.encoding;
        const std::string bytes = readText(out);
        EXPECT_EQ(bytes.substr(0, c.start.size()), c.start) << c.encoding;
        EXPECT_NE(bytes.find(c.name), std::string::npos) << c.encoding;
        const CliRun back = run({"sgf", "dump", out});
        EXPECT_NE(back.out.find("game name=対局 black=黒 white=白 "), std::string::npos) << back.out;
        EXPECT_NE(back.out.find("\n0 B 1 pd comment=\"ひと\"\n"), std::string::npos) << back.out;
    }
}

// Deeply nested files continue their lines in the first variation; --merge takes
// those into the line. A file whose texts name no game is named after the file.
TEST_F(CliTest, SgfConvertMergeTakesContinuationsIntoTheLine)
{
    const std::string in =
        write("deep.sgf", "(;GM[1];B[aa](;W[bb](;B[cc](;W[dd](;B[ee])(;B[ff]))(;W[gg]))(;B[hh]))(;W[ii]))");
    ASSERT_EQ(run({"sgf", "convert", in, path("merged.sgf"), "--merge"}).status, 0);
    ASSERT_EQ(run({"sgf", "convert", in, path("plain.sgf")}).status, 0);
    const std::string game =
        "game name=deep black= white= size=19 handicap=0 komi=0 result=0/0 date=0000-00-00 type=0 flags=1024 tag=0\n";
    EXPECT_EQ(run({"sgf", "dump", path("merged.sgf")}).out,
              game + lines({"0 B 1 aa", "1 LINK 1 tt branch #1", "  0 W 2 ii", "2 W 2 bb", "3 LINK 2 tt branch #2",
                            "  0 B 3 hh", "4 B 3 cc", "5 LINK 3 tt branch #3", "  0 W 4 gg", "6 W 4 dd",
                            "7 LINK 4 tt branch #4", "  0 B 5 ff", "8 B 5 ee"}));
    const std::string plain = run({"sgf", "dump", path("plain.sgf")}).out;
    EXPECT_EQ(plain.substr(0, game.size() + 31), game + "0 B 1 aa\n1 LINK 1 tt branch #1\n");
}

TEST_F(CliTest, SgfFailures)
{
    const std::string corr = cliData("corr.sgf").string();
    const struct {
        Args args;
        int status;
    } cases[] = {
        {{"sgf", "dump", path("missing.sgf")}, 1},
        {{"sgf", "convert", path("missing.sgf"), path("out.sgf")}, 1},
        {{"sgf", "convert", corr, path("no/such/folder/out.sgf")}, 1},
        {{"sgf", "dump"}, 2},
        {{"sgf"}, 2},
        {{"sgf", "show", corr}, 2},
        {{"sgf", "convert", corr}, 2},
        {{"sgf", "convert", corr, path("out.sgf"), path("more.sgf")}, 2},
        {{"sgf", "convert", corr, path("out.sgf"), "--encoding", "latin1"}, 2},
        {{"sgf", "convert", corr, path("out.sgf"), "--bogus"}, 2},
    };
    for (const auto& c : cases) {
        const CliRun r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args.back();
        EXPECT_EQ(r.out, "") << c.args.back();
        EXPECT_NE(r.err, "") << c.args.back();
    }
    EXPECT_FALSE(std::filesystem::exists(path("out.sgf")));
}

struct PositionCase {
    const char* name;
    Args args;          // after "board --sgf <file>"
    const char* file;
    Diagram diagram;
    int moves;
};

class BoardFromFile : public CliTest, public ::testing::WithParamInterface<PositionCase> {};

TEST_P(BoardFromFile, PrintsThePositionOfTheMainLine)
{
    Args args{"board", "--sgf", cliData(GetParam().file).string()};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const CliRun r = run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, GetParam().diagram.text() + "moves " + std::to_string(GetParam().moves) +
                         "\nprisoners black 0 white 0\n");
}

Diagram corrAtEnd()
{
    return Diagram().at("pd", 'X').at("dp", 'O').at("pp", 'X').at("dd", 'X');
}

INSTANTIATE_TEST_SUITE_P(
    Cli, BoardFromFile,
    ::testing::Values(
        // The main line, not the branch that also plays dd at move 3.
        PositionCase{"AtTheEnd", {}, "corr.sgf", corrAtEnd(), 5},
        PositionCase{"AfterMoveTwo", {"--move", "2"}, "corr.sgf", Diagram().at("pd", 'X').at("dp", 'O'), 2},
        PositionCase{"MoveBeyondTheEnd", {"--move", "40"}, "corr.sgf", corrAtEnd(), 5},
        PositionCase{"SmallBoard", {"--move", "3"}, "split13.sgf", Diagram(13).at("fa", 'X').at("ga", 'O').at("fb", 'X'), 3},
        PositionCase{"UgiHandicap", {}, "handicap.UGI", Diagram().at("qd", 'X').at("dp", 'X').at("pp", 'O').at("dd", 'X'), 3}),
    CaseName());

TEST_F(CliTest, BoardFromAFileItCannotReadExits1)
{
    const CliRun r = run({"board", "--sgf", path("missing.sgf")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "morivo-cli: cannot read " + path("missing.sgf") + "\n");
}

}  // namespace
