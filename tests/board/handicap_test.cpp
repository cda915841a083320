/*
 * Checks handicap and setup stones from the fixed tables through placing and removal to replay.
 * Stones go into the main record as entries, and rebuildPosition derives the grid from that
 * record, so many tests compare the board both before and after a rebuild. The handicap counts,
 * the move count and the number offset have to agree with the entries, or the next colour and the
 * move numbers go wrong. Free placement is a mode of its own: start, toggle stones, then
 * terminate, which turns the stones into move 1.
 */
#include "board/handicap_tables.h"
#include "board/test_board.h"
#include "platform/host/host_platform.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// Records the handicap hooks on top of the rules' test board.
class HandicapBoard : public TestBoard {
public:
    // isNonStandardHandicap answers false while the current game number is 0, so the board needs a
    // game for these tests.
    HandicapBoard() { currentGameNumber = 1; }
    std::vector<std::u16string> countTexts;
    std::vector<int> storedCounts;
    int boxShown = 0;
    // Counts up for show and down for hide, so 0 after a placement means that the calls were
    // balanced.
    void showFreePlacementBox(bool shown) override { boxShown += shown ? 1 : -1; }
    void showFreePlacementCount(const std::u16string& text) override { countTexts.push_back(text); }
    void storeGameHandicap(int count) override { storedCounts.push_back(count); }

    std::vector<std::pair<int, int>> handicapPoints() const
    {
        std::vector<std::pair<int, int>> points;
        // The handicap stones are the first handicapCount entries of the record. The points come
        // out in placing order, counted from 0.
        for (int i = 0; i < mainRecord->handicapCount; ++i)
            points.emplace_back(mainRecord->entryAt(i)->x, mainRecord->entryAt(i)->y);
        return points;
    }
};

struct HandicapTest : ::testing::Test {
    ScopedHostPlatform host;
    HandicapBoard board;
};

// The tables count columns and rows from 1, unlike the record. A count without a row gives an
// empty list.
std::vector<std::pair<int, int>> rowPoints(int count, bool small)
{
    std::vector<std::pair<int, int>> points;
    const HANDICAP_POINT* row = fixedHandicapRow(count, small);
    for (int i = 0; row && i < count; ++i)
        points.emplace_back(row[i].column, row[i].row);
    return points;
}

TEST(HandicapTables, RowsInPlacingOrder)
{
    using P = std::vector<std::pair<int, int>>;
    EXPECT_EQ(rowPoints(9, true), (P{{10, 4}, {4, 10}, {4, 4}, {10, 10}, {4, 7}, {10, 7}, {7, 4}, {7, 10}, {7, 7}}));
    EXPECT_EQ(rowPoints(2, true), (P{{10, 4}, {4, 10}}));
    // The fifth of five stones is the centre, but the fifth of eight lies on the side. A shorter
    // row is therefore not always the start of a longer one, and each count has its own.
    EXPECT_EQ(rowPoints(5, false), (P{{16, 4}, {4, 16}, {4, 4}, {16, 16}, {10, 10}}));
    EXPECT_EQ(rowPoints(8, false), (P{{16, 4}, {4, 16}, {4, 4}, {16, 16}, {4, 10}, {16, 10}, {10, 4}, {10, 16}}));
    EXPECT_EQ(fixedHandicapRow(1, false), nullptr);
    EXPECT_EQ(fixedHandicapRow(10, false), nullptr);
}

TEST(HandicapTables, StandardLayoutIgnoresOrder)
{
    struct Case {
        const char* name;
        std::vector<HANDICAP_STONE> stones;  // 0-based
        bool small;
        bool nonStandard;
    };
    // The stones count from 0, so (3, 3) here is (4, 4) in the tables. Fewer than two stones are
    // never called non-standard, even on the corner point; ten are, since no row has that many.
    const Case cases[] = {
        {"corners in another order", {{3, 3}, {15, 15}, {15, 3}, {3, 15}}, false, false},
        {"one on the centre", {{3, 3}, {15, 15}, {15, 3}, {9, 9}}, false, true},
        {"small board corners", {{9, 9}, {3, 3}, {3, 9}, {9, 3}}, true, false},
        {"large board points on the small board", {{3, 3}, {15, 15}}, true, true},
        {"a single stone", {{0, 0}}, false, false},
        {"ten stones", std::vector<HANDICAP_STONE>(10, HANDICAP_STONE{3, 3}), false, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isNonStandardHandicapLayout(c.stones.data(), static_cast<int>(c.stones.size()), c.small),
                  c.nonStandard)
            << c.name;
}

TEST_F(HandicapTest, FixedPlacementIsClampedAndWhiteMovesNext)
{
    // 12 is lowered to 9, the largest row.
    board.placeFixedHandicap(12, false);
    board.rebuildPosition(false);
    EXPECT_EQ(board.handicapCount, 9);
    EXPECT_EQ(board.stones(), 9);
    EXPECT_EQ(board.at("jj"), 'X');
    // All handicap stones together count as move 1. That makes White next and gives White's first
    // stone the number 2.
    EXPECT_EQ(board.moveCount, 1);
    EXPECT_EQ(board.mainRecord->numberOffset, -1);
    EXPECT_EQ(board.nextColour(), COLOUR_WHITE);
    ASSERT_TRUE(board.play({"cc"}));
    EXPECT_EQ(board.point(2, 2).moveNumber, 2);
    EXPECT_FALSE(board.isNonStandardHandicap(-1));
}

TEST_F(HandicapTest, FewerThanTwoFixedStonesLeaveBlackToMove)
{
    // A new board for each count, so an earlier pass cannot hide a wrong result.
    for (const int count : {0, 1, -3}) {
        HandicapBoard b;
        b.placeFixedHandicap(count, false);
        b.rebuildPosition(false);
        EXPECT_EQ(b.handicapCount, 0) << count;
        EXPECT_EQ(b.stones(), 0) << count;
        EXPECT_EQ(b.moveCount, 0) << count;
        EXPECT_EQ(b.mainRecord->numberOffset, 0) << count;
        EXPECT_EQ(b.nextColour(), COLOUR_BLACK) << count;
    }
}

TEST_F(HandicapTest, NonStandardOnlyForTheCurrentGame)
{
    board.placeFixedHandicap(4, false);
    // Moves the fourth stone from (15, 15) to the centre, a point that the row for four stones
    // does not contain.
    board.mainRecord->entryAt(3)->x = 9;  // one stone moved off its star point
    board.mainRecord->entryAt(3)->y = 9;
    // -1 asks about the current game, here number 1. Any other game number gives false, and so
    // does -1 when no game is current.
    EXPECT_TRUE(board.isNonStandardHandicap(-1));
    EXPECT_TRUE(board.isNonStandardHandicap(1));
    EXPECT_FALSE(board.isNonStandardHandicap(2));
    board.currentGameNumber = 0;
    EXPECT_FALSE(board.isNonStandardHandicap(-1));
}

TEST_F(HandicapTest, FreePlacementTogglesStonesAndCounts)
{
    board.startPlaceFirstBlackStones();
    EXPECT_TRUE(board.freePlacementActive);
    EXPECT_EQ(board.boxShown, 1);
    board.placecBlackStone(2, 2);
    board.placecBlackStone(5, 7);
    // The counts stored along the way are 1, 2 and 1. Taking the stone off removes its entry from
    // the record instead of adding a second one.
    board.placecBlackStone(2, 2);  // the same point again takes it off
    EXPECT_EQ(board.at("cc"), '.');
    EXPECT_EQ(board.at("fh"), 'X');
    EXPECT_EQ(board.handicapCount, 1);
    EXPECT_EQ(board.mainRecord->handicapCount, 1);
    EXPECT_EQ(board.mainRecord->getEntryCount(), 1);
    EXPECT_EQ(board.countTexts.back(), u"置石：1子");
    EXPECT_EQ(board.storedCounts, (std::vector<int>{1, 2, 1}));
    // The stones are not a move until the placement is terminated.
    EXPECT_EQ(board.moveCount, 0);

    board.placecBlackStone(9, 9);
    board.terminatePlaceBlackStone();
    EXPECT_FALSE(board.freePlacementActive);
    EXPECT_EQ(board.boxShown, 0);
    EXPECT_EQ(board.moveCount, 1);
    EXPECT_EQ(board.mainRecord->numberOffset, -1);
    // The two stones left, (5, 7) and (9, 9), are not the fixed layout for two.
    EXPECT_TRUE(board.nonStandardHandicap);
    EXPECT_EQ(board.nextColour(), COLOUR_WHITE);
}

TEST_F(HandicapTest, AfterFreePlacementTheNextMoveIsPlayedAtTheEndOfTheLine)
{
    board.viewMove = 0;  // an empty game opened at its start
    board.startPlaceFirstBlackStones();
    board.placecBlackStone(3, 3);
    board.placecBlackStone(15, 15);
    board.terminatePlaceBlackStone();
    ASSERT_TRUE(board.play({"pd"}));
    // If the view had stayed at 0, the move would count as played on an earlier position and not
    // at the end of the line.
    EXPECT_EQ(board.lineDialogs, 0);
    EXPECT_EQ(board.moveCount, 2);
    EXPECT_EQ(board.at("pd"), 'O');
}

TEST_F(HandicapTest, ALoneFreeStoneIsFollowedByWhite)
{
    board.startPlaceFirstBlackStones();
    board.placecBlackStone(3, 3);
    board.terminatePlaceBlackStone();
    // Unlike a fixed handicap of one, which places nothing and leaves Black to move, one freely
    // placed stone counts as move 1.
    EXPECT_EQ(board.moveCount, 1);
    EXPECT_EQ(board.nextColour(), COLOUR_WHITE);
    ASSERT_TRUE(board.play({"pd", "dp"}));
    board.rebuildPosition(false);
    EXPECT_EQ(board.at("dd"), 'X');
    EXPECT_EQ(board.at("pd"), 'O');
    EXPECT_EQ(board.at("dp"), 'X');
}

TEST_F(HandicapTest, BlackSetupStonesBeforeTheFirstMoveBecomeHandicap)
{
    board.placeSetupStone(KIFU_SETUP_BLACK, 3, 3);
    board.placeSetupStone(KIFU_SETUP_BLACK, 15, 15);
    // Black setup stones placed before any move are counted as handicap, with the same move count
    // and offset as a fixed one.
    EXPECT_EQ(board.handicapCount, 2);
    EXPECT_EQ(board.moveCount, 1);
    EXPECT_EQ(board.numberOffset, -1);
    EXPECT_EQ(board.nextColour(), COLOUR_WHITE);
    ASSERT_TRUE(board.play({"pd"}));
    EXPECT_EQ(board.point(15, 3).moveNumber, 2);
    board.rebuildPosition(false);
    EXPECT_EQ(board.at("dd"), 'X');
    EXPECT_EQ(board.at("pp"), 'X');
    EXPECT_EQ(board.at("pd"), 'O');
}

TEST_F(HandicapTest, WhiteSetupStoneBeforeTheFirstMoveIsRefused)
{
    board.placeSetupStone(KIFU_SETUP_WHITE, 3, 3);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].text, u"初手よりも前に手順外の白石を置くことは出来ません。");
    EXPECT_EQ(host.messages[0].title, u"手順外の石を置く");
    // The refusal leaves both the record and the grid as they were.
    EXPECT_EQ(board.mainRecord->getEntryCount(), 0);
    EXPECT_EQ(board.at("dd"), '.');
}

TEST_F(HandicapTest, SetupStonesLaterInTheGameComeAndGo)
{
    ASSERT_TRUE(board.play({"aa", "pp"}));
    board.placeSetupStone(KIFU_SETUP_WHITE, 1, 0);
    // With (1, 0) and (0, 1) both white, the black stone at (0, 0) has no liberty left. A setup
    // stone captures just as a played one does.
    board.placeSetupStone(KIFU_SETUP_WHITE, 0, 1);  // takes the corner stone
    EXPECT_EQ(board.at("aa"), '.');
    // Moves have already been played, so these setup stones do not count as handicap.
    EXPECT_EQ(board.handicapCount, 0);
    const int changes = board.modificationCount;

    // Removal applies to setup stones; asking for it on a point with a played stone changes
    // nothing.
    board.removeSetupStone(15, 15);  // a played stone stays
    EXPECT_EQ(board.at("pp"), 'O');
    board.removeSetupStone(1, 0);
    EXPECT_EQ(board.at("ba"), '.');
    EXPECT_GT(board.modificationCount, changes);
    // The rebuild reads the record alone, so it shows that the removal reached the entries and not
    // just the grid.
    board.rebuildPosition(false);
    EXPECT_EQ(board.at("ba"), '.');
    EXPECT_EQ(board.at("ab"), 'O');
    EXPECT_EQ(board.at("pp"), 'O');

    board.placeSetupStone(KIFU_SETUP_BLACK, 15, 15);  // occupied: nothing happens
    EXPECT_EQ(board.at("pp"), 'O');
}

TEST_F(HandicapTest, RemovingAnEarlyBlackSetupStoneLowersTheHandicap)
{
    board.placeSetupStone(KIFU_SETUP_BLACK, 3, 3);
    board.placeSetupStone(KIFU_SETUP_BLACK, 15, 15);
    ASSERT_TRUE(board.play({"pd"}));
    board.removeSetupStone(3, 3);
    // Both the board's count and the record's must fall with the entry. They mark how many leading
    // entries are handicap stones, and White's first move now stands second.
    EXPECT_EQ(board.handicapCount, 1);
    EXPECT_EQ(board.mainRecord->handicapCount, 1);
    board.rebuildPosition(false);
    EXPECT_TRUE(board.ruleMessages.empty());
    EXPECT_EQ(board.at("dd"), '.');
    EXPECT_EQ(board.at("pp"), 'X') << "the stone left is still on the board";
    EXPECT_EQ(board.at("pd"), 'O');
}

// A single stone is no handicap layout: it stays an entry numbered 1 ahead of
// White's first move, and every replay must still put it on the board.
TEST_F(HandicapTest, ALoneBlackSetupStoneBeforeTheFirstMoveIsReplayed)
{
    board.placeSetupStone(KIFU_SETUP_BLACK, 3, 3);
    EXPECT_EQ(board.handicapCount, 1);
    EXPECT_EQ(board.nextColour(), COLOUR_WHITE);
    ASSERT_TRUE(board.play({"pd", "dp"}));
    // -1 replays the whole line, 1 stops at the black stone and 2 includes White's first move.
    // White at pd is therefore absent just for 1, and Black at dp is present just for -1.
    for (const int view : {-1, 1, 2}) {
        board.viewMove = view;
        board.rebuildPosition(false);
        EXPECT_TRUE(board.ruleMessages.empty()) << view;
        EXPECT_EQ(board.at("dd"), 'X') << view;
        EXPECT_EQ(board.at("pd"), view == 1 ? '.' : 'O') << view;
        EXPECT_EQ(board.at("dp"), view == -1 ? 'X' : '.') << view;
    }
}

TEST_F(HandicapTest, RemovingAnInitialSetupStoneKeepsTheMovesReplayable)
{
    CKifuRecord& main = *board.mainRecord;
    main.appendKifuRecord(makeKifuEntry(KIFU_SETUP_BLACK, 0, 3, 3));
    main.appendKifuRecord(makeKifuEntry(KIFU_SETUP_WHITE, 0, 15, 15));
    // The count says how many leading entries are setup stones, so it is set here to match the two
    // appended by hand. These have number 0 and do not use up a turn: Black still plays first.
    main.setupCount = 2;
    board.rebuildPosition(false);
    ASSERT_TRUE(board.play({"pd", "dp"}));

    board.removeSetupStone(3, 3);
    // If the count stayed at 2 after the removal, it would take in the first played move as well.
    EXPECT_EQ(main.setupCount, 1);
    board.rebuildPosition(false);
    EXPECT_TRUE(board.ruleMessages.empty());
    EXPECT_EQ(board.at("dd"), '.');
    EXPECT_EQ(board.at("pp"), 'O');
    EXPECT_EQ(board.at("pd"), 'X');
    EXPECT_EQ(board.at("dp"), 'O');
}

TEST_F(HandicapTest, ClearingKeepsOrResetsAFreeHandicap)
{
    struct Case {
        bool answer;
        bool keepsPoints;
    };
    // Answering no keeps the free stones where they are; answering yes puts the fixed layout for
    // three in their place. The count, the move count and the number of stones are the same either
    // way.
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        host.answers = {c.answer};
        host.messages.clear();
        HandicapBoard b;
        b.startPlaceFirstBlackStones();
        b.placecBlackStone(9, 9);
        b.placecBlackStone(2, 16);
        b.placecBlackStone(16, 2);
        b.terminatePlaceBlackStone();
        // Copied before the clear, since these points may be replaced by it.
        const auto freePoints = b.handicapPoints();
        ASSERT_TRUE(b.play({"dd", "pp"}));

        b.clearRecord();
        ASSERT_EQ(host.messages.size(), 1u);
        EXPECT_EQ(b.handicapCount, 3);
        EXPECT_EQ(b.moveCount, 1);
        EXPECT_EQ(b.stones(), 3);
        EXPECT_EQ(b.handicapPoints() == freePoints, c.keepsPoints);
        EXPECT_EQ(b.isNonStandardHandicap(-1), c.keepsPoints);
    }
}

TEST_F(HandicapTest, ClearingAFixedHandicapAsksNothing)
{
    board.gameHandicapCount = 4;
    board.placeFixedHandicap(4, false);
    ASSERT_TRUE(board.play({"cc", "dc"}));
    board.clearRecord();
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(board.modificationCount, 1) << "counted afresh, and the clear itself is a change";
    EXPECT_EQ(board.handicapCount, 4);
    // The four handicap entries survive and the two moves are gone.
    EXPECT_EQ(board.mainRecord->getEntryCount(), 4);
    EXPECT_EQ(board.at("cc"), '.');

    board.gameProtected = true;
    // A protected game answers with a status text rather than a question.
    board.clearRecord();
    EXPECT_EQ(board.statusTexts.back(), u"開いている対局は保護されています。検討するには「検討ウインドウ」を開いて下さい。");
}

}  // namespace
