// Keeping an external-record group in step with its folder: the snapshot of the
// group's external games, the comparison with a scan of the folder and the
// periodic step over the external groups.
//
// Synchronising never touches a file of the user's folder: it only reads them.
// Games whose file has gone lose their list entry and data file, and only after a
// scan that saw the whole folder.
#pragma once

#include "store/external_scan.h"
#include "store/external_texts.h"
#include "store/game_list.h"
#include "store/group_list.h"
#include "store/member_list.h"

#include <functional>
#include <string>
#include <vector>

constexpr int kExternalSnapshotSlots = 10;  // an eleventh external group is not synchronised
constexpr int kExternalStepSeconds = 60;    // countdown of the periodic step
constexpr int kExternalIdleSeconds = 60;    // the step waits for this much idleness

struct EXTERNAL_SNAPSHOT {
    int group = -1;
    bool built = false;
    std::vector<EXTERNAL_ITEM> items;  // sorted by name
};

// What the board window keeps between steps.
struct EXTERNAL_SYNC_STATE {
    std::vector<EXTERNAL_SNAPSHOT> snapshots;  // in the order the groups were first synchronised
    int countdown = kExternalStepSeconds;
    int lastGroup = -1;                        // the round robin goes on after it
    bool scanning = false;
    bool comparing = false;
};

enum class ExternalChange { Added, Changed, Removed };

struct EXTERNAL_CHANGE {
    ExternalChange kind = ExternalChange::Added;
    int gameNumber = 0;
    std::u16string gameName;
    std::u16string fileName;
};

struct EXTERNAL_SYNC_RESULT {
    int group = -1;                          // the group synchronised, -1 for none
    ExternalScanEnd scanEnd = ExternalScanEnd::NoFolder;
    bool compared = false;                   // the scan listed files and the walk ran
    std::vector<EXTERNAL_CHANGE> changes;
    std::vector<std::u16string> unreadFiles;  // files whose header could not be read

    bool changed() const { return !changes.empty(); }
};

// What the window side does for the synchronisation; every hook may be left empty.
struct EXTERNAL_SYNC_HOOKS {
    std::function<void(const std::u16string&)> showStatus;  // status bar field 0
    std::function<void()> clearBoard;         // the open game was removed: reset board and panels
    std::function<void()> refreshGameList;    // the current group's list changed
    std::function<bool()> boardDialogOpen;    // a dialog of the board shows game rows
    std::function<bool()> openGameChanged;    // the open game has changes not yet saved
    std::function<int()> idleSeconds;         // since the user's last input
};

struct EXTERNAL_SYNC_CONTEXT {
    GROUP_TABLE& groups;
    GAME_LIST& games;  // the current group's list (groupNumber -1 when none)
    MEMBER_TABLE& members;
    EXTERNAL_SYNC_STATE& state;
    EXTERNAL_SYNC_HOOKS hooks;
};

// True for a group that is scanned: flag 0x200 and a number below the external view.
bool isExternalGroup(const GROUP_TABLE& groups, int group);

// The items of the group's external games (flag 0x100, games 1 to the last),
// sorted by name. Games the group had before it became external are not in it.
std::vector<EXTERNAL_ITEM> externalItemsOf(GAME_LIST& list);

// Makes the group's snapshot current: built when missing or when it no longer
// matches the group's external games. Null when all slots are taken by other groups.
EXTERNAL_SNAPSHOT* buildExternalSnapshot(EXTERNAL_SYNC_CONTEXT& context, int group);

// The comparison of the snapshot with a listing of the folder. Adds, re-reads and
// (after a complete listing only) removes games; true in the result when the list changed.
EXTERNAL_SYNC_RESULT syncExternalGroup(EXTERNAL_SYNC_CONTEXT& context, int group, EXTERNAL_LISTING listing);

// Snapshot, scan and, when the scan listed a file, comparison.
EXTERNAL_SYNC_RESULT syncExternalGroupNow(EXTERNAL_SYNC_CONTEXT& context, int group);

// The board's once-a-second duty: every 61 seconds, when the user has been idle a
// minute, nothing is running and no board dialog is open, the next external group
// in round-robin order is synchronised and the status bar says how it went.
EXTERNAL_SYNC_RESULT syncNextExternalGroup(EXTERNAL_SYNC_CONTEXT& context);

// The "同期" button of the game list: the current group now. When the list changed
// and no game is current, the board is cleared.
EXTERNAL_SYNC_RESULT syncCurrentExternalGroup(EXTERNAL_SYNC_CONTEXT& context);

// After a group was opened: an external group that holds no game but its scratch
// game is synchronised at once.
EXTERNAL_SYNC_RESULT syncOpenedExternalGroup(EXTERNAL_SYNC_CONTEXT& context);
