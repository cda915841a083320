// How points are named on screen, in the move list and in print. The functions
// have no board at hand: they read the process-wide coordinate settings, the
// interface language and the board size of the last setBoardSize.
#pragma once

#include <string>

struct COORDINATE_SETTINGS {
    int coordinateOrigin = 0;  // 0 top left, 1 bottom left, 2 bottom right
    int xLabelStyle = 1;       // 0/1 digits, 2 lower-case, 3 upper-case
    int yLabelStyle = 0;       // 0 kanji, 1 digits, 2 lower-case, 3 upper-case
    bool hideCoordinates = false;
};

// The settings owner copies its values here whenever they change.
void setCoordinateSettings(const COORDINATE_SETTINGS& settings);
const COORDINATE_SETTINGS& coordinateSettings();

// Largest point index of the board in use (18 or 12).
void setGlobalMaxIndex(int maxIndex);
int globalMaxIndex();

// Labels of a column (x) or a row (y), 0-based; constant strings.
const char16_t* columnLabel(int x);
const char16_t* columnLabelPadded(int x);
const char16_t* rowLabel(int y);
const char16_t* rowLabelPadded(int y);
// The same for a board of its own size (the review board may differ from the main board).
const char16_t* columnLabelOf(int x, int maxIndex);
const char16_t* rowLabelOf(int y, int maxIndex);

// "%3d （%s，%s）" with the Japanese interface, "%3d (%s, %s)" otherwise.
std::u16string formatMoveText(int number, int x, int y);
