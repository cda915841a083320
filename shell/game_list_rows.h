// The rows of the record bar's game list: which games of the current group it
// shows and in what order.
#pragma once

#include "store/game_list.h"

#include <string>
#include <vector>

struct GAME_LIST_ROW {
    int gameNumber = 0;
    std::u16string name;
};

// Newest first in the mail and play modes (a mail game by its last update, any
// other by its start date), by name elsewhere; ties by game number. The scratch
// game 0 is left out while it names no player and has no start date.
std::vector<GAME_LIST_ROW> gameListRows(GAME_LIST& games, int mode);
