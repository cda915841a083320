// Copying and moving a game into another group.
#pragma once

#include "store/game_file.h"
#include "store/game_list.h"
#include "store/group_list.h"

#include <functional>
#include <string>

// Writes the record of a game into a new game data file: from the source game's
// folder and number to the target folder under the target entry.
using GameRecordCopier = std::function<bool(const std::u16string& fromFolder, int fromGame,
                                            const std::u16string& toFolder, const GAME_ID_INFO& target)>;

// Copies game `gameNumber` of `source` into group `targetGroup` under `name`
// (made unique there). Returns the new game's number, or -1 after message 11801.
int copyGame(GAME_LIST& source, GROUP_TABLE& groups, int gameNumber, int targetGroup,
             const std::u16string& name, const GameRecordCopier& copyRecord = copyGameRecordFile);

// Copies, then removes the source game. Returns the new number, or -1 after message 11803.
int moveGame(GAME_LIST& source, GROUP_TABLE& groups, int gameNumber, int targetGroup,
             const std::u16string& name, const GameRecordCopier& copyRecord = copyGameRecordFile);
