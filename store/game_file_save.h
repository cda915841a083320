// The automatic save of the game shown on the main board: its game data file, the
// SGF copy beside it, and the list files that changed with it.
#pragma once

#include "board/igo_board_base.h"
#include "store/game_list.h"
#include "store/group_list.h"
#include "store/member_list.h"
#include "store/settings.h"

#include <functional>
#include <string>

inline constexpr char16_t kExternalRecordChangedQuestion[] =
    u"外部棋譜が変更されています。棋譜ファイルに上書き保存して良いですか？";
constexpr int kTextAutoSaveTitle = 11200;
constexpr int kTextAutoSaveQuestion = 11201;
constexpr int kTextGameProtected = 11401;

// Writes an external-record game back to its SGF file; true when written.
using ExternalGameWriter = std::function<bool(const GAME_ID_INFO& game, const CKifuRecord& mainRecord)>;

// What the save works on; the board window holds all of it.
struct GAME_SAVE_CONTEXT {
    CIgoBoardBase& board;
    GAME_LIST& games;
    GROUP_TABLE& groups;
    MEMBER_TABLE& members;
    const SETTINGS_INFO& settings;
    bool justImported = false;            // the record came from a file just now
    ExternalGameWriter saveExternalGame;  // for games with the external-record flag
};

// True when the board's record changed since it was loaded or saved.
bool hasUnsavedChanges(const CIgoBoardBase& board);
void clearChangeMarks(CIgoBoardBase& board);

// When the shown game is left, another is opened or the program ends. Saves only
// a changed game of the main board; ask asks first (unless the settings say not
// to). Then writes every changed list file. True when the game was written.
bool autoSaveCurrentGame(GAME_SAVE_CONTEXT& context, bool ask);

// Before another game is opened, before imports, by the mail intake and by the
// save command: saves whether or not the record changed. True when the game was
// written.
bool saveGameNow(GAME_SAVE_CONTEXT& context, bool ask);

// The path of the SGF copy of a game: "SGF" in the group's folder, the game name
// with the characters file names cannot hold as "_", then ".sgf".
std::u16string sgfCopyPath(int group, const GAME_ID_INFO& game);

// Writes the SGF copy; the copy written before becomes "<name>.sgf$". True when
// written.
bool writeSgfCopy(const CIgoBoardBase& board, const GAME_ID_INFO& game, MEMBER_TABLE& members, int group,
                  const SETTINGS_INFO& settings);
