/*
 * Builds a small game list in memory and checks which games a filter lets through, in what order
 * six sort keys list them, and what texts the rows show. The fixture copies a fixed table of games
 * into page 0 and adds three players before each test. The filter and sort tests reduce the
 * selected rows to game numbers, so an expected result is a short list of integers. The last test
 * needs no games and checks which groups are offered for viewing records.
 */
#include "platform/host/host_platform.h"
#include "store/record_selection.h"

#include <gtest/gtest.h>

namespace {

// Member numbers, valid only while the fixture adds the names in the order X, Y, Z.
constexpr int X = 1, Y = 2, Z = 3;

struct GameSpec {
    const char16_t* name;
    int black;
    int white;
    int result;
    float margin;
    int handicap;
    float komi;
    PACKED_DATE date;
};

// Numbered from 1; game 0 is the empty scratch game, which is never listed.
const GameSpec kGames[] = {
    {u"X黒勝ち", X, Y, kResultBlackWins, 3.5f, 0, 6.5f, {2024, 3, 1, 0}},
    {u"X白勝ち", Y, X, kResultWhiteWins, 1000.0f, 2, 0.0f, {2023, 12, 31, 0}},
    {u"X黒負け", X, Z, kResultWhiteWins, 0.5f, 0, 0.5f, {2024, 1, 15, 0}},
    {u"X持碁", Y, X, kResultDraw, 0.0f, 0, 6.5f, {2024, 3, 1, 0}},
    {u"対局中", X, Y, kResultNone, 0.0f, 4, 0.0f, {2022, 5, 5, 0}},
    {u"YZ黒勝ち", Y, Z, kResultBlackWins, 12.5f, 3, 0.0f, {2021, 1, 1, 0}},
};

class RecordSelection : public ::testing::Test {
protected:
    RecordSelection()
    {
        members.files.emplace_back();
        for (const char16_t* name : {u"X", u"Y", u"Z"})
            addMember(members, {0, 0, name, u"", {}, {}, 0, 0});
        // The count includes the scratch game, so six listed games give 7.
        list.gameCount = 1 + static_cast<int>(std::size(kGames));
        // The slots are filled by hand, so the page is marked as already loaded.
        list.pages[0].loaded = true;
        list.pages[0].slots[0] = GAME_ID_INFO{};
        for (size_t i = 0; i < std::size(kGames); ++i) {
            const GameSpec& s = kGames[i];
            GAME_ID_INFO g;
            // Slot and game number agree: the first table row, i = 0, becomes game 1 in slot 1.
            // The expected lists below rely on this.
            g.gameNumber = static_cast<int>(i + 1);
            g.gameName = s.name;
            g.blackMember = s.black;
            g.whiteMember = s.white;
            g.result = static_cast<int16_t>(s.result);
            g.margin = s.margin;
            g.handicap = static_cast<int16_t>(s.handicap);
            g.komi = s.komi;
            g.startDate = s.date;
            g.gameType = kGameTypeMailGo;
            list.pages[0].slots[i + 1] = g;
        }
    }

    // Runs the selection and keeps the game numbers in row order. Without a sort argument the
    // oldest game comes first.
    std::vector<int> numbers(const SELECTION_FILTER& filter, SELECTION_SORT sort = {kSortByDate, true})
    {
        std::vector<int> out;
        for (const SELECTION_ROW& row : selectGames(list, members, filter, sort))
            out.push_back(row.gameNumber);
        return out;
    }

    // Declared first, so it is set up before the tables and outlives them.
    ScopedHostPlatform host;
    MEMBER_TABLE members;
    GAME_LIST list;
};

TEST_F(RecordSelection, FiltersForAllPlayersAndForOnePlayer)
{
    // A filter holds a part of the name, a member number (-1 for all players), a colour (0 for
    // either) and a result (0 for all).
    struct Case {
        const char* name;
        SELECTION_FILTER filter;
        std::vector<int> games;   // by date
    };
    // With a player chosen, the result is taken from that player's side: game 2 is a win for X as
    // White, and game 3 a loss for X as Black. Games 1 and 4 share a date and stay in game order.
    const Case cases[] = {
        {"Everything", {}, {6, 5, 2, 3, 1, 4}},
        {"NamePart", {u"黒", -1, 0, 0}, {6, 3, 1}},
        {"AllDraws", {{}, -1, 0, kResultFilterDraw}, {4}},
        {"AllWinsWithoutDrawsOrOpenGames", {{}, -1, 0, kResultFilterWin}, {6, 2, 3, 1}},
        {"BlackWon", {{}, -1, kColourBlack, kResultFilterWin}, {6, 1}},
        {"WhiteLostMeansBlackWon", {{}, -1, kColourWhite, kResultFilterLoss}, {6, 1}},
        {"BlackLost", {{}, -1, kColourBlack, kResultFilterLoss}, {2, 3}},
        {"XPlays", {{}, X, 0, 0}, {5, 2, 3, 1, 4}},
        {"XAsBlack", {{}, X, kColourBlack, 0}, {5, 3, 1}},
        {"XAsBlackWon", {{}, X, kColourBlack, kResultFilterWin}, {1}},
        {"XWon", {{}, X, 0, kResultFilterWin}, {2, 1}},
        {"XLost", {{}, X, 0, kResultFilterLoss}, {3}},
        {"XAsWhiteDraws", {{}, X, kColourWhite, kResultFilterDraw}, {4}},
        {"NameAndPlayer", {u"X", Z, 0, 0}, {3}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(numbers(c.filter), c.games) << c.name;
}

TEST_F(RecordSelection, SixSortKeysBothWays)
{
    // Equal keys keep game order in both directions, so descending is not the ascending list
    // reversed: by date it gives 1, 4, 3 and so on, with 1 still before 4.
    const std::pair<SELECTION_SORT, std::vector<int>> cases[] = {
        {{kSortByName, true}, {4, 2, 1, 3, 6, 5}},     // code-unit order: 持 < 白 < 黒, X < Y < 対
        {{kSortByWhite, true}, {2, 4, 1, 5, 3, 6}},    // X, X, Y, Y, Z, Z; ties in game order
        {{kSortByBlack, false}, {2, 4, 6, 1, 3, 5}},
        {{kSortByTerms, true}, {3, 1, 4, 2, 6, 5}},    // even games by komi, then 2, 3, 4 stones
        {{kSortByResult, true}, {5, 4, 6, 1, 2, 3}},   // open, draw, Black by 12.5 then 3.5, White by R then 0.5
        {{kSortByDate, false}, {1, 4, 3, 2, 5, 6}},
    };
    for (const auto& [sort, games] : cases)
        EXPECT_EQ(numbers({}, sort), games) << sort.column << sort.ascending;
}

TEST_F(RecordSelection, HeaderClicksAndTheRowsTexts)
{
    SELECTION_SORT sort;
    sort = clickSortColumn(sort, kSortByDate);
    EXPECT_EQ(sort.column, kSortByDate);
    EXPECT_TRUE(sort.ascending);
    // A second click on the current column turns the direction round.
    sort = clickSortColumn(sort, kSortByDate);
    EXPECT_FALSE(sort.ascending);
    sort = clickSortColumn(sort, kSortByName);
    EXPECT_EQ(sort.column, kSortByName);
    EXPECT_FALSE(sort.ascending) << "the direction is kept";
    // A number that names no column leaves the sort column as it was.
    EXPECT_EQ(clickSortColumn(sort, 9).column, kSortByName);

    // Newest first gives games 1, 4, 3, 2, 5, 6, so rows[0] is game 1 and rows[4] is the open game
    // 5.
    const std::vector<SELECTION_ROW> rows = selectGames(list, members, {}, {kSortByDate, false});
    ASSERT_EQ(rows.size(), 6u);
    const SELECTION_ROW& first = rows[0];
    EXPECT_EQ(first.name, u"X黒勝ち");
    EXPECT_EQ(first.white, u"Y");
    EXPECT_EQ(first.black, u"X");
    EXPECT_EQ(first.terms, u"６.５目");
    EXPECT_EQ(first.status, u"黒3.5目勝ち");
    // Month and day are padded with a blank to two places.
    EXPECT_EQ(first.date, u"2024/ 3/ 1");
    EXPECT_EQ(rows[4].status, u"対局中");
    EXPECT_EQ(rows[4].terms, u"４子");

    EXPECT_EQ(gamesFoundText(rows.size()), u"6 件見付かりました。");

    const std::vector<SELECTION_PLAYER> players = selectionPlayers(list, members);
    ASSERT_EQ(players.size(), 3u);
    EXPECT_EQ(players[0].name, u"X");
    EXPECT_EQ(players[2].member, Z);
}

TEST(RecordSelectionGroups, OnlyRecordViewingGroupsAreOffered)
{
    ScopedHostPlatform host;
    GROUP_TABLE groups;
    groups.slots[0] = GROUP_INFO{0, 1, u"A", 1, 0, kGroupMailGo, 0, {}};
    groups.slots[2] = GROUP_INFO{2, 1, u"棋譜鑑賞", 1, 0, kGroupViewing, 0, {}};
    const std::vector<SELECTION_GROUP> offered = selectionGroups(groups);
    ASSERT_EQ(offered.size(), 1u);
    EXPECT_EQ(offered[0].group, 2);
    // The label counts from 1 while the group index counts from 0, so group 2 is shown as G3.
    EXPECT_EQ(offered[0].line, u"G3: 棋譜鑑賞");
}

}  // namespace
