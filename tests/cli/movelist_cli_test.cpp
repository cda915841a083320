// morivo-cli movelist and variation: the rows of the move list, what choosing a row
// shows, and the editing steps of the record tree.
#include "cli/cli_runner.h"

namespace {

using Args = std::vector<std::string>;

// Three moves, then two branches after move 3; the second carries a mark.
const char kGame[] = "(;FF[4]SZ[19];B[pd]C[start];W[dp];B[pp](;W[dd]C[main four];B[qf])(;W[dc];B[de]CR[aa]))";
// Two variations before any move of the main line.
const char kLinksFirst[] = "(;FF[4](;B[pd];W[dp])(;B[dd];W[pp]))";

// Heads the output of every variation case. kGame sets only its size, so names, komi, result and
// date print empty or as zeros; flag 1024 marks a game read from a file.
const std::string kHeader =
    "game name= black= white= size=19 handicap=0 komi=0 result=0/0 date=0000-00-00 type=0 flags=1024 tag=0\n";

// One run of movelist: the game is written to a file and the whole output has to equal the
// expected rows, so row order and the full-width padding count too.
struct RowsCase {
    const char* name;
    const char* game;
    // Appended after the file's path; empty means the plain listing.
    Args options;
    std::string expected;
};

class MoveListRows : public CliTest, public ::testing::WithParamInterface<RowsCase> {};

TEST_P(MoveListRows, PrintsTheRowsInOrder)
{
    Args args{"movelist", write("game.sgf", GetParam().game)};
    args.insert(args.end(), GetParam().options.begin(), GetParam().options.end());
    const CliRun r = run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cli, MoveListRows,
    ::testing::Values(
        RowsCase{"Moves", kGame, {},
                 lines({"  1　（１６，　四）　start", "  2　（　４，十六）　", "  3　（１６，十六）　",
                        "  【分岐】 main four", "      4 : 1　（　４，　四）　main four",
                        "      5 : 2　（１７，　六）　", "  【分岐】", "      4 : 1　（　４，　三）　",
                        "      5 : 2　（　４，　五）　"})},
        RowsCase{"Marks", kGame, {"--marks"},
                 lines({"  1　（１６，　四）　start", "  2　（　４，十六）　", "  3　（１６，十六）　",
                        "  【分岐】 main four", "      4 : 1　（　４，　四）　main four",
                        "      5 : 2　（１７，　六）　", "  【分岐】", "      4 : 1　（　４，　三）　",
                        "      5 : 2　（　４，　五）　", "      5 : 2　（　１，　一）　"})},
        RowsCase{"VariationsOnly", kGame, {"--variations-only"},
                 lines({"  1 : 【主棋譜】", "  4 : 【分岐】 main four", "  4 : 【分岐】"})},
        RowsCase{"LinksBeforeTheFirstMove", kLinksFirst, {},
                 lines({"【分岐】", "    1 : 1　（１６，　四）　", "    2 : 2　（　４，十六）　", "【分岐】",
                        "    1 : 1　（　４，　四）　", "    2 : 2　（１６，十六）　"})}),
    CaseName());

// The prisoner counts are fixed at zero, so this suits only positions reached without a capture.
std::string position(const Diagram& d, int moves)
{
    return d.text() + "moves " + std::to_string(moves) + "\nprisoners black 0 white 0\n";
}

TEST_F(CliTest, MoveListSelectShowsThePositionOfTheRow)
{
    // The three choices belong to one run, because the answer to "--select 1" depends on move 2
    // being in view already: the selection goes to 1 while the view stays at 2. Choosing move 3,
    // the last of the main line, gives view -1. The move count stays 3 throughout, as it counts
    // the line and not the stones shown.
    const CliRun r = run({"movelist", write("game.sgf", kGame), "--select", "2", "--select", "1", "--select", "3"});
    EXPECT_EQ(r.status, 0) << r.err;
    const Diagram two = Diagram().at("pd", 'X').at("dp", 'O');
    // Built on a copy, since `two` is still needed for the first two expected boards.
    const Diagram three = Diagram(two).at("pp", 'X');
    // A later move is shown; an earlier one chosen with the mouse leaves the board as it is.
    const std::string expected = "selected 2 view 2 moves 3\n" + position(two, 3) + "selected 1 view 2 moves 3\n" +
                                 position(two, 3) + "selected 3 view -1 moves 3\n" + position(three, 3);
    // The rows of the list come first, so only the tail is compared. This check has to stop the
    // test when the output is too short: the unsigned subtraction below would wrap and substr
    // would throw.
    ASSERT_GT(r.out.size(), expected.size());
    EXPECT_EQ(r.out.substr(r.out.size() - expected.size()), expected);
}

TEST_F(CliTest, MoveListRefusals)
{
    // Status 1 means a well-formed command that could not be carried out, such as a missing file
    // or move 9 in a line of three moves. Status 2 means the command line itself is wrong.
    const std::string game = write("game.sgf", kGame);
    EXPECT_EQ(run({"movelist", path("missing.sgf")}).status, 1);
    const CliRun noRow = run({"movelist", game, "--select", "9"});
    EXPECT_EQ(noRow.status, 1);
    EXPECT_NE(noRow.err.find("move 9 has no row"), std::string::npos);
    for (const Args& bad : {Args{"movelist"}, Args{"movelist", game, "--select"}, Args{"movelist", game, "--select", "x"},
                            Args{"movelist", game, "--wide"}})
        EXPECT_EQ(run(bad).status, 2) << bad.back();
}

// One editing step on a fresh copy of kGame, with the tree it has to leave behind.
struct EditCase {
    const char* name;
    Args step;  // after IN OUT
    // 3 stands for a step that was refused or answered with --no; the dump is then the unchanged
    // tree.
    int status;
    // Without the game line, which the test puts in front from kHeader.
    std::string dump;
};

class VariationEdit : public CliTest, public ::testing::WithParamInterface<EditCase> {};

// The tree printed is the tree written: reading OUT back lists the same entries.
TEST_P(VariationEdit, EditsTheTreeAndWritesIt)
{
    Args args{"variation", write("game.sgf", kGame), path("out.sgf")};
    args.insert(args.end(), GetParam().step.begin(), GetParam().step.end());
    const CliRun r = run(args);
    EXPECT_EQ(r.status, GetParam().status) << r.err;
    EXPECT_EQ(r.out, kHeader + GetParam().dump);
    // Done for the status 3 cases as well, so OUT has to be written and readable even when the
    // step changed nothing.
    const CliRun back = run({"sgf", "dump", path("out.sgf")});
    EXPECT_EQ(back.status, 0);
    EXPECT_EQ(back.out.size(), r.out.size()) << back.out;
}

// The two branches after move 3, their links at index and index + 1.
std::string branchesAt(int index)
{
    // Callers pass 3 while the links directly follow the three moves, and 4 when the step put one
    // more entry before them.
    const std::string a = std::to_string(index);
    const std::string b = std::to_string(index + 1);
    // Only the link's index moves with the tree. The branch numbers #1 and #2 stay, and the
    // entries inside a branch count from 0 again.
    return lines({a + " LINK 3 tt branch #1 comment=\"main four\"", "  0 W 4 dd comment=\"main four\"", "  1 B 5 qf",
                  b + " LINK 3 tt branch #2", "  0 W 4 dc", "  1 B 5 de", "  2 MARK 5 aa CR"});
}

// A step at an earlier position inserts its link right after the shown move: with --show 2 it
// becomes entry 2, pp moves to 3 and the old links to 4 and 5. The new link is #3, as 1 and 2 are
// taken. A branch goes on with the next move, B 3 qq, while a reference takes the number and
// colour of the shown move, W 2 qq. At the end of the line play needs no link and appends W 4 as
// entry 5, behind both links. Copy takes the moves from the shown one onwards, without the
// branches, and deleting #1 does not renumber #2.
INSTANTIATE_TEST_SUITE_P(
    Cli, VariationEdit,
    ::testing::Values(
        EditCase{"PlayBranch", {"--show", "2", "play", "qq", "--as", "branch", "--comment", "新手"}, 0,
                 lines({"0 B 1 pd comment=\"start\"", "1 W 2 dp", "2 LINK 2 tt branch #3 comment=\"新手\"",
                        "  0 B 3 qq comment=\"新手\"", "3 B 3 pp"}) +
                     branchesAt(4)},
        EditCase{"PlayReference", {"--show", "2", "play", "qq", "--as", "reference"}, 0,
                 lines({"0 B 1 pd comment=\"start\"", "1 W 2 dp", "2 LINK 2 tt reference #3", "  0 W 2 qq",
                        "3 B 3 pp"}) +
                     branchesAt(4)},
        EditCase{"PassBranch", {"--show", "2", "play", "qq", "--as", "pass"}, 0,
                 lines({"0 B 1 pd comment=\"start\"", "1 W 2 dp", "2 LINK 2 tt branch #3", "  0 PASS 3 tt",
                        "3 B 3 pp"}) +
                     branchesAt(4)},
        EditCase{"PassOnAnEarlierPosition", {"--show", "1", "play", "pass", "--as", "reference"}, 0,
                 lines({"0 B 1 pd comment=\"start\"", "1 LINK 1 tt reference #3", "  0 PASS 1 tt", "2 W 2 dp",
                        "3 B 3 pp"}) +
                     branchesAt(4)},
        EditCase{"AtTheEndAppends", {"play", "qq", "--as", "branch"}, 0,
                 lines({"0 B 1 pd comment=\"start\"", "1 W 2 dp", "2 B 3 pp"}) + branchesAt(3) + "5 W 4 qq\n"},
        EditCase{"Copy", {"--show", "2", "copy", "--as", "reference"}, 0,
                 lines({"0 B 1 pd comment=\"start\"", "1 W 2 dp", "2 LINK 2 tt reference #3", "  0 W 2 dp",
                        "  1 B 3 pp", "3 B 3 pp"}) +
                     branchesAt(4)},
        EditCase{"CopyAtTheEndIsRefused", {"copy"}, 3,
                 lines({"0 B 1 pd comment=\"start\"", "1 W 2 dp", "2 B 3 pp"}) + branchesAt(3)},
        EditCase{"DeleteAnsweredNo", {"--show", "3", "delete", "--no"}, 3,
                 lines({"0 B 1 pd comment=\"start\"", "1 W 2 dp", "2 B 3 pp"}) + branchesAt(3)},
        EditCase{"Delete", {"--show", "3", "delete", "--yes"}, 0,
                 lines({"0 B 1 pd comment=\"start\"", "1 W 2 dp", "2 B 3 pp", "3 LINK 3 tt branch #2", "  0 W 4 dc",
                        "  1 B 5 de", "  2 MARK 5 aa CR"})},
        // Taking back move 3 would take both branches: No keeps everything.
        EditCase{"UndoAnsweredNo", {"undo", "--no"}, 3,
                 lines({"0 B 1 pd comment=\"start\"", "1 W 2 dp", "2 B 3 pp"}) + branchesAt(3)},
        EditCase{"Undo", {"undo", "--yes"}, 0, lines({"0 B 1 pd comment=\"start\"", "1 W 2 dp"})}),
    CaseName());

// Each line breaks one rule: a step is required, play needs --as, the kind must be known, copy
// cannot be a pass, delete takes no --as, --show wants a number, and merge is no step.
TEST_F(CliTest, VariationUsage)
{
    const std::string game = write("game.sgf", kGame);
    const std::string out = path("out.sgf");
    for (const Args& bad : {Args{"variation", game, out}, Args{"variation", game, out, "play", "qq"},
                            Args{"variation", game, out, "play", "qq", "--as", "side"},
                            Args{"variation", game, out, "copy", "--as", "pass"},
                            Args{"variation", game, out, "delete", "--as", "branch"},
                            Args{"variation", game, out, "--show", "x", "undo"},
                            Args{"variation", game, out, "merge"}})
        EXPECT_EQ(run(bad).status, 2) << bad.back();
    // The command line is well formed here, so the missing input gives 1 and not 2.
    EXPECT_EQ(run({"variation", path("missing.sgf"), out, "undo"}).status, 1);
}

}  // namespace
