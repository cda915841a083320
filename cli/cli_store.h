// The data store under --data DIR for the commands that change it: the folder
// and its default groups are made when missing, as the program does at its first start.
#pragma once

#include "store/game_list.h"
#include "store/group_list.h"
#include "store/member_list.h"
#include "store/settings.h"

#include <string>

struct CLI_STORE {
    SETTINGS_INFO settings;
    GROUP_TABLE groups;
    GAME_LIST games;
    MEMBER_TABLE members;
};

// Opens the store and makes group (or, when group < 0, the group current at the
// program's last exit) the current one. False, after saying why, when it cannot.
bool openCliStore(const std::string& dataRoot, int group, CLI_STORE& store);

// The working mode that a group's kind stands for (16 for a group of no known kind).
int modeOfGroup(const GROUP_TABLE& groups, int group);

// A whole decimal number within [low, high].
bool readCliNumber(const std::string& text, int low, int high, int& value);
