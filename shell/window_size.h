// The choices of the window size dialog and the program's version.
#pragma once

inline constexpr char16_t kProgramVersion[] = u"2.2.3";
constexpr int kProgramBuild = 1036;

struct WINDOW_SIZE_CHOICE {
    int control;      // radio button 1205-1210
    int width;        // the nominal size named on the button
    int height;
    // The window is made smaller than the nominal size by its frame's share.
    int windowWidth() const { return width - 56; }
    int windowHeight() const { return height - 59; }
};

// The choice of a radio button, or null.
const WINDOW_SIZE_CHOICE* windowSizeChoice(int control);
