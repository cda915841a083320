/*
 * Tests the commands that add comments, marks and elapsed times to a game record. The fixture
 * plays 20 moves, and each test queues the answers its dialogs will give before it calls the
 * command. Results are read from the record entries, from the board's labels and texts, and from
 * the change counter. An answer still in the queue shows that no dialog was opened, and an
 * unchanged counter that nothing was stored.
 */
#include "board/comment_text.h"
#include "board/navigation_board.h"
#include "platform/host/host_platform.h"
#include "platform/texts.h"
#include "platform/utf.h"
#include "record/annotation.h"

#include <gtest/gtest.h>

namespace {

class AnnotationTest : public ::testing::Test {
protected:
    ScopedHostPlatform host;
    NavBoard b;

    void SetUp() override
    {
        // Moves 1 to 18 go to (n, 1), move 19 to (0, 4) and move 20 to (1, 4). Odd numbers are
        // Black's. Tests find a stone again by the same formula.
        for (int n = 1; n <= 20; ++n) ASSERT_TRUE(b.playMove(n % 19, n / 19 * 3 + 1));
    }

    std::string commentOf(const KIFU_REC* e, CKifuRecord* holder = nullptr)
    {
        // A comment index belongs to the record that holds the entry, so an entry of a branch
        // needs its own record passed; null stands for the main record.
        holder = holder ? holder : b.mainRecord;
        const char16_t* t = holder->getComment(e->commentIndex);
        return t ? utf16ToUtf8(t) : "<none>";
    }

    KIFU_REC* move(int n) { return b.mainRecord->getKifuDataByNumber(n); }

    // A branch after move 10 whose first move carries a comment.
    CKifuRecord* branchWithComment(const std::u16string& comment)
    {
        b.showPosition(10);
        // Queued before the move, because a move that leaves the recorded line asks how to enter
        // it. The second move continues the branch and needs no answer.
        b.lineAnswers.push_back({LINE_BRANCH, comment});
        EXPECT_TRUE(b.playMove(10, 10));
        EXPECT_TRUE(b.playMove(11, 10));
        // Classifies the branch by the marker at the start of its comment; the link's mark type is
        // set from this.
        applyProblemMarkers(*b.mainRecord, nullptr);
        return b.getPathRecord(-1);
    }
};

}  // namespace

TEST_F(AnnotationTest, CommentEditorStoresChangesAndRemovesEmptyText)
{
    b.selectedNumber = 3;
    // One answer for each of the three edits below: a new text, a changed text, and an empty one
    // that removes the comment.
    b.commentAnswers = {u"a\\bc", u"ab", u""};
    b.editComment();
    EXPECT_EQ(utf16ToUtf8(b.commentDialogLabel), "黒3");
    EXPECT_EQ(commentOf(move(3)), "a\\bc");  // a typed backslash stays one
    EXPECT_EQ(utf16ToUtf8(b.commentBox), "黒3手　\r\na\\bc");
    b.editComment();
    EXPECT_EQ(utf16ToUtf8(b.commentDialogText), "a\\bc");
    EXPECT_EQ(commentOf(move(3)), "ab");
    const int changes = b.modificationCount;
    b.editComment();
    // An empty answer detaches the comment and counts as one change. Cancelling, the nullopt
    // below, is different: it leaves everything as it was.
    EXPECT_EQ(move(3)->commentIndex, -1);
    EXPECT_EQ(b.modificationCount, changes + 1);

    b.commentAnswers = {std::nullopt};  // cancel
    b.editComment();
    EXPECT_EQ(move(3)->commentIndex, -1);
    EXPECT_EQ(b.modificationCount, changes + 1);
}

TEST_F(AnnotationTest, CommentEditorRefusesAProtectedGameAndKeepsTextWhenTheStoreIsFull)
{
    b.gameProtected = true;
    b.selectedNumber = 4;
    b.commentAnswers = {u"x"};
    b.editComment();
    b.editCommentAt(4 % 19, 1);
    // The answer is still queued, so neither call got as far as the dialog; each reported the
    // protection in the status bar instead.
    EXPECT_EQ(b.commentAnswers.size(), 1u) << "no dialog";
    ASSERT_EQ(b.statusTexts.size(), 2u);
    EXPECT_EQ(b.statusTexts.back(), loadTextCopy(11401));

    b.gameProtected = false;
    b.editComment();
    ASSERT_EQ(commentOf(move(4)), "x");
    const std::u16string filler(kMaxCommentLength, u'f');
    // Adds comments of full length until the store refuses one with a negative index, so that the
    // next edit finds no room.
    while (b.mainRecord->addComment(int(filler.size()), filler.c_str()) >= 0) {
    }
    b.commentAnswers = {u"lost?"};
    b.editComment();
    // The new text could not be stored, so the move must keep its old comment and not be left
    // without one.
    EXPECT_EQ(commentOf(move(4)), "x");
}

TEST_F(AnnotationTest, CommentFromTheBoardPopupChoosesTheStonesMove)
{
    b.commentAnswers = {u"popup"};
    b.editCommentAt(7 % 19, 1);
    EXPECT_EQ(b.selectedNumber, 7);
    EXPECT_EQ(commentOf(move(7)), "popup");
    EXPECT_NE(b.point(7 % 19, 1).mark & kMarkCommentBit, 0) << "the stone shows it has a comment";
    b.commentAnswers = {u"none"};
    b.editCommentAt(15, 15);  // no stone there
    // The empty point opens no dialog, so the queued answer remains.
    EXPECT_EQ(b.commentAnswers.size(), 1u);
}

TEST_F(AnnotationTest, VariationCommentHidesItsMarkerAndKeepsTheLinkCopyInStep)
{
    CKifuRecord* line = branchWithComment(u"!正解:本手");
    // The parent record holds a link entry for the branch, with its own copy of the first move's
    // comment; the slot number leads from the branch to that link.
    KIFU_REC* link = b.mainRecord->getBranchLinkOfSlot(line->slotInParent);
    ASSERT_EQ(link->markType, ANSWER_CORRECT);
    KIFU_REC* first = line->getKifuDataByNumber(11);

    b.selectedNumber = 11;
    // The dialog shows the text without its marker. Confirming it unchanged must not count as an
    // edit, or the marker would be lost.
    b.commentAnswers = {u"本手"};  // OK on the text as shown
    b.editComment();
    EXPECT_EQ(utf16ToUtf8(b.commentDialogText), "本手");
    EXPECT_EQ(commentOf(first, line), "!正解:本手") << "the prefix stays until the text is edited";

    b.commentAnswers = {u"良い手"};
    b.editComment();
    EXPECT_EQ(commentOf(first, line), "!正解:良い手") << "an edited text keeps its hidden marker";
    // The link has to carry the same text as the branch's first move, marker included, because its
    // mark type is derived from it.
    EXPECT_EQ(commentOf(link), "!正解:良い手");
    EXPECT_EQ(link->markType, ANSWER_CORRECT);
    b.editComment();
    EXPECT_EQ(utf16ToUtf8(b.commentDialogText), "良い手");

    // The same from the move list's variation row, and a marker typed in classifies the line.
    b.selectedNumber = -1;
    b.selectedVariation = line;
    b.commentAnswers = {u"&F:悪手"};
    b.editComment();
    EXPECT_EQ(commentOf(link), "&F:悪手");
    // A marker typed by the user replaces the old one, and the new class reaches both the link and
    // the branch record.
    EXPECT_EQ(link->markType, ANSWER_FAILURE);
    EXPECT_EQ(line->answerKind, ANSWER_FAILURE);

    b.commentAnswers = {u""};
    b.editComment();
    // Removing the text takes the hidden marker with it, on the branch's move and on the link
    // alike.
    EXPECT_EQ(first->commentIndex, -1);
    EXPECT_EQ(link->commentIndex, -1);
}

TEST_F(AnnotationTest, CommentBoxText)
{
    CKifuRecord& r = *b.mainRecord;
    auto withComment = [&](KIFU_REC e, const std::u16string& text) {
        // The entry keeps a 16-bit index, hence the cast. The text is stored in the same record
        // that is passed to entryCommentText later.
        e.commentIndex = static_cast<int16_t>(r.addComment(int(text.size()), text.c_str()));
        return e;
    };
    KIFU_REC branchLink = makeKifuEntry(KIFU_LINK, 5);
    branchLink.linkType = LINK_BRANCH;
    KIFU_REC referenceLink = branchLink;
    referenceLink.linkType = LINK_REFERENCE;
    KIFU_REC timed = makeKifuEntry(KIFU_WHITE, 12, 3, 3);
    timed.elapsed = -61;  // 61 minutes
    KIFU_REC pass = makeKifuEntry(KIFU_PASS, 7);
    // A positive value is in seconds: 75 gives 0:01:15. The negative value above is in minutes, so
    // -61 gives 1:01:00.
    pass.elapsed = 75;
    struct Case {
        const char* name;
        KIFU_REC entry;
        int numberOffset;
        bool goBook;
        const char* text;
    };
    // The number offset is added to the move number, so 12 with -1 shows as 11. An entry with
    // neither time nor comment gives an empty text, without even its heading.
    const Case cases[] = {
        {"move with time and comment", withComment(timed, u"注意"), 0, false, "白12手　 1:01:00\r\n注意"},
        {"handicap numbering", withComment(timed, u"注意"), -1, false, "白11手　 1:01:00\r\n注意"},
        {"Go book shows no time", withComment(timed, u"注意"), 0, true, "白12手　\r\n注意"},
        {"time alone", timed, 0, false, "白12手　 1:01:00\r\n"},
        {"pass", pass, 0, false, "パス7手　 0:01:15\r\n"},
        {"branch link", withComment(branchLink, u"分かれ"), 0, false, "分岐\r\n分かれ"},
        {"reference link", withComment(referenceLink, u"参考"), 0, false, "参考手順\r\n参考"},
        {"nothing to show", makeKifuEntry(KIFU_BLACK, 3, 1, 1), 0, false, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(utf16ToUtf8(entryCommentText(c.entry, r, c.numberOffset, c.goBook)), c.text) << c.name;

    const std::u16string longText(1200, u'長');
    const std::u16string shown = entryCommentText(withComment(makeKifuEntry(KIFU_BLACK, 1, 0, 0), longText), r, 0, false);
    // The limit applies to the comment alone; the heading and its line break come on top of it.
    EXPECT_EQ(shown, u"黒1手　\r\n" + longText.substr(0, kCommentBoxTextLimit));
}

TEST_F(AnnotationTest, SetMarkAtTheEndAndOnAnEarlierMove)
{
    b.markAnswers = {{MARK_TYPE_CIRCLE}, {MARK_TYPE_CAPITAL_LETTER, u'C'}, {MARK_TYPE_TRIANGLE}};
    ASSERT_TRUE(b.setMark(15, 15));
    KIFU_REC* last = b.mainRecord->getKifuDataByIndex(-1);
    EXPECT_EQ(last->kind, KIFU_MARK);
    // A mark carries the number of the move it follows and does not take a new one.
    EXPECT_EQ(last->number, 20);
    EXPECT_EQ(b.lastMarkDialogType, 0);

    b.showPosition(12);
    ASSERT_TRUE(b.setMark(16, 16));
    ASSERT_TRUE(b.setMark(17, 16));
    KIFU_REC* first = b.getNextMarkOfMove(12, nullptr);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->number, 12);
    // Marks go directly behind their move, and a later one behind those already there, so they are
    // found in the order they were set.
    EXPECT_EQ(first->index, move(12)->index + 1);
    EXPECT_EQ(first->markType, MARK_TYPE_CAPITAL_LETTER);
    // Letters are stored counted from zero, so C is 2.
    EXPECT_EQ(first->labelCode, 2);
    KIFU_REC* second = b.getNextMarkOfMove(12, first);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->markType, MARK_TYPE_TRIANGLE);
    EXPECT_EQ(b.getNextMarkOfMove(12, second), nullptr);
    EXPECT_EQ(move(13)->number, 13) << "the moves after keep their numbers";
    EXPECT_EQ(b.labels[pointIndex(16, 16)].kind, MARK_TYPE_CAPITAL_LETTER);
    // Counts the mark set at move 20 too, although the board shows move 12.
    EXPECT_EQ(b.markCount, 3);
    EXPECT_TRUE(host.messages.empty());

    // The marks come back with their move.
    b.showPosition(13);
    EXPECT_EQ(b.labels[pointIndex(16, 16)].kind, 0);
    b.showPosition(12);
    EXPECT_EQ(b.labels[pointIndex(17, 16)].kind, MARK_TYPE_TRIANGLE);
}

TEST_F(AnnotationTest, SetMarkChangesNothingWhenRefused)
{
    const int entries = b.mainRecord->getEntryCount();
    // Enough answers are queued for the calls below, so a false result comes from the refusal and
    // not from a missing answer.
    b.markAnswers = {{MARK_TYPE_CIRCLE}, {MARK_TYPE_CIRCLE}, {MARK_TYPE_CIRCLE}};
    b.gameProtected = true;
    EXPECT_FALSE(b.setMark(15, 15));
    b.gameProtected = false;
    b.animation = true;
    EXPECT_FALSE(b.setMark(15, 15));
    // A running animation is stopped by the command, but the mark is still not set.
    EXPECT_EQ(b.animationStops, 1);
    EXPECT_FALSE(b.setMark(19, 0)) << "off the board";
    // A mark type of 0 is how the dialog reports that it was cancelled.
    b.markAnswers = {{0}};
    EXPECT_FALSE(b.setMark(15, 15)) << "cancelled";
    EXPECT_EQ(b.mainRecord->getEntryCount(), entries);

    // Fills the record to its entry limit, so that the last call fails on space alone.
    while (b.mainRecord->getEntryCount() < kMaxEntries) {
        KIFU_REC filler = makeKifuEntry(KIFU_MARK, 20, 18, 18);
        filler.markType = MARK_TYPE_CROSS;
        b.mainRecord->appendKifuRecord(filler);
    }
    // Read after the filling, so that the comparison covers just the refused command.
    const int changes = b.modificationCount;
    b.markAnswers = {{MARK_TYPE_CIRCLE}};
    EXPECT_FALSE(b.setMark(15, 15)) << "a full record";
    EXPECT_EQ(b.modificationCount, changes);
}

TEST_F(AnnotationTest, SetMarkAfterSteppingBackOutOfABranchGoesToTheMainLine)
{
    b.showPosition(15);
    b.lineAnswers.push_back({LINE_BRANCH, u""});
    ASSERT_TRUE(b.playMove(10, 10));
    ASSERT_TRUE(b.playMove(11, 10));
    b.showStart(true);  // the branch stays on the path
    b.stepBack(false);
    b.stepBack(false);
    // Move 13 lies before the branch point at 15 while the path is still one branch deep. A mark
    // added to the deepest record of the path would end up in the branch.
    ASSERT_EQ(b.viewMove, 13);
    ASSERT_EQ(b.pathDepth, 1);
    b.markAnswers = {{MARK_TYPE_SQUARE}};
    ASSERT_TRUE(b.setMark(15, 15));
    EXPECT_TRUE(host.messages.empty()) << "no out-of-order warning";
    const KIFU_REC* mark = b.getNextMarkOfMove(13, nullptr);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(b.lastLookupRecord, b.mainRecord);
    EXPECT_EQ(b.findEntryHolder(mark), b.mainRecord);
}

TEST_F(AnnotationTest, ModifyAndDeleteMarks)
{
    b.showPosition(12);
    b.markAnswers = {{MARK_TYPE_CAPITAL_LETTER, u'C'}};
    ASSERT_TRUE(b.setMark(16, 16));
    KIFU_REC* mark = b.getNextMarkOfMove(12, nullptr);

    b.markAnswers = {{MARK_TYPE_CAPITAL_LETTER, u'C'}};
    // The dialog returns the mark's present type and letter, so there is nothing to store and the
    // result is false.
    EXPECT_FALSE(b.modifyMark(b.mainRecord, mark)) << "nothing changed";
    b.markAnswers = {{MARK_TYPE_SMALL_LETTER, u'e'}};
    ASSERT_TRUE(b.modifyMark(b.mainRecord, mark));
    EXPECT_EQ(b.lastMarkDialogType, MARK_TYPE_CAPITAL_LETTER);
    EXPECT_EQ(mark->markType, MARK_TYPE_SMALL_LETTER);
    // Small letters are counted from zero as well, so e is 4; the label on the board follows in
    // the same call.
    EXPECT_EQ(mark->labelCode, 4);
    EXPECT_EQ(b.labels[pointIndex(16, 16)].letter, 4);

    // A sign label gets its new text as a new comment and is registered again.
    KIFU_REC sign = makeKifuEntry(KIFU_MARK, 12, 14, 14);
    sign.markType = MARK_TYPE_SIGN_LABEL;
    sign.commentIndex = static_cast<int16_t>(b.mainRecord->addComment(2, u"旧題"));
    KIFU_REC* stored = b.mainRecord->insertKifuRecordAfterAt(12, &sign, false);
    b.markAnswers = {{MARK_TYPE_SIGN_LABEL_SMALL, 0, u"新題"}};
    ASSERT_TRUE(b.modifyMark(b.mainRecord, stored));
    EXPECT_EQ(commentOf(stored), "新題");
    // The label code leads to the registered sign label. It is read after the change, because the
    // label has been registered again.
    const SIGN_LABEL* label = b.mainRecord->getSignLabel(stored->labelCode);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->smallCharacters, 1);

    const int entries = b.mainRecord->getEntryCount();
    EXPECT_EQ(b.deleteSelectedMark(b.mainRecord, move(12)), -1) << "a move is no mark";
    // Looked up again because an entry has been inserted since the pointer was taken.
    mark = b.getNextMarkOfMove(12, nullptr);
    // Saved before the deletion, which removes the entry it is read from.
    const int index = mark->index;
    EXPECT_EQ(b.deleteSelectedMark(b.mainRecord, mark), index);
    EXPECT_EQ(b.mainRecord->getEntryCount(), entries - 1);
    EXPECT_EQ(b.labels[pointIndex(16, 16)].kind, 0);
    EXPECT_EQ(b.getNextMarkOfMove(12, nullptr), nullptr) << "sign labels are not marks of the move";

    // The deletion closed the gap, so the sign label that followed the mark now has its index. It
    // is fetched again instead of using the older pointer.
    stored = b.mainRecord->getKifuDataByIndex(index);
    ASSERT_TRUE(isSignLabel(*stored));
    b.deleteSelectedMark(b.mainRecord, stored);
    // Deleting the entry must also drop the registered sign label, or the record would keep a
    // label without an entry.
    EXPECT_EQ(b.mainRecord->getSignLabelCount(), 0);
    EXPECT_EQ(b.labels[pointIndex(14, 14)].kind, 0);
}

TEST_F(AnnotationTest, ElapsedTimeCorrectionAndTotals)
{
    move(1)->elapsed = 10;
    move(2)->elapsed = -2;
    move(3)->elapsed = 5;
    b.elapsedAnswers = {40000};
    EXPECT_TRUE(b.editElapsed(b.mainRecord, move(4)));
    EXPECT_EQ(b.elapsedShown, 0);
    // Long times are kept as negative minutes: 40000 / 60 = 666.7, rounded to 667.
    EXPECT_EQ(move(4)->elapsed, -667);
    ASSERT_FALSE(b.statusTexts.empty());
    // White has 2 + 667 = 669 minutes, 11:09:00. Black has 10 + 5 = 15 seconds.
    EXPECT_EQ(utf16ToUtf8(b.statusTexts.back()), "経過時間(概算)： 白＝11:09:00 黒＝0:15");

    // 667 minutes are 40020 seconds, the value the dialog shows. Entering it again gives the same
    // stored minutes, so it is no change.
    b.elapsedAnswers = {40020};  // the same stored value
    const int changes = b.modificationCount;
    EXPECT_FALSE(b.editElapsed(b.mainRecord, move(4)));
    EXPECT_EQ(b.elapsedShown, 40020);
    EXPECT_EQ(b.modificationCount, changes);
    b.elapsedAnswers = {std::nullopt};
    EXPECT_FALSE(b.editElapsed(b.mainRecord, move(4)));

    // Zero clears the time of move 4, which leaves White the 2 minutes of move 2.
    b.elapsedAnswers = {0};
    b.editElapsed(b.mainRecord, move(4));
    b.statusTexts.clear();
    b.showElapsedTotals(b.mainRecord);
    EXPECT_EQ(utf16ToUtf8(b.statusTexts.back()), "経過時間(概算)： 白＝2:00 黒＝0:15");

    // Move 4 was cleared above, so with these three no move has a time left.
    for (int n = 1; n <= 3; ++n) move(n)->elapsed = 0;
    b.statusTexts.clear();
    b.showElapsedTotals(b.mainRecord);
    EXPECT_TRUE(b.statusTexts.empty()) << "no time: the status bar stays as it was";
}
