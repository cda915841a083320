#include "shell/frame_layout.h"

#include <algorithm>

FRAME_LAYOUT computeFrameLayout(const FRAME_LAYOUT_INPUT& in)
{
    FRAME_LAYOUT out;
    out.mainBar = {in.margin, in.margin, in.mainBarWidth, in.mainBarHeight};
    // The record bar follows the main bar on the same row.
    out.recordBar = {in.margin + in.mainBarWidth + kBarGap, in.margin, in.recordBarWidth, in.recordBarHeight};

    const int top = in.margin + std::max(in.mainBarHeight, in.recordBarHeight) + kBarGap;
    const int availableHeight = std::max(0, in.clientHeight - top - kBarGap);
    const int availableWidth = std::max(0, in.clientWidth - 2 * kBarGap - kMinSidePanelWidth - kBarGap);
    int width = availableWidth;
    int height = in.imageWidth > 0 ? width * in.imageHeight / in.imageWidth : 0;
    // Relatively taller than the image: the width decides; else the height does.
    if (height > availableHeight) {
        height = availableHeight;
        width = in.imageHeight > 0 ? height * in.imageWidth / in.imageHeight : 0;
    }
    out.board = {kBarGap, top, width, height};
    const int panelLeft = out.board.left + width + kBarGap;
    out.sidePanel = {panelLeft, top, std::max(0, in.clientWidth - panelLeft - kBarGap), availableHeight};
    return out;
}
