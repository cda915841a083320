/*
 * Plays, refuses and takes back moves on a TestBoard, then checks the game record, the shown
 * position and the mail state. A test builds a line with play(), picks the shown move through
 * viewMove, and calls playMove, passMove or undoMove. When the shown move lies before the end of
 * the line, playMove asks for a kind of line, answered from lineAnswers, and opens a child record
 * for it. Stones are read back with at(): X for Black, O for White, a dot for an empty point.
 * After viewMove changes, rebuildPosition must run before the stones match it.
 */
#include "board/test_board.h"
#include "platform/host/host_platform.h"

#include <gtest/gtest.h>

namespace {

struct PlayMoveTest : ::testing::Test {
    // Declared before the board, so the host platform exists while the board is built and outlives
    // it: members are built in this order and destroyed in reverse.
    ScopedHostPlatform host;
    TestBoard board;

    // Four moves, then the position after move 2 shown.
    void stepBackToMoveTwo()
    {
        // A failed ASSERT leaves this helper but not the test that called it, which would then go
        // on with an unfinished line.
        ASSERT_TRUE(board.play({"dd", "pp", "dp", "pd"}));
        board.viewMove = 2;
        board.rebuildPosition(false);
    }
};

TEST_F(PlayMoveTest, BoardSizeSetsTheGeometryAndRepaintsOnChange)
{
    board.setBoardSize(true);
    EXPECT_EQ(board.size, 13);
    EXPECT_EQ(board.maxIndex, 12);
    EXPECT_EQ(globalMaxIndex(), 12);
    // Asking for the same size again must not repaint, so the count stays at 1 until the switch
    // back to 19 lines makes it 2.
    board.setBoardSize(true);
    EXPECT_EQ(board.fullRepaints, 1);
    board.setBoardSize(false);
    EXPECT_EQ(board.maxIndex, 18);
    EXPECT_EQ(globalMaxIndex(), 18);
    EXPECT_EQ(board.fullRepaints, 2);
}

TEST_F(PlayMoveTest, ProtectedGameRefusesMovesPassesAndUndo)
{
    ASSERT_TRUE(board.play({"dd"}));
    board.gameProtected = true;
    EXPECT_FALSE(board.playMove(5, 5));
    EXPECT_FALSE(board.passMove());
    EXPECT_FALSE(board.undoMove());
    // One status text for each of the three refusals. This has to be an ASSERT, since the next
    // check reads element 0.
    ASSERT_EQ(board.statusTexts.size(), 3u);
    EXPECT_EQ(utf16ToUtf8(board.statusTexts[0]),
              "開いている対局は保護されています。検討するには「検討ウインドウ」を開いて下さい。");
    EXPECT_EQ(board.moveCount, 1);
    EXPECT_EQ(board.mainRecord->getEntryCount(), 1);
}

TEST_F(PlayMoveTest, InitialPositionShownRefusesMoves)
{
    ASSERT_TRUE(board.play({"dd"}));
    // viewMove 0 is the position before move 1. The refusal comes before the line dialog, which is
    // why lineDialogs stays 0.
    board.viewMove = 0;
    EXPECT_FALSE(board.playMove(5, 5));
    EXPECT_EQ(board.lineDialogs, 0);
}

TEST_F(PlayMoveTest, MoveOnAnEarlierPositionOpensTheChosenLine)
{
    struct Case {
        const char* name;
        int type;
        int linkType;
        int childFirst;
        int newNumber;
        uint8_t newKind;
        int moveCountAfter;
        char shownMoveStone;  // the stone of move 2 at pp afterwards
        char newPoint;        // at jj
    };
    // All three start from shown move 2. A branch follows it, so its first move is Black 3 and
    // White's stone at pp stays. A reference replaces it, so its first move is White 2 and pp
    // becomes empty. A pass branch records a pass as move 3 and leaves the clicked point jj empty.
    const Case cases[] = {
        {"branch", LINE_BRANCH, LINK_BRANCH, 3, 3, KIFU_BLACK, 3, 'O', 'X'},
        {"reference", LINE_REFERENCE, LINK_REFERENCE, 2, 2, KIFU_WHITE, 2, '.', 'O'},
        {"pass branch", LINE_PASS_BRANCH, LINK_BRANCH, 3, 3, KIFU_PASS, 3, 'O', '.'},
    };
    for (const Case& c : cases) {
        ScopedHostPlatform h;
        TestBoard b;
        ASSERT_TRUE(b.play({"dd", "pp", "dp", "pd"}));
        b.viewMove = 2;
        b.rebuildPosition(false);
        // Queues the dialog's answer: the kind of line and a comment, which must end up on the
        // first entry of the new record.
        b.lineAnswers.push_back({c.type, u"first"});
        EXPECT_TRUE(b.playMove(9, 9)) << c.name;
        EXPECT_EQ(b.lineDialogs, 1);

        CKifuRecord& main = *b.mainRecord;
        EXPECT_EQ(main.getEntryCount(), 5) << c.name;
        // Moves 1 and 2 have indexes 0 and 1, so the link sits at index 2 and move 3 shifts to
        // index 3. The link carries number 2 for a reference too, although that line restarts at
        // 2.
        const KIFU_REC* link = main.entryAt(2);
        ASSERT_EQ(link->kind, KIFU_LINK) << c.name;
        EXPECT_EQ(link->number, 2) << c.name;
        EXPECT_EQ(link->linkType, c.linkType) << c.name;
        EXPECT_EQ(link->branchNumber, 1) << c.name;
        EXPECT_EQ(main.getKifuDataByNumber(3)->index, 3) << c.name;  // main line not renumbered

        CKifuRecord* child = main.childAt(link->childSlot);
        ASSERT_NE(child, nullptr) << c.name;
        EXPECT_EQ(child->level, 1);
        EXPECT_EQ(child->recordKind, c.linkType) << c.name;
        EXPECT_EQ(child->firstNumber, c.childFirst) << c.name;
        ASSERT_EQ(child->getEntryCount(), 1) << c.name;
        const KIFU_REC* first = child->entryAt(0);
        EXPECT_EQ(first->number, c.newNumber) << c.name;
        EXPECT_EQ(first->kind, c.newKind) << c.name;
        EXPECT_EQ(utf16ToUtf8(child->getComment(first->commentIndex)), "first") << c.name;

        EXPECT_EQ(b.pathDepth, 1) << c.name;
        EXPECT_EQ(b.currentRecord(), child) << c.name;
        EXPECT_EQ(b.viewMove, -1) << c.name;
        // Counts along the path to the new move: 2 + 1 = 3 for a branch, but 1 + 1 = 2 for a
        // reference, which leaves the main line after move 1.
        EXPECT_EQ(b.moveCount, c.moveCountAfter) << c.name;
        EXPECT_EQ(b.at("pp"), c.shownMoveStone) << c.name;
        EXPECT_EQ(b.at("jj"), c.newPoint) << c.name;
        EXPECT_EQ(b.at("dp"), '.') << c.name;  // move 3 of the main line is not shown
        EXPECT_NE(child->variationId, 0) << c.name;
    }
}

TEST_F(PlayMoveTest, ReferenceMoveIsTriedWithTheColourOfTheMoveItReplaces)
{
    ASSERT_TRUE(board.play({"ab", "pp", "ba", "qq", "dd", "ee"}));
    board.viewMove = 4;
    board.rebuildPosition(false);
    board.lineAnswers.push_back({LINE_REFERENCE, u""});
    // Black holds both neighbours, ab and ba. The new stone must be White like move 4; taken as
    // Black, the colour of move 5, it would be legal here.
    EXPECT_FALSE(board.playMove(0, 0));  // White would have no liberty there
    EXPECT_EQ(board.lastRuleMessage(), "禁じ手です。");
    EXPECT_EQ(board.mainRecord->childSlotCount, 0);
    EXPECT_EQ(board.at("qq"), 'O');
    EXPECT_EQ(board.at("aa"), '.');
}

TEST_F(PlayMoveTest, ReferenceMoveMeetsThePositionBeforeTheMoveItReplaces)
{
    struct Case {
        const char* name;
        std::initializer_list<const char*> moves;
        int shown;
        const char* point;
        const char* message;
        const char* replacedStone;  // the shown move's stone, back on the board
    };
    // In both cases the shown position would mislead. After White 6, aa is empty, yet the
    // reference is tried before move 6, where it is occupied. After White 10 the ko ban would have
    // lapsed, but in place of move 10 the retake at dd directly follows Black 9.
    const Case cases[] = {
        // White 6 at bb took aa and ba; before it aa still holds Black's stone.
        {"point of a stone the move captured", {"aa", "ca", "ba", "ab", "pp", "bb", "qq"}, 6, "aa", "", "bb"},
        // Black 9 took the ko at dd; White retaking it in place of move 10 is a ko.
        {"ko taken by the move before", {"dc", "ec", "cd", "fd", "de", "ee", "pp", "dd", "ed", "qq", "qp"}, 10, "dd",
         "劫取りの禁じ手です。", "qq"},
    };
    for (const Case& c : cases) {
        ScopedHostPlatform h;
        TestBoard b;
        ASSERT_TRUE(b.play(c.moves)) << c.name;
        b.viewMove = c.shown;
        b.rebuildPosition(false);
        b.lineAnswers.push_back({LINE_REFERENCE, u""});
        // Turns the letters into indexes from 0: "dd" gives 3, 3.
        EXPECT_FALSE(b.playMove(c.point[0] - 'a', c.point[1] - 'a')) << c.name;
        EXPECT_EQ(b.lineDialogs, 1) << c.name;
        EXPECT_EQ(b.lastRuleMessage(), c.message) << c.name;
        EXPECT_EQ(b.mainRecord->childSlotCount, 0) << c.name;
        EXPECT_EQ(b.viewMove, c.shown) << c.name;
        // Trying the reference takes the replaced move off the board, so a refusal has to put its
        // stone back.
        EXPECT_EQ(b.at(c.replacedStone), 'O') << c.name;
        EXPECT_EQ(b.at(c.point), '.') << c.name;
    }
}

TEST_F(PlayMoveTest, CancelledLineDialogPlaysNothing)
{
    stepBackToMoveTwo();
    // No answer is queued, which stands for a cancelled dialog: it is counted as opened, but
    // neither the record nor the view changes.
    EXPECT_FALSE(board.playMove(9, 9));
    EXPECT_EQ(board.lineDialogs, 1);
    EXPECT_EQ(board.mainRecord->getEntryCount(), 4);
    EXPECT_EQ(board.at("jj"), '.');
    EXPECT_EQ(board.viewMove, 2);
}

TEST_F(PlayMoveTest, MovesAfterABranchGoIntoItAndUndoRemovesIt)
{
    stepBackToMoveTwo();
    board.lineAnswers.push_back({LINE_BRANCH, u"¥5 \\ 本"});
    ASSERT_TRUE(board.playMove(9, 9));
    // The branch's end is now shown, so this move joins the child record as White 4 without
    // needing a second answer.
    ASSERT_TRUE(board.playMove(10, 10));
    CKifuRecord* child = board.currentRecord();
    EXPECT_EQ(child->getEntryCount(), 2);
    // The typed comment keeps its backslash (the yen key on a Japanese keyboard).
    EXPECT_EQ(std::u16string(child->getComment(child->entryAt(0)->commentIndex)), u"¥5 \\ 本");
    EXPECT_EQ(child->getLastNumber(), 4);
    EXPECT_EQ(board.at("kk"), 'O');

    ASSERT_TRUE(board.undoMove());
    // The first undo takes back move 4, this one move 3. That empties the branch, so its record,
    // its slot and its link in the main line go as well, and the view returns to move 2.
    ASSERT_TRUE(board.undoMove());
    EXPECT_EQ(board.pathDepth, 0);
    EXPECT_EQ(board.mainRecord->getEntryCount(), 4);
    EXPECT_EQ(board.mainRecord->childAt(1), nullptr);
    EXPECT_EQ(board.mainRecord->childSlotCount, 0);
    // Counts the whole main line again, although only the first two moves are shown.
    EXPECT_EQ(board.moveCount, 4);
    EXPECT_EQ(board.viewMove, 2);
    EXPECT_EQ(board.at("jj"), '.');
    EXPECT_EQ(board.at("pp"), 'O');
    EXPECT_EQ(board.at("dp"), '.');
}

TEST_F(PlayMoveTest, PlayingAtTheShownEndContinuesTheLine)
{
    ASSERT_TRUE(board.play({"dd", "pp"}));
    // Names the last move explicitly instead of using -1. It must count as the end of the line, so
    // no dialog opens. The stones already match, so no rebuild is needed.
    board.viewMove = 2;
    ASSERT_TRUE(board.playMove(9, 9));
    EXPECT_EQ(board.lineDialogs, 0);
    EXPECT_EQ(board.viewMove, -1);
    EXPECT_EQ(board.mainRecord->getLastNumber(), 3);
}

TEST_F(PlayMoveTest, MailReplySendsAtOnceOrArmsTheReminder)
{
    struct Case {
        const char* name;
        bool sendAtOnce;
        bool warn;
        int lastReceived;
        std::vector<int> commands;
        std::vector<int> reminders;
    };
    // The new move is number 3, so it is a reply when the last received move is 2. With 1 it is
    // not, and the reminder is armed even though sending at once is on. A reply that is sent at
    // once arms no reminder.
    const Case cases[] = {
        {"reply sent at once", true, true, 2, {kCommandSendMailMove}, {}},
        {"reply with reminder", false, true, 2, {}, {kUnsentReminderSeconds}},
        {"not a reply, reminder", true, true, 1, {}, {kUnsentReminderSeconds}},
        {"nothing asked", false, false, 2, {}, {}},
    };
    for (const Case& c : cases) {
        TestBoard b;
        ASSERT_TRUE(b.play({"dd", "pp"}));
        b.workingMode = kModeMailGo;
        b.mail.isMailGame = true;
        b.mail.lastReceivedMove = c.lastReceived;
        b.mail.lastSentMove = 1;
        b.sendMoveAtOnce = c.sendAtOnce;
        b.warnUnsentMove = c.warn;
        ASSERT_TRUE(b.playMove(9, 9)) << c.name;
        EXPECT_EQ(b.postedCommands, c.commands) << c.name;
        EXPECT_EQ(b.reminders, c.reminders) << c.name;
    }
}

TEST_F(PlayMoveTest, UndoOfAMailMoveAsksOnce)
{
    struct Case {
        const char* name;
        bool answer;
        bool undone;
        int lastSentAfter;
    };
    // Taking back move 3 moves lastSentMove from 3 to 1, the player's previous move, because move
    // 2 was the opponent's. A declined question leaves both the move and lastSentMove alone.
    const Case cases[] = {{"declined", false, false, 3}, {"confirmed", true, true, 1}};
    for (const Case& c : cases) {
        ScopedHostPlatform h;
        TestBoard b;
        ASSERT_TRUE(b.play({"dd", "pp", "dp"}));
        b.mail.isMailGame = true;
        b.mail.lastReceivedMove = 2;
        b.mail.lastSentMove = 3;
        h.answers = {c.answer};
        EXPECT_EQ(b.undoMove(), c.undone) << c.name;
        ASSERT_EQ(h.messages.size(), 1u) << c.name;
        EXPECT_EQ(utf16ToUtf8(h.messages[0].text), "メールで送受信した手を待ったしようとしています。続けますか？");
        EXPECT_EQ(utf16ToUtf8(h.messages[0].title), "待った");
        EXPECT_EQ(b.mail.lastSentMove, c.lastSentAfter) << c.name;
        EXPECT_EQ(b.moveCount, c.undone ? 2 : 3) << c.name;
        if (c.undone) {
            // Move 2 was received by mail, so it would call for the question too, had the answer
            // not been given already.
            ASSERT_TRUE(b.undoMove());  // confirmed once: no second question
            EXPECT_EQ(h.messages.size(), 1u);
        }
    }
}

TEST_F(PlayMoveTest, UndoClearsAWaitingMoveThatWasNeverSent)
{
    ASSERT_TRUE(board.play({"dd", "pp", "dp"}));
    // Received and sent both stand at 1, so move 3 has not been mailed and its undo needs no
    // question. The last flag is sendWaiting.
    board.mail = {true, 1, 1, false, true};
    ASSERT_TRUE(board.undoMove());
    EXPECT_TRUE(host.messages.empty());
    EXPECT_FALSE(board.mail.sendWaiting);
    EXPECT_EQ(board.reminders, std::vector<int>{0});
}

// The lock keeps the last move sent as well as those before it.
TEST_F(PlayMoveTest, LockedSentMovesCannotBeUndone)
{
    ASSERT_TRUE(board.play({"dd", "pp", "dp"}));
    // Two confirmations stand ready, so an undo that merely asked would go through. The lock has
    // to refuse without asking.
    host.answers = {true, true};
    // A sent number above the last move, 5 against 3, locks it just as an equal one does.
    for (const int lastSent : {5, 3}) {
        board.mail = {true, 2, lastSent, true, false};
        EXPECT_FALSE(board.undoMove()) << lastSent;
        EXPECT_EQ(board.moveCount, 3) << lastSent;
    }
    EXPECT_TRUE(host.messages.empty());
    // Move 3 now lies beyond the last move sent, so the lock no longer covers it.
    board.mail.lastSentMove = 2;
    EXPECT_TRUE(board.undoMove());
    EXPECT_EQ(board.moveCount, 2);
}

TEST_F(PlayMoveTest, PassesTakeNumbersAndRecordKindZero)
{
    // "tt" lies one past the last point, ss, and is played as a pass. It uses up number 2, so pp
    // becomes move 3.
    ASSERT_TRUE(board.play({"dd", "tt", "pp"}));
    const KIFU_REC* pass = board.mainRecord->getKifuDataByNumber(2);
    EXPECT_EQ(pass->kind, KIFU_PASS);
    EXPECT_EQ(pass->x, kNoPoint);
    EXPECT_EQ(board.at("pp"), 'X');  // move 3 is Black's
    ASSERT_TRUE(board.undoMove());
    ASSERT_TRUE(board.undoMove());
    EXPECT_EQ(board.moveCount, 1);
    // Three moves and two undos: taking a move back counts as a change too.
    EXPECT_EQ(board.modificationCount, 5);
}

}  // namespace
