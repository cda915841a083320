// Record correction: changes a whole game record at once on a working copy of its
// tree (rotate, mirror, change the handicap, delete or insert two moves). Closing keeps
// the copy; cancelling brings back the tree as it was at opening. The dialog only
// passes its buttons on and shows what controls() and prompt() say.
#pragma once

#include "board/igo_board_base.h"

#include <cstdint>
#include <string>
#include <vector>

enum class CorrectionMap { Rotate180, RotateRight90, MirrorTopBottom, MirrorLeftRight };

// Which controls of the dialog are enabled.
struct CORRECTION_CONTROLS {
    bool rotate180 = false;
    bool rotateRight90 = false;
    bool mirrors = false;
    bool handicapList = false;
    bool deleteTwo = false;
    bool insertTwo = false;
    bool cancel = false;
};

// The handicap list's values in order; no item for a single stone.
inline constexpr int kCorrectionHandicapValues[] = {0, 2, 3, 4, 5, 6, 7, 8, 9};
// Stones the ghost list remembers; further deletions still happen.
constexpr int kMaxDeletedMoves = 400;

// A deleted stone as the ghost list keeps it: kind in bits 12-15, x in 5-11, y in 0-4.
constexpr uint16_t packDeletedMove(int kind, int x, int y)
{
    return static_cast<uint16_t>(((kind & 0xF) << 12) | ((x & 0x7F) << 5) | (y & 0x1F));
}

class CRecordCorrection {
public:
    // Opening: the board's main record becomes a deep copy of itself.
    explicit CRecordCorrection(CIgoBoardBase& board);
    CRecordCorrection(const CRecordCorrection&) = delete;
    CRecordCorrection& operator=(const CRecordCorrection&) = delete;
    // Closes as "閉じる" does when still open.
    ~CRecordCorrection();

    void applyMap(CorrectionMap map);
    // The fixed placement of that many stones (0: an even game). False when nothing
    // changed: the same count, or a later move stands on a new handicap point.
    bool changeHandicap(int stones);
    bool deleteTwoMoves();
    void startInsert();
    // A click on an empty point while inserting; false when nothing was inserted.
    bool insertStone(int x, int y);
    // "取り消し": the tree of the opening comes back; the dialog stays open.
    void cancel();
    // "閉じる": the copy becomes the game. Safe to call twice.
    void close();

    bool isOpen() const { return open_; }
    bool insertMode() const { return insertMode_; }
    bool modified() const { return modified_; }
    // The prompt line: "次に%s石を挿入" while inserting, else empty.
    const std::u16string& prompt() const { return prompt_; }
    CORRECTION_CONTROLS controls() const;
    // The value the handicap list shows for the game's count (below 2 counts as 0).
    int handicapSelection() const;
    const std::vector<uint16_t>& deletedMoves() const { return deletedMoves_; }
    bool showsDeletedMoves() const { return hasDeletedList_; }
    // Puts the remembered stones on empty points of the grid as ghost stones.
    void placeDeletedMoveGhosts();

private:
    int lastNumber() const;
    void showVariation(int variationId);
    void afterTreeChange();
    void refreshPath();
    bool pairInOneRecord() const;
    void endInsert();

    CIgoBoardBase& board_;
    CKifuRecord* recordAtOpening_ = nullptr;
    bool open_ = true;
    bool modified_ = false;
    bool insertMode_ = false;
    bool firstInsertPlaced_ = false;
    bool handicapIsNonStandard_ = false;
    bool hasDeletedList_ = false;
    int viewAtFirstDeletion_ = -1;
    std::vector<uint16_t> deletedMoves_;
    std::u16string prompt_;
};

// The one correction of the process, or null (the dialog and the board window share it).
CRecordCorrection* activeRecordCorrection();
void setActiveRecordCorrection(CRecordCorrection* correction);
// Ends an open correction as "閉じる" does: before anything replaces the board's record.
void closeActiveRecordCorrection();
