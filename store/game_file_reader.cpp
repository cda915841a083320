/*
 * Rebuilds a record tree from the bytes of a game data file in one forward pass: container header,
 * optional identity entry, main record, end item. TreeReader calls itself for the child slots, and
 * one ContainerReader shared by all levels holds the position, so each step must consume exactly
 * its own item or everything after it is misread. A failed step ends the whole read; variations
 * already attached to their parents stay, while the one being read is destroyed.
 */
#include "store/container.h"
#include "store/game_file_codec.h"
#include "store/game_file_layout.h"

#include <algorithm>

namespace {

using namespace game_file_layout;

// In the last byte of a packed entry this bit position belongs to the number step, so the flag is
// derived again from the comment text when the entry is stored.
constexpr uint8_t kQuestionCommentBit = 0x20;
// As deep as the record readers nest variations (256 below the main line).
constexpr int kMaxLevel = 256;
// Variation ids run from 1 to 65535: no tree holds more records than that.
constexpr int kMaxTreeRecords = 65536;

// Twelve 16-bit values in file order, together the 24 bytes of kRecordBlockSize. The level, last
// number and parent slot are read to keep the position right, but the tree takes its level from
// the nesting depth and its parents from the recursion.
struct RECORD_BLOCK {
    int16_t slotInParent;
    int16_t handicapCount;
    int16_t firstNumber;
    int16_t lastNumber;
    int16_t level;
    int16_t parentSlot;
    int16_t entryCount;
    int16_t childSlotCount;
    int16_t recordKind;
    int16_t branchNumber;
    int16_t reserved[2];
};

// An entry while it is being read. It starts as a pass with zeros, so a sub-item that is absent or
// has an unexpected type leaves a defined value. The comment text waits here because its index
// exists only once the record has taken the text.
struct ReadEntry {
    KIFU_REC entry = makeKifuEntry(KIFU_PASS, 0, 0, 0);
    bool hasComment = false;
    std::u16string comment;
};

// Leaves both fields as they were when the item was not a byte pair.
void setPair(bool isPair, uint8_t& a, uint8_t& b, const uint8_t (&p)[2])
{
    if (!isPair) return;
    a = p[0];
    b = p[1];
}

bool hasQuestionMarker(const std::u16string& text)
{
    return text.find(u"[?") != std::u16string::npos;
}

class TreeReader {
public:
    explicit TreeReader(ContainerReader& in) : in_(in) {}

    // Reads one node into record; absent is set for an empty child slot.
    bool node(CKifuRecord& record, int level, bool& absent)
    {
        ITEM_HEADER h;
        absent = false;
        if (!in_.itemHeader(h) || h.type != kItemNode) return false;
        // A node's tag is its level's low byte, so a record at level 255 has
        // tag 255 too; only the absent record has no payload.
        if (h.tag == kAbsentTag && h.length == 0) {
            absent = true;
            return true;
        }
        // The main record is level 0, so level 256 is still read and 257 fails. The count runs
        // over the whole tree, not one branch, and includes records dropped later for having no
        // entries.
        if (level > kMaxLevel || ++records_ > kMaxTreeRecords) return false;
        RECORD_BLOCK block;
        if (!recordBlock(block)) return false;
        applyBlock(record, block, level);
        if (!entries(record, block)) return false;
        record.rebuildSignLabels();
        return children(record, block, level);
    }

private:
    bool recordBlock(RECORD_BLOCK& b)
    {
        ITEM_HEADER h;
        if (!in_.itemHeader(h) || h.type != kItemBlock || h.tag != 0 || h.length != kRecordBlockSize) return false;
        int16_t* fields[] = {&b.slotInParent, &b.handicapCount, &b.firstNumber, &b.lastNumber,
                             &b.level, &b.parentSlot, &b.entryCount, &b.childSlotCount,
                             &b.recordKind, &b.branchNumber, &b.reserved[0], &b.reserved[1]};
        for (int16_t* f : fields)
            if (!in_.i16(*f)) return false;
        // The slot count drives the loop in children, so it is bounded before anything uses it.
        return b.childSlotCount >= 0 && b.childSlotCount <= kMaxChildSlots && b.recordKind >= RECORD_MAIN &&
               b.recordKind <= RECORD_REFERENCE;
    }

    static void applyBlock(CKifuRecord& r, const RECORD_BLOCK& b, int level)
    {
        r.level = level;
        // The main record hangs in no slot, whatever its block says.
        r.slotInParent = level == 0 ? 0 : b.slotInParent;
        r.handicapCount = b.handicapCount;
        // Not stored in the file but derived: a handicap of 2 gives -1, a handicap of 0 or 1 gives
        // 0.
        r.numberOffset = b.handicapCount >= 2 ? -1 : 0;
        r.firstNumber = b.firstNumber;
        // An empty range to begin with: a first number of 1 gives a last number of 0. The stored
        // last number is not taken over.
        r.lastNumber = b.firstNumber - 1;
        r.recordKind = b.recordKind;
        r.branchNumber = static_cast<uint8_t>(b.branchNumber);
        r.setupCount = 0;
    }

    bool entries(CKifuRecord& record, const RECORD_BLOCK& block)
    {
        // Packed entries hold only the step from the entry before; the first one counts from the
        // block's first number, just as the writer does.
        int previous = block.firstNumber;
        for (int count = 0;; ++count) {
            ITEM_HEADER h;
            if (!in_.itemHeader(h)) return false;
            if (h.type == kItemNodeEnd) return true;
            // The end item is tested first, so a node may hold fewer entries than announced but
            // not more: with a count of 3, a fourth entry fails the read.
            if (count >= block.entryCount) return false;
            ReadEntry e;
            if (h.type == kItemRecord) {
                if (!fullEntry(h.length, e)) return false;
            } else if (h.type == kItemBlock) {
                if (!packedEntry(h.length, previous, e)) return false;
            } else {
                return false;
            }
            // Full entries move the base too, because both forms can be mixed in one node: after a
            // full entry numbered 10, a packed step of 1 means 11.
            previous = e.entry.number;
            store(record, e);
        }
    }

    bool fullEntry(int subItems, ReadEntry& e)
    {
        if (subItems < 0) return false;
        for (int i = 0; i < subItems; ++i)
            if (!subItem(e)) return false;
        return true;
    }

    // One sub-item of a full entry. A tag read with an unexpected type or size is
    // skipped like an unknown one.
    bool subItem(ReadEntry& e)
    {
        ITEM_HEADER h;
        if (!in_.itemHeader(h) || h.length < 0) return false;
        if (h.type == kItemString) {
            if (h.tag != TAG_COMMENT) return in_.skipPayload(h);
            e.hasComment = true;
            return in_.string(h.length, e.comment);
        }
        uint8_t p[2];
        if (h.length < 2) return in_.skipPayload(h);
        // Takes the two bytes any known field needs and skips the rest, so the position is at the
        // next sub-item even if the tag or type turns out not to fit.
        if (!in_.raw(p, sizeof p) || !in_.skip(h.length - sizeof p)) return false;
        // Low byte first: 0x2C, 0x01 gives 300.
        const int16_t word = static_cast<int16_t>(p[0] | p[1] << 8);
        KIFU_REC& k = e.entry;
        const bool pair = h.type == kItemBytes;
        const bool shorts = h.type == kItemShorts;
        const bool longs = h.type == kItemLongs;
        switch (h.tag) {
        case TAG_KIND: setPair(pair, k.kind, k.childSlot, p); break;
        case TAG_NUMBER: if (shorts) k.number = word; break;
        case TAG_POINT: setPair(pair, k.x, k.y, p); break;
        case TAG_ELAPSED: if (shorts || longs) k.elapsed = word; break;  // a 32-bit value keeps its low 16 bits
        case TAG_MARK: setPair(pair, k.markType, k.labelCode, p); break;
        case TAG_LINK: setPair(pair, k.branchNumber, k.linkType, p); break;
        default: break;
        }
        return true;
    }

    bool packedEntry(int length, int previous, ReadEntry& e)
    {
        uint8_t b[kPackedEntrySize];
        if (length != kPackedEntrySize || !in_.raw(b, sizeof b)) return false;
        KIFU_REC& k = e.entry;
        k.kind = b[0];
        k.childSlot = b[1];
        k.x = b[2];
        k.y = b[3];
        k.markType = b[4];
        k.labelCode = b[5];
        k.branchNumber = b[6];
        k.linkType = b[7] & kLinkBitsMask;
        // Bits 4 and 5 hold the step, 0 to 3. With a previous number of 41, a byte of 0x70 gives
        // step 3 and number 44, and its bit 0x40 announces a comment. The cap keeps the sum within
        // 16 bits.
        k.number = static_cast<int16_t>(std::min(previous + ((b[7] >> 4) & 3), 32767));
        if (!(b[7] & kPackedHasComment)) return true;
        // The comment is an item of its own behind the eight bytes. It must be consumed here, or
        // the entry loop would meet a string item and fail.
        ITEM_HEADER h;
        if (!in_.itemHeader(h) || h.type != kItemString || h.tag != 0 || h.length < 0) return false;
        e.hasComment = true;
        return in_.string(h.length, e.comment);
    }

    static void store(CKifuRecord& record, ReadEntry& e)
    {
        // The text goes in before the entry is appended, since the entry carries its index.
        if (e.hasComment) {
            // The file holds the stored text itself: a backslash in it is a
            // backslash, not a line break to be made.
            e.entry.commentIndex = static_cast<int16_t>(
                record.addComment(static_cast<int>(e.comment.size()), e.comment.c_str(), false));
            if (hasQuestionMarker(e.comment)) e.entry.linkType |= kQuestionCommentBit;
        }
        const KIFU_REC* stored = record.appendKifuRecord(e.entry);
        if (stored && stored->number == 0 && isSetupStone(*stored)) ++record.setupCount;
    }

    bool children(CKifuRecord& record, const RECORD_BLOCK& block, int level)
    {
        for (int slot = 1; slot <= block.childSlotCount; ++slot) {
            // The child belongs to this loop until setChildAt hands it to the parent, so every way
            // out before that destroys it.
            auto* child = new CKifuRecord(level + 1, slot, 0, &record);
            bool absent = false;
            if (!node(*child, level + 1, absent)) {
                destroyKifuRecord(child);
                return false;
            }
            // A child without entries is treated like an empty slot, and reading goes on with the
            // next one.
            if (absent || child->getEntryCount() == 0) {
                destroyKifuRecord(child);
                continue;
            }
            // The slot number in the child's own block decides where it goes, not the loop
            // position: a node read third with slot 5 is attached at 5.
            const int own = child->slotInParent;
            if (own < 1 || own > kMaxChildSlots) {
                destroyKifuRecord(child);
                return false;
            }
            record.setChildAt(own, child);
        }
        return true;
    }

    ContainerReader& in_;
    int records_ = 0;
};

}  // namespace

GameFileStatus decodeGameFile(std::span<const uint8_t> bytes, CKifuRecord& mainRecord, GAME_ID_INFO* identity)
{
    ContainerReader in(bytes);
    CONTAINER_HEADER header;
    if (!in.header(header)) return GameFileStatus::Damaged;
    if (header.version != kContainerVersion) return GameFileStatus::Incompatible;
    // A negative value means no identity entry follows. An entry that is present must be read even
    // if the caller wants none, because the tree starts behind it.
    if (header.recordSize >= 0) {
        ITEM_HEADER item;
        GAME_ID_INFO entry;
        if (!in.itemHeader(item) || item.type != kItemRecord || !readGameEntry(in, item.length, entry))
            return GameFileStatus::Damaged;
        if (identity) *identity = std::move(entry);
    }
    // Reached only after the header and identity entry were read, so a failure before this point
    // leaves the caller's record untouched.
    mainRecord.releaseAll();
    mainRecord.parent = nullptr;
    TreeReader tree(in);
    bool absent = false;
    if (!tree.node(mainRecord, 0, absent)) return GameFileStatus::Damaged;
    // A file that stops before its end item was cut short: its last record may
    // have lost entries.
    ITEM_HEADER end;
    if (!in.itemHeader(end) || end.type != kItemEnd) return GameFileStatus::Damaged;
    return GameFileStatus::Read;
}
