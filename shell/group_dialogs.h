// The group list (dialog 152) and the group settings dialog (153) without their
// windows: rows, enabling, the box rules, and what "設定" stores.
#pragma once

#include "shell/board_shell.h"
#include "store/external_sync.h"
#include "store/group_list.h"

#include <functional>
#include <string>
#include <vector>

enum : int {
    kGroupListDialog = 152,
    kGroupSettingsDialog = 153,
};

// Boxes and fields of dialog 153.
enum : int {
    kGroupMailBox = 1084,
    kGroupFinishedMailBox = 1085,
    kGroupPlayBox = 1086,
    kGroupFinishedPlayBox = 1088,
    kGroupViewingBox = 1087,
    kGroupExternalBox = 1090,
    kGroupFolderLabel = 1179,
    kGroupFolderEdit = 1045,
    kGroupFolderButton = 1003,
};

constexpr int kGroupTypeTextUnits = 127;

// The names of the type flags joined by ", ".
std::u16string groupTypeText(int flags);

struct GROUP_LIST_ROW {
    int group = 0;
    std::u16string number;  // "%5d", the number plus 1
    std::u16string games;   // "%5d", or "－" when unknown
    std::u16string name;
    std::u16string type;
};
GROUP_LIST_ROW groupListRow(const GROUP_INFO& group, int games);
// Every group in number order; gamesOf gives a group's stored games (-1: unknown).
std::vector<GROUP_LIST_ROW> groupListRows(const GROUP_TABLE& groups, const std::function<int(int)>& gamesOf);
// The games stored in a group's lists, the empty scratch game left out; -1 when a
// list file could not be read.
int storedGameCount(int group);

// Widths of the four columns in twentieths of the client width.
std::vector<int> groupListColumnWidths(int clientWidth);

struct GROUP_LIST_SELECTION {
    bool editEnabled = false;
    bool deleteEnabled = false;
    std::u16string status;  // status bar field 0
};
// A row was selected: only an empty group other than the current one may go.
GROUP_LIST_SELECTION selectGroupRow(int group, int currentGroup, int games);
// The status text that refuses deleting the group, empty when it may be deleted.
std::u16string groupDeleteRefusal(int group, int currentGroup, int games);

// --- Dialog 153 ------------------------------------------------------------------------
struct GROUP_DIALOG {
    bool newGroup = true;
    int group = -1;             // the group changed, -1 for a new one
    int shownNumber = 0;        // item 1043
    std::u16string name;
    int flags = 0;
    std::u16string folder;
};

// The number a new group will get plus 1 (0 when there is no room).
int nextGroupNumberShown(const GROUP_TABLE& groups);
GROUP_DIALOG newGroupDialog(const GROUP_TABLE& groups);
GROUP_DIALOG editGroupDialog(const GROUP_INFO& group);

struct GROUP_BOX {
    int id = 0;
    bool checked = false;
    bool enabled = true;
};
// The six boxes and the three folder controls (1179, 1045, 1003; checked unused).
std::vector<GROUP_BOX> groupDialogView(const GROUP_DIALOG& d);
const GROUP_BOX* findGroupBox(const std::vector<GROUP_BOX>& view, int id);

void clickGroupBox(GROUP_DIALOG& d, int id, bool checked);

enum class GroupConfirm { Done, NeedsName, NeedsFolder };
// "設定" with the typed name and folder. NeedsFolder: the folder box shows `message`.
GroupConfirm confirmGroupDialog(GROUP_DIALOG& d, const std::u16string& name, const std::u16string& folder,
                                std::u16string& message);

// Stores a confirmed dialog: adds the new group or changes the existing one. A
// changed or removed external folder first takes the group's open game off the
// board (saving its changes), so nothing is later written into the emptied
// group. Returns the group number, -1 when refused.
int storeGroupDialog(CBoardShell& shell, EXTERNAL_SYNC_CONTEXT& context, const GROUP_DIALOG& d);

// After each group dialog: the mode buttons follow the groups (the command facts
// read them), the finished counterpart of the mode is found again and the
// may-move-to-finished flag is cleared.
void afterGroupDialog(CBoardShell& shell);
