// Dialog 146's list: which games it takes, the texts of a row, the order of each
// column and what the buttons allow.
#include "platform/host/host_platform.h"
#include "shell/game_list_dialog.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Runs the functions behind the game list on tables built in memory, without a window. Small
// helpers make a game, a list and a member table; the tests pass these to the fill, text, sort,
// group and button functions and compare plain values. The functions share no dialog object, so a
// test hands the result of one, such as the filled numbers or the current sort, to the next
// itself. Questions to the user go through the host of the fixture, which records the messages and
// answers from a prepared list.
GAME_ID_INFO game(int number, std::u16string name)
{
    GAME_ID_INFO g;
    g.gameNumber = number;
    g.gameName = std::move(name);
    return g;
}

GAME_LIST listOf(std::vector<GAME_ID_INFO> games)
{
    GAME_LIST list;
    for (GAME_ID_INFO& g : games) {
        const int n = g.gameNumber;
        // The number alone decides the place: game 12 goes to page 1, slot 2. A second game with
        // the same number would replace the first.
        list.pages[static_cast<size_t>(n / 10)].slots[static_cast<size_t>(n % 10)] = std::move(g);
        // The count is the highest number plus one, not the number of games: games 0, 1, 2 and 4
        // give 5, with slot 3 left as an empty entry.
        list.gameCount = std::max(list.gameCount, n + 1);
    }
    // Pages without a game are marked as well, so the whole list counts as read.
    for (auto& page : list.pages) page.loaded = true;
    return list;
}

MEMBER_TABLE membersOf(std::initializer_list<std::u16string> names)
{
    MEMBER_TABLE table;
    for (const auto& n : names) {
        MEMBER_INFO m;
        m.name = n;
        addMember(table, m);
    }
    return table;
}

class GameListDialog : public testing::Test {
protected:
    ScopedHostPlatform host;
    // The tests rely on this order, since members are numbered from 1: 山田 is 1, 佐藤 is 2 and Abe is
    // 3.
    MEMBER_TABLE members = membersOf({u"山田", u"佐藤", u"Abe"});
};

TEST_F(GameListDialog, FillSkipsAnEmptyScratchGameAndTakesOnlyFinishedGamesForASelection)
{
    GAME_ID_INFO finished = game(2, u"終局");
    finished.result = kResultBlackWins;
    GAME_LIST list = listOf({game(0, u""), game(1, u"対局中"), finished, game(4, u"四")});
    // Game 0 drops out because its name is empty and it has no player; number 3 was never filled.
    // With true as the argument only game 2 is left, the one with a result.
    EXPECT_EQ(gameListGames(list, false), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(gameListGames(list, true), (std::vector<int>{2}));
    // A scratch game that names a player is listed.
    getGameInfo(list, 0, true)->whiteMember = 1;
    // getGameInfo gives access to the entry in the list itself, so the player set through it is
    // seen here although the name of game 0 is still empty.
    EXPECT_EQ(gameListGames(list, false), (std::vector<int>{0, 1, 2, 4}));
}

TEST_F(GameListDialog, RowTextsFollowTheEntry)
{
    GAME_ID_INFO mail = game(3, u"名人戦");
    mail.gameType = kGameTypeMailGo;
    mail.whiteMember = 1;
    mail.blackMember = 2;
    mail.komi = 6.5f;
    mail.protectedFlag = 1;
    mail.startDate = {2024, 3, 9, 0};
    mail.endDate = {2024, 4, 1, 0};

    GAME_ID_INFO record = game(0, u"一時");
    record.handicap = 3;
    record.result = kResultWhiteWins;
    // With a winner set, a margin of 1000 stands for a win by resignation and not for points; the
    // status text below shows it as 中押し勝ち.
    record.margin = 1000;
    record.startDate = {2023, 12, 24, 0};
    record.endDate = {2024, 1, 2, 0};
    record.gameFlags = kGameFlagShowUpdateTime;
    record.lastUpdate = {2024, 1, 5, 7, 4, 0};

    GAME_ID_INFO external = game(12, u"外");
    external.gameFlags = kGameFlagExternalRecord;
    external.protectedFlag = 1;

    const auto m = gameListRowTexts(mail, members).texts;
    // The number is padded with spaces to five places. It is the game number itself, not one more
    // as in the group list.
    EXPECT_EQ(m[kColumnNumber], u"    3");
    EXPECT_EQ(m[kColumnProtected], u"保護中");
    EXPECT_EQ(m[kColumnWhite], u"山田");
    EXPECT_EQ(m[kColumnBlack], u"佐藤");
    EXPECT_EQ(m[kColumnType], u"メール対戦");
    EXPECT_EQ(m[kColumnStatus], u"対局中");
    EXPECT_EQ(m[kColumnDate], u"2024/ 4/ 1");   // ended, no result yet: the end date
    EXPECT_EQ(m[kColumnImported], u"");

    const auto r = gameListRowTexts(record, members).texts;
    // Entry 0 is marked as temporary in the column that shows the protection for the others.
    EXPECT_EQ(r[kColumnProtected], u"臨時");
    EXPECT_EQ(r[kColumnTerms], u"３子");
    EXPECT_EQ(r[kColumnType], u"棋譜");
    EXPECT_EQ(r[kColumnStatus], u"白中押し勝ち");
    EXPECT_EQ(r[kColumnDate], u"2023/12/24");  // with a result: the start date
    // The column is filled for the entry that carries kGameFlagShowUpdateTime and stays empty for
    // the mail game without it. Month and day are padded with a space, the minute with a zero, the
    // hour not at all.
    EXPECT_EQ(r[kColumnImported], u"2024/ 1/ 5 7:04");

    const auto e = gameListRowTexts(external, members).texts;
    EXPECT_EQ(e[kColumnType], u"外部棋譜");
    // Without a result the wording depends on the kind of game: an external record is being
    // recorded, while the mail game above is being played.
    EXPECT_EQ(e[kColumnStatus], u"記録中");
}

TEST_F(GameListDialog, EachColumnSortsBothWays)
{
    auto g = [](int n, std::u16string name, int white, int handicap, float komi, int16_t result, float margin,
                PACKED_DATE start) {
        GAME_ID_INFO e = game(n, std::move(name));
        e.whiteMember = white;
        e.handicap = static_cast<int16_t>(handicap);
        e.komi = komi;
        e.result = result;
        e.margin = margin;
        e.startDate = start;
        // Protection and type are derived from the number so that they produce equal keys: only
        // game 3 is protected, and n % 3 gives the types 1, 2, 0, 1, 2 for games 1 to 5.
        e.protectedFlag = static_cast<int16_t>(n == 3);
        e.gameType = static_cast<int16_t>(n % 3);
        return e;
    };
    GAME_LIST list = listOf({
        g(1, u"b", 1, 0, 6.5f, kResultWhiteWins, 3.5f, {2024, 5, 1, 0}),
        g(2, u"a", 2, 2, 0, kResultBlackWins, 1000, {2024, 5, 1, 1}),
        g(3, u"B", 3, 0, 0.5f, kResultNone, 0, {2023, 9, 9, 0}),
        g(4, u"c", 1, 4, 0, kResultBlackWins, 2.5f, {2024, 4, 30, 0}),
        g(5, u"d", 2, 0, -3.5f, kResultDraw, 0, {2024, 6, 1, 0}),
    });
    // Entries with equal keys are expected in number order. For the type column the keys 0, 1, 1,
    // 2, 2 give 3, then 1 and 4, then 2 and 5. In the status column Black's larger margin comes
    // first, so the win by resignation (game 2) stands before the one by 2.5 (game 4).
    const struct {
        int column;
        std::vector<int> ascending;
    } cases[] = {
        {kColumnName, {3, 2, 1, 4, 5}},            // code units: "B" before "a"
        {kColumnNumber, {1, 2, 3, 4, 5}},
        {kColumnProtected, {1, 2, 4, 5, 3}},
        {kColumnWhite, {3, 2, 5, 1, 4}},           // Abe, 佐藤, 山田 by code unit
        {kColumnTerms, {5, 3, 1, 2, 4}},           // even games by komi, then 2 and 4 stones
        {kColumnType, {3, 1, 4, 2, 5}},
        {kColumnStatus, {3, 5, 2, 4, 1}},          // none, draw, black by resignation, by 2.5, white
        {kColumnDate, {3, 4, 1, 2, 5}},            // the reserved byte breaks the tie
    };
    for (const auto& c : cases) {
        // Filled anew for each column, so that the ascending sort starts from number order and not
        // from what the column before left behind.
        std::vector<int> numbers = gameListGames(list, false);
        sortGameListNumbers(numbers, list, members, {c.column, true});
        EXPECT_EQ(numbers, c.ascending) << "column " << c.column;
        sortGameListNumbers(numbers, list, members, {c.column, false});
        std::vector<int> reversed(c.ascending.rbegin(), c.ascending.rend());
        // Where keys are equal, the descending order need not be the exact mirror of the ascending
        // one. For these three columns the second sort runs but its order is not compared.
        if (c.column != kColumnProtected && c.column != kColumnType && c.column != kColumnWhite) {   // ties
            EXPECT_EQ(numbers, reversed) << "column " << c.column;
        }
    }
}

TEST_F(GameListDialog, HeaderClicksFlipOrMoveTheSortAndTheSettingsKeepIt)
{
    SETTINGS_INFO settings;
    settings.gameListSortColumn = 1;
    settings.gameListSortAscending = 1;
    GAME_LIST_SORT sort = gameListSortOf(settings);
    // The stored values mean number, ascending, which is the order the fill already gives, so no
    // sort is needed after it.
    EXPECT_FALSE(sortAfterFill(sort));
    sort = clickGameListColumn(sort, kColumnNumber);
    EXPECT_EQ(sort.column, kColumnNumber);
    // A click on the column already in use flips the direction; the click on another column below
    // moves the sort there and keeps the direction.
    EXPECT_FALSE(sort.ascending);
    sort = clickGameListColumn(sort, kColumnStatus);
    EXPECT_EQ(sort.column, kColumnStatus);
    EXPECT_FALSE(sort.ascending);
    // The column of the import time cannot be sorted by: the click leaves the sort where it was.
    EXPECT_EQ(clickGameListColumn(sort, kColumnImported).column, kColumnStatus);
    storeGameListSort(settings, sort);
    EXPECT_EQ(settings.gameListSortColumn, 7);
    EXPECT_EQ(settings.gameListSortAscending, 0);
    settings.gameListSortColumn = 42;   // a damaged value falls back to the number
    EXPECT_EQ(gameListSortOf(settings).column, kColumnNumber);
}

TEST_F(GameListDialog, GroupBoxOffersTheModesGroupsOrAllAndCopyTargetsNoExternalGroup)
{
    GROUP_TABLE groups;
    auto put = [&](int n, std::u16string name, int flags) {
        GROUP_INFO g;
        g.groupNumber = static_cast<int16_t>(n);
        g.name = std::move(name);
        g.flags = flags;
        // The slot index has to equal the group number, as the expected lists below are made of
        // these numbers.
        groups.slots[static_cast<size_t>(n)] = g;
    };
    put(0, u"メール", kGroupMailGo);
    put(1, u"記録", kGroupPlay);
    put(2, u"鑑賞", kGroupViewing);
    put(3, u"外部", kGroupViewing | kGroupExternal);
    auto numbers = [](const std::vector<GAME_LIST_GROUP>& lines) {
        std::vector<int> n;
        for (const auto& l : lines) n.push_back(l.group);
        return n;
    };
    // With the last argument true the mail Go group is left out; with false all four groups are
    // offered.
    EXPECT_EQ(numbers(gameListGroups(groups, 1, 256, true)), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(numbers(gameListGroups(groups, 1, 256, false)), (std::vector<int>{0, 1, 2, 3}));
    // Index 1 is group 2 here because group 0 is not in the list. The line shows the group number
    // plus one, hence G3.
    EXPECT_EQ(gameListGroups(groups, 1, 256, true)[1].line, u"G3: 鑑賞");
    EXPECT_EQ(numbers(copyTargetGroups(groups)), (std::vector<int>{0, 1, 2}));
}

TEST_F(GameListDialog, ButtonsFollowTheUseTheGroupAndTheSelection)
{
    GAME_ID_INFO open = game(1, u"x"), guarded = game(2, u"y");
    guarded.protectedFlag = 1;
    // The rows differ from the first by what they test: two selected games switch off opening, a
    // protected game cannot be removed, and without a focused game opening stays possible. The
    // last three rows change the flags of the use, which take away copying, or everything but
    // opening.
    const struct {
        GAME_LIST_USE use;
        const GAME_ID_INFO* focused;
        int selected;
        bool open, remove, protect, copy;
        int openCaption, editCaption;
    } cases[] = {
        {{true, false, false, 16}, &open, 1, true, true, true, true, kTextOpenRecord, kTextEditGame},
        {{true, false, false, 16}, &open, 2, false, true, true, true, kTextOpenRecord, kTextEditGame},
        {{true, false, false, 16}, &guarded, 1, true, false, true, true, kTextOpenRecord, kTextEditGame},
        {{true, false, false, 64}, nullptr, 0, true, false, true, true, kTextChoose, kTextEditGame},
        {{true, false, true, 256}, &open, 1, true, true, true, false, kTextOpenRecord, kTextSync},
        {{true, true, false, 16}, &open, 3, true, false, false, false, kTextChoose, kTextEditGame},
        {{false, false, false, 256}, &open, 1, true, false, false, false, kTextOpenRecord, kTextEditGame},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        const GAME_LIST_BUTTONS b = gameListButtons(c.use, c.focused, c.selected);
        EXPECT_EQ(b.open, c.open) << i;
        EXPECT_EQ(b.remove, c.remove) << i;
        EXPECT_EQ(b.protect, c.protect) << i;
        // Editing has no column of its own in the table because it is allowed exactly when
        // protecting is; saving as SGF follows copying in the same way.
        EXPECT_EQ(b.edit, c.protect) << i;
        EXPECT_EQ(b.copy, c.copy) << i;
        EXPECT_EQ(b.saveSgf, c.copy) << i;
        EXPECT_EQ(b.openCaption, c.openCaption) << i;
        EXPECT_EQ(b.editCaption, c.editCaption) << i;
    }
}

TEST_F(GameListDialog, DeletingAnExternalRecordNamesItsFile)
{
    GROUP_INFO group;
    group.externalFolder = u"C:\\棋譜";
    GAME_ID_INFO external = game(4, u"本因坊戦");
    external.gameFlags = kGameFlagExternalRecord;
    external.mailSubject = u"honinbo.sgf";
    // The answers are used up in order: the first question is refused, the second accepted, and
    // each call returns its answer.
    host.answers = {false, true};
    EXPECT_FALSE(askDeleteListedGame(external, &group));
    EXPECT_TRUE(askDeleteListedGame(game(5, u"普通"), nullptr));
    ASSERT_EQ(host.messages.size(), 2u);
    // The path is put together from the folder of the group and mailSubject, which holds the file
    // name for an external record. An ordinary game has no such file, so the second call passes no
    // group and its message ends with the name.
    EXPECT_NE(host.messages[0].text.find(u"C:\\棋譜\\honinbo.sgf"), std::u16string::npos);
    EXPECT_NE(host.messages[0].text.find(u"本因坊戦"), std::u16string::npos);
    EXPECT_EQ(host.messages[1].text, u"次の対局を削除します。いいですか？\r\n普通");
}

}  // namespace
