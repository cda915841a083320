/*
 * Checks the export of a result list as tab-separated UTF-16 text, from single cells up to the
 * written file. Most tests start from the same three entries, choose slots with the player filter,
 * and pass those slots on to the text, the bytes, the totals or the file. The last test swaps in a
 * file sink that refuses to write, to see that the export reports the failure.
 */
#include "store/result_csv.h"
#include "store/result_list_view.h"
#include "store/safe_file.h"
#include "store_fixture.h"

#include <gtest/gtest.h>

namespace {

RESULT_ENTRY entry(std::u16string name, std::u16string black, std::u16string white, int winner, float margin)
{
    RESULT_ENTRY e;
    e.startDate = {2024, 1, 5, 0};
    e.endDate = {2024, 12, 25, 0};
    e.gameName = std::move(name);
    // An entry keeps two names and a selector that tells which one is Black, so the names are set
    // through this call and not field by field.
    setPlayers(e, std::move(black), std::move(white));
    e.winner = static_cast<int16_t>(winner);
    e.margin = margin;
    e.komi = 6.5f;
    e.place = u"自宅";
    return e;
}

// A small list with texts that would break rows or run as formulas.
RESULT_LIST hostileList()
{
    RESULT_LIST list;
    RESULT_ENTRY a = entry(u"=HYPERLINK(\"x\")", u"黒田", u"白石", 1, 6.5f);
    a.comment = u"一行目\r\n二行目\t\"引用\"";
    addResultEntry(list, a);
    RESULT_ENTRY b = entry(u"第2局", u"+81", u"@home", 2, 1000.0f);
    // With handicap stones the terms column shows the stones, ３子, although the entry still has a
    // komi of 6.5.
    b.handicap = 3;
    b.place = u"-";
    addResultEntry(list, b);
    // The same two players with colours swapped, so that a player filter has to look at both
    // sides.
    addResultEntry(list, entry(u"第3局", u"白石", u"黒田", 3, 0));
    return list;
}

class ResultCsv : public StoreTest {};

TEST_F(ResultCsv, HostileTextsAreQuotedAndDefusedInTheExactBytes)
{
    const RESULT_LIST list = hostileList();
    // A cell starting with =, +, @ or - gets an apostrophe in front. A cell with a quote, tab or
    // line break is then wrapped in quotes and its own quotes are doubled. The title and header
    // lines end in \n, while rows end in a tab and \r\n.
    const std::u16string expected =
        u"'=囲碁\n"
        u"対局日\t終局日\t黒番\t白番\t手合割\t勝敗\t対局名\t対局場所\t感想\n"
        u"2024/ 1/ 5\t2024/12/25\t黒田\t白石\t６.５目\t黒6.5目勝ち\t\"'=HYPERLINK(\"\"x\"\")\"\t自宅\t"
        u"\"一行目\r\n二行目\t\"\"引用\"\"\"\t\r\n"
        u"2024/ 1/ 5\t2024/12/25\t'+81\t'@home\t３子\t白中押し勝ち\t第2局\t'-\t\t\r\n"
        u"2024/ 1/ 5\t2024/12/25\t白石\t黒田\t６.５目\t持碁\t第3局\t自宅\t\t\r\n";
    EXPECT_EQ(resultCsvText(u"=囲碁", list, shownResultSlots(list)), expected);

    // An empty slot list still gives the title and the header line. The size is 2 bytes for the
    // byte order mark plus 2 for each code unit, so the first header character starts at byte 6,
    // after the mark, A and \n.
    const std::vector<uint8_t> bytes = resultCsvBytes(u"A", list, {});
    const std::u16string header = u"A\n対局日\t終局日\t黒番\t白番\t手合割\t勝敗\t対局名\t対局場所\t感想\n";
    ASSERT_EQ(bytes.size(), 2 + header.size() * 2);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xFE);
    EXPECT_EQ(bytes[2], 'A');
    EXPECT_EQ(bytes[3], 0);
    EXPECT_EQ(bytes[6], 0xFE);   // 対 is U+5BFE, low byte first
    EXPECT_EQ(bytes[7], 0x5B);
}

TEST_F(ResultCsv, RowsFollowThePlayerFilterAndTheTotalsTakeThatPlayersSide)
{
    const RESULT_LIST list = hostileList();
    const std::vector<int> all = shownResultSlots(list);
    EXPECT_EQ(all, (std::vector<int>{0, 1, 2}));
    // Without a player name the totals count from Black's side.
    const RESULT_TOTALS black = resultTotals(list, all);
    EXPECT_EQ(black.wins, 1);
    EXPECT_EQ(black.losses, 1);
    EXPECT_EQ(black.draws, 1);

    const std::vector<int> kuroda = shownResultSlots(list, u"黒田");
    EXPECT_EQ(kuroda, (std::vector<int>{0, 2}));
    const RESULT_TOTALS k = resultTotals(list, kuroda, u"黒田");
    EXPECT_EQ(k.wins, 1);
    EXPECT_EQ(k.losses, 0);
    EXPECT_EQ(k.draws, 1);
    // 白石 is White in slot 0, which Black won, so that game counts as a loss.
    const RESULT_TOTALS s = resultTotals(list, shownResultSlots(list, u"白石"), u"白石");
    EXPECT_EQ(s.losses, 1);

    const std::u16string text = resultCsvText(u"G", list, kuroda);
    EXPECT_EQ(text.find(u"第2局"), std::u16string::npos);
    EXPECT_LT(text.find(u"HYPERLINK"), text.find(u"第3局"));
    // Names that occur twice are listed once, in code-unit order.
    EXPECT_EQ(resultPlayerNames(list), (std::vector<std::u16string>{u"+81", u"@home", u"白石", u"黒田"}));
}

class FailAfter : public IFileSink {
public:
    bool writeNewFile(const std::u16string&, std::span<const uint8_t>) override { return false; }
};

TEST_F(ResultCsv, TheExportReportsSuccessOnlyWhenTheFileIsWhole)
{
    const RESULT_LIST list = hostileList();
    const std::u16string path = (dataDir() / "out.csv").u16string();
    // The export does not create missing folders, as the last check shows, so the folder must
    // exist first.
    std::filesystem::create_directories(dataDir());
    ASSERT_TRUE(exportResultCsv(path, u"G", list, shownResultSlots(list)));
    EXPECT_EQ(readAll(path), resultCsvBytes(u"G", list, shownResultSlots(list)));
    EXPECT_EQ(csvDoneText(path), u"CSV出力完了：" + path);
    const std::vector<FILE_FILTER> filters = csvFileFilters();
    ASSERT_EQ(filters.size(), 2u);
    EXPECT_EQ(filters[0].name, u"CSV files {*.csv}");
    EXPECT_EQ(filters[0].pattern, u"*.csv");
    EXPECT_EQ(filters[1].pattern, u"*.*");

    FailAfter failing;
    setFileSink(&failing);
    EXPECT_FALSE(exportResultCsv(path + u"2", u"G", list, {}));
    // The sink is a local object, so it has to be taken out before it goes out of scope. The next
    // check also needs real writing, to fail because of the missing folder.
    setFileSink(nullptr);
    EXPECT_FALSE(fileExists(path + u"2"));
    EXPECT_FALSE(exportResultCsv((dataDir() / "no" / "such" / "x.csv").u16string(), u"G", list, {}));
}

}  // namespace
