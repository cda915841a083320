/*
 * Turns groups into list rows and carries a group's settings from the table into an editable copy
 * and back. A GROUP_DIALOG is filled for a new or an existing group, changed by clicks, shown
 * through a view computed afresh from its flags, and confirmed before it is stored. The group
 * table stays untouched until storing, which also deals with the open game and the external folder
 * before it writes the entry. Deleting is judged from a game count in which -1 means unknown.
 */
#include "shell/group_dialogs.h"

#include "platform/format.h"
#include "platform/texts.h"
#include "shell/modes.h"
#include "store/external_folder_setting.h"
#include "store/game_list.h"
#include "store/store_texts.h"

#include <array>

namespace {

// The order here is the order of the names in the joined type text.
constexpr std::array<std::pair<int, int>, 7> kTypeNames = {{
    {kGroupMailGo, 12310},
    {kGroupFinishedMailGo, 12311},
    {kGroupPlay, 12312},
    {kGroupFinishedPlay, 12313},
    {kGroupProblems, 12314},
    {kGroupViewing, 12315},
    {kGroupExternal, 12316},
}};

constexpr std::array<std::pair<int, int>, 5> kKindBoxes = {{
    {kGroupMailBox, kGroupMailGo},
    {kGroupFinishedMailBox, kGroupFinishedMailGo},
    {kGroupPlayBox, kGroupPlay},
    {kGroupFinishedPlayBox, kGroupFinishedPlay},
    {kGroupViewingBox, kGroupViewing},
}};

// kGroupExternal is left out, so comparing the masked flags with kGroupViewing asks whether
// viewing is the one kind set. kGroupProblems has no box but still counts as a kind.
constexpr int kKindFlags = kGroupMailGo | kGroupFinishedMailGo | kGroupPlay | kGroupFinishedPlay | kGroupProblems |
                           kGroupViewing;

int flagOfBox(int id)
{
    for (auto [box, flag] : kKindBoxes)
        if (box == id)
            return flag;
    // No flag belongs to the id, which is also the answer for the external box; clickGroupBox
    // handles that one before it asks here.
    return 0;
}

}  // namespace

std::u16string groupTypeText(int flags)
{
    std::u16string text;
    for (auto [flag, id] : kTypeNames) {
        if (!(flags & flag))
            continue;
        if (!text.empty())
            text += u", ";
        text += loadTextCopy(id);
    }
    // The cut counts UTF-16 units and may fall inside the last name.
    if (text.size() > kGroupTypeTextUnits)
        text.resize(kGroupTypeTextUnits);
    return text;
}

GROUP_LIST_ROW groupListRow(const GROUP_INFO& group, int games)
{
    return {group.groupNumber, formatText(u"%5d", group.groupNumber + 1),
            games < 0 ? std::u16string(u"－") : formatText(u"%5d", games), group.name, groupTypeText(group.flags)};
}

std::vector<GROUP_LIST_ROW> groupListRows(const GROUP_TABLE& groups, const std::function<int(int)>& gamesOf)
{
    std::vector<GROUP_LIST_ROW> rows;
    for (const auto& slot : groups.slots)
        if (slot)
            rows.push_back(groupListRow(*slot, gamesOf(slot->groupNumber)));
    return rows;
}

int storedGameCount(int group)
{
    int count = 0;
    const bool complete = forEachStoredGame(group, [&](const GAME_ID_INFO& game) {
        // Game 0 counts once it has a name; any higher number counts even without one.
        if (game.gameNumber > 0 || !game.gameName.empty())
            ++count;
        return true;
    });
    // A partial count is dropped, since a 0 from a half-read list would allow the group to be
    // deleted.
    return complete ? count : -1;
}

std::vector<int> groupListColumnWidths(int clientWidth)
{
    const int unit = clientWidth / 20;
    // The last two columns share what the division leaves, so the widths add up to the client
    // width: 415 gives a unit of 20 and the columns 40, 40, 167 and 168.
    const int rest = clientWidth - 4 * unit;
    return {2 * unit, 2 * unit, rest / 2, rest - rest / 2};
}

std::u16string groupDeleteRefusal(int group, int currentGroup, int games)
{
    // An unreadable list (-1) may still hold games, so it counts as holding some.
    if (group != currentGroup && games == 0)
        return {};
    return formatText(loadTextCopy(kTextGroupHasValidGames), group);
}

GROUP_LIST_SELECTION selectGroupRow(int group, int currentGroup, int games)
{
    GROUP_LIST_SELECTION s;
    s.editEnabled = true;
    // The same condition as in groupDeleteRefusal; the two must change together, or the button and
    // the refusal disagree.
    s.deleteEnabled = group != currentGroup && games == 0;
    if (!s.deleteEnabled)
        s.status = loadTextCopy(kTextGroupNotDeletable);
    return s;
}

int nextGroupNumberShown(const GROUP_TABLE& groups)
{
    // The first gap is taken before the end: with slots 0, 1 and 3 in use the number shown is 3,
    // for slot 2. Without a gap it is the slot after the last one, as long as that lies below
    // kUserGroupLimit.
    const int end = groupSlotEnd(groups);
    for (int slot = 0; slot < end && slot < kUserGroupLimit; ++slot)
        if (!groups.slots[slot])
            return slot + 1;
    return end < kUserGroupLimit ? end + 1 : 0;
}

GROUP_DIALOG newGroupDialog(const GROUP_TABLE& groups)
{
    GROUP_DIALOG d;
    d.shownNumber = nextGroupNumberShown(groups);
    return d;
}

GROUP_DIALOG editGroupDialog(const GROUP_INFO& group)
{
    GROUP_DIALOG d;
    d.newGroup = false;
    d.group = group.groupNumber;
    d.shownNumber = group.groupNumber + 1;
    d.name = group.name;
    d.flags = group.flags;
    // An external flag without the viewing kind is dropped here, so the dialog starts with that
    // box unticked.
    if (!(d.flags & kGroupViewing))
        d.flags &= ~kGroupExternal;
    d.folder = group.externalFolder.value_or(u"");
    return d;
}

std::vector<GROUP_BOX> groupDialogView(const GROUP_DIALOG& d)
{
    const bool external = (d.flags & kGroupExternal) != 0;
    // Only a pure viewing group may mirror a folder.
    const bool mayBeExternal = (d.flags & kKindFlags) == kGroupViewing;
    std::vector<GROUP_BOX> view;
    // While the group is external the other kinds are disabled, so the external or the viewing box
    // has to be unticked before another kind can be chosen.
    for (auto [box, flag] : kKindBoxes)
        view.push_back({box, (d.flags & flag) != 0, box == kGroupViewingBox || !external});
    view.push_back({kGroupExternalBox, external, mayBeExternal});
    for (int id : {kGroupFolderLabel, kGroupFolderEdit, kGroupFolderButton})
        view.push_back({id, false, external});
    return view;
}

const GROUP_BOX* findGroupBox(const std::vector<GROUP_BOX>& view, int id)
{
    for (const GROUP_BOX& b : view)
        if (b.id == id)
            return &b;
    return nullptr;
}

void clickGroupBox(GROUP_DIALOG& d, int id, bool checked)
{
    if (id == kGroupExternalBox) {
        // Ticking is accepted for a pure viewing group; with any other kind set, the click leaves
        // the flag cleared.
        if (checked && (d.flags & kKindFlags) == kGroupViewing)
            d.flags |= kGroupExternal;
        else
            d.flags &= ~kGroupExternal;
        return;
    }
    const int flag = flagOfBox(id);
    if (!flag)
        return;
    if (!checked) {
        d.flags &= ~flag;
        // The external flag cannot outlive the viewing kind it depends on.
        if (flag == kGroupViewing)
            d.flags &= ~kGroupExternal;
        return;
    }
    d.flags |= flag;
    // Each pair names one kind of game: live or finished.
    if (flag == kGroupMailGo) d.flags &= ~kGroupFinishedMailGo;
    if (flag == kGroupFinishedMailGo) d.flags &= ~kGroupMailGo;
    if (flag == kGroupPlay) d.flags &= ~kGroupFinishedPlay;
    if (flag == kGroupFinishedPlay) d.flags &= ~kGroupPlay;
    // Another kind beside viewing means the group is no longer purely viewing, so it cannot stay
    // external.
    if (flag != kGroupViewing)
        d.flags &= ~kGroupExternal;
}

GroupConfirm confirmGroupDialog(GROUP_DIALOG& d, const std::u16string& name, const std::u16string& folder,
                                std::u16string& message)
{
    const std::u16string request = loadTextCopy(kTextExternalFolderMissing);
    // The request shown in the box is no folder name.
    d.folder = folder == request ? std::u16string() : folder;
    // The folder is checked before the name, so when both are missing the folder is asked for
    // first. The name is taken over only on success, the folder in every case.
    if ((d.flags & kGroupExternal) && d.folder.empty()) {
        message = request;
        return GroupConfirm::NeedsFolder;
    }
    if (name.empty())
        return GroupConfirm::NeedsName;
    d.name = name;
    return GroupConfirm::Done;
}

int storeGroupDialog(CBoardShell& shell, EXTERNAL_SYNC_CONTEXT& context, const GROUP_DIALOG& d)
{
    GROUP_TABLE& groups = shell.groups;
    const bool external = (d.flags & kGroupExternal) != 0;
    if (d.newGroup) {
        GROUP_INFO entry;
        entry.name = d.name;
        entry.flags = d.flags;
        if (external)
            entry.externalFolder = d.folder;
        // A negative number means the group was not added, and then nothing is saved.
        const int number = addGroup(groups, std::move(entry));
        if (number >= 0)
            saveGroupList(groups);
        return number;
    }
    GROUP_INFO* entry = findGroup(groups, d.group);
    if (!entry)
        return -1;
    const bool hadFolder = entry->externalFolder && !entry->externalFolder->empty();
    // Only a folder that was set before can change or be removed. A first folder is covered by
    // externalChanges below and leaves the open game on the board.
    const bool folderChanges = hadFolder && (!external || *entry->externalFolder != d.folder);
    if (folderChanges && shell.currentGroup() == d.group && shell.games.currentGame > 0) {
        // A failed save returns before the folder, the entry or the board has been changed.
        if (shell.saveBeforeLeaving(false) == SaveOutcome::Failed)
            return -1;
        shell.openGame(0);
    }
    const bool externalChanges = folderChanges || (external && !hadFolder);
    if (externalChanges) {
        std::u16string message;
        if (!applyExternalFolderSetting(context, d.group, {external, d.folder}, message))
            return -1;
        // The entry is looked up again, so the pointer from before the folder was applied is not
        // relied on afterwards.
        entry = findGroup(groups, d.group);
    }
    const int flags = (d.flags & ~kGroupExternal) | (external ? kGroupExternal : 0);
    if (entry->name != d.name || entry->flags != flags || externalChanges) {
        entry->name = d.name;
        // nameLength has to follow each change of the name.
        entry->nameLength = static_cast<int16_t>(d.name.size());
        entry->flags = flags;
        groups.changed = true;
    }
    // A change flagged earlier and not yet saved is written here too, even when this dialog
    // altered nothing.
    if (groups.changed)
        saveGroupList(groups);
    return d.group;
}

void afterGroupDialog(CBoardShell& shell)
{
    shell.mayMoveToFinished = false;
    // In the other modes finishedCounterpart keeps its value.
    if (shell.mode == kModeMailGo || shell.mode == kModePlay)
        shell.finishedCounterpart = finishedCounterpart(shell.groups, shell.mode);
}
