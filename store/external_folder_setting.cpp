/*
 * Checks and applies a group's external folder setting. When the old folder no longer applies, its
 * games and snapshots are dropped before the new folder and flags are written, while the old
 * folder can still be told from the new one. The rest of the program hears of it through optional
 * hooks.
 */
#include "store/external_folder_setting.h"

#include "platform/texts.h"

#include <algorithm>

std::u16string folderOfChosenPath(std::u16string_view path)
{
    const size_t cut = path.find_last_of(u"\\/:");
    if (cut == std::u16string_view::npos) return {};
    // "C:\games\a.sgf" gives "C:\games", and "C:a.sgf" gives "C:" because the colon belongs to the
    // drive.
    return std::u16string(path.substr(0, path[cut] == u':' ? cut + 1 : cut));
}

namespace {

// The games of the old folder leave the group; their files stay where they are.
void dropExternalGames(EXTERNAL_SYNC_CONTEXT& c, int group)
{
    // The group on display already has its list in memory, and that list must be edited; a second
    // one loaded from disk would leave the shown list outdated.
    const bool current = c.games.groupNumber == group;
    GAME_LIST own;
    if (!current) openGameList(own, c.groups, group);
    GAME_LIST& list = current ? c.games : own;
    bool removedOpen = false;
    for (const EXTERNAL_ITEM& item : externalItemsOf(list)) {
        // The open game is noted before its entry is removed. The board is cleared once, after the
        // loop and the saving.
        removedOpen = removedOpen || (current && list.currentGame == item.gameNumber);
        removeGameEntry(list, c.groups, item.gameNumber);
    }
    saveChangedGameLists(list);
    if (c.groups.changed) saveGroupList(c.groups);
    if (removedOpen && c.hooks.clearBoard) c.hooks.clearBoard();
    if (current && c.hooks.refreshGameList) c.hooks.refreshGameList();
}

}  // namespace

bool applyExternalFolderSetting(EXTERNAL_SYNC_CONTEXT& c, int group, const EXTERNAL_FOLDER_SETTING& setting,
                                std::u16string& message)
{
    GROUP_INFO* entry = findGroup(c.groups, group);
    // This refusal leaves message untouched, unlike the missing folder below.
    if (!entry || group >= kExternalViewGroup) return false;
    if (setting.external && setting.folder.empty()) {
        message = loadTextCopy(kTextExternalFolderMissing);
        return false;
    }
    const bool hadFolder = entry->externalFolder && !entry->externalFolder->empty();
    // The folders are compared as exact text, so a different spelling of the same folder counts as
    // a change.
    const bool folderChanged = hadFolder && (!setting.external || *entry->externalFolder != setting.folder);
    if (folderChanged) {
        dropExternalGames(c, group);
        std::erase_if(c.state.snapshots, [group](const EXTERNAL_SNAPSHOT& s) { return s.group == group; });
        // The group table was handed to other functions meanwhile, so the entry is looked up again
        // before it is written.
        entry = findGroup(c.groups, group);
    }
    if (setting.external) {
        entry->flags |= kGroupViewing | kGroupExternal;
        entry->externalFolder = setting.folder;
    } else {
        entry->flags &= ~kGroupExternal;
        entry->externalFolder.reset();
    }
    c.groups.changed = true;
    return true;
}
