// What the search window's Start button does, and the rows of its result list.
#pragma once

#include "store/game_list.h"
#include "store/member_list.h"
#include "store/record_search.h"
#include "store/search_history.h"

#include <string>
#include <vector>

struct SEARCH_START {
    int historyIndex = -1;       // where the text went in the history; -1: it was kept already
    std::u16string replacedKey;  // the key that gave way, for the combo box to drop
    std::vector<SEARCH_HIT> hits;
};

// Takes the combo box text (at most 127 characters) into the history, then
// searches the games of the list for its words.
SEARCH_START startSearch(SEARCH_HISTORY& history, std::u16string_view text, GAME_LIST& list, MEMBER_TABLE& members,
                         const SEARCH_OPTIONS& options);

// One line of the result list: the game's name, the move as "%3d", the comment's first line.
struct SEARCH_ROW {
    std::u16string gameName;
    std::u16string number;
    std::u16string comment;
};
std::vector<SEARCH_ROW> searchRows(const std::vector<SEARCH_HIT>& hits, GAME_LIST& list);
