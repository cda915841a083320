// Dialog 146 "対局リスト" as plain decisions: which games it lists, the texts of
// a row, the order of a column, the groups it offers and what its buttons allow.
// The window only shows what these say.
#pragma once

#include "store/game_list.h"
#include "store/group_list.h"
#include "store/member_list.h"
#include "store/settings.h"

#include <array>
#include <string>
#include <vector>

enum GameListColumn {
    kColumnName = 0,
    kColumnNumber = 1,
    kColumnProtected = 2,
    kColumnWhite = 3,
    kColumnBlack = 4,
    kColumnTerms = 5,
    kColumnType = 6,
    kColumnStatus = 7,
    kColumnDate = 8,
    kColumnImported = 9,
};
constexpr int kGameListColumnCount = 10;
constexpr int kGameListSortableColumns = 9;   // the import time is not a sort key

enum class ColumnAlign { Left, Centre };

struct GAME_LIST_COLUMN {
    int heading;          // string id
    int width;            // in sixtieths of the list's client width
    ColumnAlign align;
};
extern const std::array<GAME_LIST_COLUMN, kGameListColumnCount> kGameListColumns;

struct GAME_LIST_ROW_TEXTS {
    int gameNumber = 0;   // the row's item data
    std::array<std::u16string, kGameListColumnCount> texts;
};

// The games of the list in fill order: from 0 (from 1 while game 0 is an empty
// scratch entry) below 2000; with finishedOnly only games with a result.
std::vector<int> gameListGames(GAME_LIST& games, bool finishedOnly);

GAME_LIST_ROW_TEXTS gameListRowTexts(const GAME_ID_INFO& game, MEMBER_TABLE& members);

// a − b by a column (sign only matters); names by UTF-16 code unit.
int compareGameListEntries(const GAME_ID_INFO& a, const GAME_ID_INFO& b, int column, MEMBER_TABLE& members);

struct GAME_LIST_SORT {
    int column = kColumnNumber;
    bool ascending = true;
};
GAME_LIST_SORT gameListSortOf(const SETTINGS_INFO& settings);
void storeGameListSort(SETTINGS_INFO& settings, const GAME_LIST_SORT& sort);
// A header click: the sort column again flips the direction, another keeps it.
GAME_LIST_SORT clickGameListColumn(GAME_LIST_SORT sort, int column);
// The fill order is already number ascending.
inline bool sortAfterFill(const GAME_LIST_SORT& s) { return !(s.column == kColumnNumber && s.ascending); }
// Sorts game numbers of `games` by the sort state; equal keys keep their order.
void sortGameListNumbers(std::vector<int>& numbers, GAME_LIST& games, MEMBER_TABLE& members,
                         const GAME_LIST_SORT& sort);

struct GAME_LIST_GROUP {
    int group = 0;
    std::u16string line;  // "G%d: %s"
};
// The group box: the current group, and with modeGroupsOnly the groups whose
// flags share a bit with the mode, else every group.
std::vector<GAME_LIST_GROUP> gameListGroups(GROUP_TABLE& groups, int currentGroup, int mode, bool modeGroupsOnly);
// The target box of dialog 163: every group except the external-record groups.
std::vector<GAME_LIST_GROUP> copyTargetGroups(GROUP_TABLE& groups);

struct GAME_LIST_USE {
    bool mainBoard = true;
    bool selectionUse = false;    // opened from the result entry dialog
    bool externalGroup = false;
    int mode = 0;
};

struct GAME_LIST_BUTTONS {
    bool open = true;             // 1
    bool remove = false;          // 1028
    bool protect = false;         // 1029
    bool edit = false;            // 1030
    bool copy = false;            // 1031
    bool saveSgf = false;         // 1032
    int openCaption = 0;          // string id of button 1
    int editCaption = 0;          // string id of button 1030
};
// focused: the focused game's entry or null; selected: the selected rows.
GAME_LIST_BUTTONS gameListButtons(const GAME_LIST_USE& use, const GAME_ID_INFO* focused, int selected);

// The delete question for one game: true to delete. An external record names
// the SGF file that goes with it.
bool askDeleteListedGame(const GAME_ID_INFO& game, const GROUP_INFO* group);

// Texts of the dialog that have no number in the interface description.
enum GameListText {
    kTextImportedHeading = 19100,   // "読み込み日時"
    kTextExternalType = 18907,      // "外部棋譜", shared with the external folders
    kTextOpenRecord = 19102,        // "棋譜表示"
    kTextChoose = 19103,            // "選択"
    kTextEditGame = 19104,          // "修正..."
    kTextSync = 19105,              // "同期"
    kTextDeleteExternal = 19106,    // the question naming the SGF file
    kTextSgfSkipped = 19107,        // a game that could not be loaded for saving
    kTextGameListTitle = 19108,     // "対局リスト"
};
