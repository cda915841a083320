// A group's game list: the files "GameIdList%05d.dat" (ten entries each) and the
// list in memory, read page by page on first use.
#pragma once

#include "store/game_info.h"
#include "store/group_list.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

constexpr int kGameSlotsPerFile = 10;
constexpr int kGameListFiles = 200;
constexpr int kMaxGameNumbers = kGameSlotsPerFile * kGameListFiles;
// getGameInfo numbers.
constexpr int kCurrentGame = -1;
constexpr int kScratchEntry = -2;

using GAME_SLOTS = std::array<std::optional<GAME_ID_INFO>, kGameSlotsPerFile>;

struct GAME_LIST_PAGE {
    GAME_SLOTS slots;
    int gameCount = 0;
    int changeCount = 0;   // written back at the next save when above 0
    bool loaded = false;
};

struct GAME_LIST {
    int groupNumber = -1;
    std::u16string folder;             // where the list files lie
    int gameCount = 0;
    int currentGame = -1;              // -1: none
    GAME_ID_INFO scratch;              // the board window's own entry
    std::vector<GAME_LIST_PAGE> pages = std::vector<GAME_LIST_PAGE>(kGameListFiles);
};

// The path of list file fileNumber in folder.
std::u16string gameListFilePath(const std::u16string& folder, int fileNumber);
// The path of the game data file of a game in folder.
std::u16string gameDataFilePath(const std::u16string& folder, int gameNumber);

// Reads one list file into slots. Returns -1 when the file does not exist, else
// the last occupied slot + 1 (0 for a damaged or incompatible file, after its message).
int loadGameListFile(const std::u16string& folder, int group, int fileNumber, GAME_SLOTS& slots);
// Writes one list file; returns the games written (0 when the write failed).
int saveGameListFile(const std::u16string& folder, int fileNumber, const GAME_SLOTS& slots);

// Opens the list of a group (folder: its "Group%03d", or the given one for the
// external-record view). Sets the group's game count when it was 0.
void openGameList(GAME_LIST& list, GROUP_TABLE& groups, int group, const std::u16string& folder = {});

// The entry of a game (kCurrentGame, kScratchEntry or a number); null for a
// number outside the list or an empty slot. forChange marks its page for the next save.
GAME_ID_INFO* getGameInfo(GAME_LIST& list, int gameNumber, bool forChange);

// Writes every page marked as changed; returns false when a write failed.
bool saveChangedGameLists(GAME_LIST& list);

// The name made unique among the list's games (except game `except`).
std::u16string uniqueGameName(GAME_LIST& list, const std::u16string& name, int except = -1);

// Adds a game with a unique name; returns its number, or -1 when the list is full.
// The list's group entry in groups (when it has one) follows the change.
int addGame(GAME_LIST& list, GROUP_TABLE& groups, GAME_ID_INFO entry);

// Removes a game without asking: clears its entry (game 0 is emptied), rewrites
// its list file and deletes its data file and, for an external record, its SGF
// file in the group's external folder.
bool removeGame(GAME_LIST& list, GROUP_TABLE& groups, int gameNumber);
// The same without touching any file outside the data folder: the entry and the
// data file only.
bool removeGameEntry(GAME_LIST& list, GROUP_TABLE& groups, int gameNumber);
// Asks 11203 first; true when the game was removed.
bool deleteGame(GAME_LIST& list, GROUP_TABLE& groups, int gameNumber);

// True when a game other than an empty scratch game is stored in the group's lists.
bool groupHasStoredGames(int group);
// Calls visit for every game in the group's list files (read without messages)
// until it returns false. False when a file could not be read, so a caller that
// must not miss a game can refuse.
bool forEachStoredGame(int group, const std::function<bool(const GAME_ID_INFO&)>& visit);
// Deletes the group's list files and the scratch game's data file.
void removeGameListFiles(int group);
