/*
 * Checks that moving through a game step by step gives the same board as rebuilding it from its
 * records. A snapshot is taken of the board after a step, the board is rebuilt for the same path
 * and position, and the two are compared point by point. The first two tests do this over a dense
 * tree of nested lines with captures, marks and labels. The later ones play moves that never
 * capture, so that the expected numbers and stone counts can be worked out by hand for each
 * command.
 */
#include "board/navigation.h"

#include "board/navigation_board.h"
#include "platform/host/host_platform.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace {

// What a rebuild decides: stones with their numbers and marks, label cells,
// prisoners, the ko memory and the last-move point.
struct Snapshot {
    // One text per grid point, empty when the point has neither stone nor label, so two boards
    // compare as plain strings.
    std::vector<std::string> points;
    int prisonersOfBlack = 0;
    int prisonersOfWhite = 0;
    SINGLE_CAPTURE ko;
    int lastMove = -1;
};

// Copies what it needs out of the board, so the snapshot stays valid when the board is rebuilt in
// place.
Snapshot take(const CIgoBoardBase& b)
{
    Snapshot s;
    for (int i = 0; i < kGridPoints; ++i) {
        const GRID_STATE& p = b.grid[i];
        const LABEL_CELL& c = b.labels[i];
        std::ostringstream o;
        // Holds colour, move number, shown number, line depth and mark. The int casts make sure
        // these print as digits even where a field has a character-sized type.
        if (p.colour != COLOUR_EMPTY)
            o << int(p.colour) << '#' << p.moveNumber << '/' << p.shownNumber << " d" << int(p.lineDepth) << " m"
              << int(p.mark);
        // Written apart from the stone, so a label on an empty point is compared too.
        if (c.kind != 0) o << " L" << int(c.kind) << ',' << int(c.letter) << ',' << c.number;
        s.points.push_back(o.str());
    }
    s.prisonersOfBlack = b.prisonersOfBlack;
    s.prisonersOfWhite = b.prisonersOfWhite;
    s.ko = b.previousSingleCapture;
    // Stored as an index into the grid, with -1 for no last move, so the comparison does not
    // depend on pointers.
    s.lastMove = b.lastMovePoint ? static_cast<int>(b.lastMovePoint - b.grid.data()) : -1;
    return s;
}

// Empty when equal; else the first difference.
std::string difference(const Snapshot& a, const Snapshot& b)
{
    // Stops at the first differing point and names it by its grid index split by 19: index 65
    // reads as 3,8.
    for (int i = 0; i < kGridPoints; ++i)
        if (a.points[i] != b.points[i])
            return "point " + std::to_string(i / 19) + "," + std::to_string(i % 19) + ": stepped '" + a.points[i] +
                   "' rebuilt '" + b.points[i] + "'";
    if (a.prisonersOfBlack != b.prisonersOfBlack || a.prisonersOfWhite != b.prisonersOfWhite) return "prisoners";
    if (a.ko.moveNumber != b.ko.moveNumber || a.ko.capturedX != b.ko.capturedX || a.ko.capturedY != b.ko.capturedY ||
        a.ko.placedX != b.ko.placedX || a.ko.placedY != b.ko.placedY)
        return "ko memory";
    if (a.lastMove != b.lastMove) return "last move";
    return {};
}

// The board as it stands must equal the board rebuilt from scratch for the same
// path and position.
void expectSameAsRebuild(NavBoard& b, const std::string& where)
{
    // The snapshot has to come before the rebuild, which overwrites the same board. Afterwards the
    // board keeps the rebuilt state, so the next step starts from a correct position and a fault
    // in one step is not carried into the following ones.
    const Snapshot stepped = take(b);
    const int view = b.viewMove;
    const int depth = b.pathDepth;
    b.rebuildPosition(b.numberingFlag);
    EXPECT_EQ(b.viewMove, view);
    EXPECT_EQ(b.pathDepth, depth);
    const std::string d = difference(stepped, take(b));
    EXPECT_TRUE(d.empty()) << where << " at move " << view << " depth " << depth << ": " << d;
}

// Takes the entry by value and gives it the number of the move it follows, so marks and setup
// stones share that number and do not lengthen the sequence.
KIFU_REC* insertAfter(CKifuRecord& r, int n, KIFU_REC e)
{
    e.number = static_cast<int16_t>(n);
    return r.insertKifuRecordAfterAt(n, &e, false);
}

// A main line of 60 crowded moves; a branch after move 20 with a reference nested
// in it, a second branch after 20 with its own nested branch, a pass branch after
// 40; out-of-sequence stones, marks and a sign label on the main line.
void buildTree(NavBoard& b)
{
    // The default corner has only 36 points, so a line of this length leads to captures. The seeds
    // are fixed, which makes the tree the same on each run.
    b.playCrowded(60, 7);
    // Queued before the moves, because the first move played on an earlier position takes the
    // answer. This branch holds moves 21 to 36.
    b.lineAnswers.push_back({LINE_BRANCH, u""});
    b.showPosition(20);
    b.playCrowded(16, 11);
    b.lineAnswers.push_back({LINE_REFERENCE, u""});
    // The path still ends in the branch, so 27 is counted along it. The reference replaces that
    // move and runs from 27 to 35.
    b.showPosition(27);
    b.playCrowded(9, 13);

    // Without returning to the main line, position 40 would be looked for on the path that ends in
    // the reference.
    b.selectPathRecord(b.mainRecord);
    b.lineAnswers.push_back({LINE_PASS_BRANCH, u""});
    b.showPosition(40);
    b.playCrowded(6, 17);

    b.selectPathRecord(b.mainRecord);
    b.lineAnswers.push_back({LINE_BRANCH, u""});
    b.showPosition(20);
    b.playCrowded(10, 19);
    b.lineAnswers.push_back({LINE_BRANCH, u""});
    // Position 24 lies on the second branch, which holds moves 21 to 30; the nested branch starts
    // at 25.
    b.showPosition(24);
    b.playCrowded(6, 23);

    CKifuRecord& main = *b.mainRecord;
    b.selectPathRecord(&main);
    b.showPosition(10);
    // Stones recorded outside the sequence, far from the crowded corner.
    insertAfter(main, 10, makeKifuEntry(KIFU_SETUP_WHITE, 10, 15, 15));
    insertAfter(main, 10, makeKifuEntry(KIFU_SETUP_BLACK, 10, 15, 14));
    KIFU_REC circle = makeKifuEntry(KIFU_MARK, 12, 10, 10);
    circle.markType = MARK_TYPE_CIRCLE;
    insertAfter(main, 12, circle);
    KIFU_REC letter = makeKifuEntry(KIFU_MARK, 12, 11, 10);
    letter.markType = MARK_TYPE_CAPITAL_LETTER;
    letter.labelCode = 2;
    insertAfter(main, 12, letter);
    KIFU_REC sign = makeKifuEntry(KIFU_MARK, 15, 12, 12);
    sign.markType = MARK_TYPE_SIGN_LABEL;
    // The record stores the label's text and the entry keeps only its index, so the text must be
    // added to the same record that receives the entry.
    sign.commentIndex = static_cast<int16_t>(main.addComment(2, u"要点"));
    insertAfter(main, 15, sign);
    // The entries went straight into the record, so the sign labels and the board's tree are
    // brought up to date here, after the last insertion.
    main.rebuildSignLabels();
    b.refreshTree();
}

// Visits a record before its children, depth first. Slots are counted from 1 because slot 0 is the
// record itself and would recurse without end; empty slots are skipped.
void forEachRecord(CKifuRecord* r, const std::function<void(CKifuRecord*)>& visit)
{
    visit(r);
    for (int slot = 1; slot <= r->childSlotCount; ++slot)
        if (CKifuRecord* child = r->childAt(slot)) forEachRecord(child, visit);
}

class NavigationTest : public ::testing::Test {
protected:
    ScopedHostPlatform host;
};

}  // namespace

TEST_F(NavigationTest, SteppingThroughEveryLineMatchesRebuilding)
{
    NavBoard b;
    buildTree(b);
    int records = 0;
    int captures = 0;
    forEachRecord(b.mainRecord, [&](CKifuRecord* line) {
        ++records;
        // Each line is walked with move numbering off and on, since the flag is passed to the
        // rebuild and the shown numbers are part of the snapshot.
        for (bool numbers : {false, true}) {
            b.selectPathRecord(line);
            // The main line starts at the beginning of the game, a variation at the position it
            // leaves from.
            if (line == b.mainRecord)
                b.showStart(false);
            else
                b.showStart(true);
            b.numberingFlag = numbers;
            b.rebuildPosition(numbers);
            const std::string where = "line " + std::to_string(line->level) + "/" + std::to_string(line->firstNumber);
            expectSameAsRebuild(b, where + " start");
            while (b.viewMove < b.moveCount) {
                const int before = b.viewMove;
                const int prisoners = b.prisonersOfBlack + b.prisonersOfWhite;
                b.stepForward();
                // Also keeps the loop from running forever if a step does nothing. A failure
                // leaves only the lambda, so the remaining records are still visited.
                ASSERT_EQ(b.viewMove, before + 1) << where;
                // Adds 1 for a step that changes the number of prisoners, however many stones it
                // takes. The same capture counts once in each of the two numbering passes.
                captures += b.prisonersOfBlack + b.prisonersOfWhite != prisoners;
                expectSameAsRebuild(b, where + " forward");
            }
            // Stops at the line's first move, so this test never steps out of a variation; the
            // next one covers that.
            while (b.viewMove > line->firstNumber) {
                const int before = b.viewMove;
                b.stepBack(false);
                ASSERT_LT(b.viewMove, before) << where;
                expectSameAsRebuild(b, where + " back");
            }
        }
    });
    // The main line, two branches after move 20, the reference and the branch nested in them, and
    // the pass branch.
    EXPECT_EQ(records, 6);
    EXPECT_GT(captures, 10);  // the fixture really exercises captures
}

TEST_F(NavigationTest, EnteringAndLeavingNestedVariationsMatchesRebuilding)
{
    NavBoard b;
    buildTree(b);
    b.showStart(false);
    while (b.viewMove < 20) b.stepForward();
    // Entering also plays the line's first move, so the view goes from 20 to 21.
    b.enterVariation();  // the first branch after 20
    ASSERT_EQ(b.pathDepth, 1);
    EXPECT_EQ(b.viewMove, 21);
    expectSameAsRebuild(b, "branch head");
    while (b.viewMove < 26) b.stepForward();
    b.stepForward();
    b.stepBack(false);
    ASSERT_EQ(b.viewMove, 26);
    const int beforeReference = b.viewMove;
    b.stepForward();
    b.stepBack(false);
    EXPECT_EQ(b.viewMove, beforeReference);

    // The reference replaces move 27 of the branch.
    b.stepForward();
    // Copied, not referenced, because entering the reference changes this grid point. The
    // coordinates are those of the branch's move 27, still the current line here.
    const GRID_STATE replaced = b.point(b.getEntryAtNumber(27)->x, b.getEntryAtNumber(27)->y);
    b.enterVariation();
    ASSERT_EQ(b.pathDepth, 2);
    EXPECT_EQ(b.getPathRecord(-1)->recordKind, RECORD_REFERENCE);
    EXPECT_EQ(b.viewMove, 27);
    // The same lookup now finds the reference's move 27, and lastLookupRecord names the line that
    // supplied it, so it is checked right after the call.
    const KIFU_REC* own = b.getEntryAtNumber(27);
    EXPECT_EQ(b.lastLookupRecord, b.getPathRecord(-1));
    EXPECT_EQ(b.point(own->x, own->y).moveNumber, 27);
    EXPECT_EQ(b.point(own->x, own->y).lineDepth, 2);
    const GRID_STATE& old = b.point(replaced.x, replaced.y);
    // The point may be occupied again by another stone, so the test is not for an empty point but
    // for the absence of number 27 at depth 1.
    EXPECT_FALSE(old.colour != COLOUR_EMPTY && old.moveNumber == 27 && old.lineDepth == 1)
        << "the branch's own move 27 is off the board";
    expectSameAsRebuild(b, "reference head");
    while (b.viewMove < b.moveCount) {
        b.stepForward();
        expectSameAsRebuild(b, "reference");
    }

    // Back across both variations to the main line.
    while (b.pathDepth > 0) {
        // Stepping back with true leaves a line once its start is passed: from the reference to
        // the branch, then to the main line at 20, where the branch began.
        b.stepBack(true);
        expectSameAsRebuild(b, "across");
    }
    EXPECT_EQ(b.viewMove, 20);
    b.stepForward();
    EXPECT_EQ(b.lastLookupRecord, b.mainRecord);
    EXPECT_EQ(b.viewMove, 21);
    expectSameAsRebuild(b, "main after leaving");
}

namespace {

// Moves on distinct points in rows 0, 3, 6 …: no captures.
void playSpreadTo(NavBoard& b, int last)
{
    while (b.moveCount < last) ASSERT_TRUE(b.playMove(b.moveCount % 19, b.moveCount / 19 * 3));
}

}  // namespace

TEST_F(NavigationTest, ShowStartFirstPosition)
{
    struct Case {
        const char* name;
        int handicap;
        uint8_t tag;
        int goBookStart;
        int expected;
        int afterStepBack;
    };
    const Case cases[] = {
        {"even game", 0, 0, 0, 1, 1},
        {"three handicap stones", 3, 0, 0, 2, 1},  // back to the handicap stones alone
        {"tag byte asks for the initial stones", 0, 0x40, 0, 0, 0},
        {"Go book from move 10", 0, 0, 10, 10, 10},
    };
    for (const Case& c : cases) {
        NavBoard b;
        if (c.handicap) {
            // All the handicap stones are entries with number 1. They stand in row 15, at columns
            // 3, 9 and 15 for three stones, clear of the 20 spread moves in rows 0 and 3.
            for (int i = 0; i < c.handicap; ++i) b.mainRecord->appendKifuRecord(makeKifuEntry(KIFU_BLACK, 1, 3 + 6 * i, 15));
            b.mainRecord->handicapCount = c.handicap;
            b.handicapCount = c.handicap;
            // The fields set here keep the board in step with the hand-made record: the next move
            // is 2 and is shown as 1.
            b.numberOffset = -1;
            b.moveCount = 1;
        }
        playSpreadTo(b, 20);
        b.gameTagByte = c.tag;
        b.goBookDisplay = c.goBookStart > 0;
        b.goBookStartNumber = c.goBookStart;
        runNavigationCommand(b, kCommandShowStart);
        EXPECT_EQ(b.viewMove, c.expected) << c.name;
        // With handicap, move 1 stands for several stones: position 2 with three of them gives 2 -
        // 1 + 3 = 4. Position 0 is the empty board.
        EXPECT_EQ(b.stones(), c.expected == 0 ? 0 : c.expected - (c.handicap ? 1 : 0) + c.handicap) << c.name;
        // The handicap game can go back once more, to its stones alone; in the other cases the
        // first position is also the lowest one.
        runNavigationCommand(b, kCommandStepBack);
        EXPECT_EQ(b.viewMove, c.afterStepBack) << c.name;
    }
}

TEST_F(NavigationTest, StepBackAndForwardAlongTheMainLine)
{
    NavBoard b;
    playSpreadTo(b, 30);
    ASSERT_EQ(b.viewMove, -1);
    b.stepBack(false);
    EXPECT_EQ(b.viewMove, 29);
    EXPECT_EQ(b.stones(), 29);
    // Puts the view at the end of the line, so the pass is recorded as move 31 of the main line
    // and does not open a variation at 29.
    b.viewMove = -1;
    b.passMove();  // passes are stepped over going back
    b.stepBack(false);
    EXPECT_EQ(b.viewMove, 30);
    b.stepBack(false);
    EXPECT_EQ(b.viewMove, 29);
    b.stepForward();
    b.stepForward();
    EXPECT_EQ(b.viewMove, 31);
    b.stepForward();  // nothing beyond the line
    EXPECT_EQ(b.viewMove, 31);
    // One stone fewer than the move number, because move 31 is the pass.
    EXPECT_EQ(b.stones(), 30);

    b.animation = true;  // a running replay is only stopped
    b.stepBack(false);
    EXPECT_EQ(b.animationStops, 1);
    EXPECT_EQ(b.viewMove, 31);
    b.animation = true;
    b.stepForward();
    EXPECT_EQ(b.viewMove, 31);
}

TEST_F(NavigationTest, BranchStaysOnThePathUnlessSteppedAcross)
{
    NavBoard b;
    playSpreadTo(b, 30);
    b.showPosition(20);
    b.lineAnswers.push_back({LINE_BRANCH, u""});
    ASSERT_TRUE(b.playMove(10, 10));
    ASSERT_TRUE(b.playMove(11, 10));
    b.showStart(true);
    EXPECT_EQ(b.viewMove, 20);
    b.stepForward();
    ASSERT_EQ(b.viewMove, 21);
    EXPECT_EQ(b.at("kk"), 'X');

    // With false the path keeps the branch although the view is back at 20, where main line and
    // branch look the same. The next step forward therefore follows the branch.
    b.stepBack(false);
    EXPECT_EQ(b.pathDepth, 1);
    b.stepForward();
    EXPECT_EQ(b.at("kk"), 'X') << "forward re-enters the branch";

    // With true the branch is dropped from the path, so moveCount is the main line's 30 again and
    // stepping forward plays its own move 21.
    b.stepBack(true);
    EXPECT_EQ(b.pathDepth, 0);
    EXPECT_EQ(b.moveCount, 30);
    b.stepForward();
    EXPECT_EQ(b.at("kk"), '.');
    EXPECT_EQ(b.point(20 % 19, 3).moveNumber, 21) << "the main line's move 21";

    // No variation after move 21: entering is stepping.
    b.enterVariation();
    EXPECT_EQ(b.viewMove, 22);
    EXPECT_EQ(b.pathDepth, 0);

    b.selectPathRecord(b.mainRecord->childAt(1));
    b.showEnd(true);
    EXPECT_EQ(b.pathDepth, 1);
    EXPECT_EQ(b.viewMove, 22);
    b.showEnd(false);
    EXPECT_EQ(b.pathDepth, 0);
    EXPECT_EQ(b.viewMove, 30);
}

// Slot 0 is the record itself; a damaged file's link to it leads nowhere.
TEST_F(NavigationTest, EnteringALinkToSlotZeroSteps)
{
    NavBoard b;
    playSpreadTo(b, 10);
    b.showPosition(5);
    b.lineAnswers.push_back({LINE_BRANCH, u""});
    ASSERT_TRUE(b.playMove(10, 10));
    KIFU_REC* link = b.mainRecord->getBranchLinkOfSlot(1);
    ASSERT_NE(link, nullptr);
    // Following this link would lead from the main record into itself. The command must instead
    // act as a plain step to the main line's move 6, at (5,0).
    link->childSlot = 0;
    b.selectPathRecord(b.mainRecord);
    b.showPosition(5);
    b.enterVariation();
    EXPECT_EQ(b.pathDepth, 0);
    EXPECT_EQ(b.viewMove, 6);
    EXPECT_EQ(b.point(5, 0).moveNumber, 6);
    EXPECT_EQ(b.stones(), 6);
}

TEST_F(NavigationTest, ReferenceTakesThePlaceOfTheMoveItLeavesFrom)
{
    NavBoard b;
    playSpreadTo(b, 40);
    b.showPosition(37);
    b.lineAnswers.push_back({LINE_REFERENCE, u""});
    ASSERT_TRUE(b.playMove(10, 10));
    ASSERT_TRUE(b.playMove(11, 11));
    b.showStart(false);
    while (b.viewMove < 37) b.stepForward();
    // Move n has index n - 1: for move 37, 36 % 19 = 17 and 36 / 19 * 3 = 3.
    const int x37 = 36 % 19, y37 = 36 / 19 * 3;
    ASSERT_EQ(b.point(x37, y37).moveNumber, 37);
    b.enterVariation();
    EXPECT_EQ(b.pathDepth, 1);
    EXPECT_EQ(b.viewMove, 37);
    EXPECT_EQ(b.point(x37, y37).colour, COLOUR_EMPTY);
    EXPECT_EQ(b.point(10, 10).moveNumber, 37);
    // The 36 moves before it and the reference's own 37; the main line's move 37 has been taken
    // off.
    EXPECT_EQ(b.stones(), 37);
}

TEST_F(NavigationTest, BranchStonesNumberedFromOne)
{
    NavBoard b;
    playSpreadTo(b, 60);
    b.showPosition(50);
    b.lineAnswers.push_back({LINE_BRANCH, u""});
    ASSERT_TRUE(b.playMove(5, 15));
    ASSERT_TRUE(b.playMove(6, 15));
    runNavigationCommand(b, kCommandBranchNumbersFromOne);
    EXPECT_TRUE(b.branchNumbersFromOne);
    runNavigationCommand(b, kCommandShowBranchHead);
    runNavigationCommand(b, kCommandStepForward);
    runNavigationCommand(b, kCommandStepForward);
    // The branch leaves after move 50, so these stones are moves 51 and 52. A shownNumber of 0
    // means that the stone uses its own move number.
    EXPECT_EQ(b.point(5, 15).shownNumber, 1);
    EXPECT_EQ(b.point(6, 15).shownNumber, 2);
    EXPECT_EQ(b.point(49 % 19, 49 / 19 * 3).shownNumber, 0) << "moves before the branch keep their numbers";
    // The command toggles, and the board already on show is renumbered without another step.
    runNavigationCommand(b, kCommandBranchNumbersFromOne);
    EXPECT_EQ(b.point(6, 15).shownNumber, 0) << "numbered with its own number";
}

TEST_F(NavigationTest, StepBackLeavesALineThatStartsWithAPass)
{
    NavBoard b;
    playSpreadTo(b, 10);
    b.showPosition(6);
    b.lineAnswers.push_back({LINE_PASS_BRANCH, u""});
    // This call only opens the line with its pass, move 7, and puts no stone down, which is why
    // the same point can be played again below as move 8.
    b.playMove(10, 10);
    ASSERT_EQ(b.pathDepth, 1);
    ASSERT_EQ(b.getPathRecord(-1)->entryAt(0)->kind, KIFU_PASS);
    ASSERT_TRUE(b.playMove(10, 10));
    ASSERT_TRUE(b.playMove(11, 10));
    runNavigationCommand(b, kCommandShowBranchEnd);
    ASSERT_EQ(b.viewMove, 9);
    std::vector<int> shown;
    for (int i = 0; i < 4; ++i) {
        runNavigationCommand(b, kCommandStepBackAcross);
        shown.push_back(b.viewMove);
    }
    // From 9 the view passes the stone at 8 and the pass at 7, then returns to the main line at 6
    // and continues there to 5. The fourth step shows that going back does not stick where the
    // line was left.
    EXPECT_EQ(shown, (std::vector<int>{8, 7, 6, 5}));
    EXPECT_EQ(b.pathDepth, 0);
}
