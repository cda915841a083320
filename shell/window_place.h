// Where the main window opens: the saved rectangle when it is usable, fitted to
// the desktop, else the default one.
#pragma once

#include "store/settings.h"

#include <span>

struct PLACE_RECT {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

constexpr WINDOW_PLACE kDefaultMainWindowPlace = {200, 32, 1000, 768};

// A saved rectangle with no width or height, a left edge of -1600 or less, or
// one that lies off every monitor gives the default. The result is fitted into
// the desktop rectangle.
WINDOW_PLACE fitMainWindowPlace(const WINDOW_PLACE& saved, const PLACE_RECT& desktop,
                                std::span<const PLACE_RECT> monitors);
