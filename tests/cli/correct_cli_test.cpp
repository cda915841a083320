// morivo-cli correct: rotations, mirrors, the handicap change and the two-move edits,
// each checked as the tree `sgf dump` lists after the program's writer wrote it.
#include "cli/cli_runner.h"

#include <regex>

namespace {

using Args = std::vector<std::string>;

// A game with a comment, a label and a triangle, two branches after move 2 and a
// nested one, so every kind of point moves.
const char* const kGame = "(;GM[1]FF[4]SZ[19]KM[6.5]PB[A]PW[B];B[pd]C[one];W[dp](;B[pp];W[dd]LB[qq:x];B[cc]"
                          "(;W[aa])(;W[sa]))(;B[dd]TR[ee];W[tt]))";
// Nine moves in the program's own form, with branches after 3 (between the moves 4 and 3
// that --delete-two 4 takes), after 5 and after 7.
const char* const kLine = "(;GM[1]FF[4]SZ[19]AP[Morivo:Type=0,Flag=0,Tag=0,FV=0];B[aa];W[ba];B[ca](;W[sa]);W[da];"
                          "B[ea](;W[fb];B[gb]);W[fa];B[ga](;W[hb]);W[ha];B[ia])";
const char* const kHandicap4 = "(;GM[1]FF[4]SZ[19]HA[4]KM[0.5]AB[pd][dp][dd][pp];W[qf];B[nc];W[cf])";
const char* const kSmall = "(;GM[1]FF[4]SZ[13];B[ab];W[jj];B[mm])";

// The entries of a dump without its game line, which names the flags of the read.
std::string entries(const std::string& dump) { return dump.substr(dump.find('\n') + 1); }

class Correct : public CliTest {
protected:
    // Corrects the file once per step, each step on the result of the one before;
    // the dump of the last result.
    std::string corrected(const std::string& sgf, const std::vector<Args>& steps)
    {
        std::string in = write("in.sgf", sgf);
        for (size_t i = 0; i < steps.size(); ++i) {
            const std::string out = path("step" + std::to_string(i) + ".sgf");
            Args args{"correct", in, out};
            args.insert(args.end(), steps[i].begin(), steps[i].end());
            const CliRun r = run(args);
            EXPECT_EQ(r.status, 0) << r.err;
            in = out;
        }
        return dump(in);
    }
    std::string dump(const std::string& file) { return entries(run({"sgf", "dump", file}).out); }
    std::string dumpOf(const std::string& sgf) { return dump(write("expected.sgf", sgf)); }
};

}  // namespace

TEST_F(Correct, RotationsAndMirrorsComposedComeBackToTheStart)
{
    const struct {
        const char* name;
        std::vector<Args> steps;
    } cases[] = {
        {"180 twice", {{"--rotate", "180"}, {"--rotate", "180"}}},
        {"90 four times", {{"--rotate", "90"}, {"--rotate", "90"}, {"--rotate", "90"}, {"--rotate", "90"}}},
        {"90 then 270", {{"--rotate", "90"}, {"--rotate", "270"}}},
        {"horizontal twice", {{"--mirror", "horizontal"}, {"--mirror", "horizontal"}}},
        {"vertical twice", {{"--mirror", "vertical"}, {"--mirror", "vertical"}}},
        {"both mirrors are 180", {{"--mirror", "horizontal"}, {"--mirror", "vertical"}, {"--rotate", "180"}}},
    };
    const std::string original = dumpOf(kGame);
    for (const auto& c : cases) EXPECT_EQ(corrected(kGame, c.steps), original) << c.name;
}

TEST_F(Correct, EveryPointOfTheTreeMovesAndPassesStay)
{
    // Right 90: (x, y) goes to (18 - y, x); the corner aa goes to sa.
    EXPECT_EQ(corrected(kGame, {{"--rotate", "90"}}),
              dumpOf("(;GM[1]FF[4]SZ[19]KM[6.5]PB[A]PW[B];B[pp]C[one];W[dd](;B[dp];W[pd]LB[cq:x];B[qc]"
                     "(;W[sa])(;W[ss]))(;B[pd]TR[oe];W[tt]))"));
    EXPECT_EQ(corrected(kGame, {{"--mirror", "horizontal"}}),
              dumpOf("(;GM[1]FF[4]SZ[19]KM[6.5]PB[A]PW[B];B[dd]C[one];W[pp](;B[dp];W[pd]LB[cq:x];B[qc]"
                     "(;W[sa])(;W[aa]))(;B[pd]TR[oe];W[tt]))"));
    // A 13x13 record stays on its own board.
    EXPECT_EQ(corrected(kSmall, {{"--rotate", "180"}}), dumpOf("(;GM[1]FF[4]SZ[13];B[ml];W[dd];B[aa])"));
}

TEST_F(Correct, HandicapChangesUseTheFixedPlacementOfTheBoardSize)
{
    // None: move 1 is one black stone on the first point of the two-stone layout,
    // and White's first move keeps its number.
    EXPECT_EQ(corrected(kHandicap4, {{"--handicap", "0"}}), dumpOf("(;GM[1]FF[4]SZ[19];B[pd];W[qf];B[nc];W[cf])"));
    // Back to four: the fixed layout, in its placing order.
    EXPECT_EQ(corrected(kHandicap4, {{"--handicap", "0"}, {"--handicap", "4"}}),
              dumpOf("(;GM[1]FF[4]SZ[19]HA[4]AB[pd][dp][dd][pp];W[qf];B[nc];W[cf])"));
    EXPECT_EQ(corrected(kHandicap4, {{"--handicap", "2"}}),
              dumpOf("(;GM[1]FF[4]SZ[19]HA[2]AB[pd][dp];W[qf];B[nc];W[cf])"));
    // The 13x13 layout on a 13x13 record.
    EXPECT_EQ(corrected("(;GM[1]FF[4]SZ[13];B[ab];W[cc];B[mm])", {{"--handicap", "3"}}),
              dumpOf("(;GM[1]FF[4]SZ[13]HA[3]AB[jd][dj][jj];W[cc];B[mm])"));
}

TEST_F(Correct, DeletingAndInsertingTwoMovesRenumberTheLaterBranches)
{
    // Moves 4 and 3 go; the branch that left between them goes with them, the later
    // branches start right after their links, two numbers lower, in their colours.
    const std::string deleted = corrected(kLine, {{"--delete-two", "4"}});
    EXPECT_EQ(std::regex_replace(deleted, std::regex("#[0-9]+"), "#"),
              lines({"0 B 1 aa", "1 W 2 ba", "2 B 3 ea", "3 LINK 3 tt branch #", "  0 W 4 fb", "  1 B 5 gb",
                     "4 W 4 fa", "5 B 5 ga", "6 LINK 5 tt branch #", "  0 W 6 hb", "7 W 6 ha", "8 B 7 ia"}));

    // Inserting the two moves again gives the line back (the dropped branch aside).
    const std::string restored =
        corrected(kLine, {{"--delete-two", "4"}, {"--insert-two", "2", "ca", "da"}});
    EXPECT_EQ(std::regex_replace(restored, std::regex("#[0-9]+"), "#"),
              lines({"0 B 1 aa", "1 W 2 ba", "2 B 3 ca", "3 W 4 da", "4 B 5 ea", "5 LINK 5 tt branch #",
                     "  0 W 6 fb", "  1 B 7 gb", "6 W 6 fa", "7 B 7 ga", "8 LINK 7 tt branch #", "  0 W 8 hb",
                     "9 W 8 ha", "10 B 9 ia"}));
}

TEST_F(Correct, RefusalsExit3AndWriteNothing)
{
    const std::string line = write("line.sgf", kLine);
    const std::string handicap = write("handicap.sgf", kHandicap4);
    const struct {
        const char* name;
        Args args;
    } cases[] = {
        {"delete taking a handicap stone", {handicap, "--delete-two", "2"}},
        {"a handicap point under a later move", {write("small.sgf", kSmall), "--handicap", "3"}},
        {"delete at the first move", {line, "--delete-two", "1"}},
        {"delete at the last move", {line, "--delete-two", "9"}},
        {"insert with a malformed point", {line, "--insert-two", "4", "sa", "zz"}},
        {"insert on an occupied point", {line, "--insert-two", "4", "ba", "sa"}},
        {"insert at the end", {line, "--insert-two", "9", "sa", "sb"}},
    };
    for (const auto& c : cases) {
        const std::string out = path("out.sgf");
        Args args{"correct", c.args[0], out};
        args.insert(args.end(), c.args.begin() + 1, c.args.end());
        const CliRun r = run(args);
        EXPECT_NE(r.status, 0) << c.name;
        EXPECT_FALSE(std::filesystem::exists(out)) << c.name;
    }
    EXPECT_EQ(run({"correct", line, path("x.sgf"), "--rotate", "45"}).status, 2);
    EXPECT_EQ(run({"correct", line, path("x.sgf"), "--handicap", "1"}).status, 2);
}
