// The SGF reader: SGF text into the board's record tree and a game entry, and the
// header scan that proposes a game name before the real read.
#pragma once

#include "board/igo_board_base.h"
#include "formats/sgf_token.h"
#include "store/game_info.h"
#include "store/member_list.h"

#include <string>
#include <string_view>

// Read modes of the import (the entry the caller prepared).
enum : int { SGF_READ_TEMPORARY = 0, SGF_READ_OVERWRITE = 1, SGF_READ_NEW = 2, SGF_READ_SCRATCH = 3 };

struct SGF_READ_OPTIONS {
    int mode = SGF_READ_NEW;
    bool keepGameName = false;        // the caller named the game: the file's texts do not
    bool mergeContinuations = false;  // the import option for standard-form variations
};

// Which rules the values of a text follow: the program's own files without escapes,
// or every other file (and the program's escaped form).
SgfDialect detectSgfDialect(std::u16string_view text);

// Builds the record from a loaded text (line feeds kept) into the board's main record
// and fills the game entry. members may be null (player names go to the entry only).
void readSgfRecord(CIgoBoardBase& board, GAME_ID_INFO& game, MEMBER_TABLE* members,
                   const SGF_READ_OPTIONS& options, std::u16string text);

// The whole read: the text of the file at path, or of the clipboard when path is null;
// a path ending in ".ugf" or ".ugi" goes to the UGF reader. False when there is no text.
bool readSgfText(CIgoBoardBase& board, GAME_ID_INFO& game, MEMBER_TABLE* members,
                 const SGF_READ_OPTIONS& options, const std::u16string* path);

// The root properties of a text (up to its first black move) into a cleared scratch
// entry, for the import dialog and the external folders. Players are looked up and
// added as in the read; the board is not touched. True when the text holds a "(";
// proposedName is set when the texts give a name. The file form takes a path (null:
// the clipboard); UGF files give their title.
bool scanSgfHeaderText(std::u16string_view text, GAME_ID_INFO& scratch, MEMBER_TABLE* members,
                       std::u16string& proposedName);
bool scanSgfHeader(const std::u16string* path, GAME_ID_INFO& scratch, MEMBER_TABLE* members,
                   std::u16string& proposedName);

// Merges into each line the first variation that continues it (the standard form of
// a line going on); true when anything was merged.
bool mergeMainLineContinuations(CKifuRecord& record);
