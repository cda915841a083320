// One record of a game's record tree: an ordered list of entries, the comments of
// those entries, a table of child records (the variations that leave this line)
// and the sign labels of the line. The main line is the root; children nest.
#pragma once

#include "record/kifu_rec.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// Limits of a record.
constexpr int kEntriesPerBlock = 128;
constexpr int kMaxEntryBlocks = 8;
constexpr int kMaxEntries = kEntriesPerBlock * kMaxEntryBlocks;  // 1024
constexpr int kMaxChildSlots = 255;
constexpr int kCommentsPerIndexBlock = 128;
constexpr int kMaxCommentIndexBlocks = 16;
constexpr int kMaxComments = kCommentsPerIndexBlock * kMaxCommentIndexBlocks;  // 2048
constexpr int kCommentTextBlockSize = 16384;  // UTF-16 code units
constexpr int kMaxCommentTextBlocks = 16;
constexpr int kMaxCommentLength = kCommentTextBlockSize - 1;
constexpr int kMaxSignLabels = 50;

constexpr uint32_t kKifuRecordAlive = 0x18273645;
constexpr uint32_t kKifuRecordDead = 0xFFFFEEEE;

// recordKind values.
enum : int32_t { RECORD_MAIN = 0, RECORD_BRANCH = 1, RECORD_REFERENCE = 2 };

struct COMMENT_INDEX {
    int16_t index;
    int16_t length;  // code units, without the terminating zero
    int16_t block;
    int16_t offset;  // code units into the text block
};

struct SIGN_LABEL {
    uint8_t x;
    uint8_t y;
    uint16_t smallCharacters;  // 1 for MARK_TYPE_SIGN_LABEL_SMALL
    int16_t commentIndex;
    int16_t number;
};
static_assert(sizeof(SIGN_LABEL) == 8);

class CKifuRecord {
public:
    CKifuRecord(int level, int slotInParent, int firstNumber, CKifuRecord* parent);
    ~CKifuRecord();
    CKifuRecord(const CKifuRecord&) = delete;
    CKifuRecord& operator=(const CKifuRecord&) = delete;

    // Frees entries, comments, sign labels and every child; the record stays usable.
    void releaseAll();
    bool isAlive() const { return magic == kKifuRecordAlive; }

    // --- Entries -------------------------------------------------------------
    // Pointers returned point into the record's blocks and stay valid until an
    // insertion or deletion in this record shifts the entries after them.
    KIFU_REC* appendKifuRecord(const KIFU_REC& entry);
    KIFU_REC* insertKifuRecordAfterAt(int n, const KIFU_REC* entry, bool renumber);
    void deleteKifuRecord(KIFU_REC* entry);
    KIFU_REC* getKifuDataAt(int x, int y);
    KIFU_REC* getKifuDataByNumber(int n);
    KIFU_REC* getKifuDataByIndex(int i);
    KIFU_REC* getLastMoveData(int n);
    KIFU_REC* getPreviousMoveData(int n);
    KIFU_REC* getNextStoneData(int n);
    KIFU_REC* getNextBranchLink(int n);
    KIFU_REC* getBranchLinkOfSlot(int slot);
    int getLastNumber() const;
    // Entry i without touching the cursor; null outside 0 .. entryCount - 1.
    KIFU_REC* entryAt(int i)
    {
        if (i < 0 || i >= entryCount)
            return nullptr;
        return &(*entryBlocks_[i / kEntriesPerBlock])[i % kEntriesPerBlock];
    }
    const KIFU_REC* entryAt(int i) const { return const_cast<CKifuRecord*>(this)->entryAt(i); }
    int getEntryCount() const { return entryCount; }

    int removeLastMove();
    void resetToSetup();
    void absorbRecord(CKifuRecord& source);
    void clearViewRows();

    // --- Children ------------------------------------------------------------
    int findFreeChildSlot() const;
    int findFreeBranchNumber() const;
    CKifuRecord* createChildRecord(int childLevel, int childFirstNumber);
    void deleteChildRecord(CKifuRecord* child);
    // The child in a slot; null for an empty slot or the missing-child placeholder.
    // Slot 0 is the record itself.
    CKifuRecord* childAt(int slot) const;
    // The child a link of this record leads to; null for any other entry and a gone child.
    CKifuRecord* linkedChild(const KIFU_REC& link) const;
    bool isMissingChild(int slot) const;
    // Puts the missing-child placeholder into an empty slot.
    void markChildMissing(int slot);
    // Stores a child in a slot (destroying one already there); raises childSlotCount.
    void setChildAt(int slot, CKifuRecord* child);
    // Empties a slot without destroying its child; the caller owns the result.
    CKifuRecord* takeChildAt(int slot);
    void setLevel(int newLevel, CKifuRecord* newParent);
    CKifuRecord* cloneKifuRecord(CKifuRecord* newParent) const;
    CKifuRecord* findVariationById(int id) const;
    // Gives variation ids and branch numbers, recomputes the link bits of the moves;
    // returns the number of marks in the subtree. Each id newly given adds one to
    // *unsavedChanges when it is given.
    int refreshTree(int* unsavedChanges = nullptr);

    // --- Comments ------------------------------------------------------------
    // Stores a text (backslashes become CR and LF alternately, unless
    // convertBackslashes is false: texts already in stored form); the index or -1.
    int addComment(int length, const char16_t* text, bool convertBackslashes = true);
    const char16_t* getComment(int index) const;
    int getCommentLength(int index) const;
    int getCommentCount() const { return commentCount; }

    // --- Sign labels ---------------------------------------------------------
    void registerSignLabel(KIFU_REC* entry);
    void rebuildSignLabels();
    const SIGN_LABEL* getSignLabel(int code) const;
    int getSignLabelCount() const { return signLabelCount; }

    // --- State (plain fields, read and set by the readers, writers and board) --
    uint32_t magic = kKifuRecordAlive;
    int32_t level = 0;
    int32_t slotInParent = 0;
    int32_t variationId = 0;
    uint8_t branchNumber = 0;
    CKifuRecord* parent = nullptr;
    int32_t firstNumber = 0;
    int32_t listIndex = 0;
    int32_t handicapCount = 0;
    int32_t setupCount = 0;
    uint8_t keepFirstEntry = 0;
    int32_t numberOffset = 0;
    int32_t cursor = 0;
    int32_t shiftCount = 0;
    int32_t recordKind = RECORD_MAIN;
    int32_t answerKind = 0;
    CKifuRecord* nextInList = nullptr;
    int32_t lastNumber = -1;
    int32_t childSlotCount = 0;

private:
    using EntryBlock = std::array<KIFU_REC, kEntriesPerBlock>;
    using TextBlock = std::array<char16_t, kCommentTextBlockSize>;

    KIFU_REC* storeAt(int i);
    static void allocateEntryBlock(std::unique_ptr<EntryBlock>& block);
    int positionOf(const KIFU_REC* entry) const;
    void destroyChildren();
    void clearComments();
    // The variation ids in use during one refresh; every id below nextFree is taken.
    struct VariationIds {
        std::vector<bool> taken;
        int nextFree = 1;
    };
    void refreshLinks(int& marks, int* unsavedChanges, VariationIds& ids);
    static int takeFreeVariationId(VariationIds& ids);

    std::array<std::unique_ptr<EntryBlock>, kMaxEntryBlocks> entryBlocks_;
    int entryCount = 0;

    std::array<std::unique_ptr<COMMENT_INDEX[]>, kMaxCommentIndexBlocks> commentIndex_;
    std::array<std::unique_ptr<TextBlock>, kMaxCommentTextBlocks> commentText_;
    int commentCount = 0;
    int textBlockCount = 0;
    int textUsed = 0;  // code units used in the newest text block

    // Slots 1-255; slot 0 is the record itself.
    std::array<CKifuRecord*, kMaxChildSlots + 1> children_{};
    std::array<bool, kMaxChildSlots + 1> missingChild_{};

    std::array<SIGN_LABEL, kMaxSignLabels> signLabels_{};
    int signLabelCount = 0;
};

// Destroys a record with its subtree (releaseAll, then the dead magic, then free).
void destroyKifuRecord(CKifuRecord* record);
