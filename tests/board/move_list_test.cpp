/*
 * Builds small games on a ListBoard and compares the move list made from them with expected rows,
 * as text or through the row ids. Each test plays a main line, adds lines with lineAt, then
 * refreshes or edits the list and reads it back with rows, listing or resolve. Entries carry the
 * id of their row in viewRow, so several tests check the link between entry and row from both
 * ends. The view's counters tell a complete refill, which raises clears, from edits made row by
 * row.
 */
#include "board/move_list_board.h"
#include "platform/host/host_platform.h"

#include <gtest/gtest.h>

namespace {

using Rows = std::vector<std::string>;

// Must put the rows together exactly as ListBoard::listing does, one newline after each row, or
// equal lists would compare as different.
std::string joined(const Rows& rows)
{
    std::string text;
    for (const std::string& r : rows) text += r + "\n";
    return text;
}

// The host platform is declared before the board, so it is constructed first and destroyed last;
// the board lives entirely inside its lifetime.
class MoveListTest : public ::testing::Test {
protected:
    ScopedHostPlatform host;
    ListBoard b;
};

// Every row's entry keeps the row's id, and the id leads back to that entry.
void expectBackReferences(ListBoard& b)
{
    // A failed ASSERT_NE leaves only this helper, not the calling test. It is fatal here because
    // the next two checks dereference the entry.
    for (const auto& [depth, row] : b.moveList.rowsInOrder()) {
        const MOVE_ROW_TARGET t = b.moveList.resolve(row->id);
        ASSERT_NE(t.entry, nullptr) << utf16ToUtf8(row->text);
        EXPECT_EQ(t.entry->viewRow, row->id);
        EXPECT_EQ(t.entry->index, row->entryIndex);
    }
}

}  // namespace

TEST_F(MoveListTest, RowTextsInBothLanguages)
{
    b.playTo(3);
    KIFU_REC* first = b.mainRecord->getKifuDataByNumber(1);
    // The text is 150 characters so that the cut shows: the expected row ends after 100 of them.
    first->commentIndex = static_cast<int16_t>(b.mainRecord->addComment(150, std::u16string(150, u'x').c_str()));
    b.mainRecord->getKifuDataByNumber(2)->elapsed = 75;
    // Four UTF-16 units: one character, CR, LF, one character. The row is expected to show the
    // line break as a single space.
    b.mainRecord->getKifuDataByNumber(3)->commentIndex = static_cast<int16_t>(b.mainRecord->addComment(4, u"上\r\n下"));
    // Leaves after move 2, so its moves are 3 and 4, numbered 1 and 2 within the line. The comment
    // appears twice in the list, on the variation row and on the line's first move, with a
    // different limit in each place. The prefix is 4 characters long, hence 4 + 116 = 120 and 4 +
    // 96 = 100.
    b.lineAt(2, LINE_BRANCH, 2, u"!正解:" + std::u16string(150, u'y'));
    // Back to the main line, which still has three moves. With viewMove at -1, the end of the
    // line, the pass is added there as move 4 instead of starting another variation.
    b.showEnd(false);
    b.viewMove = -1;
    b.passMove();

    struct Case {
        const char* name;
        bool japanese;
        int mode;
        Rows expected;
    };
    const std::string x100(100, 'x');
    const std::string y116(116, 'y');  // the variation row cuts its comment to 120
    const std::string y96(96, 'y');    // a move row to 100
    // Indentation is two spaces per level, followed by a number padded to three places: move 3 of
    // the branch sits at level 2 and so starts with six spaces. The variation row is a child of
    // move 2 and therefore comes before move 3.
    const Case cases[] = {
        {"Japanese", true, kModeViewing,
         {"  1　（　１，　一）　" + x100, "  2　（　２，　一）　", "  【分岐】 !正解:" + y116,
          "      3 : 1　（　１，十八）　!正解:" + y96, "      4 : 2　（　２，十八）　", "  3　（　３，　一）　上 下",
          "  4　（パス）　"}},
        // Only the mail and play modes show thinking times.
        {"TimesInPlayMode", true, kModePlay,
         {"  1　（　１，　一）　" + x100, "  2　（　２，　一）　1:15", "  【分岐】 !正解:" + y116,
          "      3 : 1　（　１，十八）　!正解:" + y96, "      4 : 2　（　２，十八）　", "  3　（　３，　一）　上 下",
          "  4　（パス）　"}},
        {"English", false, kModeViewing,
         {"  1 ( 1, 　一) " + x100, "  2 ( 2, 　一) ", "  【分岐】 !正解:" + y116,
          "      3 : 1 ( 1, 十八) !正解:" + y96, "      4 : 2 ( 2, 十八) ", "  3 ( 3, 　一) 上 下", "  4　（パス）　"}},
    };
    for (const Case& c : cases) {
        host.japanese = c.japanese;
        b.workingMode = c.mode;
        // Switched on in all three cases, so the working mode alone decides whether move 2's 75
        // seconds appear as 1:15.
        b.listElapsedTimes = true;
        b.refreshMoveList();
        EXPECT_EQ(b.listing(), joined(c.expected)) << c.name;
    }
}

TEST_F(MoveListTest, ViewsOfTheSameTree)
{
    b.playTo(4);
    b.lineAt(2, LINE_BRANCH, 2);
    // A reference takes the place of the move it is made at, so its first move is 3 again, where
    // the branch after move 2 also begins. This is why the variations-only view shows 3 in front
    // of both.
    b.lineAt(3, LINE_REFERENCE, 1, u"参考");
    b.selectPathRecord(b.mainRecord);
    b.showPosition(4);
    // No mark answer is queued yet, so chooseMarkType returns 0 and this call must leave no entry
    // behind.
    b.setMark(10, 10);  // the dialog is cancelled
    b.markAnswers.push_back({MARK_TYPE_CAPITAL_LETTER, u'A'});
    b.setMark(11, 10);

    struct Case {
        const char* name;
        bool variationsOnly;
        bool marks;
        Rows expected;
    };
    const Case cases[] = {
        {"Moves", false, false,
         {"  1　（　１，　一）　", "  2　（　２，　一）　", "  【分岐】", "      3 : 1　（　１，十八）　",
          "      4 : 2　（　２，十八）　", "  3　（　３，　一）　", "  【参考図】 参考", "      3 : 1　（　１，十七）　参考",
          "  4　（　４，　一）　"}},
        {"Marks", false, true,
         {"  1　（　１，　一）　", "  2　（　２，　一）　", "  【分岐】", "      3 : 1　（　１，十八）　",
          "      4 : 2　（　２，十八）　", "  3　（　３，　一）　", "  【参考図】 参考", "      3 : 1　（　１，十七）　参考",
          "  4　（　４，　一）　", "  4　（１２，十一）　"}},
        {"VariationsOnly", true, false, {"  1 : 【主棋譜】", "  3 : 【分岐】", "  3 : 【参考図】 参考"}},
    };
    for (const Case& c : cases) {
        // Changing the view refills the list by itself; no refreshMoveList call is needed before
        // reading the rows.
        b.setMoveListView(c.variationsOnly, c.marks);
        EXPECT_EQ(b.listing(), joined(c.expected)) << c.name;
        expectBackReferences(b);
    }
    // The first mark was a circle, cancelled dialog aside: only the letter mark was set.
    b.setMoveListView(false, true);
    // The mark was set at move 4, the last move, so its row is the last in order. The size test
    // keeps back() from being called on an empty list.
    const MOVE_LIST_ROW* mark = b.moveList.row(b.rows().size() ? b.moveList.rowsInOrder().back().second->id : 0);
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->kind, MoveRowKind::Mark);
    EXPECT_EQ(mark->icon, ROW_ICON_LETTER_MARK);
    EXPECT_EQ(b.moveList.row(b.mainRow(1))->icon, ROW_ICON_BLACK);
    EXPECT_EQ(b.moveList.row(b.mainRow(2))->icon, ROW_ICON_WHITE);
}

TEST_F(MoveListTest, HandicapNumbersAndVariationPositions)
{
    // Two handicap stones form move 1; the list starts with White's 2 shown as 1.
    b.placeFixedHandicap(2, false);
    b.rebuildPosition(false);
    // The handicap already counts as move 1, so playTo starts with move 2 in column index 1, which
    // the first row shows as column 2.
    b.playTo(31);
    // Leaves after move 30, so its moves are 31 and 32; with the handicap move not counted they
    // are listed as 30 and 31.
    b.lineAt(30, LINE_BRANCH, 2);
    b.refreshMoveList();
    const Rows rows = b.rows();
    ASSERT_GE(rows.size(), 32u);
    EXPECT_EQ(rows[0], "  1　（　２，　一）　");
    EXPECT_NE(std::find(rows.begin(), rows.end(), "     30 : 1　（　１，十八）　"), rows.end());
    EXPECT_NE(std::find(rows.begin(), rows.end(), "     31 : 2　（　２，十八）　"), rows.end());
}

// A record whose variations leave before its first move (links at position 0).
TEST_F(MoveListTest, VariationsBeforeTheFirstMoveAreListed)
{
    for (int v = 0; v < 2; ++v) {
        KIFU_REC link = makeKifuEntry(KIFU_LINK, 0, 0, 0);
        // The free slot is read before the child is created, so that link and child agree on it.
        // The first pass of the loop uses slot 1, which the checks below enter through childAt(1).
        link.childSlot = static_cast<uint8_t>(b.mainRecord->findFreeChildSlot());
        link.linkType = LINK_BRANCH;
        b.mainRecord->appendKifuRecord(link);
        CKifuRecord* child = b.mainRecord->createChildRecord(1, 1);
        child->recordKind = RECORD_BRANCH;
        // The two lines play the same two points in opposite order, (15,3) then (3,15) and the
        // reverse, so their rows cannot be mistaken for each other.
        child->appendKifuRecord(makeKifuEntry(KIFU_BLACK, 1, 15 - v * 12, 3 + v * 12));
        child->appendKifuRecord(makeKifuEntry(KIFU_WHITE, 2, 3 + v * 12, 15 - v * 12));
    }
    // The records were changed directly, not by playing moves, so the board's tree has to be
    // refreshed before the list is filled from it.
    b.refreshTree();
    b.refreshMoveList();
    EXPECT_EQ(b.rows(), (Rows{"【分岐】", "    1 : 1　（１６，　四）　", "    2 : 2　（　４，十六）　", "【分岐】",
                              "    1 : 1　（　４，十六）　", "    2 : 2　（１６，　四）　"}));

    // The first variation's row is a variation row: choosing it enters that line.
    const MoveRowId first = b.moveList.topRows().front();
    b.onRowSelected(first, false);
    EXPECT_EQ(b.getPathRecord(-1), b.mainRecord->childAt(1));
    // A variation row stands for a line and not for a move: the selected number is negative and
    // selectedVariation holds the line.
    EXPECT_LT(b.selectedNumber, 0);
    EXPECT_EQ(b.selectedVariation, b.mainRecord->childAt(1));
    b.onRowSelected(b.moveList.childrenOf(first).back(), false);
    EXPECT_EQ(b.viewMove, 2);
    // Point "dp" is column 3, row 15, where the first variation's White move 2 stands.
    EXPECT_EQ(b.at("dp"), 'O');
}

TEST_F(MoveListTest, RowsFollowEditsOneByOne)
{
    b.playTo(6);
    b.moveList.showMarks = true;
    b.refreshMoveList();
    // Later edits must leave this count unchanged; a rise would mean the list was cleared and
    // filled again.
    const int fills = b.view.clears;

    // A mark inserted after move 3 shifts the later entries; their rows still find them.
    b.showPosition(3);
    b.markAnswers.push_back({MARK_TYPE_CIRCLE});
    ASSERT_TRUE(b.setMark(9, 9));
    EXPECT_EQ(b.view.clears, fills) << "no full fill";
    EXPECT_EQ(b.rows()[3], "マーク　（１０，　十）");
    expectBackReferences(b);

    // A command on the selected row takes the entry the row names now.
    b.selectEntryRow(b.mainRecord, b.mainRecord->getKifuDataByNumber(5), true);
    EXPECT_EQ(b.selectedRowTarget().entry->number, 5);
    b.markAnswers.push_back({MARK_TYPE_SQUARE});
    b.showPosition(2);
    ASSERT_TRUE(b.setMark(8, 8));
    EXPECT_EQ(b.selectedRowTarget().entry->number, 2) << "the new mark's row is selected";
    b.selectEntryRow(b.mainRecord, b.mainRecord->getKifuDataByNumber(5), true);
    EXPECT_EQ(b.selectedRowTarget().entry->number, 5);

    // Deleting the mark row: later keys move one position down.
    KIFU_REC* mark = b.mainRecord->getKifuDataByIndex(2);
    ASSERT_EQ(mark->kind, KIFU_MARK);
    b.selectEntryRow(b.mainRecord, mark, true);
    const MOVE_ROW_TARGET t = b.selectedRowTarget();
    b.deleteSelectedMark(t.record, t.entry);
    expectBackReferences(b);
    EXPECT_EQ(b.view.clears, fills);
    EXPECT_EQ(b.view.orphans, 0);
}

TEST_F(MoveListTest, RemovingARowRemovesItsSubtreeAndFreesItsVariationSlots)
{
    b.playTo(5);
    CKifuRecord* outer = b.lineAt(4, LINE_BRANCH, 2);
    // With nested set, lineAt stays on the outer line, so position 5 is that line's first move and
    // not the main line's move 5.
    b.lineAt(5, LINE_BRANCH, 1, {}, true);  // nested in the first line
    b.refreshMoveList();
    ASSERT_EQ(b.moveList.variations().size(), 3u);
    const size_t rowsBefore = b.moveList.rowCount();

    // The outer line leaves after move 4: its row goes with move 4's.
    KIFU_REC* four = b.mainRecord->getKifuDataByNumber(4);
    EXPECT_TRUE(b.moveList.removeEntryRow(*b.mainRecord, *four));
    // Six rows go: move 4, the outer variation row with moves 5 and 6, and the nested variation
    // row with its move 6.
    EXPECT_EQ(b.moveList.rowCount(), rowsBefore - 6) << "move 4, two variation rows, three of their moves";
    for (int i = 0; i < outer->getEntryCount(); ++i) EXPECT_EQ(outer->entryAt(i)->viewRow, 0u);
    // The slots stay in the vector with a null record, so the indexes of other variations do not
    // shift and the gap can be used again.
    EXPECT_EQ(b.moveList.variations()[1].record, nullptr);
    EXPECT_EQ(b.moveList.variations()[2].record, nullptr);

    // The next new variation row takes the first free slot.
    EXPECT_NE(b.moveList.addVariationRows(*outer), kNoRow);
    EXPECT_EQ(outer->listIndex, 1);
    EXPECT_EQ(b.view.orphans, 0);
}

// A refresh never moves the shown position: the next move is played where the
// board shows it.
TEST_F(MoveListTest, RefreshKeepsTheShownPosition)
{
    b.playTo(8);
    b.lineAt(4, LINE_BRANCH, 2);
    // lineAt left the path in the branch, so this shows the branch's move 5, not the main line's;
    // the depth of 1 checked below depends on it.
    b.showPosition(5);
    b.moveList.showMarks = true;
    b.refreshMoveList();
    EXPECT_EQ(b.viewMove, 5);
    EXPECT_EQ(b.pathDepth, 1);
    EXPECT_EQ(b.selectedRowTarget().entry->number, 5);
    // A variation row chosen before is chosen again after the refresh.
    const MoveRowId variationRow = b.mainRecord->getNextBranchLink(4)->viewRow;
    b.onRowSelected(variationRow, false);
    b.refreshMoveList();
    EXPECT_EQ(b.moveList.row(b.moveList.selectedRow())->kind, MoveRowKind::Variation);
    EXPECT_EQ(b.selectedVariation, b.getPathRecord(-1));
}

TEST_F(MoveListTest, ChoosingRows)
{
    b.playTo(10);
    CKifuRecord* line = b.lineAt(6, LINE_BRANCH, 3);
    b.showEnd(false);
    b.refreshMoveList();
    const MoveRowId lineMove2 = line->getKifuDataByNumber(8)->viewRow;

    struct Step {
        const char* name;
        MoveRowId row;
        bool keyboard;
        int viewMove;
        int depth;
    };
    // The steps form one sequence, each starting where the one before ended. Clicking move 3
    // leaves the view at 7 because move 7 is shown on the same line, while clicking move 2 at the
    // end does move the view, since it comes from the variation.
    const Step steps[] = {
        {"FirstClickShowsTheMove", b.mainRow(4), false, 4, 0},
        {"LaterMoveOnTheSameLine", b.mainRow(7), false, 7, 0},
        {"EarlierMoveByMouseStays", b.mainRow(3), false, 7, 0},
        {"EarlierMoveByKeyboard", b.mainRow(3), true, 3, 0},
        {"LastMoveIsTheEnd", b.mainRow(10), false, -1, 0},
        {"MoveOfAVariation", lineMove2, false, 8, 1},
        {"BackToTheMainLine", b.mainRow(2), false, 2, 0},
    };
    for (const Step& s : steps) {
        b.onRowSelected(s.row, s.keyboard);
        EXPECT_EQ(b.viewMove, s.viewMove) << s.name;
        EXPECT_EQ(b.pathDepth, s.depth) << s.name;
    }
    // An earlier stone chosen by mouse is circled where it stands.
    b.showPosition(9);
    b.onRowSelected(b.mainRow(9), false);
    b.onRowSelected(b.mainRow(4), false);
    EXPECT_EQ(b.viewMove, 9);
    // playTo puts move n of the first 19 in column n - 1 of row 0, so (3,0) is move 4's stone. The
    // mask compares the mark code alone.
    EXPECT_EQ(b.point(3, 0).mark & kMarkCodeMask, MARK_CIRCLE);
    // A double click shows it.
    b.onRowDoubleClicked(b.mainRow(4));
    EXPECT_EQ(b.viewMove, 4);
    EXPECT_EQ(b.stones(), 4);
}

TEST_F(MoveListTest, ListKeys)
{
    b.playTo(6);
    b.lineAt(3, LINE_BRANCH, 2);
    b.showEnd(false);
    b.refreshMoveList();
    b.onMoveListKey(CIgoBoardBase::ListKey::Left);
    EXPECT_EQ(b.viewMove, 5);
    b.onMoveListKey(CIgoBoardBase::ListKey::Right);
    EXPECT_EQ(b.viewMove, 6);

    const MoveRowId three = b.mainRow(3);
    // Move 3 has the branch below it, so its row has something to open and close. Enter and Space
    // both toggle it, and the second key restores the first state.
    b.selectEntryRow(b.mainRecord, b.mainRecord->getKifuDataByNumber(3), true);
    const bool open = b.moveList.row(three)->expanded;
    b.onMoveListKey(CIgoBoardBase::ListKey::Enter);
    EXPECT_NE(b.moveList.row(three)->expanded, open);
    b.onMoveListKey(CIgoBoardBase::ListKey::Space);
    EXPECT_EQ(b.moveList.row(three)->expanded, open);
}
