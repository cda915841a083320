// Where the bars, the board and the side panels go inside a board window's frame.
#pragma once

struct FRAME_RECT {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const FRAME_RECT&) const = default;
};

// Space between the main bar and the record bar, and around the board.
constexpr int kBarGap = 6;
// The board keeps its image's ratio; the side panel is at least this wide.
constexpr int kMinSidePanelWidth = 260;

struct FRAME_LAYOUT_INPUT {
    int clientWidth = 0;      // the frame's client area (above the status bar)
    int clientHeight = 0;
    int margin = 4;           // the bars' distance from the frame's top-left corner
    int mainBarWidth = 0;
    int mainBarHeight = 0;
    int recordBarWidth = 0;
    int recordBarHeight = 0;
    int imageWidth = 590;     // the board image (its ratio decides the board area)
    int imageHeight = 630;
};

struct FRAME_LAYOUT {
    FRAME_RECT mainBar;       // position only; the bars keep their size
    FRAME_RECT recordBar;
    FRAME_RECT board;         // the board area, with the image's ratio
    FRAME_RECT sidePanel;     // right of the board, down to the bottom
};

FRAME_LAYOUT computeFrameLayout(const FRAME_LAYOUT_INPUT& in);
