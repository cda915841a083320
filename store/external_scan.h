// The scan of an external record folder: its "*.sgf" files with their last-write
// times, sorted by name, as the comparison with the group's games reads them.
#pragma once

#include "platform/platform.h"
#include "store/game_info.h"

#include <string>
#include <string_view>
#include <vector>

constexpr int kMaxExternalFiles = 1999;
// The names of one listing share a pool of this many blocks of this many code units;
// a name never spans two blocks.
constexpr int kNamePoolBlocks = 8;
constexpr int kNamePoolBlockUnits = 16384;

// One file of the folder, or one game of the group in a snapshot.
struct EXTERNAL_ITEM {
    int gameNumber = 0;   // 0 until the comparison gives the file a game
    std::u16string name;  // within the folder
    PACKED_TIME time;     // last write, UTC
};

// Why a listing holds fewer files than the folder: it then may not remove games.
enum class ExternalScanEnd {
    Complete,
    NoFolder,     // the group has no folder
    Unreadable,   // the folder could not be opened
    Interrupted,  // an error part-way through the folder
    FileLimit,    // more than kMaxExternalFiles files
    PoolFull,     // the names filled every pool block
};

struct EXTERNAL_LISTING {
    std::vector<EXTERNAL_ITEM> items;  // sorted by name, plain code-unit order
    ExternalScanEnd end = ExternalScanEnd::NoFolder;

    bool complete() const { return end == ExternalScanEnd::Complete; }
};

// True for a name whose part after the last "." is "sgf", case ignored.
bool isSgfFileName(std::u16string_view name);

PACKED_TIME packedTimeOf(const DATE_TIME& utc);

// Lists the SGF files of folder (an empty folder name lists nothing).
EXTERNAL_LISTING scanExternalFolder(const std::u16string& folder);

// Sorts items by name in plain UTF-16 code-unit order (no case folding).
void sortByName(std::vector<EXTERNAL_ITEM>& items);
