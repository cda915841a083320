/*
 * Works out a bar's pixel rectangles from its grid measures and button count: rows fill from the
 * left, and the label and list begin at the grid's right edge, so the calls for one bar need the
 * same count.
 */
#include "shell/bar_layout.h"

#include <algorithm>

namespace {

constexpr int kRecordBarDialog = 210;

// Rounds up, and an empty bar still gets one row.
int rowsOf(const BAR_GRID& grid, int buttons)
{
    return std::max(1, (buttons + grid.columns - 1) / grid.columns);
}

int gridWidth(const BAR_GRID& grid, int buttons)
{
    const int columns = std::min(std::max(buttons, 1), grid.columns);
    return grid.gap + columns * (grid.buttonWidth + grid.gap);
}

}  // namespace

BAR_GRID barGridOf(int dialogId)
{
    BAR_GRID grid;
    if (dialogId == kRecordBarDialog) {
        grid.columns = 7;
        grid.listWidth = 180;
    }
    return grid;
}

FRAME_RECT barButtonRect(const BAR_GRID& grid, int index)
{
    const int column = index % grid.columns;
    const int row = index / grid.columns;
    return {grid.gap + column * (grid.buttonWidth + grid.gap), grid.gap + row * (grid.buttonHeight + grid.gap),
            grid.buttonWidth, grid.buttonHeight};
}

FRAME_RECT barSize(const BAR_GRID& grid, int buttons)
{
    // 14 buttons on the record bar's 7 columns make two rows: 2 + 2 * 38 = 78 high, and 296 + 182
    // = 478 wide.
    const int height = grid.gap + rowsOf(grid, buttons) * (grid.buttonHeight + grid.gap);
    const int width = gridWidth(grid, buttons) + (grid.listWidth > 0 ? grid.listWidth + grid.gap : 0);
    return {0, 0, width, height};
}

FRAME_RECT barLabelRect(const BAR_GRID& grid, int buttons)
{
    return {gridWidth(grid, buttons), grid.gap, grid.listWidth, grid.labelHeight};
}

FRAME_RECT barListRect(const BAR_GRID& grid, int buttons)
{
    const FRAME_RECT size = barSize(grid, buttons);
    const int top = grid.gap + grid.labelHeight + grid.gap;
    return {gridWidth(grid, buttons), top, grid.listWidth, std::max(0, size.height - top - grid.gap)};
}
