/*
 * Checks the editing of variations from the board: opening branches and reference lines, copying
 * the following moves, deleting a variation, taking back a move that has variations and dropping a
 * line left empty. A test shows a position, queues answers for the line dialog in lineAnswers or
 * for the question in host.answers, makes the edit, then checks links, path and shown move. SetUp
 * fills the move list beforehand, so expectListInStep can find rows an edit left wrong. The last
 * two tests cover elapsed times and the dialog's buttons.
 */
#include "board/line_dialog.h"
#include "board/move_list_board.h"
#include "platform/host/host_platform.h"
#include "platform/texts.h"

#include <gtest/gtest.h>

namespace {

// Notes the line-request flags the dialog was opened with.
class EditBoard : public ListBoard {
public:
    bool dialogBranchAllowed = false;
    bool dialogAfterLast = false;
    int chooseLineType(std::u16string& comment) override
    {
        // The flags are noted while the dialog is open, because they have returned to their usual
        // values by the time startLineAt ends.
        dialogBranchAllowed = branchAllowed;
        dialogAfterLast = afterLastMove;
        return ListBoard::chooseLineType(comment);
    }
};

int linkCount(CKifuRecord& r)
{
    // A comparison adds 1 when true. Links inside child records are not counted.
    int n = 0;
    for (int i = 0; i < r.getEntryCount(); ++i) n += r.entryAt(i)->kind == KIFU_LINK;
    return n;
}

// Gives the child of the first link found, or null without a link; it does not check that there is
// only one.
CKifuRecord* onlyChild(CKifuRecord& r)
{
    for (int i = 0; i < r.getEntryCount(); ++i)
        if (r.entryAt(i)->kind == KIFU_LINK) return r.childAt(r.entryAt(i)->childSlot);
    return nullptr;
}

// The list still names only live entries, and every listed entry names its row.
void expectListInStep(EditBoard& b)
{
    // Both directions are checked, from row to entry and back from entry to row. A failed ASSERT
    // leaves only this helper, and the calling test goes on.
    for (const auto& [depth, row] : b.moveList.rowsInOrder()) {
        const MOVE_ROW_TARGET t = b.moveList.resolve(row->id);
        ASSERT_NE(t.entry, nullptr) << utf16ToUtf8(row->text);
        EXPECT_EQ(t.entry->viewRow, row->id);
    }
}

class VariationEditTest : public ::testing::Test {
protected:
    ScopedHostPlatform host;
    EditBoard b;

    void SetUp() override
    {
        b.playTo(30);
        // The list is filled before any edit, so the edits have to keep existing rows up to date.
        b.refreshMoveList();
    }
    std::u16string lastMessage() const { return host.messages.empty() ? u"" : host.messages.back().text; }
};

}  // namespace

TEST_F(VariationEditTest, NewLinesFromTheBoardPopup)
{
    struct Case {
        const char* name;
        int mode;
        int shown;
        int type;
        bool allowed;
        bool afterLast;
        int linkNumber;
        int firstNumber;
    };
    // Mode 0 branches after the shown move, so the link is at 12 and the line starts at 13. Modes
    // 1 and 2 ignore the shown move and use the last one: a branch after 30 starts at 31, while a
    // reference replaces move 30 and so starts at 30 itself.
    const Case cases[] = {
        {"BranchAtTheShownMove", 0, 12, LINE_BRANCH, true, false, 12, 13},
        {"BranchAfterTheLastMove", 1, 12, LINE_BRANCH, false, true, 30, 31},
        {"ReferenceOfTheLastMove", 2, 12, LINE_REFERENCE, false, false, 30, 30},
    };
    for (const Case& c : cases) {
        // A new board for each case, as the line opened by one would change the next.
        EditBoard e;
        e.playTo(30);
        e.refreshMoveList();
        e.showPosition(c.shown);
        e.lineAnswers.push_back({c.type, u"手"});
        ASSERT_TRUE(e.startLineAt(c.mode, 10, 10)) << c.name;
        EXPECT_EQ(e.dialogBranchAllowed, c.allowed) << c.name;
        EXPECT_EQ(e.dialogAfterLast, c.afterLast) << c.name;
        const KIFU_REC* link = e.mainRecord->getNextBranchLink(c.linkNumber);
        ASSERT_NE(link, nullptr) << c.name;
        EXPECT_EQ(link->number, c.linkNumber) << c.name;
        CKifuRecord* child = e.mainRecord->childAt(link->childSlot);
        EXPECT_EQ(child->firstNumber, c.firstNumber) << c.name;
        EXPECT_EQ(child->entryAt(0)->number, c.firstNumber) << c.name;
        // The new line becomes the innermost record of the shown path.
        EXPECT_EQ(e.getPathRecord(-1), child) << c.name;
        EXPECT_TRUE(e.branchAllowed && !e.afterLastMove) << "a click allows a branch again";
        expectListInStep(e);
    }
}

// 32817 tries the point on the position after the last move, where move 20 stands.
TEST_F(VariationEditTest, BranchAfterTheLastMoveRefusesAPointALaterMoveHolds)
{
    b.showPosition(12);
    // Move n stands at ((n - 1) % 19, (n - 1) / 19 * 3), which gives (0, 3) for move 20.
    const int x = 19 % 19;  // move 20's point, empty while move 12 is shown
    const int y = 19 / 19 * 3;
    ASSERT_EQ(b.point(x, y).colour, COLOUR_EMPTY);
    b.lineAnswers.push_back({LINE_BRANCH, {}});
    EXPECT_FALSE(b.startLineAt(1, x, y));
    EXPECT_EQ(b.lineDialogs, 0);
    EXPECT_EQ(linkCount(*b.mainRecord), 0);
    EXPECT_EQ(b.viewMove, 12) << "the shown position comes back";
    EXPECT_EQ(b.stones(), 12);

    // A stone's point chooses its move instead.
    EXPECT_FALSE(b.startLineAt(0, 3, 0));
    // Move 4 stands on (3, 0); the call returns false because no line was opened.
    EXPECT_EQ(b.selectedNumber, 4);
}

TEST_F(VariationEditTest, PassOnAnEarlierPositionOpensALine)
{
    b.showPosition(12);
    b.lineAnswers.push_back({LINE_BRANCH, {}});
    // Move 12 of 30 is shown, so the pass cannot simply be appended; like a stone, it goes through
    // the line dialog.
    ASSERT_TRUE(b.passMove());
    CKifuRecord* branch = b.getPathRecord(-1);
    ASSERT_NE(branch, b.mainRecord);
    EXPECT_EQ(branch->entryAt(0)->kind, KIFU_PASS);
    EXPECT_EQ(branch->entryAt(0)->number, 13);
    EXPECT_EQ(b.mainRecord->getLastNumber(), 30) << "nothing appended to the main line";

    b.selectPathRecord(b.mainRecord);
    b.showPosition(20);
    b.lineAnswers.push_back({LINE_REFERENCE, {}});
    ASSERT_TRUE(b.passMove());
    // A reference starts at the number of the shown move, where a branch would start one later.
    EXPECT_EQ(b.getPathRecord(-1)->entryAt(0)->number, 20) << "the pass replaces move 20";
    // Moves 1 to 19 remain on the board, and the pass adds no stone.
    EXPECT_EQ(b.stones(), 19);

    b.selectPathRecord(b.mainRecord);
    b.showPosition(5);
    const int links = linkCount(*b.mainRecord);
    // No answer is queued here, so the dialog returns LINE_CANCEL and the pass is dropped without
    // adding a link.
    EXPECT_FALSE(b.passMove()) << "cancelled";
    EXPECT_EQ(linkCount(*b.mainRecord), links);
    expectListInStep(b);
}

TEST_F(VariationEditTest, CopyingTheFollowingMoves)
{
    // At the end without a chosen move, or with the last move chosen: nothing.
    b.selectedNumber = 0;
    EXPECT_FALSE(b.copyFollowingToNewLine());
    b.selectedNumber = 30;
    EXPECT_FALSE(b.copyFollowingToNewLine());
    EXPECT_EQ(b.lineDialogs, 0);

    // This comment belongs to a move in the copied range, to show that comments travel with their
    // moves.
    b.mainRecord->getKifuDataByNumber(25)->commentIndex = static_cast<int16_t>(b.mainRecord->addComment(2, u"注目"));
    b.showPosition(20);
    b.lineAnswers.push_back({LINE_BRANCH, u"ここから"});
    ASSERT_TRUE(b.copyFollowingToNewLine());
    CKifuRecord* copy = onlyChild(*b.mainRecord);
    ASSERT_NE(copy, nullptr);
    // The copy starts with the shown move itself, even for a branch, so it holds moves 20 to 30,
    // which is 11 entries.
    EXPECT_EQ(copy->firstNumber, 20);
    EXPECT_EQ(copy->getEntryCount(), 11);
    // The comment from the dialog lands on the first copied move. Both texts are read through the
    // copy, so their indices must be valid in its own comments.
    EXPECT_EQ(utf16ToUtf8(copy->getComment(copy->getKifuDataByNumber(20)->commentIndex)), "ここから");
    EXPECT_EQ(utf16ToUtf8(copy->getComment(copy->getKifuDataByNumber(25)->commentIndex)), "注目");
    EXPECT_EQ(b.mainRecord->getLastNumber(), 30) << "the moves stay in their line";
    // Unlike opening a line with a move, copying leaves the shown position and the path where they
    // were.
    EXPECT_EQ(b.viewMove, 20);
    EXPECT_EQ(b.pathDepth, 0);
    expectListInStep(b);
}

// With a variation on the path but an earlier move of the main line shown, the
// link belongs to the main line, where the shown move is.
TEST_F(VariationEditTest, CopyPutsItsLinkIntoTheRecordOfTheShownMove)
{
    CKifuRecord* line = b.lineAt(20, LINE_BRANCH, 4);  // 21-24 in the branch
    b.stepBack(false);
    // Move 15 lies in the main line, yet the branch stays the innermost record of the path. Using
    // that record for the link would put it in the wrong place.
    b.showPosition(15);
    ASSERT_EQ(b.getPathRecord(-1), line);
    b.lineAnswers.push_back({LINE_REFERENCE, {}});
    ASSERT_TRUE(b.copyFollowingToNewLine());
    EXPECT_EQ(linkCount(*line), 0);
    ASSERT_EQ(linkCount(*b.mainRecord), 2);
    CKifuRecord* copy = b.mainRecord->childAt(b.mainRecord->getNextBranchLink(15)->childSlot);
    EXPECT_EQ(copy->firstNumber, 15);
    // The copy takes 15 to 20 from the main line and 21 to 24 from the branch, not the main line's
    // own moves up to 30.
    EXPECT_EQ(copy->getLastNumber(), 24) << "the moves of the shown path, through the branch";
    EXPECT_EQ(copy->getKifuDataByNumber(21)->y, line->getKifuDataByNumber(21)->y);
}

TEST_F(VariationEditTest, FailuresAreToldToTheUser)
{
    // A record whose child table is full takes no new line.
    for (int slot = 1; slot <= kMaxChildSlots; ++slot) b.mainRecord->createChildRecord(1, 40);
    b.showPosition(10);
    b.lineAnswers.push_back({LINE_BRANCH, {}});
    EXPECT_FALSE(b.playMove(10, 10));
    EXPECT_EQ(lastMessage(), loadTextCopy(kTextNoChildSlot));
    // The failed attempt must leave the shown position as it was.
    EXPECT_EQ(b.viewMove, 10);
    b.lineAnswers.push_back({LINE_BRANCH, {}});
    EXPECT_FALSE(b.copyFollowingToNewLine());
    // The one dialog came from playMove. Copying finds the child table full first and leaves its
    // queued answer unused.
    EXPECT_EQ(b.lineDialogs, 1) << "refused before the dialog";
}

TEST_F(VariationEditTest, DeletingTheShownVariation)
{
    CKifuRecord* outer = b.lineAt(10, LINE_BRANCH, 3);
    // This line starts inside the outer branch, so deleting the outer one has to take it along.
    b.lineAt(12, LINE_BRANCH, 2, {}, true);
    b.selectPathRecord(outer);
    b.showPosition(12);
    ASSERT_EQ(linkCount(*outer), 1);

    host.answers = {false};
    // Answering No keeps the link, but the question has been shown.
    EXPECT_FALSE(b.deleteShownVariation());
    EXPECT_EQ(linkCount(*b.mainRecord), 1);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].title, loadTextCopy(11210));

    host.answers = {true};
    EXPECT_TRUE(b.deleteShownVariation());
    EXPECT_EQ(linkCount(*b.mainRecord), 0) << "the branch and the one inside it";
    EXPECT_EQ(b.pathDepth, 0);
    // The view falls back to move 10 of the main line, the move the branch followed.
    EXPECT_EQ(b.viewMove, 10);
    EXPECT_EQ(b.stones(), 10);
    expectListInStep(b);
    EXPECT_FALSE(b.deleteShownVariation()) << "no variation shown";
}

// Taking back a move that has variations after it asks first; No keeps everything.
TEST_F(VariationEditTest, TakingBackAMoveWithVariations)
{
    b.lineAnswers.push_back({LINE_BRANCH, {}});
    ASSERT_TRUE(b.startLineAt(1, 10, 10));  // a branch after move 30
    b.selectPathRecord(b.mainRecord);
    b.lineAnswers.push_back({LINE_REFERENCE, {}});
    // Move 30 now has two variations: one continues after it and one replaces it.
    ASSERT_TRUE(b.startLineAt(2, 11, 11));  // a reference in place of move 30
    b.showEnd(false);
    b.viewMove = -1;
    const size_t rows = b.moveList.rowCount();

    host.answers = {false};
    // The move, both links and the rows must survive a No, so the question has to come before
    // anything is removed.
    EXPECT_FALSE(b.undoMove());
    EXPECT_EQ(b.mainRecord->getLastNumber(), 30);
    EXPECT_EQ(linkCount(*b.mainRecord), 2);
    EXPECT_EQ(b.moveList.rowCount(), rows);

    host.answers = {true};
    EXPECT_TRUE(b.undoMove());
    EXPECT_EQ(b.mainRecord->getLastNumber(), 29);
    EXPECT_EQ(linkCount(*b.mainRecord), 0);
    // That is 1 row for the move, 2 for the variations and 2 for their single moves.
    EXPECT_EQ(b.moveList.rowCount(), rows - 5) << "move 30, two variation rows and their moves";
    expectListInStep(b);

    // Without variations after it, no question.
    b.lineAt(20, LINE_BRANCH, 2);
    // The count is read after the new branch is made, so a difference could come only from
    // undoMove.
    const size_t asked = host.messages.size();
    EXPECT_TRUE(b.undoMove());
    EXPECT_EQ(host.messages.size(), asked);
}

TEST_F(VariationEditTest, AnEmptyLineGoesWhenItIsLeft)
{
    b.showPosition(10);
    b.popupKind = POPUP_MOVE_LIST;
    b.lineAnswers.push_back({LINE_BRANCH, {}});
    // With the move list popup set, the click opens the line without playing its first stone,
    // which leaves a link to a child record with no entries.
    b.playMove(10, 10);
    b.popupKind = POPUP_NONE;
    ASSERT_EQ(linkCount(*b.mainRecord), 1);
    EXPECT_EQ(b.getPathRecord(-1)->getEntryCount(), 0);
    // Going to the start leaves the empty line, and its link and list rows must go with it.
    b.showStart(false);
    EXPECT_EQ(linkCount(*b.mainRecord), 0);
    expectListInStep(b);
}

TEST_F(VariationEditTest, ElapsedTimesBeyondADayAreKeptUnlessChanged)
{
    KIFU_REC* e = b.mainRecord->getKifuDataByNumber(5);
    // Negative values count minutes and positive ones seconds: 1500 minutes are 90000 seconds,
    // more than the 86399 the dialog can show.
    e->elapsed = -1500;  // 25 hours
    b.elapsedAnswers = {86399, 3600};
    // The first answer equals the value shown and so counts as no change. Storing it would cut 25
    // hours down to one second less than a day.
    EXPECT_FALSE(b.editElapsed(b.mainRecord, e));
    EXPECT_EQ(b.elapsedShown, 86399) << "shown as the longest time the dialog can show";
    EXPECT_EQ(e->elapsed, -1500);
    EXPECT_TRUE(b.editElapsed(b.mainRecord, e));
    EXPECT_EQ(e->elapsed, 3600);
}

TEST(LineDialog, CaptionsEnablingAndTypes)
{
    struct Case {
        const char* name;
        LINE_DIALOG d;
        const char* firstCaption;
        bool firstEnabled;
        bool secondEnabled;
        int enterType;  // what the default button (Enter) gives
    };
    // The first flag swaps the meaning of the two buttons. The second enables both; without it the
    // third decides, true leaving only the first button and false only the second.
    const Case cases[] = {
        {"ClickOnTheBoard", {false, true, false}, "分岐する", true, true, LINE_BRANCH},
        {"ClickEnterMakesReference", {true, true, false}, "参考手順", true, true, LINE_REFERENCE},
        // 32817 offers only the first button, 32877 only the second.
        {"BranchAfterLastMove", {false, false, true}, "分岐する", true, false, LINE_BRANCH},
        {"BranchAfterLastMoveOptionOn", {true, false, true}, "参考手順", true, false, LINE_REFERENCE},
        {"ReferenceOfLastMove", {false, false, false}, "分岐する", false, true, LINE_BRANCH},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf16ToUtf8(lineButtonCaption(c.d, LineButton::First)), c.firstCaption) << c.name;
        EXPECT_NE(lineButtonCaption(c.d, LineButton::First), lineButtonCaption(c.d, LineButton::Second)) << c.name;
        EXPECT_EQ(lineButtonEnabled(c.d, LineButton::First), c.firstEnabled) << c.name;
        EXPECT_EQ(lineButtonEnabled(c.d, LineButton::Second), c.secondEnabled) << c.name;
        // The type depends only on the first flag, not on whether the button is enabled: the last
        // case still gives a branch for its disabled first button.
        EXPECT_EQ(lineTypeOfButton(c.d, LineButton::First), c.enterType) << c.name;
        EXPECT_NE(lineTypeOfButton(c.d, LineButton::Second), c.enterType) << c.name;
        // The pass button gives the same type whatever the flags are.
        EXPECT_EQ(lineTypeOfButton(c.d, LineButton::PassBranch), LINE_PASS_BRANCH) << c.name;
    }
}
