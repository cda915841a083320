/*
 * Exercises a game record as an ordered list of entries (moves, marks, setup stones and links)
 * together with its comments, sign labels and child records. Small builders make the entries, and
 * the tests then append, insert, delete, absorb or clone and check that index, number and
 * lastNumber still agree. A link entry names its child only by slot number, so the child is
 * created first and its slotInParent is put into the link. Operations that move or drop children
 * must keep the slot table, the links and the parent pointers in step.
 */
#include "platform/host/host_platform.h"
#include "platform/utf.h"
#include "record/kifu_record.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Odd numbers are black and even ones white, as in a game without handicap; tests with handicap
// stones call makeKifuEntry directly.
KIFU_REC move(int number, int x = 3, int y = 3)
{
    return makeKifuEntry(number % 2 == 1 ? KIFU_BLACK : KIFU_WHITE, number, x, y);
}

// A mark has no number of its own: it carries the number of the move it belongs to, so appending
// it after that move leaves lastNumber unchanged.
KIFU_REC mark(int number, uint8_t type = MARK_TYPE_CIRCLE, int x = 4, int y = 4)
{
    KIFU_REC e = makeKifuEntry(KIFU_MARK, number, x, y);
    e.markType = type;
    return e;
}

// A link also carries the number of the move it hangs on. Branch number 0 means none assigned yet,
// which refreshTree fills in later.
KIFU_REC link(int number, int slot, uint8_t type = LINK_BRANCH, uint8_t branch = 0)
{
    KIFU_REC e = makeKifuEntry(KIFU_LINK, number, 0, 0);
    e.childSlot = static_cast<uint8_t>(slot);
    e.linkType = type;
    e.branchNumber = branch;
    return e;
}

// A main record with moves 1 .. n.
std::unique_ptr<CKifuRecord> line(int n)
{
    // Level 0, slot 0 and first number 1 with no parent make a main record. The points run along
    // the rows: move 1 lies at (1, 0) and move 19 at (0, 1), so no two moves share a point.
    auto r = std::make_unique<CKifuRecord>(0, 0, 1, nullptr);
    for (int i = 1; i <= n; ++i)
        r->appendKifuRecord(move(i, i % 19, i / 19));
    return r;
}

std::vector<int> numbers(const CKifuRecord& r)
{
    std::vector<int> out;
    for (int i = 0; i < r.getEntryCount(); ++i)
        out.push_back(r.entryAt(i)->number);
    return out;
}

// Gives each test a fresh host, which collects the messages the record raises instead of waiting
// for an answer.
struct KifuRecordTest : ::testing::Test {
    ScopedHostPlatform host;
};

TEST_F(KifuRecordTest, EmptyRecordTakesItsNumbersFromTheFirstEntry)
{
    CKifuRecord child(1, 1, 31, nullptr);
    // While empty, the last number is one below the first, 31 - 1 = 30, so that move 31 counts as
    // the next one.
    EXPECT_EQ(child.getLastNumber(), 30);
    ASSERT_NE(child.appendKifuRecord(move(31)), nullptr);
    EXPECT_EQ(child.firstNumber, 31);
    EXPECT_EQ(child.lastNumber, 31);
    EXPECT_EQ(child.entryAt(0)->index, 0);
}

TEST_F(KifuRecordTest, AppendChecksMoveNumbers)
{
    auto r = line(2);
    // A move number that is already used is refused without asking the user, and the record stays
    // as it was.
    EXPECT_EQ(r->appendKifuRecord(move(2)), nullptr);  // does not follow
    EXPECT_EQ(r->lastNumber, 2);
    EXPECT_TRUE(host.messages.empty());
    ASSERT_NE(r->appendKifuRecord(move(5)), nullptr);  // a gap is accepted
    EXPECT_EQ(r->lastNumber, 5);

    auto m = line(7);
    // A mark numbered below the last move is handled differently: the user is told, and the mark
    // is still stored, with its number raised from 3 to 7.
    KIFU_REC* stored = m->appendKifuRecord(mark(3));
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->number, 7);
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(host.messages[0].kind, MessageKind::YesNo);
    EXPECT_EQ(utf16ToUtf8(host.messages[0].text), "前の番号より小さな番号が出現した。 最終番号=7 出現番号=3");
    EXPECT_EQ(utf16ToUtf8(host.messages[0].title), "手順番号がおかしい");
}

TEST_F(KifuRecordTest, RecordHoldsAtMost1024EntriesInStableBlocks)
{
    auto r = line(1);
    // Callers hold pointers to entries, so growing the record must add blocks and never move the
    // existing entries.
    const KIFU_REC* first = r->entryAt(0);
    for (int n = 2; n <= kMaxEntries; ++n)
        ASSERT_NE(r->appendKifuRecord(move(n)), nullptr) << n;
    EXPECT_EQ(r->entryAt(0), first);
    // This is the first entry of the second block. Indices start at 0 and move numbers at 1, hence
    // the + 1.
    EXPECT_EQ(r->entryAt(kEntriesPerBlock)->number, kEntriesPerBlock + 1);
    EXPECT_EQ(r->appendKifuRecord(move(kMaxEntries + 1)), nullptr);
    // The full record has to refuse the insertion before it shifts or renumbers anything.
    EXPECT_EQ(r->insertKifuRecordAfterAt(5, &first[0], true), nullptr);
    EXPECT_EQ(r->getEntryCount(), kMaxEntries);
    EXPECT_EQ(r->lastNumber, kMaxEntries);  // a refused entry changes nothing
}

TEST_F(KifuRecordTest, LookupByNumberFollowsTheRecordKind)
{
    auto main = line(3);
    EXPECT_EQ(main->getKifuDataByNumber(0), nullptr);
    // -1 asks for the last entry. Number 0 finds nothing here because the main record starts at
    // move 1.
    EXPECT_EQ(main->getKifuDataByNumber(-1)->number, 3);
    EXPECT_EQ(main->getKifuDataByNumber(4), nullptr);

    CKifuRecord reference(1, 1, 0, main.get());
    // A reference record can hold setup stones numbered 0, so there 0 is an ordinary number to
    // look up.
    reference.recordKind = RECORD_REFERENCE;
    reference.appendKifuRecord(makeKifuEntry(KIFU_SETUP_BLACK, 0, 1, 1));
    EXPECT_NE(reference.getKifuDataByNumber(0), nullptr);

    // After a gap the estimate would start too late.
    auto gapped = line(2);
    // The entries are 1, 2, 9, 10. A position guessed from the number alone would be 10 - 1 = 9,
    // far past the real index 3.
    gapped->appendKifuRecord(move(9));
    gapped->appendKifuRecord(move(10));
    EXPECT_EQ(gapped->getKifuDataByNumber(10)->index, 3);
}

TEST_F(KifuRecordTest, InsertRenumbersByKindAndFlag)
{
    struct Case {
        const char* name;
        KIFU_REC entry;
        bool flag;
        bool renumbered;
    };
    // Each entry goes in after number 4 of a six-move record. White stones and passes push the
    // later numbers up by themselves; black stones and marks do so only with the flag. Without it
    // the old move 5 keeps its number beside the new entry.
    const Case cases[] = {
        {"black, no flag", move(5), false, false},
        {"black, flag", move(5), true, true},
        {"white", makeKifuEntry(KIFU_WHITE, 5, 9, 9), false, true},
        {"pass", makeKifuEntry(KIFU_PASS, 5), false, true},
        {"mark, no flag", mark(4), false, false},
        {"mark, flag", mark(4), true, true},
    };
    for (const Case& c : cases) {
        auto r = line(6);
        // Cleared so that the count covers this insertion alone: the old moves 5 and 6 shift by
        // one place, which gives 2.
        r->shiftCount = 0;
        KIFU_REC* stored = r->insertKifuRecordAfterAt(4, &c.entry, c.flag);
        ASSERT_NE(stored, nullptr) << c.name;
        // index is the place in the record and must be brought up to date for the shifted entries
        // even when their numbers stay.
        EXPECT_EQ(stored->index, 4) << c.name;
        EXPECT_EQ(r->entryAt(5)->index, 5) << c.name;
        EXPECT_EQ(r->entryAt(5)->number, c.renumbered ? 6 : 5) << c.name;
        EXPECT_EQ(r->shiftCount, 2) << c.name;
        EXPECT_EQ(r->lastNumber, c.renumbered ? 7 : 6) << c.name;
    }
}

TEST_F(KifuRecordTest, InsertBeforeTheFirstEntryKeepsTheOrder)
{
    struct Case {
        const char* name;
        int firstNumber;
        int after;
        KIFU_REC entry;
        std::vector<int> numbersAfter;
    };
    // In both cases the position asked for lies before the first entry, so no entry has that
    // number and the new one must land at index 0. The later numbers stay as they are.
    const Case cases[] = {
        {"setup stone before move 1", 1, 0, makeKifuEntry(KIFU_SETUP_BLACK, 0, 2, 2), {0, 1, 2}},
        {"mark before a branch's first move", 5, 4, mark(4), {4, 5, 6}},
    };
    for (const Case& c : cases) {
        CKifuRecord r(1, 1, c.firstNumber, nullptr);
        r.recordKind = RECORD_BRANCH;
        r.appendKifuRecord(move(c.firstNumber));
        r.appendKifuRecord(move(c.firstNumber + 1));
        KIFU_REC* stored = r.insertKifuRecordAfterAt(c.after, &c.entry, false);
        ASSERT_NE(stored, nullptr) << c.name;
        EXPECT_EQ(stored, r.entryAt(0)) << c.name;
        EXPECT_EQ(stored->kind, c.entry.kind) << c.name;
        EXPECT_EQ(r.entryAt(1)->index, 1) << c.name;
        EXPECT_EQ(numbers(r), c.numbersAfter) << c.name;
    }
}

TEST_F(KifuRecordTest, HandicapStonesInsertAndDeleteWithoutRenumbering)
{
    CKifuRecord r(0, 0, 1, nullptr);
    // Handicap stones all share number 1, and White follows with 2.
    r.appendKifuRecord(makeKifuEntry(KIFU_BLACK, 1, 3, 3));
    r.appendKifuRecord(makeKifuEntry(KIFU_BLACK, 1, 15, 3));
    r.appendKifuRecord(makeKifuEntry(KIFU_WHITE, 2, 9, 9));
    const KIFU_REC third = makeKifuEntry(KIFU_BLACK, 1, 15, 15);
    // The flag is set, yet nothing is renumbered, because another black stone with number 1 joins
    // the handicap group. White keeps number 2.
    ASSERT_NE(r.insertKifuRecordAfterAt(1, &third, true), nullptr);
    EXPECT_EQ(numbers(r), (std::vector<int>{1, 1, 1, 2}));
    // Set by hand because this test expects only the deletion to adjust it: taking away one
    // handicap stone lowers it to 2.
    r.handicapCount = 3;
    r.deleteKifuRecord(r.entryAt(0));
    EXPECT_EQ(r.handicapCount, 2);
    EXPECT_EQ(numbers(r), (std::vector<int>{1, 1, 2}));
}

TEST_F(KifuRecordTest, DeletingAMoveInsideTheLineRenumbersAndKeepsTheLastNumber)
{
    auto r = line(5);
    // Removes move 2, so 3, 4 and 5 become 2, 3 and 4. lastNumber has to drop with them, or the
    // move 5 appended below would be refused.
    r->deleteKifuRecord(r->entryAt(1));
    EXPECT_EQ(numbers(*r), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(r->lastNumber, 4);
    EXPECT_NE(r->appendKifuRecord(move(5)), nullptr);

    r->deleteKifuRecord(r->entryAt(4));  // the last entry
    EXPECT_EQ(r->lastNumber, 4);
    KIFU_REC foreign = move(9);
    r->deleteKifuRecord(&foreign);  // not in the record: nothing happens
    EXPECT_EQ(r->getEntryCount(), 4);
}

TEST_F(KifuRecordTest, CommentStoreConvertsBackslashesAndKeepsItsLimits)
{
    CKifuRecord r(0, 0, 1, nullptr);
    // As a string this is a\\b\c. A double backslash becomes CR LF and a single one CR, so the
    // pair must be matched first or it would turn into two CRs.
    const std::u16string text = u"a\\\\b\\c";
    const int index = r.addComment(static_cast<int>(text.size()), text.c_str());
    ASSERT_EQ(index, 0);
    EXPECT_EQ(std::u16string(r.getComment(index)), u"a\r\nb\rc");
    EXPECT_EQ(r.getComment(-1), nullptr);
    EXPECT_EQ(r.getComment(1), nullptr);

    const std::u16string big(kMaxCommentLength, u'x');
    // The refused text takes no index: the next comment accepted gets 1.
    EXPECT_EQ(r.addComment(kMaxCommentLength + 1, (big + u"x").c_str()), -1);
    // A text that does not fit the newest block starts a new one and stays whole.
    ASSERT_EQ(r.addComment(kMaxCommentLength, big.c_str()), 1);
    EXPECT_EQ(std::u16string(r.getComment(1)), big);
    EXPECT_EQ(std::u16string(r.getComment(0)), u"a\r\nb\rc");

    CKifuRecord many(0, 0, 1, nullptr);
    for (int i = 0; i < kMaxComments; ++i)
        ASSERT_EQ(many.addComment(1, u"z"), i);
    EXPECT_EQ(many.addComment(1, u"z"), -1);
}

TEST_F(KifuRecordTest, ChildTableFillsItsSlotsAndReleasesThem)
{
    auto r = line(2);
    std::vector<CKifuRecord*> children;
    for (int i = 0; i < kMaxChildSlots; ++i)
        children.push_back(r->createChildRecord(1, 3));
    // Slots count from 1, so children[i] sits in slot i + 1, and the last child has the number
    // kMaxChildSlots.
    EXPECT_EQ(children.back()->slotInParent, kMaxChildSlots);
    EXPECT_EQ(r->findFreeChildSlot(), -1);
    EXPECT_EQ(r->createChildRecord(1, 3), nullptr);

    r->deleteChildRecord(children[9]);
    EXPECT_EQ(r->findFreeChildSlot(), 10);
    r->deleteChildRecord(children.back());
    // childSlotCount is the highest slot in use and not the number of children: slot 10 is still
    // empty here, yet only the release of the last slot lowers the count.
    EXPECT_EQ(r->childSlotCount, kMaxChildSlots - 1);
    // Slot 0 stands for the record itself, so a link to a child can never use it.
    EXPECT_EQ(r->childAt(0), r.get());
    EXPECT_EQ(children[0]->parent, r.get());
}

TEST_F(KifuRecordTest, FreeBranchNumberIsTheLowestUnused)
{
    auto r = line(3);
    // The slots named here have no children; the search looks at the branch numbers in the link
    // entries.
    for (uint8_t b : {1, 2, 4})
        r->appendKifuRecord(link(3, b, LINK_BRANCH, b));
    EXPECT_EQ(r->findFreeBranchNumber(), 3);
}

TEST_F(KifuRecordTest, RefreshTreeNumbersLinksSetsLinkBitsAndGivesIds)
{
    auto r = line(3);
    // The reference in the middle already has number 2. Branches are counted apart from
    // references, so the two unnumbered branches get 1 and 2 and may share the 2.
    uint8_t branch[] = {0, 2, 0};
    for (int i = 0; i < 3; ++i) {
        CKifuRecord* child = r->createChildRecord(1, 4);
        r->appendKifuRecord(link(3, child->slotInParent, i == 1 ? LINK_REFERENCE : LINK_BRANCH, branch[i]));
        child->appendKifuRecord(move(4));
        child->appendKifuRecord(mark(4));
    }
    r->childAt(2)->variationId = 7;
    // Ids must be unique in the tree. The child in the lower slot keeps 7, and this one gets a new
    // id.
    r->childAt(3)->variationId = 7;  // a duplicate
    r->appendKifuRecord(mark(3));
    int unsaved = 0;
    EXPECT_EQ(r->refreshTree(&unsaved), 4);
    EXPECT_EQ(r->entryAt(3)->branchNumber, 1);
    EXPECT_EQ(r->entryAt(4)->branchNumber, 2);
    EXPECT_EQ(r->entryAt(5)->branchNumber, 2);
    // The number is kept both in the link and in the child record, and refreshTree has to make
    // them agree.
    EXPECT_EQ(r->childAt(3)->branchNumber, 2);
    // The move before the links carries a bit for each kind of link that hangs on it, here both.
    EXPECT_EQ(r->entryAt(2)->linkType & kLinkBitsMask, LINK_BRANCH | LINK_REFERENCE);
    EXPECT_EQ(r->childAt(2)->variationId, 7);
    // New ids take the lowest free values, 1 for slot 1 and 2 for slot 3. The unsaved count of 2
    // matches these two changes.
    EXPECT_EQ(r->childAt(1)->variationId, 1);
    EXPECT_EQ(r->childAt(3)->variationId, 2);
    EXPECT_EQ(unsaved, 2);
    EXPECT_EQ(r->findVariationById(2), r->childAt(3));
    EXPECT_EQ(r->findVariationById(99), nullptr);
}

TEST_F(KifuRecordTest, RemoveLastMoveTakesTrailingLinksAndMarks)
{
    auto r = line(10);
    CKifuRecord* child = r->createChildRecord(1, 11);
    child->appendKifuRecord(move(11));
    r->appendKifuRecord(link(10, child->slotInParent));
    r->appendKifuRecord(mark(10));
    // A mark with a comment holds text the user wrote, so it survives the removal of its move,
    // unlike the plain mark before it.
    KIFU_REC kept = mark(10, MARK_TYPE_SQUARE, 5, 5);
    kept.commentIndex = static_cast<int16_t>(r->addComment(2, u"ok"));
    r->appendKifuRecord(kept);
    EXPECT_EQ(r->removeLastMove(), 9);
    // Removing the link also removes the variation it led to; otherwise the child would stay in
    // the table with nothing pointing to it.
    EXPECT_EQ(r->childAt(1), nullptr);
    EXPECT_EQ(r->getEntryCount(), 10);  // moves 1-9 and the commented mark
    EXPECT_EQ(r->entryAt(9)->markType, MARK_TYPE_SQUARE);
    // The surviving mark moves down to the new last number, since number 10 no longer exists.
    EXPECT_EQ(r->entryAt(9)->number, 9);

    CKifuRecord empty(0, 0, 1, nullptr);
    EXPECT_EQ(empty.removeLastMove(), 0);
}

TEST_F(KifuRecordTest, ResetKeepsTheInitialPositionEvenWhenItFillsBlocks)
{
    CKifuRecord r(0, 0, 0, nullptr);
    const int setup = kEntriesPerBlock + 72;  // a full board of setup stones
    for (int i = 0; i < setup; ++i)
        r.appendKifuRecord(makeKifuEntry(KIFU_SETUP_BLACK, 0, i % 19, i / 19));
    // Tells resetToSetup how many leading entries form the initial position. They reach into a
    // second block, so that block has to be kept too.
    r.setupCount = setup;
    r.appendKifuRecord(makeKifuEntry(KIFU_BLACK, 1, 18, 18));
    r.addComment(1, u"x");
    r.createChildRecord(1, 2);
    r.resetToSetup();
    EXPECT_EQ(r.getEntryCount(), setup);
    EXPECT_EQ(r.entryAt(setup - 1)->x, (setup - 1) % 19);
    // The last number must return to 0 as well, or move 1 could not be appended again after the
    // reset.
    EXPECT_EQ(r.lastNumber, 0);
    EXPECT_EQ(r.getCommentCount(), 0);
    EXPECT_EQ(r.childSlotCount, 0);
    ASSERT_NE(r.appendKifuRecord(makeKifuEntry(KIFU_BLACK, 1, 18, 18)), nullptr);

    CKifuRecord keep(0, 0, 1, nullptr);
    // Without setup stones this flag alone protects the first entry, so move 1 stays and the
    // numbering goes on from it.
    keep.keepFirstEntry = 1;
    keep.appendKifuRecord(move(1));
    keep.appendKifuRecord(move(2));
    keep.resetToSetup();
    EXPECT_EQ(keep.getEntryCount(), 1);
    EXPECT_EQ(keep.lastNumber, 1);
}

TEST_F(KifuRecordTest, AbsorbMovesChildrenAndCopiesComments)
{
    auto parent = line(3);
    parent->createChildRecord(1, 4);  // slot 1 is taken in the target
    // The record to be absorbed is itself a child and holds slot 2, so the next free slot in the
    // parent is 3.
    CKifuRecord* variation = parent->createChildRecord(1, 4);
    KIFU_REC four = move(4);
    four.commentIndex = static_cast<int16_t>(variation->addComment(4, u"four"));
    variation->appendKifuRecord(four);
    CKifuRecord* nested = variation->createChildRecord(2, 5);
    nested->appendKifuRecord(move(5));
    variation->appendKifuRecord(link(4, nested->slotInParent));
    variation->appendKifuRecord(link(4, 9));  // its child is gone
    variation->appendKifuRecord(link(4, 0));  // damaged: slot 0 is the record itself

    parent->absorbRecord(*variation);
    ASSERT_EQ(parent->getEntryCount(), 7);
    const KIFU_REC* copied = parent->entryAt(3);
    // The text is looked up through the copied entry's index, since the comment is stored anew in
    // the parent and its index there may differ.
    EXPECT_EQ(std::u16string(parent->getComment(copied->commentIndex)), u"four");
    const KIFU_REC* moved = parent->entryAt(4);
    // The link is rewritten from slot 1 of the variation to slot 3 of the parent, where the child
    // now lives.
    EXPECT_EQ(moved->childSlot, 3);
    EXPECT_EQ(parent->childAt(3), nested);
    EXPECT_EQ(nested->parent, parent.get());
    // The child moves up one level, from 2 to 1, because it now hangs directly below the main
    // record.
    EXPECT_EQ(nested->level, 1);
    EXPECT_EQ(nested->slotInParent, 3);
    // The child is handed over and not shared: if it stayed in both tables, two records would own
    // it.
    EXPECT_EQ(variation->childAt(1), nullptr);
    // Both bad links are kept as entries but marked as leading nowhere. Left alone, slot 9 could
    // later point to an unrelated child, and slot 0 would point back to the record.
    EXPECT_EQ(parent->entryAt(5)->childSlot, kMissingChildSlot);
    EXPECT_EQ(parent->entryAt(6)->childSlot, kMissingChildSlot);
    EXPECT_EQ(parent->childSlotCount, 3);
}

// A link whose child is gone never leads to a real variation, not even to one in the
// last slot of a full child table.
TEST_F(KifuRecordTest, GoneChildIsNoVariationOfAFullTable)
{
    auto parent = line(2);
    for (int i = 0; i < kMaxChildSlots; ++i) parent->createChildRecord(1, 3);
    // Confirms that the last slot really holds a child, so a marker mistaken for that slot would
    // show up below.
    ASSERT_NE(parent->childAt(kMaxChildSlots), nullptr);
    auto variation = std::make_unique<CKifuRecord>(1, 1, 3, nullptr);
    variation->appendKifuRecord(move(3));
    variation->appendKifuRecord(link(3, 7));  // its child is gone
    CKifuRecord* nested = variation->createChildRecord(2, 4);
    nested->appendKifuRecord(move(4));
    variation->appendKifuRecord(link(3, nested->slotInParent));  // no room for it in the full table

    parent->absorbRecord(*variation);
    ASSERT_EQ(parent->getEntryCount(), 5);
    for (int i = 3; i < 5; ++i) {
        EXPECT_EQ(parent->entryAt(i)->childSlot, kMissingChildSlot) << i;
        EXPECT_EQ(parent->linkedChild(*parent->entryAt(i)), nullptr) << i;
    }
    // With no free slot in the target the child is not moved; it stays with the variation, which
    // goes on owning it.
    EXPECT_EQ(variation->childAt(nested->slotInParent), nested);
}

TEST_F(KifuRecordTest, CloneIsADeepIndependentCopy)
{
    auto r = line(3);
    r->variationId = 5;
    r->handicapCount = 2;
    r->entryAt(0)->viewRow = 77;
    KIFU_REC commented = mark(3, MARK_TYPE_SIGN_LABEL);
    commented.commentIndex = static_cast<int16_t>(r->addComment(5, u"label"));
    r->appendKifuRecord(commented);
    CKifuRecord* child = r->createChildRecord(1, 4);
    child->appendKifuRecord(move(4));
    r->createChildRecord(1, 4);
    r->deleteChildRecord(r->childAt(2));
    r->createChildRecord(1, 4);  // slot 2 again, then leave slot 2 empty
    r->deleteChildRecord(r->childAt(2));
    // Builds a table with a gap: slots 1 and 3 are filled and slot 2 is empty. The clone must keep
    // the gap, because closing it would make links to slot 3 lead to the wrong place.
    r->childSlotCount = 3;
    r->setChildAt(3, new CKifuRecord(1, 3, 4, r.get()));

    std::unique_ptr<CKifuRecord> copy(r->cloneKifuRecord(nullptr));
    EXPECT_EQ(copy->variationId, 5);
    EXPECT_EQ(copy->handicapCount, 2);
    EXPECT_EQ(numbers(*copy), numbers(*r));
    // viewRow belongs to the display of the original and is the one value set here that the copy
    // does not take over.
    EXPECT_EQ(copy->entryAt(0)->viewRow, 0u);
    EXPECT_EQ(std::u16string(copy->getComment(commented.commentIndex)), u"label");
    // The label was registered when the mark was appended, and the copy needs its own registration
    // to find it.
    EXPECT_EQ(copy->getSignLabelCount(), 1);
    ASSERT_NE(copy->childAt(1), nullptr);
    EXPECT_NE(copy->childAt(1), child);
    EXPECT_EQ(copy->childAt(1)->parent, copy.get());
    EXPECT_EQ(copy->childAt(2), nullptr);
    EXPECT_NE(copy->childAt(3), nullptr);
    EXPECT_EQ(copy->childSlotCount, 3);

    r->entryAt(0)->x = 18;
    // Destroys the original with its children. The checks after this read only the copy, which
    // must not point into the freed tree.
    r.reset();
    EXPECT_EQ(copy->entryAt(0)->x, 1);
    EXPECT_EQ(copy->childAt(1)->getKifuDataByNumber(4)->number, 4);
}

TEST_F(KifuRecordTest, SignLabelsAreRegisteredPerPointUpToFifty)
{
    CKifuRecord r(0, 0, 1, nullptr);
    r.appendKifuRecord(move(1));
    // Runs once more than the limit allows, each time on a new point, so the last mark finds no
    // free label slot.
    for (int i = 0; i <= kMaxSignLabels; ++i) {
        KIFU_REC e = mark(1, i == 0 ? MARK_TYPE_SIGN_LABEL_SMALL : MARK_TYPE_SIGN_LABEL, i % 19, i / 19);
        // A placeholder that registration replaces with the slot's code. It survives only in the
        // mark that found no slot, and a lookup with it gives nothing.
        e.labelCode = '+';
        e.commentIndex = static_cast<int16_t>(r.addComment(1, u"s"));
        r.appendKifuRecord(e);
    }
    EXPECT_EQ(r.getSignLabelCount(), kMaxSignLabels);
    EXPECT_EQ(r.entryAt(1)->labelCode, kSignLabelCodeBase);
    EXPECT_EQ(r.getSignLabel(kSignLabelCodeBase)->smallCharacters, 1);
    EXPECT_EQ(r.entryAt(kMaxSignLabels + 1)->labelCode, '+');  // unregistered
    EXPECT_EQ(r.getSignLabel(r.entryAt(kMaxSignLabels + 1)->labelCode), nullptr);

    // The same point again reuses its slot.
    CKifuRecord small(0, 0, 1, nullptr);
    KIFU_REC a = mark(1, MARK_TYPE_SIGN_LABEL, 2, 2);
    KIFU_REC b = mark(1, MARK_TYPE_SIGN_LABEL, 3, 3);
    // Same point as the first label but another size: the slot and its code are reused, and only
    // the size is updated.
    KIFU_REC again = mark(1, MARK_TYPE_SIGN_LABEL_SMALL, 2, 2);
    small.registerSignLabel(&a);
    small.registerSignLabel(&b);
    small.registerSignLabel(&again);
    EXPECT_EQ(again.labelCode, kSignLabelCodeBase);
    EXPECT_EQ(small.getSignLabelCount(), 2);
    EXPECT_EQ(small.getSignLabel(kSignLabelCodeBase)->smallCharacters, 1);
}

TEST_F(KifuRecordTest, MoveLookupsSkipPassesAndMarks)
{
    CKifuRecord r(0, 0, 1, nullptr);
    r.appendKifuRecord(move(1, 1, 1));
    r.appendKifuRecord(makeKifuEntry(KIFU_PASS, 2));
    r.appendKifuRecord(mark(2));
    r.appendKifuRecord(move(3, 3, 3));
    r.appendKifuRecord(link(3, 1));
    r.appendKifuRecord(link(3, 2));
    // Number 2 is a pass followed by a mark, so the search goes back to the stone of move 1. Here
    // 0 means from the end of the record.
    EXPECT_EQ(r.getLastMoveData(2)->number, 1);
    EXPECT_EQ(r.getLastMoveData(0)->number, 3);
    // Unlike the lookup above, this one starts before the given number, so 3 gives move 1 and not
    // move 3.
    EXPECT_EQ(r.getPreviousMoveData(3)->number, 1);
    EXPECT_EQ(r.getPreviousMoveData(0)->number, 3);
    EXPECT_EQ(r.getNextStoneData(2)->number, 3);
    EXPECT_EQ(r.getNextStoneData(4), nullptr);
    // A number starts a new search and 0 continues after the link found last. The record remembers
    // that place, so these three calls depend on their order.
    EXPECT_EQ(r.getNextBranchLink(3)->childSlot, 1);
    EXPECT_EQ(r.getNextBranchLink(0)->childSlot, 2);
    EXPECT_EQ(r.getNextBranchLink(0), nullptr);
    EXPECT_EQ(r.getBranchLinkOfSlot(2)->index, 5);
    EXPECT_EQ(r.getKifuDataAt(3, 3)->number, 3);
}

}  // namespace
