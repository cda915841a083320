// morivo-cli board: the position after a list of moves, refusals and bad arguments.
#include "cli/cli_runner.h"

namespace {

using Args = std::vector<std::string>;

std::string position(const Diagram& d, int moves, int byBlack, int byWhite)
{
    return d.text() + "moves " + std::to_string(moves) + "\nprisoners black " + std::to_string(byBlack) +
           " white " + std::to_string(byWhite) + "\n";
}

struct PlayCase {
    const char* name;
    Args args;
    std::string expected;
};

class BoardPlay : public CliTest, public ::testing::WithParamInterface<PlayCase> {};

TEST_P(BoardPlay, PrintsThePosition)
{
    const CliRun r = run(GetParam().args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, GetParam().expected);
    EXPECT_EQ(r.err, "");
}

INSTANTIATE_TEST_SUITE_P(
    Cli, BoardPlay,
    ::testing::Values(
        PlayCase{"EmptyBoard", {"board"}, position(Diagram(), 0, 0, 0)},
        // Black's ab takes the white corner stone: one prisoner for Black.
        PlayCase{"Capture",
                 {"board", "ba", "aa", "ab", "ca", "bb"},
                 position(Diagram().at("ba", 'X').at("ab", 'X').at("bb", 'X').at("ca", 'O'), 5, 1, 0)},
        // A pass still counts as a move, so White plays pd; both spellings pass.
        PlayCase{"PassesTurn", {"board", "pass", "pd", "tt", "dd"},
                 position(Diagram().at("pd", 'O').at("dd", 'O'), 4, 0, 0)},
        PlayCase{"SmallBoardFarCorner", {"board", "--size", "13", "mm", "aa"},
                 position(Diagram(13).at("mm", 'X').at("aa", 'O'), 2, 0, 0)},
        // The fixed stones are move 1; the first move given is White's.
        PlayCase{"HandicapWhiteFirst", {"board", "--handicap", "2", "dd"},
                 position(Diagram().at("pd", 'X').at("dp", 'X').at("dd", 'O'), 2, 0, 0)},
        PlayCase{"HandicapClampedToNine", {"board", "--size", "13", "--handicap", "12"},
                 position(Diagram(13)
                              .at("dd", 'X').at("gd", 'X').at("jd", 'X')
                              .at("dg", 'X').at("gg", 'X').at("jg", 'X')
                              .at("dj", 'X').at("gj", 'X').at("jj", 'X'),
                          1, 0, 0)},
        PlayCase{"HandicapOnePlacesNone", {"board", "--handicap", "1", "pd"},
                 position(Diagram().at("pd", 'X'), 1, 0, 0)}),
    CaseName());

// The board command after count passes, then one more move.
Args afterPasses(int count, const char* move)
{
    Args args{"board"};
    args.insert(args.end(), static_cast<size_t>(count), "pass");
    args.push_back(move);
    return args;
}

struct RefusedCase {
    const char* name;
    Args args;
    std::string board;
    std::string refusal;
};

class BoardRefused : public CliTest, public ::testing::WithParamInterface<RefusedCase> {};

// The play stops at the refused move: later moves are not played.
TEST_P(BoardRefused, PrintsThePositionAndTheRuleAndExits3)
{
    Args args = GetParam().args;
    args.push_back("ee");
    const CliRun r = run(args);
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.out, GetParam().board + GetParam().refusal + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cli, BoardRefused,
    ::testing::Values(
        // Black takes at cb; White's immediate retake at bb is the ko.
        RefusedCase{"Ko",
                    {"board", "--size", "13", "ba", "ca", "ab", "db", "bc", "cc", "kk", "bb", "cb", "bb"},
                    position(Diagram(13)
                                 .at("ba", 'X').at("ab", 'X').at("bc", 'X').at("kk", 'X').at("cb", 'X')
                                 .at("ca", 'O').at("db", 'O').at("cc", 'O'),
                             9, 1, 0),
                    "refused 10 bb: 劫取りの禁じ手です。"},
        RefusedCase{"Suicide",
                    {"board", "pd", "ba", "pp", "ab", "aa"},
                    position(Diagram().at("pd", 'X').at("pp", 'X').at("ba", 'O').at("ab", 'O'), 4, 0, 0),
                    "refused 5 aa: 禁じ手です。"},
        RefusedCase{"OccupiedPoint",
                    {"board", "aa", "aa"},
                    position(Diagram().at("aa", 'X'), 1, 0, 0),
                    "refused 2 aa: 既に石が置かれている位置に石を置こうとしています。 2手 1, 1"},
        // The stones are move 1, so White's dd is the first move shown and the refused one the second.
        RefusedCase{"OccupiedPointAfterHandicap",
                    {"board", "--handicap", "2", "dd", "dd"},
                    position(Diagram().at("pd", 'X').at("dp", 'X').at("dd", 'O'), 2, 0, 0),
                    "refused 3 dd: 既に石が置かれている位置に石を置こうとしています。 2手 4, 4"},
        // A line holds 1024 entries; the next move or pass finds no room, not a stone.
        RefusedCase{"FullRecordMove", afterPasses(1024, "aa"), position(Diagram(), 1024, 0, 0),
                    "refused 1025 aa: the record is full"},
        RefusedCase{"FullRecordPass", afterPasses(1024, "tt"), position(Diagram(), 1024, 0, 0),
                    "refused 1025 tt: the record is full"}),
    CaseName());

class BoardUsage : public CliTest, public ::testing::WithParamInterface<Args> {};

TEST_P(BoardUsage, PrintsUsageAndExits2)
{
    Args args{"board"};
    args.insert(args.end(), GetParam().begin(), GetParam().end());
    const CliRun r = run(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("usage:"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Cli, BoardUsage,
                         ::testing::Values(Args{"p"}, Args{"pdd"}, Args{"PD"}, Args{"ta"}, Args{"at"},
                                           Args{"--size", "13", "na"}, Args{"--size", "9", "aa"},
                                           Args{"--size"}, Args{"--handicap", "x"}, Args{"--move", "3", "aa"},
                                           Args{"--sgf", "game.sgf", "aa"}, Args{"--sgf", "game.sgf", "--size", "13"}));

}  // namespace
