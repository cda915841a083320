/*
 * Brings the game list of an external group into line with its folder. A sync takes the group's
 * list, fetches or rebuilds the group's snapshot from it, scans the folder and walks snapshot and
 * listing side by side; the walk edits the list and records its changes. After a change the lists
 * are saved and the snapshot is replaced or marked for rebuilding. The snapshots, the busy flags
 * and the round-robin position live in the context's state and carry over between calls. The
 * window is reached through hooks, each tested before it is called.
 */
#include "store/external_sync.h"

#include "formats/sgf_reader.h"
#include "platform/format.h"
#include "platform/texts.h"
#include "store/data_folder.h"
#include "store/external_game.h"
#include "store/file_io.h"

#include <algorithm>
#include <optional>

namespace {

// Sets a busy flag for the length of a scope.
class BusyFlag {
public:
    // The destructor clears the flag on early returns and exceptions too; a flag left set would
    // keep syncNextExternalGroup from starting another sync.
    explicit BusyFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~BusyFlag() { flag_ = false; }
    BusyFlag(const BusyFlag&) = delete;
    BusyFlag& operator=(const BusyFlag&) = delete;

private:
    bool& flag_;
};

bool samePackedTime(const PACKED_TIME& a, const PACKED_TIME& b)
{
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour && a.minute == b.minute &&
           a.second == b.second;
}

bool sameItems(const std::vector<EXTERNAL_ITEM>& a, const std::vector<EXTERNAL_ITEM>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const EXTERNAL_ITEM& x, const EXTERNAL_ITEM& y) {
        return x.gameNumber == y.gameNumber && x.name == y.name;
    });
}

// The group's list: the board's own for the current group, else loaded for the walk.
class GroupList {
public:
    // The current group must be edited through the board's own list; a second loaded copy would
    // leave the board with entries that differ from the saved ones. list_ may point into this
    // object, so a GroupList must not be copied.
    GroupList(EXTERNAL_SYNC_CONTEXT& c, int group) : current_(c.games.groupNumber == group)
    {
        if (!current_) openGameList(own_, c.groups, group);
        list_ = current_ ? &c.games : &own_;
    }
    GAME_LIST& list() { return *list_; }
    bool isCurrent() const { return current_; }

private:
    bool current_;
    GAME_LIST own_;
    GAME_LIST* list_;
};

void show(EXTERNAL_SYNC_CONTEXT& c, const std::u16string& text)
{
    if (c.hooks.showStatus) c.hooks.showStatus(text);
}

void clearBoard(EXTERNAL_SYNC_CONTEXT& c)
{
    if (c.hooks.clearBoard) c.hooks.clearBoard();
}

void saveLists(EXTERNAL_SYNC_CONTEXT& c, GAME_LIST& list)
{
    saveChangedGameLists(list);
    if (c.groups.changed) saveGroupList(c.groups);
    saveMemberLists(c.members);
}

// The pointer goes into the vector, so adding a slot for another group can invalidate it; use it
// before asking for the next one.
EXTERNAL_SNAPSHOT* snapshotSlot(EXTERNAL_SYNC_STATE& state, int group)
{
    for (EXTERNAL_SNAPSHOT& s : state.snapshots)
        if (s.group == group) return &s;
    if (state.snapshots.size() >= kExternalSnapshotSlots) return nullptr;
    state.snapshots.push_back(EXTERNAL_SNAPSHOT{group, false, {}});
    return &state.snapshots.back();
}

// The walk of snapshot and listing, side by side in name order.
class Comparison {
public:
    Comparison(EXTERNAL_SYNC_CONTEXT& c, GroupList& list, const std::u16string& folder, EXTERNAL_SYNC_RESULT& result)
        : c_(c), list_(list), folder_(folder), result_(result)
    {
    }

    // A merge of two lists that must both be in sortByName's order. With old a.sgf, c.sgf and
    // found b.sgf, c.sgf, a sorts before b and is removed if mayRemove is set, b sorts before c
    // and is added, and c matches. When one list runs out, the rest of the other is handled the
    // same way.
    void run(const std::vector<EXTERNAL_ITEM>& old, std::vector<EXTERNAL_ITEM>& found, bool mayRemove)
    {
        size_t o = 0;
        size_t n = 0;
        while (o < old.size() || n < found.size()) {
            if (o < old.size() && n < found.size() && old[o].name == found[n].name) {
                // The number is carried over even when the times agree, since found can become the
                // next snapshot and entries still at 0 are dropped from it.
                found[n].gameNumber = old[o].gameNumber;
                if (!samePackedTime(old[o].time, found[n].time)) reread(found[n]);
                ++o;
                ++n;
            } else if (n == found.size() || (o < old.size() && old[o].name < found[n].name)) {
                // A file missing from a listing that did not see the whole folder may still be there.
                if (mayRemove) remove(old[o]);
                ++o;
            } else {
                add(found[n]);
                ++n;
            }
        }
    }

    bool removedOpenGame() const { return removedOpenGame_; }

private:
    std::u16string pathOf(const EXTERNAL_ITEM& item) const { return joinPath(folder_, item.name); }

    void note(ExternalChange kind, const GAME_ID_INFO& game)
    {
        result_.changes.push_back(EXTERNAL_CHANGE{kind, game.gameNumber, game.gameName, game.mailSubject});
    }

    // The new time is set and the data file removed before the header is scanned, so both hold
    // even when the scan fails. A file with an unreadable header is thus noted as changed, then
    // left alone until its time differs again.
    void reread(const EXTERNAL_ITEM& item)
    {
        GAME_ID_INFO* game = getGameInfo(list_.list(), item.gameNumber, true);
        if (!game) return;
        game->lastUpdate = item.time;
        removeFile(gameDataFilePath(list_.list().folder, item.gameNumber));
        GAME_ID_INFO scanned;
        std::u16string proposed;
        const std::u16string path = pathOf(item);
        if (scanSgfHeader(&path, scanned, &c_.members, proposed)) {
            std::u16string name = game->gameName;
            if (!proposed.empty() && proposed != name)
                name = uniqueGameName(list_.list(), proposed, item.gameNumber);
            *game = externalGameEntry(scanned, item.name, item.time);
            // The new entry comes from the file, so the game's number and the name settled above
            // are put back.
            game->gameNumber = item.gameNumber;
            game->gameName = std::move(name);
        } else {
            result_.unreadFiles.push_back(item.name);
        }
        note(ExternalChange::Changed, *game);
    }

    // A game held back here stays in the list, so a later sync finds it again: if the snapshot has
    // lost it by then, sameItems fails and the snapshot is rebuilt from the list.
    void remove(const EXTERNAL_ITEM& item)
    {
        const GAME_ID_INFO* game = getGameInfo(list_.list(), item.gameNumber, false);
        if (!game || item.gameNumber <= 0) return;
        // Copied because note still needs the number, name and file name after the entry is gone.
        const GAME_ID_INFO gone = *game;
        const bool open = list_.isCurrent() && list_.list().currentGame == item.gameNumber;
        // Unsaved changes of the open game would go with the board; the game stays
        // until they are saved (writing the file back) or dropped.
        if (open && c_.hooks.openGameChanged && c_.hooks.openGameChanged()) return;
        if (!removeGameEntry(list_.list(), c_.groups, item.gameNumber)) return;
        removedOpenGame_ = removedOpenGame_ || open;
        note(ExternalChange::Removed, gone);
    }

    // A file that cannot be read or finds no room keeps number 0. It does not enter the snapshot,
    // so the next scan meets it as new and tries again.
    void add(EXTERNAL_ITEM& item)
    {
        GAME_ID_INFO scanned;
        std::u16string proposed;
        const std::u16string path = pathOf(item);
        if (!scanSgfHeader(&path, scanned, &c_.members, proposed)) {
            result_.unreadFiles.push_back(item.name);
            return;
        }
        GAME_ID_INFO entry = externalGameEntry(scanned, item.name, item.time);
        entry.gameName = proposed;
        const int number = addGame(list_.list(), c_.groups, std::move(entry));
        if (number <= 0) return;  // the list is full
        item.gameNumber = number;
        show(c_, formatText(loadTextCopy(kTextExternalTaken), result_.changes.size() + 1));
        note(ExternalChange::Added, *getGameInfo(list_.list(), number, false));
    }

    EXTERNAL_SYNC_CONTEXT& c_;
    GroupList& list_;
    const std::u16string& folder_;
    EXTERNAL_SYNC_RESULT& result_;
    bool removedOpenGame_ = false;
};

int validGameCount(GAME_LIST& list)
{
    int count = 0;
    for (int n = 1; n < list.gameCount; ++n)
        if (getGameInfo(list, n, false)) ++count;
    return count;
}

// Searches above after first, then from 0 up to and including it. With external groups 2 and 5,
// after 2 comes 5 and after 5 comes 2; a lone group follows itself, and -1 means there is none.
int nextExternalGroup(const GROUP_TABLE& groups, int after)
{
    for (int g = after + 1; g < kExternalViewGroup; ++g)
        if (isExternalGroup(groups, g)) return g;
    for (int g = 0; g <= after && g < kExternalViewGroup; ++g)
        if (isExternalGroup(groups, g)) return g;
    return -1;
}

}  // namespace

bool isExternalGroup(const GROUP_TABLE& groups, int group)
{
    if (group < 0 || group >= kExternalViewGroup) return false;
    const std::optional<GROUP_INFO>& g = groups.slots[static_cast<size_t>(group)];
    return g && (g->flags & kGroupExternal);
}

std::vector<EXTERNAL_ITEM> externalItemsOf(GAME_LIST& list)
{
    std::vector<EXTERNAL_ITEM> items;
    for (int n = 1; n < list.gameCount; ++n) {
        const GAME_ID_INFO* game = getGameInfo(list, n, false);
        if (game && (game->gameFlags & kGameFlagExternalRecord))
            items.push_back(EXTERNAL_ITEM{n, game->mailSubject, game->lastUpdate});
    }
    sortByName(items);
    return items;
}

namespace {

EXTERNAL_SNAPSHOT* currentSnapshot(EXTERNAL_SYNC_CONTEXT& c, int group, GAME_LIST& list)
{
    EXTERNAL_SNAPSHOT* snapshot = snapshotSlot(c.state, group);
    if (!snapshot) return nullptr;
    std::vector<EXTERNAL_ITEM> items = externalItemsOf(list);
    // A snapshot kept from the last change keeps its times; any other difference
    // (games deleted or added by hand) means the list is the truth.
    if (!snapshot->built || !sameItems(snapshot->items, items)) {
        // The rebuilt items take their times from lastUpdate, so a file written since then still
        // shows up as changed in the walk.
        snapshot->items = std::move(items);
        snapshot->built = true;
    }
    return snapshot;
}

// Runs the walk and then settles its outcome. The list must be the one the snapshot was made
// current with, because the walk looks up games by the snapshot's numbers.
EXTERNAL_SYNC_RESULT compare(EXTERNAL_SYNC_CONTEXT& c, int group, GroupList& list, EXTERNAL_SNAPSHOT& snapshot,
                             EXTERNAL_LISTING listing)
{
    EXTERNAL_SYNC_RESULT result;
    result.group = group;
    result.scanEnd = listing.end;
    const GROUP_INFO* entry = findGroup(c.groups, group);
    if (!entry || !entry->externalFolder || entry->externalFolder->empty()) return result;
    const std::u16string folder = *entry->externalFolder;
    BusyFlag busy(c.state.comparing);
    result.compared = true;
    Comparison walk(c, list, folder, result);
    walk.run(snapshot.items, listing.items, listing.complete());
    if (walk.removedOpenGame()) clearBoard(c);
    if (!result.changed()) return result;
    if (listing.complete()) {
        // Files whose header could not be read stand for no game.
        std::erase_if(listing.items, [](const EXTERNAL_ITEM& item) { return item.gameNumber <= 0; });
        snapshot.items = std::move(listing.items);
    } else {
        // A cut listing may lack files that still have games, so it cannot serve as the snapshot;
        // the next sync rebuilds it from the list.
        snapshot.built = false;
    }
    saveLists(c, list.list());
    if (list.isCurrent() && c.hooks.refreshGameList) c.hooks.refreshGameList();
    return result;
}

}  // namespace

EXTERNAL_SNAPSHOT* buildExternalSnapshot(EXTERNAL_SYNC_CONTEXT& context, int group)
{
    if (!isExternalGroup(context.groups, group)) return nullptr;
    GroupList list(context, group);
    return currentSnapshot(context, group, list.list());
}

// Takes a listing made beforehand. Unlike syncExternalGroupNow it lets an empty one through to the
// walk, where an empty complete listing means that the snapshot's games are removed, except an
// open one with unsaved changes.
EXTERNAL_SYNC_RESULT syncExternalGroup(EXTERNAL_SYNC_CONTEXT& context, int group, EXTERNAL_LISTING listing)
{
    EXTERNAL_SYNC_RESULT result;
    if (!isExternalGroup(context.groups, group)) return result;
    GroupList list(context, group);
    EXTERNAL_SNAPSHOT* snapshot = currentSnapshot(context, group, list.list());
    if (!snapshot) return result;
    return compare(context, group, list, *snapshot, std::move(listing));
}

EXTERNAL_SYNC_RESULT syncExternalGroupNow(EXTERNAL_SYNC_CONTEXT& context, int group)
{
    EXTERNAL_SYNC_RESULT result;
    result.group = group;
    if (!isExternalGroup(context.groups, group)) return result;
    GroupList list(context, group);
    EXTERNAL_SNAPSHOT* snapshot = currentSnapshot(context, group, list.list());
    if (!snapshot) return result;
    const GROUP_INFO* entry = findGroup(context.groups, group);
    EXTERNAL_LISTING listing;
    {
        BusyFlag busy(context.state.scanning);
        listing = scanExternalFolder(entry->externalFolder.value_or(u""));
    }
    result.scanEnd = listing.end;
    // A folder that lists nothing (gone, empty, unreadable) leaves the games alone.
    if (listing.items.empty()) return result;
    return compare(context, group, list, *snapshot, std::move(listing));
}

EXTERNAL_SYNC_RESULT syncNextExternalGroup(EXTERNAL_SYNC_CONTEXT& c)
{
    // From 60, sixty calls count down to 0 and return; the sixty-first reaches -1 and goes on. The
    // countdown restarts before the checks below, so a refused step waits a whole round again.
    if (--c.state.countdown >= 0) return {};
    c.state.countdown = kExternalStepSeconds;
    if (c.state.scanning || c.state.comparing) return {};
    if (c.hooks.idleSeconds && c.hooks.idleSeconds() < kExternalIdleSeconds) return {};
    // Game numbers must not change under the rows of an open dialog.
    if (c.hooks.boardDialogOpen && c.hooks.boardDialogOpen()) return {};
    const int group = nextExternalGroup(c.groups, c.state.lastGroup);
    if (group < 0) return {};
    // Moved on before the sync, so a group that cannot be read does not hold up the others.
    c.state.lastGroup = group;
    EXTERNAL_SYNC_RESULT result = syncExternalGroupNow(c, group);
    if (result.changed())
        show(c, formatText(loadTextCopy(kTextExternalListUpdated), findGroup(c.groups, group)->name));
    else if (group == c.games.groupNumber && result.scanEnd != ExternalScanEnd::NoFolder)
        show(c, loadTextCopy(kTextExternalSyncDone));
    return result;
}

EXTERNAL_SYNC_RESULT syncCurrentExternalGroup(EXTERNAL_SYNC_CONTEXT& c)
{
    EXTERNAL_SYNC_RESULT result = syncExternalGroupNow(c, c.games.groupNumber);
    if (result.changed() && c.games.currentGame < 0) clearBoard(c);
    return result;
}

EXTERNAL_SYNC_RESULT syncOpenedExternalGroup(EXTERNAL_SYNC_CONTEXT& c)
{
    if (!isExternalGroup(c.groups, c.games.groupNumber) || validGameCount(c.games) > 0) return {};
    return syncExternalGroupNow(c, c.games.groupNumber);
}
