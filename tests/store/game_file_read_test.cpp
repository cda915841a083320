/*
 * Tests the game file decoder against files from the real encoder and against files put together
 * item by item. Round trips turn a tree into text with describe, encode it, decode it into a fresh
 * main record and compare the texts. FileBuilder writes the container items directly, so that
 * damaged, oversized or unusual shapes can be checked for the exact status they give. The order of
 * items is the same throughout: header, main record, its children depth first, end item. The last
 * tests pin the limits on nesting and on the number of records.
 */
#include "game_file_trees.h"

#include "platform/host/host_platform.h"
#include "platform/utf.h"
#include "store/container.h"
#include "store/game_file_codec.h"
#include "store/game_file_layout.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace {

using Bytes = std::vector<uint8_t>;

// Every field a game file carries, one line per record and entry, children
// indented; comments as their text.
void describe(const CKifuRecord& r, std::ostringstream& os, bool withElapsed, int indent = 0)
{
    // Two blanks a level make the nesting of the tree visible in a failed comparison.
    const std::string pad(indent * 2, ' ');
    os << pad << "record level=" << r.level << " slot=" << r.slotInParent << " first=" << r.firstNumber
       << " last=" << r.getLastNumber() << " handicap=" << r.handicapCount << " setup=" << r.setupCount
       << " offset=" << r.numberOffset << " kind=" << r.recordKind << " branch=" << int(r.branchNumber)
       << " id=" << r.variationId << " slots=" << r.childSlotCount << "\n";
    for (int i = 0; i < r.getEntryCount(); ++i) {
        const KIFU_REC& e = *r.entryAt(i);
        // The casts print small integer fields as numbers; a character type would otherwise go to
        // the stream as a character.
        os << pad << " " << e.index << " k" << int(e.kind) << " c" << int(e.childSlot) << " n" << e.number << " ("
           << int(e.x) << "," << int(e.y) << ") m" << int(e.markType) << " l" << int(e.labelCode) << " b"
           << int(e.branchNumber) << " t" << int(e.linkType);
        if (withElapsed) os << " e" << e.elapsed;
        // A link entry's commentIndex is not looked up as text. For other kinds a null result
        // means there is no comment, and it must be tested before the conversion.
        if (e.kind != KIFU_LINK && r.getComment(e.commentIndex))
            os << " \"" << utf16ToUtf8(r.getComment(e.commentIndex)) << "\"";
        os << "\n";
    }
    for (int i = 0; i < r.getSignLabelCount(); ++i) {
        // Sign labels are fetched by code, which starts at kSignLabelCodeBase, and not by their
        // plain index.
        const SIGN_LABEL* s = r.getSignLabel(kSignLabelCodeBase + i);
        os << pad << " sign " << int(s->x) << "," << int(s->y) << " small=" << s->smallCharacters << " n"
           << s->number << " \"" << utf16ToUtf8(r.getComment(s->commentIndex) ? r.getComment(s->commentIndex) : u"")
           << "\"\n";
    }
    // Child slots count from 1. An empty slot gets a line of its own, so a child that moved to
    // another slot changes the text even if its content is the same.
    for (int slot = 1; slot <= r.childSlotCount; ++slot) {
        if (const CKifuRecord* child = r.childAt(slot))
            describe(*child, os, withElapsed, indent + 1);
        else
            os << pad << "  slot " << slot << " empty\n";
    }
}

// Pass false for withElapsed when comparing with the packed form, which does not store elapsed
// times.
std::string describe(const CKifuRecord& r, bool withElapsed = true)
{
    std::ostringstream os;
    describe(r, os, withElapsed);
    return os.str();
}

GameFileStatus decode(const Bytes& bytes, RecordPtr& out)
{
    // A fresh record for each decode keeps entries of an earlier result out of the next one. The
    // pointer is set even when decoding fails.
    out = newMainRecord();
    return decodeGameFile(bytes, *out, nullptr);
}

// A file built item by item, for shapes the writer never makes.
struct FileBuilder {
    // Open to the tests, so that they can put raw items between the ready-made ones.
    ContainerWriter w;
    explicit FileBuilder(int16_t slots = 0, int16_t version = 1)
    {
        CONTAINER_HEADER h;
        h.version = static_cast<uint16_t>(version);
        h.kind = kGameFileKind;
        // A size of -1 says that no identity follows the header, so the first record comes next.
        h.recordSize = -1;
        h.slotCount = slots;
        w.header(h);
    }
    void node(int level, std::initializer_list<int16_t> block)
    {
        // The length -1 leaves the node open until nodeEnd. The tag holds only the low byte of the
        // level: level 255 gives 255, and level 256 wraps to 0.
        w.itemHeader(kItemNode, static_cast<uint8_t>(level), -1);
        // 24 bytes are twelve 16-bit values, so callers must pass exactly twelve or the items
        // after the block are read from the wrong place.
        w.itemHeader(kItemBlock, 0, 24);
        for (int16_t v : block) w.i16(v);
    }
    // slot, first number, entries, child slots, kind
    void plainNode(int level, int16_t slot, int16_t first, int16_t entries, int16_t slots, int16_t kind = 0)
    {
        // The level is stored here at full 16-bit width, in addition to the shortened tag of the
        // node. The entry and slot counts are written as given and need not match what follows,
        // which the damage cases make use of.
        node(level, {slot, 0, first, first, static_cast<int16_t>(level), 0, entries, slots, kind, 1, 0, 0});
    }
    void packed(uint8_t kind, uint8_t x, uint8_t y, uint8_t last)
    {
        // A packed entry has a fixed size of eight bytes and no field for the move number. Bit
        // 0x40 in the last byte announces a comment string as the next item.
        w.itemHeader(kItemBlock, 0, 8);
        for (uint8_t b : {kind, uint8_t(0), x, y, uint8_t(0), uint8_t(0), uint8_t(0), last}) w.u8(b);
    }
    void fullMove(uint8_t kind, int16_t number, uint8_t x, uint8_t y)
    {
        w.itemHeader(kItemRecord, 0, 3);
        w.itemHeader(kItemBytes, 1, 2);
        w.u8(kind);
        w.u8(0);
        w.shortsItem(kItemShorts, 2, {number});
        w.itemHeader(kItemBytes, 3, 2);
        w.u8(x);
        w.u8(y);
    }
    // Closes the entries of one record. Its children follow after this item as nodes of their own,
    // not inside it.
    void nodeEnd() { w.itemHeader(kItemNodeEnd, 0, 0); }
    Bytes done()
    {
        // The end item has to come right after the last record; a further node in its place makes
        // the file damaged.
        w.endItem();
        return w.take();
    }
};

}  // namespace

TEST(GameFileRead, TreeRoundTripsInBothForms)
{
    ScopedHostPlatform host;
    RecordPtr tree = richTree();
    const std::string before = describe(*tree);
    // These two checks guard the test's own input: without an empty slot and a third level the
    // round trip would pass without having covered them.
    ASSERT_NE(before.find("slot 2 empty"), std::string::npos) << before;
    ASSERT_NE(before.find("level=3"), std::string::npos) << before;

    RecordPtr full;
    ASSERT_EQ(decode(encodeGameFile(*tree, nullptr, GameEntryForm::Full), full), GameFileStatus::Read);
    full->refreshTree();
    EXPECT_EQ(describe(*full), before);

    // The packed form has no elapsed times; everything else comes back.
    RecordPtr packed;
    ASSERT_EQ(decode(encodeGameFile(*tree, nullptr, GameEntryForm::Packed), packed), GameFileStatus::Read);
    packed->refreshTree();
    EXPECT_EQ(describe(*packed, false), describe(*tree, false));
    EXPECT_TRUE(host.messages.empty());
}

TEST(GameFileRead, PackedFormKeepsNumberStepsItCannotHold)
{
    ScopedHostPlatform host;
    RecordPtr tree = newMainRecord();
    // The numbers run 1, 2, 7, 7, 8, so the steps between entries are 1, 5, 0 and 1. The step of
    // five is the one the compact entry has no room for, and it still has to come back exactly.
    add(*tree, stone(KIFU_BLACK, 1, 3, 3));
    add(*tree, stone(KIFU_WHITE, 2, 4, 4));
    add(*tree, stone(KIFU_BLACK, 7, 5, 5));  // a gap of five
    add(*tree, mark(7, 6, 6, MARK_TYPE_CIRCLE));
    add(*tree, stone(KIFU_WHITE, 8, 7, 7));
    RecordPtr back;
    ASSERT_EQ(decode(encodeGameFile(*tree, nullptr, GameEntryForm::Packed), back), GameFileStatus::Read);
    EXPECT_EQ(describe(*back), describe(*tree));
}

TEST(GameFileRead, ReaderRulesForCommentsChildrenAndHandicap)
{
    ScopedHostPlatform host;
    RecordPtr tree = newMainRecord();
    // The reader turns this handicap into a numberOffset of -1, checked below.
    tree->handicapCount = 3;
    // The adjacent characters [?] in a comment make the reader set bit 0x20 in linkType. The next
    // comment has them apart and must not set it.
    add(*tree, stone(KIFU_BLACK, 1, 3, 3), u"see [?] here");
    add(*tree, stone(KIFU_WHITE, 2, 4, 4), u"[ ? apart");
    KIFU_REC withBackslash = stone(KIFU_BLACK, 3, 5, 5);
    // The comment is stored first because the entry refers to it by index. Its backslash must come
    // back as a single, unchanged character.
    withBackslash.commentIndex = static_cast<int16_t>(tree->addComment(6, u"C:\\dir", false));
    tree->appendKifuRecord(withBackslash);
    add(*tree, link(3, 1, 1, LINK_BRANCH));
    addChild(*tree, 1, 2, RECORD_BRANCH, 1);  // written empty, dropped on reading
    CKifuRecord* kept = addChild(*tree, 2, 2, RECORD_BRANCH, 2);
    add(*kept, stone(KIFU_WHITE, 2, 5, 5));

    RecordPtr back;
    ASSERT_EQ(decode(encodeGameFile(*tree, nullptr, GameEntryForm::Full), back), GameFileStatus::Read);
    EXPECT_EQ(back->numberOffset, -1);
    EXPECT_EQ(back->entryAt(0)->linkType & 0x20, 0x20);
    EXPECT_EQ(back->entryAt(1)->linkType & 0x20, 0);
    EXPECT_EQ(std::u16string(back->getComment(back->entryAt(2)->commentIndex)), u"C:\\dir");
    EXPECT_EQ(back->childAt(1), nullptr);
    ASSERT_NE(back->childAt(2), nullptr);
    // Dropping the empty child leaves its slot vacant; the second child is not moved up, and the
    // count stays at 2.
    EXPECT_EQ(back->childSlotCount, 2);
    // The parent pointer must lead to the newly read record, not to the source tree.
    EXPECT_EQ(back->childAt(2)->parent, back.get());
}

TEST(GameFileRead, FullEntriesSkipUnknownTagsAndKeepLowElapsedBits)
{
    ScopedHostPlatform host;
    FileBuilder f;
    f.plainNode(0, 0, 1, 1, 0);
    // The 5 counts sub-items, not bytes. Those with unknown tags count too, so the reader must
    // step over them by their length and still include them in the five.
    f.w.itemHeader(kItemRecord, 0, 5);
    f.w.itemHeader(kItemBytes, 1, 2);
    f.w.u8(KIFU_BLACK);
    f.w.u8(0);
    f.w.stringItem(4, u"skipped by length");   // tag 4 is never read
    f.w.longsItem(9, {0x12345678});             // a tag outside the table
    // Only the low 16 bits are kept: 0x00050064 gives 0x0064, which is 100, and the upper 0x0005
    // is lost.
    f.w.longsItem(6, {0x00050064});             // a 32-bit elapsed time
    // The number stands after the skipped items, so reading it correctly shows that the position
    // was right after them and that tags may come in another order.
    f.w.shortsItem(kItemShorts, 2, {1});
    f.nodeEnd();
    RecordPtr back;
    ASSERT_EQ(decode(f.done(), back), GameFileStatus::Read);
    ASSERT_EQ(back->getEntryCount(), 1);
    EXPECT_EQ(back->entryAt(0)->elapsed, 100);
    EXPECT_EQ(back->entryAt(0)->number, 1);
    EXPECT_EQ(back->entryAt(0)->commentIndex, -1);
}

TEST(GameFileRead, FileCutShortAnywhereIsDamaged)
{
    ScopedHostPlatform host;
    RecordPtr tree = richTree();
    const Bytes whole = encodeGameFile(*tree, nullptr, GameEntryForm::Full);
    // Runs from the empty file up to one byte short of the whole. None of these may pass as
    // complete, since even the last cut damages the end item.
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        RecordPtr back;
        const Bytes part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_EQ(decode(part, back), GameFileStatus::Damaged) << "cut at " << cut;
    }
}

TEST(GameFileRead, DamagedAndIncompatibleShapes)
{
    ScopedHostPlatform host;
    struct Case {
        const char* what;
        Bytes bytes;
        GameFileStatus status;
    };
    // Since done adds a proper end item, a case built here fails for the shape it describes and
    // not for a missing end.
    auto build = [](auto fill, int16_t slots = 0, int16_t version = 1) {
        FileBuilder f(slots, version);
        fill(f);
        return f.done();
    };
    std::vector<Case> cases;
    // The file is well formed apart from its version, which must give Incompatible and not
    // Damaged.
    cases.push_back({"version 2", build([](FileBuilder& f) { f.plainNode(0, 0, 1, 0, 0); f.nodeEnd(); }, 0, 2),
                     GameFileStatus::Incompatible});
    // Tag 255 with length 0 marks an absent record. Even the main record may be absent, and the
    // file still reads.
    cases.push_back({"absent main record", build([](FileBuilder& f) { f.w.itemHeader(kItemNode, 255, 0); }),
                     GameFileStatus::Read});
    cases.push_back({"node header of another type", build([](FileBuilder& f) { f.w.itemHeader(kItemBlock, 0, 0); }),
                     GameFileStatus::Damaged});
    cases.push_back({"record block with tag 1", build([](FileBuilder& f) {
                         f.w.itemHeader(kItemNode, 0, -1);
                         // Size and content are those of a normal block; only the tag differs from
                         // the 0 that node writes.
                         f.w.itemHeader(kItemBlock, 1, 24);
                         for (int i = 0; i < 12; ++i) f.w.i16(0);
                         f.nodeEnd();
                     }),
                     GameFileStatus::Damaged});
    cases.push_back({"entry of an unknown type", build([](FileBuilder& f) {
                         f.plainNode(0, 0, 1, 1, 0);
                         // Entries are either packed blocks or full records, so an item of shorts
                         // is refused in this place.
                         f.w.shortsItem(kItemShorts, 0, {1});
                         f.nodeEnd();
                     }),
                     GameFileStatus::Damaged});
    cases.push_back({"more entries than the block counts", build([](FileBuilder& f) {
                         // The block announces one entry and two follow. After the first the
                         // reader expects the end of the node, and the second entry stands there
                         // instead.
                         f.plainNode(0, 0, 1, 1, 0);
                         f.packed(KIFU_BLACK, 3, 3, 0x00);
                         f.packed(KIFU_WHITE, 4, 4, 0x10);
                         f.nodeEnd();
                     }),
                     GameFileStatus::Damaged});
    cases.push_back({"fewer entries than the block counts", build([](FileBuilder& f) {
                         // The reverse is tolerated: five entries are announced, but the node end
                         // after the first one finishes the record normally.
                         f.plainNode(0, 0, 1, 5, 0);
                         f.packed(KIFU_BLACK, 3, 3, 0x00);
                         f.nodeEnd();
                     }),
                     GameFileStatus::Read});
    cases.push_back({"negative sub-item length", build([](FileBuilder& f) {
                         f.plainNode(0, 0, 1, 1, 0);
                         f.w.itemHeader(kItemRecord, 0, 1);
                         // A negative length must be refused before it is used, or it would move
                         // the reading position backwards.
                         f.w.itemHeader(kItemBytes, 1, -2);
                         f.nodeEnd();
                     }),
                     GameFileStatus::Damaged});
    cases.push_back({"string running past the end", build([](FileBuilder& f) {
                         f.plainNode(0, 0, 1, 1, 0);
                         f.packed(KIFU_BLACK, 3, 3, 0x40);
                         // The announced 30000 bytes reach far beyond the file, which has only its
                         // end item left.
                         f.w.itemHeader(kItemString, 0, 30000);
                     }),
                     GameFileStatus::Damaged});
    cases.push_back({"packed comment flag without a string", build([](FileBuilder& f) {
                         f.plainNode(0, 0, 1, 1, 0);
                         f.packed(KIFU_BLACK, 3, 3, 0x40);
                         // The node end stands where the flag promised a string, and the reader
                         // must not take it for one.
                         f.nodeEnd();
                     }),
                     GameFileStatus::Damaged});
    // One more than the 255 slots a record may have. The count alone is refused, before the
    // missing children matter.
    cases.push_back({"256 child slots", build([](FileBuilder& f) { f.plainNode(0, 0, 1, 0, 256); f.nodeEnd(); }),
                     GameFileStatus::Damaged});
    cases.push_back({"child claiming slot 0", build([](FileBuilder& f) {
                         f.plainNode(0, 0, 1, 0, 1);
                         f.nodeEnd();
                         // Slot 0 belongs to the main record; a child must name a slot from 1
                         // upwards.
                         f.plainNode(1, 0, 1, 1, 0, 1);
                         f.packed(KIFU_BLACK, 3, 3, 0x00);
                         f.nodeEnd();
                     }),
                     GameFileStatus::Damaged});
    cases.push_back({"record kind 7", build([](FileBuilder& f) { f.plainNode(0, 0, 1, 0, 0, 7); f.nodeEnd(); }),
                     GameFileStatus::Damaged});
    cases.push_back({"node after the main record instead of the end item", build([](FileBuilder& f) {
                         f.plainNode(0, 0, 1, 0, 0);
                         f.nodeEnd();
                         // The main record announces no children, so this node cannot be one of
                         // them.
                         f.plainNode(0, 0, 1, 0, 0);
                         f.nodeEnd();
                     }),
                     GameFileStatus::Damaged});
    cases.push_back({"identity announced but missing", [] {
                         ContainerWriter w;
                         CONTAINER_HEADER h;
                         h.kind = kGameFileKind;
                         // FileBuilder always writes -1 here, so this file is made by hand. A size
                         // of 0 announces an identity, but a record follows at once.
                         h.recordSize = 0;
                         w.header(h);
                         w.itemHeader(kItemNode, 0, -1);
                         return w.take();
                     }(),
                     GameFileStatus::Damaged});
    for (const Case& c : cases) {
        RecordPtr back;
        EXPECT_EQ(decode(c.bytes, back), c.status) << c.what;
    }
}

TEST(GameFileRead, ChildSlotsLandAtTheirOwnSlot)
{
    ScopedHostPlatform host;
    // The block's slot count is 3 but the only child says it belongs in slot 3
    // while standing first: it goes to slot 3, the other two read as absent.
    FileBuilder f;
    f.plainNode(0, 0, 1, 1, 3);
    f.packed(KIFU_BLACK, 3, 3, 0x00);
    f.nodeEnd();
    f.plainNode(1, 3, 2, 1, 0, 1);
    f.packed(KIFU_WHITE, 4, 4, 0x00);
    f.nodeEnd();
    // Three announced slots need three node items, so two absent ones follow the single real
    // child.
    f.w.itemHeader(kItemNode, 255, 0);
    f.w.itemHeader(kItemNode, 255, 0);
    RecordPtr back;
    ASSERT_EQ(decode(f.done(), back), GameFileStatus::Read);
    EXPECT_EQ(back->childAt(1), nullptr);
    ASSERT_NE(back->childAt(3), nullptr);
    EXPECT_EQ(back->childAt(3)->slotInParent, 3);
    EXPECT_EQ(back->childSlotCount, 3);
}

TEST(GameFileRead, DeepNestingStopsAtTheLevelLimit)
{
    ScopedHostPlatform host;
    auto nested = [](int depth) {
        FileBuilder f;
        for (int level = 0; level < depth; ++level) {
            // Builds a chain: each record but the last announces one child, and each record but
            // the first sits in slot 1.
            f.plainNode(level, static_cast<int16_t>(level ? 1 : 0), 1, 1, level + 1 < depth ? 1 : 0);
            f.packed(KIFU_BLACK, 3, 3, 0x00);
            f.nodeEnd();
        }
        return f.done();
    };
    RecordPtr back;
    // A depth of 257 has levels 0 to 256, the deepest one allowed. One more is refused, and 5000
    // must stop at the same limit instead of recursing further down the stack.
    EXPECT_EQ(decode(nested(257), back), GameFileStatus::Read);
    EXPECT_EQ(decode(nested(258), back), GameFileStatus::Damaged);
    EXPECT_EQ(decode(nested(5000), back), GameFileStatus::Damaged);

    // A tree as deep as the SGF reader builds one: its level-255 record, whose
    // node tag is 255 as an absent record's, reads back with the rest.
    RecordPtr tree = newMainRecord();
    CKifuRecord* line = tree.get();
    // Makes 257 records, the same depth as the largest chain accepted above. At level 255 the node
    // tag alone does not tell the record from an absent one, but the lengths differ: -1 for an
    // open node and 0 for an absent one.
    for (int level = 0; level <= 256; ++level) {
        add(*line, stone(KIFU_BLACK, 1, 3, 3));
        if (level < 256) line = addChild(*line, 1, 1, RECORD_BRANCH, 1);
    }
    const Bytes bytes = encodeGameFile(*tree, nullptr, GameEntryForm::Full);
    ASSERT_EQ(decode(bytes, back), GameFileStatus::Read);
    EXPECT_EQ(encodeGameFile(*back, nullptr, GameEntryForm::Full), bytes);
}

TEST(GameFileRead, ATreeStopsAtItsRecordLimit)
{
    ScopedHostPlatform host;
    // Records without entries, 255 children a record down to level 3, filled depth first.
    auto tree = [](int records) {
        FileBuilder f;
        // A std::function is needed because the lambda calls itself. It shares the remaining
        // record count by reference, so the whole recursion draws on one budget.
        std::function<void(int, int16_t)> emit = [&](int level, int16_t slot) {
            --records;
            // With 255 children a record, the first child of the main record holds 1 + 255 + 65025
            // = 65281 records when full, so 65536 is reached inside the second child.
            const int16_t slots = level < 3 ? 255 : 0;
            f.plainNode(level, slot, 1, 0, slots);
            f.nodeEnd();
            for (int16_t s = 1; s <= slots; ++s) {
                // Once the budget is used up, the announced slots still need an item each, so the
                // rest are written as absent. Otherwise the file would be damaged for another
                // reason than its size.
                if (records > 0) emit(level + 1, s);
                else f.w.itemHeader(kItemNode, game_file_layout::kAbsentTag, 0);
            }
        };
        emit(0, 0);
        return f.done();
    };
    RecordPtr back;
    // The limit of 65536 includes the main record but not the absent slots, of which this file has
    // several hundred.
    EXPECT_EQ(decode(tree(65536), back), GameFileStatus::Read);
    EXPECT_EQ(decode(tree(65537), back), GameFileStatus::Damaged);
}
