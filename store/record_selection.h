// The record selection: the games of a record-viewing group filtered by a part of
// the name, a player, the player's colour and the result, in the order of one of
// six sort keys. The dialog shows the rows and passes the user's choices back.
#pragma once

#include "store/game_list.h"
#include "store/group_list.h"
#include "store/member_list.h"

#include <string>
#include <vector>

enum SelectionColour { kColourBoth = 0, kColourBlack = 1, kColourWhite = 2 };
enum SelectionResult { kResultFilterAll = 0, kResultFilterDraw = 1, kResultFilterWin = 2, kResultFilterLoss = 3 };
enum SelectionSortKey {
    kSortByName = 0,
    kSortByWhite = 1,
    kSortByBlack = 2,
    kSortByTerms = 3,
    kSortByResult = 4,
    kSortByDate = 5,
};
constexpr int kSelectionSortKeys = 6;

// Held for the run; Clear gives the initial values.
struct SELECTION_FILTER {
    std::u16string namePart;     // exact substring of the game name; empty = any
    int player = -1;             // member number, -1 = all
    int colour = kColourBoth;
    int result = kResultFilterAll;
};

struct SELECTION_SORT {
    int column = kSortByName;
    bool ascending = true;
};

// A click on a column header: the sort column again turns the direction round,
// another column becomes the sort column with the direction kept.
SELECTION_SORT clickSortColumn(SELECTION_SORT sort, int column);

struct SELECTION_ROW {
    int gameNumber = 0;          // the row's key
    std::u16string name;
    std::u16string white;
    std::u16string black;
    std::u16string terms;        // handicap or komi text
    std::u16string status;       // 対局中 / 記録中 / the result text
    std::u16string date;         // "%4d/%2d/%2d"
};

struct SELECTION_PLAYER {
    int member = -1;
    std::u16string name;
};

// The groups the dialog offers: record-viewing groups, with their lines "G%d: %s".
struct SELECTION_GROUP {
    int group = 0;
    std::u16string line;
};
std::vector<SELECTION_GROUP> selectionGroups(GROUP_TABLE& groups);

// The player list after "＜全て＞": every member who plays a game of the list, once, by name.
std::vector<SELECTION_PLAYER> selectionPlayers(GAME_LIST& list, MEMBER_TABLE& members);

bool passesSelectionFilter(const GAME_ID_INFO& game, const SELECTION_FILTER& filter);

// Item 1036 under the list: "%d 件見付かりました。".
std::u16string gamesFoundText(size_t rows);

// The rows of the games that pass, sorted (ties keep game order).
std::vector<SELECTION_ROW> selectGames(GAME_LIST& list, MEMBER_TABLE& members, const SELECTION_FILTER& filter,
                                       const SELECTION_SORT& sort);
