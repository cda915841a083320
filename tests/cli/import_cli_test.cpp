// morivo-cli import, game new and game play against a data store of their own.
#include "cli/cli_runner.h"

#include <regex>

namespace {

using Args = std::vector<std::string>;

// Has no AP property and is filed in group 2, while the Type=2 in the AP of kPlay sends that one
// to group 1. Both open with B[pd], which matters to the overwrite test.
const char kView[] = "(;GM[1]SZ[19]GN[名局]PB[本因坊]PW[名人];B[pd];W[dd];B[pp])";
const char kPlay[] = "(;GM[1]SZ[19]GN[練習]PB[黒川]PW[白井]AP[Morivo:Type=2,Flag=0,Tag=0,FV=3];B[pd])";

class ImportCli : public CliTest {
protected:
    std::string data() const { return path("data"); }
    CliRun import(const Args& more) const
    {
        // The store option goes in front, so callers pass just what differs from case to case.
        Args a{"import", "--data", data()};
        a.insert(a.end(), more.begin(), more.end());
        return run(a);
    }
    CliRun game(const std::string& verb, const Args& more) const
    {
        Args a{"game", verb, "--data", data()};
        a.insert(a.end(), more.begin(), more.end());
        return run(a);
    }
    // The games of a group as store list prints them.
    std::string listed(int group) const
    {
        // A group's heading starts with its number and a tab, and the rows of its games start with
        // a tab. Searching with the newline in front keeps group 1 from matching inside 11;
        // without such a match the position stays 0, the first line of the output.
        const std::string all = run({"store", "list", "--data", data()}).out;
        const std::string head = std::to_string(group) + "\t";
        const size_t at = all.find("\n" + head) == std::string::npos ? 0 : all.find("\n" + head) + 1;
        const size_t start = all.find('\n', at) + 1;
        // Moves on by whole lines for as long as they begin with a tab, so the result ends before
        // the next group's heading and keeps the newline of its last row.
        size_t end = start;
        while (end < all.size() && all[end] == '\t') end = all.find('\n', end) + 1;
        return all.substr(start, end - start);
    }
    std::string dumpGame(int group, int number) const
    {
        char name[64];
        // Numbers are padded with zeros: group 1, game 1 is Group001/Game00001.dat.
        std::snprintf(name, sizeof name, "Vantorel/Morivo/Group%03d/Game%05d.dat", group, number);
        const std::string out = run({"game", "dump", (std::filesystem::path(data()) / name).string()}).out;
        // Elapsed times are cut out with their leading blank, so the tests can look for number,
        // colour and point side by side.
        return std::regex_replace(out, std::regex(" elapsed=-?[0-9]+"), "");
    }
};

TEST_F(ImportCli, FilesAreFiledByTheirTypeAndNamedUniquely)
{
    const std::string view = write("view.sgf", kView);
    const std::string play = write("play.SGF", kPlay);
    // The record has no GN, so the expected name 無名 can come from the file name alone. The
    // extensions .SGF and .sgf$ are to be accepted like .sgf.
    const std::string bare = write("無名.sgf$", "(;SZ[19];B[aa])");
    const CliRun r = import({view, play, view, bare});
    EXPECT_EQ(r.status, 0) << r.err;
    // view.sgf is given twice in one run: the second copy becomes a game of its own, and its name
    // gets (1) because 名局 is taken in that group.
    EXPECT_EQ(r.out, lines({"imported " + view + " group 2 game 1 name 名局", "imported " + play + " group 1 game 1 name 練習",
                            "imported " + view + " group 2 game 2 name 名局(1)",
                            "imported " + bare + " group 2 game 3 name 無名"}));
    // The row of game 0 stands in front of the imported games even though nothing was filed there.
    EXPECT_EQ(listed(2), lines({"\t0\t\t\t\t0\t0\t", "\t1\t名局\t本因坊\t名人\t0\t0\t", "\t2\t名局(1)\t本因坊\t名人\t0\t0\t",
                                "\t3\t無名\t\t\t0\t0\t"}));
}

TEST_F(ImportCli, OverwriteKeepsTheGameAndANameGivenIsUsed)
{
    const std::string view = write("view.sgf", kView);
    ASSERT_EQ(import({"--group", "1", "--name", "研究", view}).status, 0);
    // The name matches the game stored just before, so the record goes into game 1 and no game 2
    // appears. The name given also wins over the 練習 in the file, while the players are taken from
    // the file.
    const CliRun r = import({"--group", "1", "--mode", "overwrite", "--name", "研究", write("v2.sgf", kPlay)});
    EXPECT_EQ(r.out, lines({"imported " + path("v2.sgf") + " group 1 game 1 name 研究"}));
    EXPECT_EQ(listed(1), lines({"\t0\t\t\t\t0\t0\t", "\t1\t研究\t黒川\t白井\t0\t0\t"}));
    // Both records begin with this move, so it shows just that a record is there; the missing
    // white move below proves the replacement.
    EXPECT_NE(dumpGame(1, 1).find("0 B 1 pd\n"), std::string::npos);
    EXPECT_EQ(dumpGame(1, 1).find("1 W"), std::string::npos) << "the old record is gone";
}

TEST_F(ImportCli, RefusedFilesAreSkippedWithTheirMessage)
{
    const std::string kept = write("keep.sgf", kView);
    ASSERT_EQ(import({"--group", "2", kept}).status, 0);
    // A good record under a wrong extension, so the refusal is about the file type. The next file
    // has the right extension and no record, and the third is not created.
    const std::string text = write("game.txt", kView);
    const std::string empty = write("empty.sgf", "no record");
    const std::string gone = path("gone.sgf");
    // Overwrite mode puts the stored game at risk: a refused file must not clear it. The three
    // messages also show that one refusal does not stop the files after it.
    const CliRun r = import({"--group", "2", "--mode", "overwrite", text, empty, gone});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, lines({"skipped " + text + ": ファイルは処理できない形式です。 " + text,
                            "skipped " + empty + ": 棋譜データが見付かりません。 " + empty,
                            "skipped " + gone + ": ファイルを開くことが出来ません。 " + gone}));
    EXPECT_EQ(listed(2), lines({"\t0\t\t\t\t0\t0\t", "\t1\t名局\t本因坊\t名人\t0\t0\t"}));
}

TEST_F(ImportCli, ClipboardTextAndTheTemporaryGame)
{
    // Mail lines stand before the record, so the reader has to find where the SGF begins.
    const std::string mail = write("mail.txt", std::string("件名: 棋譜\n\n") + kView);
    CliRun r = import({"--group", "current", "--mode", "temporary", "--clipboard-text", mail});
    // In this fresh store the current group is 0, and the temporary game takes number 0, the place
    // in front of the numbered games.
    EXPECT_EQ(r.out, lines({"imported " + mail + " group 0 game 0 name 名局"}));
    r = import({"--clipboard-text", write("none.txt", "no record")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, lines({"skipped " + path("none.txt") +
                            ": 取り消されたか、或いは失敗しました。 コピーされたSGF形式棋譜データが正しくないかもしれません。"}));
    EXPECT_EQ(import({"--mode", "temporary", "--group", "2", mail}).status, 2) << "only for the current group";
    // A file and a clipboard text are two sources for one import, which is a usage error.
    EXPECT_EQ(import({mail, "--clipboard-text", mail}).status, 2);
}

TEST_F(ImportCli, NewGamesAreRefusedAsTheDialogRefusesThem)
{
    // The cases share one store and run in order. A refused game must use up no number: the mail
    // case still gets game 1 after the refusal in group 0 before it. The blank name is an
    // ideographic space, and a komi of 6.5 is turned down as a bad argument where 6 is accepted.
    struct Case {
        const char* name;
        Args args;
        int status;
        std::string out;
        std::string err;   // the last line of standard error
    } cases[] = {
        {"play", {"--group", "1", "--name", "四子局", "--black", "黒", "--white", "白", "--handicap", "4"}, 0, "game 1\n", ""},
        {"same players", {"--group", "1", "--name", "x", "--black", "黒", "--white", "黒"}, 1, "",
         "morivo-cli: 対局者を正しく設定して下さい。"},
        {"blank name", {"--group", "1", "--name", "\u3000", "--black", "黒", "--white", "白"}, 1, "",
         "morivo-cli: 対局名を設定して下さい。"},
        {"mail without the user", {"--group", "0", "--name", "m", "--black", "黒", "--white", "白"}, 1, "",
         "morivo-cli: 黒番対局者のタイプが「自分」または「対局者」ではありません。"},
        {"mail", {"--group", "0", "--name", "m", "--black", "私", "--white", "君", "--self", "black", "--komi", "6"}, 0,
         "game 1\n", ""},
        {"komi off the list", {"--group", "1", "--name", "k", "--black", "a", "--white", "b", "--komi", "6.5"}, 2, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun r = game("new", c.args);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_EQ(r.out, c.out);
        if (!c.err.empty()) {
            // Stops the case here if the output is too short; the unsigned subtraction below would
            // wrap around otherwise.
            ASSERT_GE(r.err.size(), c.err.size() + 1);
            EXPECT_EQ(r.err.substr(r.err.size() - c.err.size() - 1), c.err + "\n");
        }
    }
    // One row besides game 0 in either group: the refused cases left nothing behind.
    EXPECT_EQ(listed(1), lines({"\t0\t\t\t\t0\t0\t", "\t1\t四子局\t黒\t白\t4\t0\t"}));
    EXPECT_EQ(listed(0), lines({"\t0\t\t\t\t0\t0\t", "\t1\tm\t私\t君\t0\t6\t"}));
}

TEST_F(ImportCli, MovesArePlayedOnTheStoredGameAndSaved)
{
    ASSERT_EQ(game("new", {"--group", "1", "--name", "置碁", "--black", "黒", "--white", "白", "--handicap", "2"}).status, 0);
    CliRun r = game("play", {"--group", "1", "--game", "1", "dd", "pp"});
    EXPECT_EQ(r.status, 0) << r.err;
    // The two handicap stones are entries 0 and 1 and share move number 1, so the first move
    // played is entry 2, white, number 2.
    const std::string stones = "0 B 1 pd\n1 B 1 dp\n";
    EXPECT_NE(dumpGame(1, 1).find(stones + "2 W 2 dd\n3 B 3 pp\n"), std::string::npos) << dumpGame(1, 1);

    // The first qq is played as white 4. The second finds the point occupied and is refused as
    // move 5, with exit status 3.
    r = game("play", {"--group", "1", "--game", "1", "qq", "qq"});
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.out.find("refused 5 qq: "), std::string::npos) << r.out;
    EXPECT_NE(dumpGame(1, 1).find("4 W 4 qq\n"), std::string::npos) << "the moves before the refusal are kept";
    // There is no game 7 in the group, which gives status 1 and not the 3 of a refused move.
    EXPECT_EQ(game("play", {"--group", "1", "--game", "7", "aa"}).status, 1);
}

}  // namespace
