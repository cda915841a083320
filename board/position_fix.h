// Moving a recorded stone (or mark) to another point: command 32825 of the board popup.
#pragma once

class CIgoBoardBase;
struct KIFU_REC;

enum class PositionFixResult {
    Moved,
    NotMovable,  // a pass, a handicap or setup stone, or nothing shown
    Occupied,    // a stone stands on the target
    Collides,    // the replay would meet a later stone on the target
};

// Moves the shown move's stone, or markEntry when one is given, to (x, y). The record
// is left as it was unless the result is Moved.
PositionFixResult fixPosition(CIgoBoardBase& board, int x, int y, KIFU_REC* markEntry);
