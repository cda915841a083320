// Where a bar puts its buttons: a grid of equal buttons in table order, and on
// the record bar the mode label and the game list to the right of the grid.
#pragma once

#include "shell/frame_layout.h"

struct BAR_GRID {
    int columns = 8;
    int buttonWidth = 40;
    int buttonHeight = 36;
    int gap = 2;
    int listWidth = 0;        // the record bar's label and game list
    int labelHeight = 18;
};

// The grid of a bar dialog (213 and 706 main bars, 210 the record bar).
BAR_GRID barGridOf(int dialogId);
FRAME_RECT barButtonRect(const BAR_GRID& grid, int index);
// The bar's whole size for a number of buttons.
FRAME_RECT barSize(const BAR_GRID& grid, int buttons);
FRAME_RECT barLabelRect(const BAR_GRID& grid, int buttons);
FRAME_RECT barListRect(const BAR_GRID& grid, int buttons);
