/*
 * Searches the comments, names and players of stored game records and checks which hits come back,
 * in what order and with what text. Words are cut by cutSearchWords and handed to searchGameList,
 * which walks the games of a list, or to searchGameRecord for a single record. The fixture writes
 * real game files first and then searches through a newly opened list, so data passes through the
 * disk. Hits are followed back into a reopened record and turned into display rows, and the last
 * test covers the limit on hits.
 */
#include "game_file_trees.h"
#include "store/game_file.h"
#include "store/game_list.h"
#include "store/group_list.h"
#include "store/member_list.h"
#include "store/record_search.h"
#include "store/search_window.h"
#include "store_fixture.h"

#include <gtest/gtest.h>

namespace {

TEST(SearchWords, CutAtBothBlanksSkippingEmptyPiecesUpToTen)
{
    // Both the ordinary and the full-width blank separate words, a tab does not. Text made of
    // blanks alone gives no words, and words after the tenth are dropped.
    const std::pair<const char16_t*, std::vector<std::u16string>> cases[] = {
        {u"定石\u3000三々", {u"定石", u"三々"}},
        {u"  a  b\u3000\u3000 c ", {u"a", u"b", u"c"}},
        {u"ａ\tｂ", {u"ａ\tｂ"}},
        {u"\u3000 ", {}},
        {u"1 2 3 4 5 6 7 8 9 10 11 12", {u"1", u"2", u"3", u"4", u"5", u"6", u"7", u"8", u"9", u"10"}},
    };
    for (const auto& [text, words] : cases)
        EXPECT_EQ(cutSearchWords(text), words);
}

TEST(SearchWords, AHitLineIsTheFirstLineOfTheComment)
{
    EXPECT_EQ(searchHitLine(u"一行目\r\n二行目"), u"一行目");
    EXPECT_EQ(searchHitLine(u"a\nb"), u"a");
    // A long line is shortened to 127 characters.
    EXPECT_EQ(searchHitLine(std::u16string(200, u'x')).size(), 127u);
}

// A group of games written through the store's own code: players with an alias,
// comments in the main line, in a branch and in a reference inside the branch.
class RecordSearch : public StoreTest {
protected:
    // Number 0 lets addMember number the three members 1, 2 and 3 in this order; the tests pass
    // these numbers to store as black and white. 秀策 is linked to 本因坊 by the second text of its
    // entry.
    RecordSearch()
    {
        createDefaultGroups(groups);
        members.files.emplace_back();
        addMember(members, {0, 0, u"本因坊", u"", {}, {}, 0, 0});
        addMember(members, {0, 0, u"秀策", u"本因坊", {}, {}, 0, 0});   // an alias of 本因坊
        addMember(members, {0, 0, u"Ｔａｒｏ", u"", {}, {}, 0, 0});
        openGameList(list, groups, 2);
    }

    // Keeps an order: addGame supplies the number that gives the file its place, the record is
    // written there, and the list is saved last. Without that save, the list that search opens
    // anew would lack the game.
    int store(const std::u16string& name, int black, int white, CKifuRecord& record)
    {
        GAME_ID_INFO game;
        game.gameName = name;
        game.blackMember = black;
        game.whiteMember = white;
        const int number = addGame(list, groups, game);
        EXPECT_GT(writeGameFile(record, gameFilePlace(list, number), getGameInfo(list, number, false)), 0u);
        EXPECT_TRUE(saveChangedGameLists(list));
        return number;
    }

    // Main line 1-3 with comments on 1 and 3; a branch at 2 with a comment on its
    // 3, holding a reference at 3 with a comment on its 4.
    RecordPtr tree(const std::u16string& mainComment, const std::u16string& branchComment,
                   const std::u16string& referenceComment)
    {
        RecordPtr main = newMainRecord();
        // This comment is the same in every tree and holds none of the words searched for, so it
        // must never show up as a hit.
        add(*main, stone(KIFU_BLACK, 1, 3, 3), u"序盤\r\n二行目");
        add(*main, stone(KIFU_WHITE, 2, 15, 15));
        add(*main, link(2, 1, 1, LINK_BRANCH));
        add(*main, stone(KIFU_BLACK, 3, 15, 3), mainComment);
        CKifuRecord* branch = addChild(*main, 1, 2, RECORD_BRANCH, 1);
        add(*branch, stone(KIFU_WHITE, 2, 16, 3));
        add(*branch, stone(KIFU_BLACK, 3, 16, 16), branchComment);
        add(*branch, link(3, 1, 1, LINK_REFERENCE));
        CKifuRecord* reference = addChild(*branch, 1, 4, RECORD_REFERENCE, 1);
        add(*reference, stone(KIFU_WHITE, 4, 2, 2), referenceComment);
        return main;
    }

    // Opens its own list instead of using the member list, so a hit proves that the game was
    // stored. The expected true means the search ran to its end without reaching the hit limit.
    std::vector<SEARCH_HIT> search(const std::u16string& text, SEARCH_OPTIONS options)
    {
        std::vector<SEARCH_HIT> hits;
        GAME_LIST fresh;
        openGameList(fresh, groups, 2);
        EXPECT_TRUE(searchGameList(fresh, members, cutSearchWords(text), options, hits));
        return hits;
    }

    GROUP_TABLE groups;
    MEMBER_TABLE members;
    GAME_LIST list;
};

// Reduces hits to game, variation, shown number and first comment line, so that a whole result can
// be compared at once.
std::vector<std::tuple<int, int, int, std::u16string>> brief(const std::vector<SEARCH_HIT>& hits)
{
    std::vector<std::tuple<int, int, int, std::u16string>> out;
    for (const SEARCH_HIT& h : hits)
        out.emplace_back(h.gameNumber, h.variationId, h.shownNumber, searchHitLine(h.text));
    return out;
}

TEST_F(RecordSearch, AnyWordMatchesAndBranchesAreSearchedOnlyWhenAsked)
{
    RecordPtr a = tree(u"三々に入る", u"定石\u3000の変化", u"三々は後で");
    const int game = store(u"第一局", 3, 1, *a);
    SEARCH_OPTIONS options;
    options.branches = false;
    EXPECT_EQ(brief(search(u"定石\u3000三々", options)),
              (std::vector<std::tuple<int, int, int, std::u16string>>{{game, 0, 3, u"三々に入る"}}));
    options.branches = true;
    const std::vector<SEARCH_HIT> hits = search(u"定石\u3000三々", options);
    // The hits come from the main line at 3, the branch at 3 and the reference at 4. One word is
    // enough for each: 三々, 定石 and 三々 again.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[1].moveNumber, 3);
    EXPECT_EQ(searchHitLine(hits[1].text), u"定石\u3000の変化");
    EXPECT_EQ(hits[2].moveNumber, 4);

    // Each hit finds its record again in the game as the board opens it.
    CKifuRecord opened(0, 0, 1, nullptr);
    // The tree is read from the file again, so a hit's variationId and moveNumber must be enough
    // to find the same comment without the record that was searched.
    ASSERT_EQ(readGameFile(opened, gameFilePlace(list, game), nullptr), 1);
    opened.refreshTree();
    for (const SEARCH_HIT& h : hits) {
        CKifuRecord* record = findHitRecord(opened, h.variationId);
        ASSERT_NE(record, nullptr);
        const KIFU_REC* e = record->getKifuDataByNumber(h.moveNumber);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(record->getComment(e->commentIndex), h.text);
    }
    // Two hits in different children need different ids, or findHitRecord could not tell the
    // branch from the reference.
    EXPECT_NE(hits[1].variationId, hits[2].variationId);
    EXPECT_EQ(findHitRecord(opened, 999), nullptr);
}

TEST_F(RecordSearch, AllWordsCountTheGamesTextsAndMatchingIsExact)
{
    RecordPtr a = tree(u"三々に入る", u"", u"");
    const int plain = store(u"第一局", 3, 3, *a);
    RecordPtr b = tree(u"三々に入る", u"", u"");
    const int named = store(u"定石の研究", 3, 3, *b);
    SEARCH_OPTIONS all;
    all.mode = MatchMode::All;
    all.gameName = false;
    EXPECT_TRUE(search(u"定石　三々", all).empty()) << "with the name option off, no comment holds both";
    all.gameName = true;
    const std::vector<SEARCH_HIT> hits = search(u"定石　三々", all);
    // The name 定石の研究 supplies one word and the comment the other, so together they satisfy All.
    // The game named 第一局 lacks 定石 and gives nothing.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameNumber, named);
    // The name alone does not hold both words, so the hit belongs to the comment and not to the
    // game's texts.
    EXPECT_FALSE(hits[0].inGameTexts);
    (void)plain;
    // Width and case are significant.
    EXPECT_TRUE(search(u"taro", SEARCH_OPTIONS{}).empty());
    EXPECT_TRUE(search(u"三三", SEARCH_OPTIONS{}).empty());
}

TEST_F(RecordSearch, AHitInTheNameOrPlayersIsOneLineAndItsCommentsAreNotListed)
{
    RecordPtr a = tree(u"本因坊の手", u"", u"");
    const int game = store(u"第一局", 2, 3, *a);
    const std::vector<SEARCH_HIT> hits = search(u"本因坊", SEARCH_OPTIONS{});
    // The comment 本因坊の手 holds the word as well, yet the match on the player already stands for the
    // whole game.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_TRUE(hits[0].inGameTexts);
    EXPECT_EQ(hits[0].gameNumber, game);
    EXPECT_EQ(hits[0].moveNumber, 3);
    // A hit in the game's texts has no comment to show, so its text is a single blank and the
    // matched name goes into foundText.
    EXPECT_EQ(hits[0].text, u" ");
    EXPECT_EQ(hits[0].foundText, u"本因坊") << "found through the alias of 秀策";
    EXPECT_EQ(searchHitNumberText(hits[0]), u"  3");

    SEARCH_OPTIONS noPlayers;
    noPlayers.players = false;
    // With players off, the name 第一局 does not match either, so the comment that was suppressed
    // above is now listed.
    const std::vector<SEARCH_HIT> comments = search(u"本因坊", noPlayers);
    ASSERT_EQ(comments.size(), 1u);
    EXPECT_EQ(comments[0].text, u"本因坊の手");
}

TEST_F(RecordSearch, StartTakesTheTextIntoTheHistoryAndGivesTheListsRows)
{
    RecordPtr a = tree(u"三々に入る\r\n二行目", u"", u"");
    store(u"第一局", 3, 3, *a);
    SEARCH_HISTORY history;
    GAME_LIST fresh;
    openGameList(fresh, groups, 2);
    SEARCH_START start = startSearch(history, u"三々", fresh, members, SEARCH_OPTIONS{});
    EXPECT_EQ(start.historyIndex, 0);
    EXPECT_EQ(history.keys, std::vector<std::u16string>{u"三々"});
    const std::vector<SEARCH_ROW> rows = searchRows(start.hits, fresh);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].gameName, u"第一局");
    EXPECT_EQ(rows[0].number, u"  3");
    EXPECT_EQ(rows[0].comment, u"三々に入る");
    // Searching the same text again gives -1 instead of an index, and the history keeps its single
    // entry.
    EXPECT_EQ(startSearch(history, u"三々", fresh, members, SEARCH_OPTIONS{}).historyIndex, -1);
    EXPECT_EQ(history.keys.size(), 1u);
}

TEST(RecordSearchLimit, TheSearchStopsAtTheThousandTwentyFourthHit)
{
    ScopedHostPlatform host;
    RecordPtr main = newMainRecord();
    for (int n = 1; n <= 600; ++n)
        add(*main, stone(n % 2 ? KIFU_BLACK : KIFU_WHITE, n, n % 19, (n / 19) % 19), u"手");
    // Both searches append to the same vector, so the limit applies to the total. The first adds
    // 600 hits and returns true; the second has room for 1024 - 600 = 424, stops at move 424 of
    // game 2 and returns false.
    std::vector<SEARCH_HIT> hits;
    const SEARCH_GAME_TEXTS texts{u"g", {}};
    EXPECT_TRUE(searchGameRecord(*main, texts, {u"手"}, SEARCH_OPTIONS{}, 0, 1, hits));
    EXPECT_FALSE(searchGameRecord(*main, texts, {u"手"}, SEARCH_OPTIONS{}, 0, 2, hits));
    EXPECT_EQ(hits.size(), 1024u);
    EXPECT_EQ(hits.back().gameNumber, 2);
    EXPECT_EQ(hits.back().moveNumber, 424);
}

}  // namespace
