// One entry of a game record: a move, a pass, a setup stone, a mark or a link to a
// variation. Entries are copied as 20-byte blocks (game files, clones), so the
// layout below is fixed: field order, widths and no padding.
#pragma once

#include <cstddef>
#include <cstdint>

// Entry kinds.
enum : uint8_t {
    KIFU_PASS = 0,
    KIFU_BLACK = 1,
    KIFU_WHITE = 2,
    KIFU_LINK = 3,
    KIFU_MARK = 4,
    KIFU_SETUP_BLACK = 7,
    KIFU_SETUP_WHITE = 8,
};

// Mark types of a KIFU_MARK entry.
enum : uint8_t {
    MARK_TYPE_CIRCLE = 1,
    MARK_TYPE_SQUARE = 2,
    MARK_TYPE_TRIANGLE = 3,
    MARK_TYPE_CROSS = 4,
    MARK_TYPE_CAPITAL_LETTER = 5,
    MARK_TYPE_SMALL_LETTER = 6,
    MARK_TYPE_SIGN_LABEL = 20,
    MARK_TYPE_SIGN_LABEL_SMALL = 21,
};

// Link types of a KIFU_LINK entry; in a move, the same values as bits of the low nibble.
enum : uint8_t {
    LINK_BRANCH = 1,
    LINK_REFERENCE = 2,
};
constexpr uint8_t kLinkBitsMask = 0x0F;

// x and y of a pass.
constexpr uint8_t kNoPoint = 255;
// childSlot of a link whose child record is gone: slot 0 is the record itself, never a
// child, while 255 is a slot a variation may have.
constexpr uint8_t kMissingChildSlot = 0;
// labelCode of a registered sign label is this plus its slot in the sign-label table.
constexpr uint8_t kSignLabelCodeBase = 64;

struct KIFU_REC {
    int16_t index;         // position in the owning record's list
    uint8_t kind;          // KIFU_*
    uint8_t childSlot;     // links: slot in the owner's child table (1-255), 0 when gone
    int16_t number;        // move number, or the number of the move it follows
    uint8_t x;             // 0-18, kNoPoint for a pass
    uint8_t y;
    uint8_t markType;      // marks: MARK_TYPE_*; links: answer kind; moves: stones captured
    uint8_t labelCode;     // letters: 0-25; sign labels: 64 + slot; moves: mover's prisoners
    uint8_t branchNumber;  // links: 1-255
    uint8_t linkType;      // links: LINK_*; moves: link bits of the links after them
    int16_t commentIndex;  // -1 = none
    int16_t elapsed;       // seconds; negative = negated minutes
    uint32_t viewRow;      // move-list working field
};

static_assert(sizeof(KIFU_REC) == 20);
static_assert(offsetof(KIFU_REC, kind) == 2 && offsetof(KIFU_REC, childSlot) == 3);
static_assert(offsetof(KIFU_REC, number) == 4 && offsetof(KIFU_REC, x) == 6 && offsetof(KIFU_REC, y) == 7);
static_assert(offsetof(KIFU_REC, markType) == 8 && offsetof(KIFU_REC, labelCode) == 9);
static_assert(offsetof(KIFU_REC, branchNumber) == 10 && offsetof(KIFU_REC, linkType) == 11);
static_assert(offsetof(KIFU_REC, commentIndex) == 12 && offsetof(KIFU_REC, elapsed) == 14);
static_assert(offsetof(KIFU_REC, viewRow) == 16);

// A zeroed entry of the given kind and number, with no comment.
inline KIFU_REC makeKifuEntry(uint8_t kind, int number, int x = kNoPoint, int y = kNoPoint)
{
    KIFU_REC e{};
    e.kind = kind;
    e.number = static_cast<int16_t>(number);
    e.x = static_cast<uint8_t>(x);
    e.y = static_cast<uint8_t>(y);
    e.commentIndex = -1;
    return e;
}

inline bool isStoneMove(const KIFU_REC& e) { return e.kind == KIFU_BLACK || e.kind == KIFU_WHITE; }
// Passes and stones: the entries that take a move number of their own.
inline bool isMoveOrPass(const KIFU_REC& e) { return e.kind <= KIFU_WHITE; }
inline bool isSetupStone(const KIFU_REC& e) { return e.kind == KIFU_SETUP_BLACK || e.kind == KIFU_SETUP_WHITE; }
inline bool isSignLabel(const KIFU_REC& e)
{
    return e.kind == KIFU_MARK && (e.markType == MARK_TYPE_SIGN_LABEL || e.markType == MARK_TYPE_SIGN_LABEL_SMALL);
}
