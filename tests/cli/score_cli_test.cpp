// morivo-cli score: the judged board, the endgame test, the scores and both results.
#include "cli/cli_runner.h"

namespace {

using Args = std::vector<std::string>;

// Both players' walls on 13x13, down column f and column `whiteColumn`, Black first.
Args walls(char whiteColumn)
{
    Args moves{"score", "--size", "13"};
    for (char row = 'a'; row <= 'm'; ++row) {
        moves.push_back(std::string{'f', row});
        moves.push_back(std::string{whiteColumn, row});
    }
    return moves;
}

Args operator+(Args a, const Args& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Black's area left of column f, White's right of `whiteColumn`, '.' between them.
Diagram wallDiagram(char whiteColumn)
{
    Diagram d(13);
    for (std::string& row : d.rows)
        for (size_t x = 0; x < row.size(); ++x) {
            const char column = static_cast<char>('a' + x);
            row[x] = column < 'f' ? '+' : column == 'f' ? 'X' : column < whiteColumn ? '.' : column == whiteColumn ? 'O' : '-';
        }
    return d;
}

struct ScoreCase {
    const char* name;
    Args args;          // a file name "split13.sgf" is the fixture's path
    Diagram diagram;
    std::string summary;
};

class Score : public CliTest, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(Score, PrintsTheJudgedBoardScoresAndResults)
{
    Args args = GetParam().args;
    for (std::string& a : args)
        if (a == "split13.sgf") a = cliData(a).string();
    const CliRun r = run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, GetParam().diagram.text() + GetParam().summary);
}

const std::string kWallsNoKomi = lines({"valid yes", "white 78", "black 65", "盤面：白の 13目勝ち", "勝敗：白の13.0目勝ち"});
// White's stone at bb is dead: its point is Black's, and White loses it.
const std::string kDeadStoneFileKomi =
    lines({"valid yes", "white 77", "black 65", "盤面：白の 12目勝ち", "勝敗：白の18.5目勝ち"});

INSTANTIATE_TEST_SUITE_P(
    Cli, Score,
    ::testing::Values(
        ScoreCase{"Moves", walls('g'), wallDiagram('g'), kWallsNoKomi},
        ScoreCase{"DeadStoneNegativeKomi", walls('g') + Args{"tt", "bb", "--komi", "-3"},
                  wallDiagram('g').at("bb", 'o'),
                  lines({"valid yes", "white 77", "black 65", "盤面：白の 12目勝ち", "勝敗：白の9.0目勝ち"})},
        ScoreCase{"Jigo", walls('h'), wallDiagram('h'),
                  lines({"valid yes", "white 65", "black 65", "盤面：持碁", "勝敗：持碁白勝ち"})},
        ScoreCase{"FileWithItsKomi", {"score", "--sgf", "split13.sgf"}, wallDiagram('g').at("bb", 'o'),
                  kDeadStoneFileKomi},
        ScoreCase{"FileBeforeTheLastMoves", {"score", "--sgf", "split13.sgf", "--move", "26"}, wallDiagram('g'),
                  lines({"valid yes", "white 78", "black 65", "盤面：白の 13目勝ち", "勝敗：白の19.5目勝ち"})},
        ScoreCase{"FileMoveBeyondTheEnd", {"score", "--sgf", "split13.sgf", "--move", "99"},
                  wallDiagram('g').at("bb", 'o'), kDeadStoneFileKomi},
        ScoreCase{"FileKomiOverridden", {"score", "--sgf", "split13.sgf", "--komi", "0.5"},
                  wallDiagram('g').at("bb", 'o'),
                  lines({"valid yes", "white 77", "black 65", "盤面：白の 12目勝ち", "勝敗：白の12.5目勝ち"})},
        // Not an endgame: nothing is marked, the territory is still counted.
        ScoreCase{"NotAnEndgame", {"score", "--size", "13", "dd"},
                  [] {
                      Diagram d(13);
                      for (std::string& row : d.rows) row.assign(13, '+');
                      return d.at("dd", 'X');
                  }(),
                  lines({"valid no", "white 0", "black 168", "盤面：黒の168目勝ち", "勝敗：黒の168.0目勝ち"})}),
    CaseName());

// A file scored at a move is judged as the game cut after that move, endgame test included.
TEST_F(CliTest, ScoreAtAMoveIsTheScoreOfTheGameCutThere)
{
    const Args moves = walls('g');
    for (const int n : {2, 8, 20, 26}) {
        const Args cut = Args(moves.begin(), moves.begin() + 3 + n) + Args{"--komi", "6.5"};
        const CliRun whole = run({"score", "--sgf", cliData("split13.sgf").string(), "--move", std::to_string(n)});
        EXPECT_EQ(whole.status, 0) << n;
        EXPECT_EQ(whole.out, run(cut).out) << n;
    }
}

TEST_F(CliTest, ScoreRefusedMovePrintsTheRuleAndExits3)
{
    const CliRun r = run({"score", "aa", "aa", "bb"});
    EXPECT_EQ(r.status, 3);
    EXPECT_EQ(r.out, "refused 2 aa: 既に石が置かれている位置に石を置こうとしています。 2手 1, 1\n");

    // After handicap stones the message gives the number the program shows.
    const CliRun h = run({"score", "--handicap", "2", "dd", "dd"});
    EXPECT_EQ(h.status, 3);
    EXPECT_EQ(h.out, "refused 3 dd: 既に石が置かれている位置に石を置こうとしています。 2手 4, 4\n");
}

TEST_F(CliTest, ScoreUnreadableFileExits1)
{
    const CliRun r = run({"score", "--sgf", path("missing.sgf")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("missing.sgf"), std::string::npos);
}

class ScoreUsage : public CliTest, public ::testing::WithParamInterface<Args> {};

TEST_P(ScoreUsage, PrintsUsageAndExits2)
{
    const CliRun r = run(Args{"score"} + GetParam());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("usage:"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Cli, ScoreUsage,
                         ::testing::Values(Args{"zz"}, Args{"--size", "13", "na"}, Args{"p"},
                                           Args{"--komi", "x", "aa"}, Args{"--komi"}, Args{"--move", "3", "aa"},
                                           Args{"--sgf", "game.sgf", "aa"}, Args{"--sgf", "game.sgf", "--size", "13"},
                                           Args{"--sgf", "game.sgf", "--handicap", "2"}, Args{"--bogus"}));

}  // namespace
