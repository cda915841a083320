// One game of an external record folder: its entry as made from the file's
// header, reading it from its file, and writing an edited game back to that file.
#pragma once

#include "board/igo_board_base.h"
#include "store/game_file_save.h"
#include "store/game_info.h"
#include "store/group_list.h"
#include "store/member_list.h"
#include "store/settings.h"

#include <optional>
#include <string>

// The entry of a game made from a file of the folder: the header scan's values,
// game type 0, protected, flags 0x100 and 0x800 set and 0x400 cleared, the file's
// name in the mail-subject field and its last-write time as the update time.
GAME_ID_INFO externalGameEntry(const GAME_ID_INFO& scanned, const std::u16string& fileName, const PACKED_TIME& time);

bool isExternalGame(const GAME_ID_INFO& game);

// The file of an external game: the group's folder and the game's file name.
// Nothing when the group has no folder or the name is not a plain file name
// ending in ".sgf".
std::optional<std::u16string> externalGamePath(const GROUP_TABLE& groups, int group, const GAME_ID_INFO& game);

// The game's last-write time as the stored update times hold it; nothing when the
// file cannot be reached.
std::optional<PACKED_TIME> fileWriteTime(const std::u16string& path);

// What the board remembers of the file of the external game it shows.
struct EXTERNAL_GAME_READ {
    std::u16string path;
    std::optional<PACKED_TIME> timeRead;  // the file's last write when it was read
    int gameTrees = 0;                    // games in the file; only the first was read
};

// Reads the game from its file onto the board (a scratch entry: nothing is
// stored). False, after its notice, when the name is not a plain file name or the
// file cannot be read.
bool openExternalGame(CIgoBoardBase& board, const GROUP_TABLE& groups, int group, const GAME_ID_INFO& game,
                      MEMBER_TABLE* members, EXTERNAL_GAME_READ& read);

// Writes the board's record back to the game's file with the store's safe write.
// When the file changed on disk since it was read (or is gone), or holds more
// games than the one read, asks first and keeps the file on no. False when
// nothing was written.
bool saveExternalGame(const CIgoBoardBase& board, const GROUP_TABLE& groups, int group, const GAME_ID_INFO& game,
                      MEMBER_TABLE& members, const SETTINGS_INFO& settings, EXTERNAL_GAME_READ& read);

// The writer the automatic save takes for external games. Holds references to
// everything it is given; they must outlive it.
ExternalGameWriter externalGameWriter(const CIgoBoardBase& board, const GROUP_TABLE& groups, int group,
                                      MEMBER_TABLE& members, const SETTINGS_INFO& settings, EXTERNAL_GAME_READ& read);
