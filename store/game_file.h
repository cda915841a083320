// Game data files ("Game%05d.dat"): one per game, holding the game's whole record
// tree and a copy of its identity entry. Games of the data folder keep theirs in
// the group's folder; games of the external-record view in the external folder.
#pragma once

#include "record/kifu_record.h"
#include "store/game_file_codec.h"
#include "store/game_info.h"
#include "store/game_list.h"

#include <cstddef>
#include <string>
#include <string_view>

inline constexpr char16_t kGameFilePattern[] = u"Game%05d.dat";
inline constexpr char16_t kGameDataReadTitle[] = u"棋譜データの読み込み";
constexpr int kTextGameFileIncompatible = 11611;

// Where a game's data file lies and the form of its entries.
struct GAME_FILE_PLACE {
    std::u16string folder;
    int gameNumber = 0;
    GameEntryForm form = GameEntryForm::Full;
};

// Entries are packed for the external-record view, full elsewhere.
GameEntryForm gameEntryFormFor(int group);
// A game of a group of the data folder.
GAME_FILE_PLACE gameFilePlace(int group, int gameNumber);
// A game of a list in memory (its folder is the external one for the external-record view).
GAME_FILE_PLACE gameFilePlace(const GAME_LIST& list, int gameNumber);
std::u16string gameFilePath(const GAME_FILE_PLACE& place);

// Writes the tree (and the identity entry, names filled in, when given) so that
// the previous file survives until the new one is complete. The size of the
// file written, 0 when it could not be written.
size_t writeGameFile(const CKifuRecord& mainRecord, const GAME_FILE_PLACE& place, const GAME_ID_INFO* identity);

// Rebuilds mainRecord from the file and fills identity when given. 1 when read;
// 0 when the file is missing (no message), incompatible (message 11611) or
// damaged (the damaged-data message); the record then stays as far as it was
// rebuilt.
int readGameFile(CKifuRecord& mainRecord, const GAME_FILE_PLACE& place, GAME_ID_INFO* identity);
// The same read of a file named by its path.
int readGameFileAt(CKifuRecord& mainRecord, const std::u16string& path, GAME_ID_INFO* identity);

// True when the file is gone afterwards.
bool deleteGameFile(const GAME_FILE_PLACE& place);

// Copies a game's record file into another folder under a new identity entry
// (the game copy and move of the game lists). The players' names come from the
// source file when the target entry has none.
bool copyGameRecordFile(const std::u16string& fromFolder, int fromGame, const std::u16string& toFolder,
                        const GAME_ID_INFO& target);
