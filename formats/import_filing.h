// Which group an imported record goes to: the group choices of dialog 156 and
// the automatic filing by the game type read from the header.
#pragma once

#include "store/game_info.h"
#include "store/group_list.h"
#include "store/settings.h"

#include <string>
#include <vector>

// Group choice values besides the group numbers.
constexpr int kImportGroupAuto = -2;
constexpr int kImportGroupCurrent = -1;

struct IMPORT_GROUP_CHOICE {
    int value = kImportGroupAuto;   // kImportGroupAuto, kImportGroupCurrent or a group number
    std::u16string text;
};

// "<自動振り分け>", "<現在のグループ>", then "G%d: %s" for every group that does not
// mirror an external folder (numbered from 1 in the text).
std::vector<IMPORT_GROUP_CHOICE> importGroupChoices(const GROUP_TABLE& groups);

// The group of a working mode: the one last used in that mode if it carries the
// mode's flag, else the first group that does, else group 0.
int groupForMode(const GROUP_TABLE& groups, const SETTINGS_INFO& settings, int mode);

// The working mode an imported game is filed under by its header.
int filingModeOf(const GAME_ID_INFO& header);

// The group a choice stands for; startGroup is the group current when the import began.
int resolveImportGroup(int choice, int startGroup, const GAME_ID_INFO& header, const GROUP_TABLE& groups,
                       const SETTINGS_INFO& settings);

// Groups no record may be imported into: an external folder's mirror, the external view.
bool isExternalImportGroup(const GROUP_TABLE& groups, int group);
