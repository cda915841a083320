// Saving a game as an SGF file: the game entry and the board's record tree.
#pragma once

#include "board/igo_board_base.h"
#include "formats/sgf_writer.h"
#include "store/game_info.h"
#include "store/member_list.h"
#include "store/settings.h"

#include <string>

// The fields the file holds, with the players' names from the member list.
SGF_GAME_HEADER sgfHeaderOf(const GAME_ID_INFO& game, MEMBER_TABLE& members);

// The whole file in memory, with the output set and comment setting of settings.
std::string sgfFileBytes(const CIgoBoardBase& board, const GAME_ID_INFO& game, MEMBER_TABLE& members,
                         const SETTINGS_INFO& settings, bool forMail);

// Writes the game to path (replacing a file there). forMail leaves out the variations
// and, with the "do not send comments" setting, the comments. False, with the file
// untouched, when there is no game or record, or when the file cannot be written.
bool saveSgfFile(const CIgoBoardBase& board, const GAME_ID_INFO* game, MEMBER_TABLE& members,
                 const SETTINGS_INFO& settings, const std::u16string& path, bool forMail);
