// The groups in which games are filed, and GroupIdList.dat.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// Group type flags.
enum GroupFlag : int32_t {
    kGroupMailGo = 0x001,
    kGroupFinishedMailGo = 0x002,
    kGroupPlay = 0x010,
    kGroupFinishedPlay = 0x020,
    kGroupProblems = 0x040,
    kGroupViewing = 0x100,
    kGroupExternal = 0x200,
};

constexpr int kGroupSlots = 107;          // group numbers 0-106
constexpr int kUserGroupLimit = 100;      // groups the user may add, numbers below 100
constexpr int kExternalViewGroup = 106;   // the external-record view; never in the file

struct GROUP_INFO {
    int16_t groupNumber = 0;
    int16_t nameLength = 0;               // of name, in code units
    std::u16string name;
    int32_t gameCount = 0;                // highest game number in use + 1
    int32_t currentGame = 0;              // current when the group was last left
    int32_t flags = 0;                    // GroupFlag bits
    int32_t listChangeCount = -1;         // raised with every game added or deleted
    std::optional<std::u16string> externalFolder;
};

struct GROUP_TABLE {
    std::array<std::optional<GROUP_INFO>, kGroupSlots> slots;
    bool changed = false;
};

// Highest group number in use + 1.
int groupSlotEnd(const GROUP_TABLE& table);
int groupCount(const GROUP_TABLE& table);
GROUP_INFO* findGroup(GROUP_TABLE& table, int number);

// Loads GroupIdList.dat into table; returns the file's slot count (0 when it is
// missing). Incompatible or damaged files show their message.
int loadGroupList(GROUP_TABLE& table);
// Saves every slot; returns the number of groups written (0 when the write failed).
int saveGroupList(GROUP_TABLE& table);

// Adds the default groups when the table is empty, or completes a lone group
// without flags. Returns how many were added.
int createDefaultGroups(GROUP_TABLE& table);

// False, after the limit notice, when the user may add no more groups.
bool mayAddGroup(const GROUP_TABLE& table);

// Adds a group and creates its folder; returns its number, or -1 when refused.
int addGroup(GROUP_TABLE& table, GROUP_INFO entry);

// Deletes a group after asking; refused with a notice for the current group or
// one that holds games. True when deleted.
bool deleteGroup(GROUP_TABLE& table, int number, int currentGroup);
