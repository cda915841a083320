// The move list beside the board: one row per move or pass, one per variation under
// the move it leaves from, and, on request, one per mark. The rows are plain data
// with ids of their own; the window mirrors every change into its tree control
// through IMoveListView. An entry with a row keeps the row's id in viewRow, and a
// row names its entry by (variation-table index, entry position), kept current
// when entries move.
#pragma once

#include "record/kifu_record.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

constexpr int kMoveListMaxVariations = 1024;
constexpr size_t kMoveRowTextLimit = 160;
constexpr size_t kMoveRowCommentLimit = 100;
constexpr size_t kVariationRowCommentLimit = 120;

// Images of the list's image list.
enum : int {
    ROW_ICON_BLACK = 0,
    ROW_ICON_WHITE = 1,
    ROW_ICON_VARIATION = 2,
    ROW_ICON_LETTER_MARK = 7,
};

enum class MoveRowKind : uint8_t { Move, Pass, Mark, Variation, MainLine };

using MoveRowId = uint32_t;
constexpr MoveRowId kNoRow = 0;
// insertAfter of rowInserted: the row goes last under its parent.
constexpr MoveRowId kAppendRow = 0xFFFFFFFFu;

struct MOVE_LIST_ROW {
    MoveRowId id = kNoRow;
    MoveRowId parent = kNoRow;  // kNoRow: the top level
    MoveRowKind kind = MoveRowKind::Move;
    int icon = 0;
    std::u16string text;
    int tableIndex = 0;  // the record holding the entry; a variation row: the variation
    int entryIndex = 0;  // the entry's position; a variation row: its link's, in the parent
    bool expanded = false;
    std::vector<MoveRowId> children;
};

// A record of the variation table: which record a table index stands for.
struct MOVE_LIST_VARIATION {
    int parentIndex = -1;          // -1 for the main record
    CKifuRecord* record = nullptr; // null once its rows were removed (the slot is free)
    MoveRowId parentRow = kNoRow;
    MoveRowId row = kNoRow;        // the variation row
};

// What the tree control is told. rowInserted puts the row under row.parent after
// the sibling insertAfter (kNoRow: first, kAppendRow: last); false refuses it.
class IMoveListView {
public:
    virtual ~IMoveListView() = default;
    virtual void rowsCleared() = 0;
    virtual bool rowInserted(const MOVE_LIST_ROW& row, MoveRowId insertAfter) = 0;
    // Removes the row and everything under it.
    virtual void rowRemoved(MoveRowId id) = 0;
    virtual void rowChanged(const MOVE_LIST_ROW& row) = 0;
    virtual void rowExpanded(MoveRowId id, bool expanded) = 0;
    virtual void rowSelected(MoveRowId id) = 0;
};

// Where a row's entry lives.
struct MOVE_ROW_TARGET {
    CKifuRecord* record = nullptr;  // holds the entry (a variation row: the parent)
    KIFU_REC* entry = nullptr;      // a variation row: its link
    CKifuRecord* variation = nullptr;
};

class MoveList {
public:
    bool variationsOnly = false;  // check box 1055
    bool showMarks = false;       // check box 1056
    bool showTimes = false;
    bool filling = false;
    IMoveListView* view = nullptr;

    // The list was filled at least once since the last clear.
    bool isFilled() const { return filled_; }

    // Deletes every row (clearing the tree's viewRow fields) and lists the tree.
    void fill(CKifuRecord& mainRecord, bool withTimes);
    void clear(CKifuRecord* mainRecord);

    // One row for a new entry of a listed record; kNoRow when the record has no rows.
    MoveRowId insertEntryRow(CKifuRecord& record, KIFU_REC& entry);
    void refreshEntryRow(CKifuRecord& record, const KIFU_REC& entry);
    // After entries of the record moved: the rows name their entries' new positions.
    void renumberRows(CKifuRecord& record);
    // Removes the entry's row with everything under it, freeing the variation slots
    // of removed variation rows and clearing the entries' viewRow. True when rows
    // stood under it.
    bool removeEntryRow(CKifuRecord& record, KIFU_REC& entry);
    // The variation row and the first move row of a variation just created; the
    // variation row's id, or kNoRow.
    MoveRowId addVariationRows(CKifuRecord& child);

    void setExpanded(MoveRowId id, bool expanded);
    // Expands the rows above the row, so it can be seen.
    void revealRow(MoveRowId id);
    // Selection by the program (the view is told; nothing else happens).
    void selectRow(MoveRowId id);
    MoveRowId selectedRow() const { return selected_; }

    const MOVE_LIST_ROW* row(MoveRowId id) const;
    // The top-level rows, in order.
    const std::vector<MoveRowId>& topRows() const { return top_; }
    const std::vector<MoveRowId>& childrenOf(MoveRowId id) const;
    // Every row depth first with its depth (0 = top level).
    std::vector<std::pair<int, const MOVE_LIST_ROW*>> rowsInOrder() const;
    size_t rowCount() const { return rows_.size(); }

    // The entry a row stands for now; a stale position is looked up again by the
    // entry's viewRow. Empty when the row or its record is gone.
    MOVE_ROW_TARGET resolve(MoveRowId id);
    int tableIndexOf(const CKifuRecord* record) const;
    CKifuRecord* tableRecord(int index) const;
    const std::vector<MOVE_LIST_VARIATION>& variations() const { return table_; }

    // The row texts.
    std::u16string moveRowText(const CKifuRecord& record, const KIFU_REC& entry) const;
    std::u16string variationRowText(const CKifuRecord& child, bool withNumber) const;

private:
    MoveRowId appendRow(MOVE_LIST_ROW row, MoveRowId insertAfter);
    void fillRecordRows(int tableIndex, MoveRowId parentRow, CKifuRecord& record);
    void eraseRowTree(MoveRowId id);
    std::vector<MoveRowId>& siblingsOf(MoveRowId parent);
    int newTableSlot();
    KIFU_REC* entryOfRow(MOVE_LIST_ROW& row, CKifuRecord& holder);

    std::unordered_map<MoveRowId, MOVE_LIST_ROW> rows_;
    std::vector<MoveRowId> top_;
    std::vector<MOVE_LIST_VARIATION> table_;
    MoveRowId nextId_ = 1;
    MoveRowId selected_ = kNoRow;
    bool filled_ = false;
};

// Numbers as the list shows them: the offset added, and the first number listed.
int listNumberOffset(const CKifuRecord& record);
int firstListedNumber(const CKifuRecord& record);
int rowIconFor(const KIFU_REC& entry);
