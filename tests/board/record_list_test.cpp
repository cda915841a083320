/*
 * Checks the linked list of records a board owns: rebuilding the main record in place, unlinking
 * single records, deleting the whole list and cutting a list that loops. A fresh host platform and
 * board serve each test, and keptCopy puts a clone of the main record at the head of the list, in
 * front of the main record. The last test turns to child links and to the tree refresh that counts
 * marks.
 */
#include "board/test_board.h"
#include "platform/host/host_platform.h"

#include <gtest/gtest.h>

namespace {

struct RecordListTest : ::testing::Test {
    ScopedHostPlatform host;
    TestBoard board;

    CKifuRecord* keptCopy()
    {
        CKifuRecord* copy = board.mainRecord->cloneKifuRecord(nullptr);
        board.addRecordToList(copy);
        return copy;
    }
};

TEST_F(RecordListTest, MainRecordIsRebuiltInPlace)
{
    CKifuRecord* main = board.mainRecord;
    EXPECT_EQ(board.firstRecord, main);
    ASSERT_TRUE(board.play({"dd", "pp"}));
    CKifuRecord* copy = keptCopy();
    board.createMainRecord();
    // The same object is emptied and reused, so pointers to the main record, including the copy's
    // nextInList, stay valid.
    EXPECT_EQ(board.mainRecord, main);
    EXPECT_EQ(main->getEntryCount(), 0);
    EXPECT_EQ(board.moveCount, 0);
    EXPECT_EQ(board.recordListHead, copy);
    EXPECT_EQ(copy->nextInList, main);
}

TEST_F(RecordListTest, DeleteFromListUnlinksOnlyItsOwnRecords)
{
    CKifuRecord* main = board.mainRecord;
    CKifuRecord* copy = keptCopy();
    // This record lives on the stack and was never added to the list, so the list must neither
    // unlink nor destroy it.
    CKifuRecord stranger(0, 0, 1, nullptr);
    board.deleteRecordFromList(&stranger);
    board.deleteRecordFromList(nullptr);
    EXPECT_EQ(board.recordListHead, copy);

    board.deleteRecordFromList(main);
    EXPECT_EQ(board.mainRecord, nullptr);
    EXPECT_EQ(copy->nextInList, nullptr);
    board.deleteAllRecords();
    EXPECT_EQ(board.recordListHead, nullptr);
    EXPECT_TRUE(host.messages.empty());
}

TEST_F(RecordListTest, ALoopInTheListIsReportedAndCut)
{
    struct Case {
        const char* name;
        bool selfLink;
    };
    // The two shapes are copy, main, main and copy, main, copy; following nextInList would never
    // reach null in either.
    for (const Case& c : {Case{"record linked to itself", true}, Case{"two records in a cycle", false}}) {
        ScopedHostPlatform h;
        TestBoard b;
        CKifuRecord* copy = b.mainRecord->cloneKifuRecord(nullptr);
        b.addRecordToList(copy);
        if (c.selfLink)
            b.mainRecord->nextInList = b.mainRecord;
        else
            b.mainRecord->nextInList = copy;
        b.deleteAllRecords();
        ASSERT_EQ(h.messages.size(), 1u) << c.name;
        EXPECT_EQ(utf16ToUtf8(h.messages[0].text), "棋譜データのリンクがループ状態。");
        EXPECT_EQ(utf16ToUtf8(h.messages[0].title), "異常状態");
        EXPECT_EQ(b.recordListHead, nullptr) << c.name;
        EXPECT_EQ(b.mainRecord, nullptr) << c.name;
    }
}

TEST_F(RecordListTest, CheckLinksMarksMissingChildrenAndRefreshCountsMarks)
{
    CKifuRecord& main = *board.mainRecord;
    ASSERT_TRUE(board.play({"dd", "pp"}));
    // The link names child slot 3 although no child record was created there, which is what
    // checkLinks has to notice.
    KIFU_REC dangling = makeKifuEntry(KIFU_LINK, 2, 0, 0);
    dangling.childSlot = 3;
    main.appendKifuRecord(dangling);
    KIFU_REC circle = makeKifuEntry(KIFU_MARK, 2, 5, 5);
    circle.markType = MARK_TYPE_CIRCLE;
    main.appendKifuRecord(circle);
    board.checkLinks();
    EXPECT_TRUE(main.isMissingChild(3));
    EXPECT_EQ(main.childAt(3), nullptr);
    EXPECT_EQ(main.findFreeChildSlot(), 1);
    EXPECT_EQ(board.refreshTree(), 1);
    EXPECT_EQ(board.markCount, 1);
}

}  // namespace
