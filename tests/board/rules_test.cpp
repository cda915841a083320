/*
 * Exercises captures, suicide, ko, undo and position rebuilding on a board, checking the grid,
 * prisoner counts, rule messages and record. Most tests play SGF points in turn and then try one
 * more move. Positions too large for that are written into the grid with put, and the capture code
 * is called directly. The rebuild tests work the other way round: they append entries to the
 * record and let rebuildPosition derive the grid from them.
 */
#include "board/test_board.h"
#include "platform/host/host_platform.h"

#include <gtest/gtest.h>

namespace {

struct RulesTest : ::testing::Test {
    ScopedHostPlatform host;
    TestBoard board;
};

// Sets a stone straight into the grid (for positions too large to play out).
void put(TestBoard& b, int x, int y, int colour)
{
    // Only the colour changes: no capture is worked out, no move number is set and nothing enters
    // the record.
    b.point(x, y).colour = static_cast<uint8_t>(colour);
}

TEST_F(RulesTest, CornerStoneIsCapturedByTheSecondSurroundingStone)
{
    // Black aa has the two liberties ba and ab, and White fills both. Black's pp is a move
    // elsewhere that only keeps the turns alternating.
    ASSERT_TRUE(board.play({"aa", "ba", "pp", "ab"}));
    EXPECT_EQ(board.at("aa"), '.');
    EXPECT_EQ(board.prisonersOfWhite, 1);
    EXPECT_EQ(board.prisonersOfBlack, 0);
    const KIFU_REC* capture = board.mainRecord->getKifuDataByNumber(4);
    EXPECT_EQ(capture->markType, 1);   // stones it captured
    EXPECT_EQ(capture->labelCode, 1);  // mover's prisoners after it
}

TEST_F(RulesTest, SuicideIsRefusedForOneStoneAndForAChain)
{
    struct Case {
        const char* name;
        std::initializer_list<const char*> setup;
        const char* suicide;
    };
    // White is to move after each setup. In the second case ab would join aa, and the chain's
    // neighbours ba, bb and ac are all black, so the pair has no liberty and captures nothing.
    const Case cases[] = {
        {"single stone", {"ba", "pp", "ab"}, "aa"},
        {"two-stone chain", {"ba", "aa", "bb", "pp", "ac"}, "ab"},
    };
    for (const Case& c : cases) {
        TestBoard b;
        ASSERT_TRUE(b.play(c.setup)) << c.name;
        // Comparing the total shows that the refused stone is taken off again and that no other
        // stone went with it.
        const int before = b.stones();
        EXPECT_FALSE(b.playMove(c.suicide[0] - 'a', c.suicide[1] - 'a')) << c.name;
        EXPECT_EQ(b.lastRuleMessage(), "禁じ手です。") << c.name;
        EXPECT_EQ(b.at(c.suicide), '.') << c.name;
        EXPECT_EQ(b.stones(), before) << c.name;
        EXPECT_EQ(b.moveCount, static_cast<int>(c.setup.size())) << c.name;
    }
}

// Black takes the white stone on dd by playing ed, a point without liberties of its own.
constexpr std::initializer_list<const char*> kKoShape = {"dc", "ec", "cd", "fd", "de", "ee", "pp", "dd", "ed"};

TEST_F(RulesTest, KoRetakeIsRefusedUntilAMoveElsewhere)
{
    // After these nine moves White is to play and the black stone on ed has dd as its only
    // liberty. White on dd would capture it and bring back the position before move 9.
    ASSERT_TRUE(board.play(kKoShape));
    EXPECT_EQ(board.at("dd"), '.');
    EXPECT_EQ(board.at("ed"), 'X');
    EXPECT_FALSE(board.playMove(3, 3));
    EXPECT_EQ(board.lastRuleMessage(), "劫取りの禁じ手です。");
    EXPECT_EQ(board.at("ed"), 'X');

    struct Case {
        const char* name;
        std::initializer_list<const char*> between;
    };
    // Each pair takes two turns, so White is to move again. The second pair shows that passes lift
    // the ban just as moves elsewhere do.
    const Case cases[] = {{"moves elsewhere", {"qq", "qp"}}, {"passes", {"tt", "tt"}}};
    for (const Case& c : cases) {
        TestBoard b;
        ASSERT_TRUE(b.play(kKoShape));
        ASSERT_TRUE(b.play(c.between)) << c.name;
        EXPECT_TRUE(b.playMove(3, 3)) << c.name;
        EXPECT_EQ(b.at("ed"), '.') << c.name;
    }
}

TEST_F(RulesTest, KoRetakeIsRefusedOnAnEarlierPositionToo)
{
    ASSERT_TRUE(board.play(kKoShape));
    ASSERT_TRUE(board.play({"qq", "qp"}));
    board.viewMove = 9;  // just after the ko capture
    board.rebuildPosition(false);
    // A branch answer is queued, so a line would be opened if the dialog were reached. No dialog
    // and no child slot show that the ko test comes before it.
    board.lineAnswers.push_back({LINE_BRANCH, u""});
    EXPECT_FALSE(board.playMove(3, 3));
    EXPECT_EQ(board.lastRuleMessage(), "劫取りの禁じ手です。");
    EXPECT_EQ(board.lineDialogs, 0);
    EXPECT_EQ(board.mainRecord->childSlotCount, 0);
}

TEST_F(RulesTest, OneStoneCapturingTwoChainsCountsBothAndLeavesNoKo)
{
    // White ba and ab are separate one-stone chains that share the liberty aa. Black aa has no
    // liberty of its own until they come off.
    ASSERT_TRUE(board.play({"ca", "ba", "bb", "ab", "ac", "pp", "aa"}));
    EXPECT_EQ(board.prisonersOfBlack, 2);
    EXPECT_EQ(board.at("ba"), '.');
    EXPECT_EQ(board.at("ab"), '.');
    // Two stones were taken at once, so no single captured point is remembered and a ko cannot
    // arise.
    EXPECT_EQ(board.previousSingleCapture.capturedX, -1);
}

TEST_F(RulesTest, LargeCapturesRemoveEveryStoneAndLogTheFirstHundred)
{
    struct Case {
        const char* name;
        int whiteColumns;  // white fills columns 0 .. whiteColumns - 1 except (0, 0)
    };
    const Case cases[] = {{"189 stones", 10}, {"360 stones (whole board)", 19}};
    for (const Case& c : cases) {
        TestBoard b;
        for (int x = 0; x < c.whiteColumns; ++x)
            for (int y = 0; y < kGridLines; ++y)
                if (x || y)
                    put(b, x, y, COLOUR_WHITE);
        // Black fills the columns White left, so the white chain's last liberty is the corner.
        // With 19 white columns this loop does not run.
        for (int x = c.whiteColumns; x < kGridLines; ++x)
            for (int y = 0; y < kGridLines; ++y)
                put(b, x, y, COLOUR_BLACK);
        // The corner is left out: 10 * 19 - 1 = 189 and 19 * 19 - 1 = 360.
        const int white = c.whiteColumns * kGridLines - 1;
        GRID_STATE& p = b.point(0, 0);
        p.colour = COLOUR_BLACK;
        p.moveNumber = 7;
        // The corner stone touches the same white chain at (1, 0) and (0, 1), so an exact total
        // also shows that the chain is counted once.
        EXPECT_EQ(b.captureAround(b.grid, p, true), white) << c.name;
        EXPECT_EQ(b.captureLogCount, kCaptureLogSize) << c.name;
        EXPECT_EQ(b.captureLog[0].kind, kCaptureLogCaptured);
        EXPECT_EQ(b.captureLog[0].capturingNumber, 7);
        // The count kept on the point stops at 255: 189 is stored as it is, 360 as 255. The return
        // value above is not limited.
        EXPECT_EQ(p.capturedCount, 255 < white ? 255 : white) << c.name;
        EXPECT_EQ(b.stones(), kGridPoints - white) << c.name;
    }
}

TEST_F(RulesTest, ChainWithoutLibertyOnAFullBoardIsSuicide)
{
    for (int x = 0; x < kGridLines; ++x)
        for (int y = 0; y < kGridLines; ++y)
            put(board, x, y, (x || y) ? COLOUR_BLACK : COLOUR_EMPTY);
    GRID_STATE& p = board.point(0, 0);
    // isSuicide examines a stone that already stands on the grid, so the colour is set before the
    // call. The whole board is then one black chain without a liberty.
    p.colour = COLOUR_BLACK;
    EXPECT_TRUE(board.isSuicide(p));
    EXPECT_EQ(board.capturedStones, kGridPoints);
    EXPECT_EQ(board.stones(), kGridPoints);  // a test removes nothing
}

TEST_F(RulesTest, UndoOfACaptureRestoresStonesPrisonersAndKo)
{
    ASSERT_TRUE(board.play({"aa", "ba", "pp", "ab"}));
    ASSERT_TRUE(board.undoMove());
    EXPECT_EQ(board.at("aa"), 'X');
    EXPECT_EQ(board.at("ab"), '.');
    EXPECT_EQ(board.prisonersOfWhite, 0);
    EXPECT_EQ(board.moveCount, 3);

    // Undoing the move after a ko capture brings the ko back.
    TestBoard ko;
    ASSERT_TRUE(ko.play(kKoShape));
    // White's move elsewhere lifts the ko. Taking it back must restore the remembered capture as
    // well as the grid, or the retake on dd would be accepted.
    ASSERT_TRUE(ko.play({"qq"}));
    ASSERT_TRUE(ko.undoMove());
    EXPECT_FALSE(ko.playMove(3, 3));
    EXPECT_EQ(ko.lastRuleMessage(), "劫取りの禁じ手です。");
}

TEST_F(RulesTest, SmallBoardKeepsItsEdges)
{
    board.setBoardSize(true);
    // On the small board the indices run from 0 to 12, so 13 is refused on either axis.
    EXPECT_FALSE(board.playMove(13, 0));
    EXPECT_FALSE(board.playMove(0, 13));
    // Black mm is the corner (12, 12). White lm and ml capture it, which works only if the cells
    // at index 13 do not count as liberties.
    ASSERT_TRUE(board.play({"mm", "lm", "aa", "ml"}));
    EXPECT_EQ(board.at("mm"), '.');
    EXPECT_EQ(board.prisonersOfWhite, 1);
    EXPECT_EQ(board.point(13, 12).colour, COLOUR_EMPTY);
}

TEST_F(RulesTest, OccupiedPointIsRefusedWithoutTouchingTheRecord)
{
    ASSERT_TRUE(board.play({"dd"}));
    EXPECT_FALSE(board.playMove(3, 3));
    EXPECT_EQ(board.moveCount, 1);
    EXPECT_EQ(board.at("dd"), 'X');
}

TEST_F(RulesTest, RebuildStopsAtAStoneOnAnOccupiedPoint)
{
    board.mainRecord->appendKifuRecord(makeKifuEntry(KIFU_BLACK, 1, 3, 3));
    board.mainRecord->appendKifuRecord(makeKifuEntry(KIFU_WHITE, 2, 3, 3));
    board.mainRecord->appendKifuRecord(makeKifuEntry(KIFU_BLACK, 3, 5, 5));
    // The entries went straight into the record, not through playMove, so the board's move count
    // is set by hand.
    board.moveCount = 3;
    board.rebuildPosition(false);
    // The message gives the number of the offending move and one-based coordinates, so (3, 3)
    // appears as 4, 4. Move 3 on ff is not placed after it.
    EXPECT_EQ(board.lastRuleMessage(), "既に石が置かれている位置に石を置こうとしています。 2手 4, 4");
    EXPECT_EQ(board.at("dd"), 'X');
    EXPECT_EQ(board.at("ff"), '.');
}

TEST_F(RulesTest, RebuildPutsOutOfSequenceStonesAfterTheirMoveWithTheirCaptures)
{
    CKifuRecord& main = *board.mainRecord;
    main.appendKifuRecord(makeKifuEntry(KIFU_BLACK, 1, 0, 0));
    // Both setup stones carry number 1, which places them after Black's move 1 and before move 2.
    main.appendKifuRecord(makeKifuEntry(KIFU_SETUP_WHITE, 1, 1, 0));
    main.appendKifuRecord(makeKifuEntry(KIFU_SETUP_WHITE, 1, 0, 1));  // takes the corner stone
    main.appendKifuRecord(makeKifuEntry(KIFU_WHITE, 2, 9, 9));
    board.moveCount = 2;
    board.rebuildPosition(false);
    EXPECT_EQ(board.at("aa"), '.');
    EXPECT_EQ(board.at("ba"), 'O');
    EXPECT_EQ(board.point(0, 1).moveNumber, 0);
    EXPECT_EQ(board.at("jj"), 'O');
    EXPECT_EQ(board.prisonersOfWhite, 0);  // setup stones take no prisoners

    // Showing move 1 includes the setup stones that share its number but leaves out White's move 2
    // on jj.
    board.viewMove = 1;
    board.rebuildPosition(false);
    EXPECT_EQ(board.at("jj"), '.');
    EXPECT_EQ(board.at("ab"), 'O');
}

TEST_F(RulesTest, RebuildPlacesSetupAndHandicapStones)
{
    CKifuRecord& main = *board.mainRecord;
    main.appendKifuRecord(makeKifuEntry(KIFU_SETUP_BLACK, 0, 2, 2));
    main.appendKifuRecord(makeKifuEntry(KIFU_SETUP_WHITE, 0, 3, 2));
    // The first two entries, numbered 0, are the setup stones; the entry after them is move 1.
    main.setupCount = 2;
    main.appendKifuRecord(makeKifuEntry(KIFU_BLACK, 1, 4, 4));
    board.rebuildPosition(false);
    EXPECT_EQ(board.at("cc"), 'X');
    EXPECT_EQ(board.at("dc"), 'O');
    EXPECT_EQ(board.point(2, 2).moveNumber, 0);
    EXPECT_EQ(board.at("ee"), 'X');

    TestBoard handicap;
    CKifuRecord& h = *handicap.mainRecord;
    h.appendKifuRecord(makeKifuEntry(KIFU_BLACK, 1, 15, 3));
    h.appendKifuRecord(makeKifuEntry(KIFU_BLACK, 1, 3, 15));
    h.appendKifuRecord(makeKifuEntry(KIFU_BLACK, 1, 15, 15));
    h.handicapCount = 3;
    handicap.handicapCount = 3;
    // The three handicap stones share number 1 and count as one move together. White is therefore
    // next and the stone on jj becomes move 2.
    handicap.moveCount = 1;
    EXPECT_EQ(handicap.nextColour(), COLOUR_WHITE);
    ASSERT_TRUE(handicap.playMove(9, 9));
    EXPECT_EQ(handicap.at("jj"), 'O');
    EXPECT_EQ(h.getKifuDataByNumber(2)->kind, KIFU_WHITE);
    handicap.rebuildPosition(true);
    EXPECT_EQ(handicap.stones(), 4);
    EXPECT_EQ(handicap.point(15, 3).moveNumber, -1);  // numbers on: not drawn
}

}  // namespace
