// morivo-cli mail compose / receive: the mail text of a game, and its intake into a
// data store, round trip included.
#include "cli/cli_runner.h"
#include "platform/utf.h"

#include <regex>

namespace {

using Args = std::vector<std::string>;

// The game of corr.sgf cut after its first move, and two games of other shapes.
const char kFirstMove[] = "(;CA[UTF-8]FF[3]GM[1]SZ[19]KM[6.5]AP[Morivo:Type=1,Flag=0,Tag=0,FV=3]\n"
                          "GN[Corr]\nPB[Kuro]PW[Shiro]\n;B[pd])\n";
// A single move on a board that is not 19 lines wide, so the settings line has a size worth
// checking. The record below has handicap stones and no move at all.
const char kSmallBoard[] = "(;CA[UTF-8]GN[Small]SZ[13]KM[6.5]PB[Kuro]PW[Shiro];B[dd])";
const char kHandicap[] = "(;CA[UTF-8]GN[Hc]SZ[19]HA[2]KM[0.5]PB[Kuro]PW[Shiro]AB[pd][dp])";

// Takes the first list by value and appends to that copy, so the lists of the caller stay as they
// were.
Args operator+(Args a, const Args& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The received game's start date is today and a received move's elapsed time is
// the time since the last one: compare everything else.
std::string withoutClock(const std::string& dump)
{
    // The date becomes a star, as it stands in kReceivedHeader. The elapsed field is removed with
    // the blank before it, so the rest of the line closes up; the pattern also takes a negative
    // time.
    const std::string dated = std::regex_replace(dump, std::regex("date=[0-9]{4}-[0-9]{2}-[0-9]{2}"), "date=*");
    return std::regex_replace(dated, std::regex(" elapsed=-?[0-9]+"), "");
}

struct ComposeCase {
    const char* name;
    const char* sgf;   // text of the game, or null for corr.sgf
    Args options;
    std::string expected;
};

// One suite runs the table below; the name of a case becomes part of the test name.
class MailCompose : public CliTest, public ::testing::WithParamInterface<ComposeCase> {};

TEST_P(MailCompose, PrintsTheClipboardText)
{
    // A null text selects corr.sgf, which is read where it lies; other texts are first written to
    // the test's own directory.
    const std::string file = GetParam().sgf ? write("game.sgf", GetParam().sgf) : cliData("corr.sgf").string();
    Args args{"mail", "compose", file};
    args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
    const CliRun r = run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, GetParam().expected);
}

// Points go out one-based as column and row, so pd is 16,4 and dp is 4,16; the Japanese form
// writes the column in full-width digits and the row in kanji. The settings line holds white,
// black, handicap, komi and size. With a limit of 2, the last moves are kept: 4 and 5 of five. In
// the study cases \r at the end of a line marks a line break in the comment, and a lone backslash
// marks a cut after 32 characters, here behind "thir".
INSTANTIATE_TEST_SUITE_P(
    Cli, MailCompose,
    ::testing::Values(
        // The next move carries no comments; a pass goes as the pass keyword.
        ComposeCase{"NextMove", nullptr, {},
                    lines({"【対局】 Corr", "１手　１６、四　　", "２手　４、十六　　", "３手　１６、十六　",
                           "４手　パス　　　", "５手　４、四　　　", ""})},
        ComposeCase{"NextMoveEnglishLastTwo", nullptr, {"--english", "--max-moves", "2"},
                    lines({"[GAME] Corr", "MOVE 4 PASS   ", "MOVE 5 4,4   ", ""})},
        ComposeCase{"FirstMoveOnSmallBoard", kSmallBoard, {},
                    lines({"【対局】 Small", "【設定】 Shiro,Kuro,0,6.5,13", "１手　４、四　　　", ""})},
        ComposeCase{"HandicapStonesBeforeAnyMove", kHandicap, {"--english"},
                    lines({"[GAME] Hc", "[SETTINGS] Shiro,Kuro,2,0.5,19", "SB 16,4", "SB 4,16", ""})},
        ComposeCase{"HandicapStonesJapanese", kHandicap, {},
                    lines({"【対局】 Hc", "【設定】 Shiro,Kuro,2,0.5,19", "SB １６、四", "SB ４、十六", ""})},
        // The branch starts after move 2; a comment with a line break or over 32
        // characters is split, the rest on lines of its own.
        ComposeCase{"StudyWithComments", nullptr, {"--study", "1"},
                    lines({"【対局】 Corr", "【分岐】 2", "３手　４、四　　　Look\\r", "here",
                           "４手　１６、十六　This comment is longer than thir\\", "ty-two characters, so it is split.",
                           ""})},
        ComposeCase{"StudyEnglish", nullptr, {"--study", "1", "--english"},
                    lines({"[GAME] Corr", "[BRANCH] 2", "MOVE 3 4,4   Look\\r", "here",
                           "MOVE 4 16,16 This comment is longer than thir\\", "ty-two characters, so it is split.",
                           ""})}),
    CaseName());

TEST_F(CliTest, MailComposeFailures)
{
    const std::string corr = cliData("corr.sgf").string();
    // Status 1 stands for a well-formed command that cannot be done, such as a missing file or a
    // study number the game does not have. Status 2 stands for arguments that are wrong in
    // themselves, a move limit of 0 among them.
    const struct {
        Args args;
        int status;
    } cases[] = {
        {{"mail", "compose", path("missing.sgf")}, 1},
        {{"mail", "compose", corr, "--study", "9"}, 1},
        {{"mail", "compose"}, 2},
        {{"mail", "compose", corr, corr}, 2},
        {{"mail", "compose", corr, "--max-moves", "0"}, 2},
        {{"mail", "compose", corr, "--study", "x"}, 2},
        {{"mail", "compose", corr, "--bogus"}, 2},
        {{"mail", "send", corr}, 2},
    };
    for (const auto& c : cases) {
        const CliRun r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args.back();
        // Nothing may reach standard output on failure, so an error cannot be taken for mail text.
        EXPECT_EQ(r.out, "") << c.args.back();
        EXPECT_NE(r.err, "") << c.args.back();
    }
}

class MailReceive : public CliTest {
protected:
    std::string store() const { return path("store"); }
    // The first game received into group 0 of an empty store gets number 1, which fixes this path.
    std::filesystem::path gameFile() const { return dir() / "store" / "Vantorel" / "Morivo" / "Group000" / "Game00001.dat"; }

    CliRun compose(const std::string& sgf, const Args& options) const
    {
        Args args{"mail", "compose", sgf};
        args.insert(args.end(), options.begin(), options.end());
        return run(args);
    }
    // The mail file is written anew for each call, but the store stays: a second mail in the same
    // test meets the game the first one left.
    CliRun receive(const std::string& mailText) const
    {
        return run({"mail", "receive", "--data", store(), "--group", "0", write("mail.txt", mailText)});
    }
};

// The %d is a mark that header() replaces, not a printf format. The star fits dumps that went
// through withoutClock.
const std::string kReceivedHeader =
    "game name=Corr black=Kuro white=Shiro size=19 handicap=0 komi=6.5 result=0/0 date=* type=1 flags=%d tag=0\n";

std::string header(bool english)
{
    // Replaces the two characters of the mark: flags is 1 for a game received in English and 0 for
    // one in Japanese.
    std::string h = kReceivedHeader;
    h.replace(h.find("%d"), 2, english ? "1" : "0");
    return h;
}

class MailRoundTrip : public MailReceive, public ::testing::WithParamInterface<bool> {};

// What one side composes, the other's store takes in: the game from its first
// move, then the main line with a pass, then the study line with its comments.
TEST_P(MailRoundTrip, ComposedMailsRebuildTheGameInAnotherStore)
{
    const bool english = GetParam();
    const Args options = english ? Args{"--english"} : Args{};
    const std::string corr = cliData("corr.sgf").string();

    // The mail of a one-move game carries the settings line, which is where the store gets the
    // players and the komi of 6.5 expected in the header.
    CliRun r = receive(compose(write("first.sgf", kFirstMove), options).out);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(withoutClock(r.out), header(english) + "0 B 1 pd\n");

    // This mail repeats move 1, which the store already has. It must be matched with the stored
    // move and not added again, so the list still starts with one B 1 pd.
    r = receive(compose(corr, options).out);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(withoutClock(r.out), header(english) + lines({"0 B 1 pd", "1 W 2 dp", "2 B 3 pp", "3 PASS 4 tt", "4 B 5 dd"}));

    const std::string study = compose(corr, Args{"--study", "1"} + options).out;
    // The link goes in after move 2 as entry 2, so the main line's move 3 shifts from entry 2 to
    // entry 3 while its move number stays. The link shows the comment of the variation's first
    // move, and both long comments come back joined from their split lines.
    const std::string expected =
        header(english) + lines({"0 B 1 pd", "1 W 2 dp", "2 LINK 2 tt branch #1 comment=\"Look\\r\\nhere\"",
                                 "  0 B 3 dd comment=\"Look\\r\\nhere\"",
                                 "  1 W 4 pp comment=\"This comment is longer than thirty-two characters, so it is split.\"",
                                 "3 B 3 pp", "4 PASS 4 tt", "5 B 5 dd"});
    r = receive(study);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(withoutClock(r.out), expected);

    // The same mail again changes nothing.
    r = receive(study);
    EXPECT_EQ(withoutClock(r.out), expected);

    r = run({"store", "list", "--data", store()});
    // The row ties the game to number 1 with its name, players, handicap 0 and komi 6.5, so the
    // later mails went into the same game.
    EXPECT_NE(r.out.find("\n\t1\tCorr\tKuro\tShiro\t0\t6.5\t\n"), std::string::npos) << r.out;
}

// Names the two runs by language instead of by index.
INSTANTIATE_TEST_SUITE_P(Cli, MailRoundTrip, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& param) { return param.param ? "English" : "Japanese"; });

TEST_F(MailReceive, Utf16MailWithByteOrderMarkReadsLikeUtf8)
{
    const std::string utf8 = compose(cliData("corr.sgf").string(), {}).out;
    std::string utf16 = "\xFF\xFE";
    // Low byte first, as the mark FF FE announces. The high byte is needed because kanji and
    // full-width digits lie above 0xFF.
    for (const char16_t c : utf8ToUtf16(utf8)) {
        utf16 += static_cast<char>(c & 0xFF);
        utf16 += static_cast<char>(c >> 8);
    }
    const CliRun r = receive(utf16);
    EXPECT_EQ(r.status, 0) << r.err;
    // The end of the main line is enough here: the pass and move 5 come last, so the text was read
    // through to its end.
    EXPECT_NE(withoutClock(r.out).find("\n3 PASS 4 tt\n4 B 5 dd\n"), std::string::npos) << r.out;
}

// A refused line stops the intake with its message; the stored game keeps what it had.
TEST_F(MailReceive, RefusedLinesExit1AndLeaveTheStoredGame)
{
    // Stores the five moves that the cases are measured against.
    ASSERT_EQ(receive(compose(cliData("corr.sgf").string(), {}).out).status, 0);
    const std::string stored = readText(gameFile());
    // Move 3 is stored at 16,16, so 4,4 contradicts it. Move 6 would be next, but column 20 is off
    // a 19-line board. Move 8 leaves a gap after move 5. The last text has no heading to tell
    // which game is meant.
    const struct {
        const char* mail;
        const char* message;
    } cases[] = {
        {"【対局】 Corr\n３手　４、四\n", "以前の棋譜と石の位置が異なります。「３手　４、四」"},
        {"【対局】 Corr\n６手　２０、一\n", "位置の記述が間違っているようです。「６手　２０、一」"},
        {"【対局】 Corr\n８手　１、一\n", "「８手　１、一」"},
        {"no heading\n", "対局の見出し記述が見付かりません。"},
    };
    for (const auto& c : cases) {
        const CliRun r = receive(c.mail);
        EXPECT_EQ(r.status, 1) << c.mail;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        // Compared byte by byte with the file from before the loop, so a change made by one case
        // would show up at once.
        EXPECT_EQ(readText(gameFile()), stored) << c.mail;
    }
}

// Coordinates are checked against the game's own board: 14 is off a 13-line board.
TEST_F(MailReceive, MoveOffASmallBoardIsRefused)
{
    CliRun r = receive(compose(write("small.sgf", kSmallBoard), {}).out);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find(" size=13 "), std::string::npos);
    // Column 14 would be good on a 19-line board; it is the stored size of 13 that makes it wrong.
    r = receive("【対局】 Small\n２手　１４、一\n");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("位置の記述が間違っているようです。"), std::string::npos) << r.err;
    // The outermost point is still accepted: 13,13 is mm when counted from zero. It is again sent
    // as move 2, because the refused mail added no move.
    r = receive("【対局】 Small\n２手　１３、十三\n");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(withoutClock(r.out).find("\n1 W 2 mm\n"), std::string::npos) << r.out;
}

TEST_F(MailReceive, UnusableInputAndArguments)
{
    // A usable mail, so the cases that pass it fail through their other arguments.
    const std::string mail = write("m.txt", "【対局】 Corr\n１手　１６、四\n");
    // Group 50 is accepted as an argument and fails afterwards with 1, while 107 and x are
    // rejected as arguments with 2. The store and the group have no default: leaving out either is
    // a usage error. An SGF file is readable but is no mail text, hence 1.
    const struct {
        Args args;
        int status;
    } cases[] = {
        {{"mail", "receive", "--data", store(), "--group", "0", cliData("corr.sgf").string()}, 1},
        {{"mail", "receive", "--data", store(), "--group", "0", path("missing.txt")}, 1},
        {{"mail", "receive", "--data", store(), "--group", "50", mail}, 1},
        {{"mail", "receive", "--group", "0", mail}, 2},
        {{"mail", "receive", "--data", store(), mail}, 2},
        {{"mail", "receive", "--data", store(), "--group", "x", mail}, 2},
        {{"mail", "receive", "--data", store(), "--group", "107", mail}, 2},
        {{"mail", "receive", "--data", store(), "--group", "0"}, 2},
    };
    for (const auto& c : cases) {
        const CliRun r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args.back();
        EXPECT_EQ(r.out, "") << c.args.back();
        EXPECT_NE(r.err, "") << c.args.back();
    }
}

}  // namespace
