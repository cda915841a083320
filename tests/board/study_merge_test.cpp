/*
 * Tests how a studied line is brought back into a game: moves it shares with the main line or a
 * variation add nothing, and the rest lengthens that variation or becomes a new one. studyLine
 * builds the studied record apart from any board, while SetUp prepares a game of 45 moves with a
 * branch after move 40 and shows the main line at move 30. reflectReviewLine starts from a second
 * board, tied to the game by studySource and studySourceSerial. The last test covers the helpers
 * that collect and compare variations.
 */
#include "board/move_list_board.h"
#include "platform/host/host_platform.h"
#include "platform/texts.h"
#include "record/line_compare.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Main-line move n stands at (n % 19, n / 19 * 3) (ListBoard::playTo); study moves
// off the main line stand on row 17 (a branch made by lineAt) or row 15.
struct StudyMove {
    int x;
    int y;
};

struct RecordDeleter {
    // Without this deleter unique_ptr would call plain delete instead of destroyKifuRecord.
    void operator()(CKifuRecord* r) const { destroyKifuRecord(r); }
};
using Line = std::unique_ptr<CKifuRecord, RecordDeleter>;

// The main line up to `common`, then the given moves.
Line studyLine(int common, const std::vector<StudyMove>& then, const std::u16string& commentAt20 = {})
{
    Line line(new CKifuRecord(0, 0, 1, nullptr));
    int n = 1;
    // Odd numbers are Black and even ones White. The comment has to be stored first, because its
    // index must be in the entry before the entry is appended.
    auto add = [&](int x, int y) {
        KIFU_REC e = makeKifuEntry(n % 2 ? KIFU_BLACK : KIFU_WHITE, n, x, y);
        if (n == 20 && !commentAt20.empty())
            e.commentIndex = static_cast<int16_t>(line->addComment(static_cast<int>(commentAt20.size()), commentAt20.c_str()));
        line->appendKifuRecord(e);
        ++n;
    };
    // Move 20 gives (0, 3) and move 41 gives (2, 6), matching the main line that playTo makes.
    for (int k = 1; k <= common; ++k) add((k - 1) % 19, (k - 1) / 19 * 3);
    for (const StudyMove& m : then) add(m.x, m.y);
    return line;
}

std::vector<StudyMove> row(int y, int from, int count)
{
    std::vector<StudyMove> moves;
    for (int i = 0; i < count; ++i) moves.push_back({from + i, y});
    return moves;
}

// The first list is taken by value, so the caller's moves stay unchanged.
std::vector<StudyMove> join(std::vector<StudyMove> a, const std::vector<StudyMove>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

int linkCount(CKifuRecord& r)
{
    // Only links in this record are counted; links inside its child records are not.
    int n = 0;
    for (int i = 0; i < r.getEntryCount(); ++i) n += r.entryAt(i)->kind == KIFU_LINK;
    return n;
}

class StudyMergeTest : public ::testing::Test {
protected:
    ScopedHostPlatform host;
    ListBoard b;
    CKifuRecord* branch = nullptr;  // 41-45 on row 17, after move 40

    void SetUp() override
    {
        b.playTo(45);
        branch = b.lineAt(40, LINE_BRANCH, 5);
        // The path is set back to the main line, so a later path depth of 1 comes from the merge
        // and not from making the branch.
        b.selectPathRecord(b.mainRecord);
        b.showPosition(30);
        b.refreshMoveList();
    }
};

}  // namespace

TEST_F(StudyMergeTest, LinesBroughtBack)
{
    struct Case {
        const char* name;
        int common;
        std::vector<StudyMove> then;
        bool reflected;
        int mainLinks;      // links of the main line afterwards
        int branchLast;     // the existing branch's last number afterwards
        int shownDepth;     // path depth afterwards (-1: as before)
    };
    // Ten moves on row 17 are numbers 41 to 50. The first five equal the branch, so it grows from
    // 45 to 50 and the main line keeps one link. A line that ends inside the branch adds nothing
    // but still moves the path into it. One that equals the main line, or leaves it at move 2,
    // returns false and changes nothing.
    const std::vector<Case> cases = {
        {"DiffersAt41", 40, row(15, 0, 10), true, 2, 45, 1},
        {"GoesOnWhereTheBranchEnds", 40, row(17, 0, 10), true, 1, 50, 1},
        {"EqualsTheBranch", 40, row(17, 0, 5), true, 1, 45, -1},
        {"EndsInsideTheBranch", 40, row(17, 0, 3), true, 1, 45, 1},
        {"EqualsTheMainLine", 45, {}, false, 1, 45, -1},
        {"DiffersAtMove2", 1, row(15, 0, 20), false, 1, 45, -1},
    };
    for (const Case& c : cases) {
        // Each case gets its own board with the same game, because a merge changes the record.
        ListBoard main;
        main.playTo(45);
        CKifuRecord* existing = main.lineAt(40, LINE_BRANCH, 5);
        main.selectPathRecord(main.mainRecord);
        main.showPosition(30);
        main.refreshMoveList();
        Line line = studyLine(c.common, c.then);
        EXPECT_EQ(main.reflectStudyLine(*line), c.reflected) << c.name;
        EXPECT_EQ(linkCount(*main.mainRecord), c.mainLinks) << c.name;
        EXPECT_EQ(existing->getLastNumber(), c.branchLast) << c.name;
        if (c.shownDepth < 0) {
            EXPECT_EQ(main.pathDepth, 0) << c.name << ": the path stays";
            EXPECT_EQ(main.viewMove, 30) << c.name;
        } else {
            EXPECT_EQ(main.pathDepth, c.shownDepth) << c.name;
        }
        // Each listed row must still lead to an entry after the merge, so no row may be left for
        // something that moved or went.
        for (const auto& [depth, r] : main.moveList.rowsInOrder())
            EXPECT_NE(main.moveList.resolve(r->id).entry, nullptr) << c.name;
    }
}

TEST_F(StudyMergeTest, ANestedVariationThatHoldsTheRestIsFollowed)
{
    b.selectPathRecord(branch);
    b.showPosition(45);
    b.lineAnswers.push_back({LINE_BRANCH, {}});
    ASSERT_TRUE(b.startLineAt(1, 0, 15));  // after 45: 46-48 on row 15
    b.playMove(1, 15);
    b.playMove(2, 15);
    b.selectPathRecord(b.mainRecord);
    // The line follows the branch through 41 to 45 and then the nested 46 to 48, so it has to be
    // matched across two levels from the main line.
    Line line = studyLine(40, join(row(17, 0, 5), row(15, 0, 3)));
    EXPECT_TRUE(b.reflectStudyLine(*line));
    EXPECT_EQ(linkCount(*b.mainRecord), 1) << "nothing new at 41";
    EXPECT_EQ(linkCount(*branch), 1);
    EXPECT_EQ(branch->getLastNumber(), 45);
}

TEST_F(StudyMergeTest, CommentsOfTheStudyFillMovesWithoutOne)
{
    KIFU_REC* five = b.mainRecord->getKifuDataByNumber(5);
    five->commentIndex = static_cast<int16_t>(b.mainRecord->addComment(3, u"元の手"));
    Line line = studyLine(40, row(15, 0, 3), u"検討");
    // Both lines now have a comment on move 5, but only the study has one on move 20. Move 20 lies
    // in the shared part, so comments are carried over even where no move is added.
    line->getKifuDataByNumber(5)->commentIndex = static_cast<int16_t>(line->addComment(2, u"上書"));
    b.reflectStudyLine(*line);
    auto text = [&](int n) {
        const KIFU_REC* e = b.mainRecord->getKifuDataByNumber(n);
        const char16_t* t = b.mainRecord->getComment(e->commentIndex);
        return t ? utf16ToUtf8(t) : std::string();
    };
    EXPECT_EQ(text(20), "検討");
    EXPECT_EQ(text(5), "元の手") << "never overwritten";
}

// A branch that cannot take the rest keeps the studied line whole as a new branch.
TEST_F(StudyMergeTest, ABranchWithoutRoomKeepsTheStudiedLineWhole)
{
    // The marks carry number 45, so they use up the entries without changing the branch's last
    // number.
    while (branch->getEntryCount() < kMaxEntries) {
        KIFU_REC mark = makeKifuEntry(KIFU_MARK, 45, 9, 9);
        mark.markType = MARK_TYPE_CIRCLE;
        branch->appendKifuRecord(mark);
    }
    // Moves 41 to 45 match the branch, but 46 to 50 would have to be appended to it.
    Line line = studyLine(40, row(17, 0, 10));
    EXPECT_TRUE(b.reflectStudyLine(*line));
    EXPECT_EQ(linkCount(*b.mainRecord), 2);
    CKifuRecord* added = nullptr;
    // Child slots count from 1, and a slot may be empty.
    for (int slot = 1; slot <= b.mainRecord->childSlotCount; ++slot)
        if (b.mainRecord->childAt(slot) && b.mainRecord->childAt(slot) != branch) added = b.mainRecord->childAt(slot);
    ASSERT_NE(added, nullptr);
    // The new branch repeats 41 to 45 and does not hold only the part that failed to fit.
    EXPECT_EQ(added->firstNumber, 41);
    EXPECT_EQ(added->getLastNumber(), 50);
}

TEST_F(StudyMergeTest, TheReviewBoardMustShowTheGameItCameFrom)
{
    ListBoard review;
    review.playTo(40);
    review.playMove(0, 15);
    review.studySource = &b;
    review.studySourceSerial = b.gameSerial;
    b.createMainRecord();  // another game opened meanwhile
    b.rebuildPosition(false);
    // The new game has the same 45 moves as the old one, so the moves cannot tell them apart; the
    // changed gameSerial does.
    b.playTo(45);
    EXPECT_FALSE(review.reflectReviewLine());
    EXPECT_EQ(host.messages.back().text, loadTextCopy(kTextOtherGameStudied));
    EXPECT_EQ(linkCount(*b.mainRecord), 0);

    review.studySourceSerial = b.gameSerial;
    EXPECT_TRUE(review.reflectReviewLine());
    EXPECT_EQ(linkCount(*b.mainRecord), 1);

    // Protection is refused with a status text on the game's board, not with a host message.
    b.gameProtected = true;
    review.playMove(1, 15);
    EXPECT_FALSE(review.reflectReviewLine());
    EXPECT_EQ(b.statusTexts.back(), loadTextCopy(11401));
}

TEST(LineCompare, CollectsTheVariationsOfANumber)
{
    ScopedHostPlatform host;
    ListBoard b;
    b.playTo(20);
    CKifuRecord* branch = b.lineAt(10, LINE_BRANCH, 2);   // starts at 11
    CKifuRecord* reference = b.lineAt(11, LINE_REFERENCE, 2);  // starts at 11
    b.lineAt(12, LINE_BRANCH, 1);  // starts at 13
    // Variations are matched by their first number, not by where they are linked: the branch after
    // 10 and the reference for 11 both begin at 11. The third line begins at 13 and is left out.
    EXPECT_EQ(collectVariationsAt(*b.mainRecord, 11), (std::vector<CKifuRecord*>{branch, reference}));
    const LINE_COMPARISON same = compareLines(*branch, *branch, 11);
    EXPECT_EQ(same.result, LINES_EQUAL);
    EXPECT_EQ(compareLines(*branch, *reference, 11).result, LINES_DIFFER);
    EXPECT_EQ(compareLines(*branch, *branch, 12).result, LINES_DIFFER) << "another first number";
}
