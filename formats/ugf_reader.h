// The UGF and UGI reader: a line-oriented record read into the board's main record
// and the game entry the import prepared, as the SGF reader does for SGF files.
#pragma once

#include "board/igo_board_base.h"
#include "formats/sgf_reader.h"
#include "store/game_info.h"
#include "store/member_list.h"

#include <string>
#include <string_view>

// Builds the main record from a loaded text (line feeds kept) and fills the game
// entry. members may be null (player names go to the entry only).
void readUgfRecord(CIgoBoardBase& board, GAME_ID_INFO& game, MEMBER_TABLE* members,
                   const SGF_READ_OPTIONS& options, std::u16string_view text);

// The whole read of the file at path; false when it cannot be read.
bool readUgfText(CIgoBoardBase& board, GAME_ID_INFO& game, MEMBER_TABLE* members,
                 const SGF_READ_OPTIONS& options, const std::u16string& path);
