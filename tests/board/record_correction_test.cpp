// The record correction's state: what the dialog enables, cancel and close, the insert
// mode and the ghosts of deleted moves. The tree edits themselves are checked as files
// in the correct command's tests.
#include "board/board_window_rules.h"
#include "board/record_correction.h"
#include "platform/host/host_platform.h"
#include "resources/resource.h"
#include "test_board.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Every entry of the tree, for comparing two trees.
std::string describe(const CKifuRecord& r)
{
    std::ostringstream os;
    os << "[" << r.firstNumber << "/" << r.getLastNumber() << "/" << r.handicapCount << "]";
    for (int i = 0; i < r.getEntryCount(); ++i) {
        const KIFU_REC& e = *r.entryAt(i);
        os << " " << int(e.kind) << ":" << e.number << "@" << int(e.x) << "," << int(e.y);
        if (e.kind == KIFU_LINK && r.childAt(e.childSlot)) os << "(" << describe(*r.childAt(e.childSlot)) << ")";
    }
    return os.str();
}

class CorrectionBoard : public TestBoard {
public:
    int storedHandicap = -1;
    void storeGameHandicap(int count) override { storedHandicap = count; }
};

class RecordCorrection : public testing::Test {
protected:
    RecordCorrection()
    {
        board.currentGameNumber = 1;
        // Black 1 to White 8 on the second line, and a branch after move 4.
        EXPECT_TRUE(board.play({"ab", "bb", "cb", "db", "eb", "fb", "gb", "hb"}));
        CKifuRecord& main = *board.mainRecord;
        CKifuRecord* child = main.createChildRecord(1, 5);
        KIFU_REC link = makeKifuEntry(KIFU_LINK, 4);
        link.childSlot = static_cast<uint8_t>(child->slotInParent);
        link.branchNumber = 1;
        link.linkType = LINK_BRANCH;
        main.insertKifuRecordAfterAt(4, &link, false);
        child->recordKind = RECORD_BRANCH;
        child->appendKifuRecord(makeKifuEntry(KIFU_BLACK, 5, 10, 10));
        board.refreshTree();
    }

    void show(int n)
    {
        board.selectPathRecord(board.mainRecord);
        board.viewMove = n;
        board.rebuildPosition(false);
    }

    ScopedHostPlatform host;
    CorrectionBoard board;
};

}  // namespace

TEST_F(RecordCorrection, CancelBringsBackTheOpeningTreeAndCloseWithoutChangeKeepsTheGameUnchanged)
{
    const std::string opening = describe(*board.mainRecord);
    CKifuRecord* openingRecord = board.mainRecord;
    {
        CRecordCorrection correction(board);
        EXPECT_NE(board.mainRecord, openingRecord);  // works on a copy
        EXPECT_FALSE(correction.controls().cancel);
        correction.applyMap(CorrectionMap::Rotate180);
        show(6);
        ASSERT_TRUE(correction.deleteTwoMoves());
        EXPECT_TRUE(correction.controls().cancel);
        EXPECT_NE(describe(*board.mainRecord), opening);

        correction.cancel();
        EXPECT_EQ(describe(*board.mainRecord), opening);
        EXPECT_FALSE(correction.controls().cancel);
        EXPECT_EQ(board.viewMove, 6);  // as at the first deletion
        EXPECT_FALSE(correction.showsDeletedMoves());

        const int before = board.modificationCount;
        correction.close();
        EXPECT_EQ(board.mainRecord, openingRecord);
        EXPECT_EQ(board.modificationCount, before);
        EXPECT_EQ(board.storedHandicap, -1);
    }
    EXPECT_EQ(describe(*board.mainRecord), opening);
}

TEST_F(RecordCorrection, CloseWithChangesKeepsTheCopyAndStoresTheHandicap)
{
    const int before = board.modificationCount;
    CRecordCorrection correction(board);
    ASSERT_TRUE(correction.changeHandicap(4));
    correction.close();
    EXPECT_FALSE(correction.isOpen());
    EXPECT_EQ(board.modificationCount, before + 1);
    EXPECT_EQ(board.storedHandicap, 4);
    EXPECT_EQ(board.mainRecord->handicapCount, 4);
    EXPECT_EQ(board.numberOffset, -1);
    correction.close();  // a second close changes nothing
    EXPECT_EQ(board.modificationCount, before + 1);
}

TEST_F(RecordCorrection, ControlsFollowTheShownMoveAndTheInsertMode)
{
    CRecordCorrection correction(board);
    const struct {
        int view;
        bool deleteTwo;
        bool insertTwo;
    } cases[] = {{-1, false, false}, {1, false, true}, {2, true, true}, {7, true, true}, {8, false, false}};
    for (const auto& c : cases) {
        show(c.view);
        EXPECT_EQ(correction.controls().deleteTwo, c.deleteTwo) << c.view;
        EXPECT_EQ(correction.controls().insertTwo, c.insertTwo) << c.view;
    }
    // A pair split over the branch and its parent line is not deleted.
    board.selectPathRecord(board.mainRecord->childAt(1));
    board.viewMove = 5;
    board.rebuildPosition(true);
    EXPECT_FALSE(correction.controls().deleteTwo);

    show(4);
    correction.startInsert();
    const CORRECTION_CONTROLS during = correction.controls();
    EXPECT_FALSE(during.rotate180 || during.mirrors || during.handicapList || during.deleteTwo || during.insertTwo);
    EXPECT_TRUE(during.rotateRight90);
}

TEST_F(RecordCorrection, InsertingAPairAndClosingHalfWay)
{
    CRecordCorrection correction(board);
    show(4);
    correction.startInsert();
    EXPECT_EQ(correction.prompt(), u"次に黒石を挿入");
    EXPECT_FALSE(correction.insertStone(0, 1));  // occupied
    ASSERT_TRUE(correction.insertStone(10, 3));
    EXPECT_EQ(correction.prompt(), u"次に白石を挿入");
    EXPECT_EQ(board.point(10, 3).colour, COLOUR_BLACK);
    EXPECT_EQ(board.mainRecord->getKifuDataByNumber(5)->x, 10);
    EXPECT_EQ(board.mainRecord->getKifuDataByNumber(6)->x, 4);  // the old move 5, one up until the pair is whole
    EXPECT_EQ(board.mainRecord->childAt(1)->firstNumber, 5);  // the branch after 4 stays

    // Closed with one stone of the pair down: it goes, so colours stay on their numbers.
    correction.close();
    EXPECT_FALSE(correction.insertMode());
    EXPECT_EQ(board.mainRecord->getLastNumber(), 8);
    EXPECT_EQ(board.mainRecord->getKifuDataByNumber(5)->x, 4);
    EXPECT_EQ(board.mainRecord->childAt(1)->firstNumber, 5);
}

TEST_F(RecordCorrection, DeletedMovesShowAsGhostsAndTheListStopsAtItsCapacity)
{
    {
        CRecordCorrection correction(board);
        show(6);
        ASSERT_TRUE(correction.deleteTwoMoves());
        EXPECT_EQ(board.viewMove, 4);
        EXPECT_EQ(board.point(5, 1).colour, COLOUR_GHOST_WHITE);  // move 6
        EXPECT_EQ(board.point(4, 1).colour, COLOUR_GHOST_BLACK);  // move 5
        EXPECT_EQ(board.point(4, 1).mark & kMarkCodeMask, MARK_GHOST_BLACK);
        correction.close();
    }

    // A long game of passes: every deletion happens, the list keeps its first 400.
    board.createMainRecord();
    for (int n = 1; n <= 430; ++n) board.mainRecord->appendKifuRecord(makeKifuEntry(KIFU_PASS, n));
    CRecordCorrection correction(board);
    show(428);
    int deletions = 0;
    while (correction.controls().deleteTwo && correction.deleteTwoMoves()) ++deletions;
    EXPECT_EQ(deletions, 214);  // down to moves 2 and 1
    EXPECT_EQ(correction.deletedMoves().size(), static_cast<size_t>(kMaxDeletedMoves));
    EXPECT_EQ(board.mainRecord->getLastNumber(), 2);
}

TEST(RecordCorrectionCommands, CommandsThatReplaceTheRecordEndTheCorrectionFirst)
{
    for (const int command : {IDM_OPEN_FILE, IDM_PASTE_RECORD, IDM_OPEN_HANDED_FILE, IDM_NEW_GAME, IDM_MODE_VIEW,
                              IDM_GAME_LIST, IDC_GAME_LIST_BOX, IDM_MAIL_RECEIVE})
        EXPECT_TRUE(commandReplacesRecord(command)) << command;
    // Stepping and playing work on the copy while the dialog is open.
    for (const int command : {IDM_BACK, IDM_FORWARD, IDM_PASS, IDM_TAKE_BACK, IDM_CORRECT_RECORD, IDM_SAVE_STATE})
        EXPECT_FALSE(commandReplacesRecord(command)) << command;
}
