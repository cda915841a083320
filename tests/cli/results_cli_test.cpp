// morivo-cli results add, list and csv on a data folder of their own.
#include "cli/cli_runner.h"

namespace {

// Every add and list is a run of its own, so entries pass from one to the next only through the
// data folder and group that both helpers name.
class ResultsCli : public CliTest {
protected:
    CliRun add(std::vector<std::string> args) const
    {
        std::vector<std::string> all{"results", "add", "--data", dir().string(), "--group", "囲碁部"};
        all.insert(all.end(), args.begin(), args.end());
        return run(all);
    }
    CliRun list(std::vector<std::string> extra = {}) const
    {
        std::vector<std::string> all{"results", "list", "--data", dir().string(), "--group", "囲碁部"};
        all.insert(all.end(), extra.begin(), extra.end());
        return run(all);
    }
};

TEST_F(ResultsCli, AddedEntriesAreListedWithTheirTotals)
{
    // The result is given in full-width digits and has to be read as 6.5. The komi goes the other
    // way: ASCII on the command line, full-width digits in the list.
    CliRun r = add({"--black", "黒田", "--white", "白石", "--date", "2024-05-01", "--komi", "6.5", "--result",
                    "B+６．５", "--name", "第1局", "--place", "碁会所"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "2024/ 5/ 1\t第1局\t黒田\t白石\t６.５目\t黒6.5目勝ち\n");
    // The fifth column shows the handicap, the komi or, with neither given, 無し; the three entries
    // cover one each.
    ASSERT_EQ(add({"--black", "白石", "--white", "黒田", "--date", "2024-06-01", "--handicap", "3", "--result", "W+R",
                   "--name", "第2局", "--place", "自宅"})
                  .status,
              0);
    ASSERT_EQ(add({"--black", "黒田", "--white", "青木", "--date", "2024-07-01", "--result", "Draw", "--name",
                   "第3局", "--place", "自宅"})
                  .status,
              0);

    r = list();
    ASSERT_EQ(r.status, 0) << r.err;
    // Without a player the totals fit Black's side: the first game is the win, the second, won by
    // White, the loss.
    EXPECT_EQ(r.out, lines({"2024/ 5/ 1\t第1局\t黒田\t白石\t６.５目\t黒6.5目勝ち",
                            "2024/ 6/ 1\t第2局\t白石\t黒田\t３子\t白中押し勝ち",
                            "2024/ 7/ 1\t第3局\t黒田\t青木\t無し\t持碁", "勝数：1\t負数：1\tジゴ数：1"}));
    // The same three rows, as 黒田 plays in all of them, but the second game now counts as a win
    // because 黒田 held White there.
    r = list({"--player", "黒田"});
    EXPECT_EQ(r.out, lines({"2024/ 5/ 1\t第1局\t黒田\t白石\t６.５目\t黒6.5目勝ち",
                            "2024/ 6/ 1\t第2局\t白石\t黒田\t３子\t白中押し勝ち",
                            "2024/ 7/ 1\t第3局\t黒田\t青木\t無し\t持碁", "勝数：2\t負数：0\tジゴ数：1"}));
}

TEST_F(ResultsCli, EntriesTheDialogWouldRefuseAreRefusedWithItsMessage)
{
    // Complete and without a result; added twice below, where only the first may succeed.
    const std::vector<std::string> ok{"--black", "黒田", "--white", "白石", "--date", "2024-05-01",
                                      "--name",  "第1局", "--place", "碁会所"};
    struct Case {
        const char* name;
        std::vector<std::string> extra;
        const char* message;
    };
    // Each case lacks or breaks one thing, so just one message can apply. 1000 is the smallest
    // number of points that is refused.
    const Case cases[] = {
        {"NoGameName", {"--black", "a", "--white", "b", "--place", "p"}, "対局名を入力して下さい。\n"},
        {"NoPlace", {"--black", "a", "--white", "b", "--name", "n"}, "対局場所名を入力して下さい。\n"},
        {"NoPoints", {"--black", "a", "--white", "b", "--name", "n", "--place", "p", "--result", "B+"},
         "目数を入力して下さい。\n"},
        {"PointsOfAThousand",
         {"--black", "a", "--white", "b", "--name", "n", "--place", "p", "--result", "W+1000"},
         "目数は1000目より小さな数で入力して下さい。\n"},
    };
    for (const Case& c : cases) {
        const CliRun r = add(c.extra);
        EXPECT_EQ(r.status, 1) << c.name;
        EXPECT_EQ(r.err, c.message) << c.name;
    }
    ASSERT_EQ(add(ok).status, 0);
    // The dialog's question is printed as the error and the entry is not added.
    const CliRun again = add(ok);
    EXPECT_EQ(again.status, 1);
    EXPECT_EQ(again.err, "同じ対局が既に登録されているようです。追加しますか？\n");
    // A single row shows that neither the refused entries nor the repeat were stored. A game still
    // being played counts in none of the totals.
    EXPECT_EQ(list().out, lines({"2024/ 5/ 1\t第1局\t黒田\t白石\t無し\t対局中", "勝数：0\t負数：0\tジゴ数：0"}));

    // The entry also lacks a name and a place, which would give 1; status 2 shows that the date is
    // rejected first, as a usage error.
    EXPECT_EQ(add({"--black", "a", "--white", "b", "--date", "2024-13-01"}).status, 2);
    EXPECT_EQ(run({"results", "list", "--data", dir().string(), "--group", "無い"}).status, 1);
}

TEST_F(ResultsCli, TheCsvExportHasTheProgramsBytes)
{
    // The values call for the special forms: a leading @ gets an apostrophe before it, and a
    // comment with a line break and quotes is quoted, its own quotes doubled.
    ASSERT_EQ(add({"--black", "@黒田", "--white", "白石", "--date", "2024-05-01", "--end", "2024-05-03", "--komi", "0.5",
                   "--result", "W+T", "--name", "第1局", "--place", "碁会所", "--comment", "一行目\n\"二行目\""})
                  .status,
              0);
    const std::string out = path("out.csv");
    const CliRun r = run({"results", "csv", "--data", dir().string(), "--group", "囲碁部", out});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "CSV出力完了：" + out + "\n");
    // Fields are separated by tabs. The title lines end in a bare line feed, the entry in a tab
    // and CR LF.
    const std::u16string text = u"囲碁部\n対局日\t終局日\t黒番\t白番\t手合割\t勝敗\t対局名\t対局場所\t感想\n"
                                u"2024/ 5/ 1\t2024/ 5/ 3\t'@黒田\t白石\t半目\t白時間切れ勝ち\t第1局\t碁会所\t"
                                u"\"一行目\n\"\"二行目\"\"\"\t\r\n";
    std::string bytes = "\xFF\xFE";
    // Little-endian UTF-16 behind its byte order mark: 対, U+5BFE, becomes FE 5B.
    for (char16_t c : text) {
        bytes += static_cast<char>(c & 0xFF);
        bytes += static_cast<char>(c >> 8);
    }
    EXPECT_EQ(readText(out), bytes);
    EXPECT_EQ(run({"results", "csv", "--data", dir().string(), "--group", "囲碁部", path("no/such/dir/x.csv")}).status,
              1);
}

}  // namespace
