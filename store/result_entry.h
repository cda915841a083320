// The log of played games and their results ("対局記録"): result groups, each a
// list of entries, kept apart from the stored games themselves.
#pragma once

#include "store/game_info.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Slot counts are 16-bit in the files.
constexpr int kMaxResultSlots = 32767;

struct RESULT_ENTRY {
    PACKED_DATE startDate;        // 1
    PACKED_DATE endDate;          // 2
    std::u16string place;         // 3
    std::u16string firstName;     // 4
    int16_t blackSelector = 0;    // 5: 1 = secondName played black, else firstName did
    int16_t handicap = 0;         // 6: stones, 0 = none
    float komi = 0;               // 7: points
    int16_t index = 0;            // 8: the entry's slot in its list
    int16_t winner = 0;           // 9: GameResult
    float margin = 0;             // 10: as in GAME_ID_INFO
    int16_t value11 = 0;          // 11, 12: kept unchanged
    int16_t value12 = 0;
    std::u16string gameName;      // 13
    std::u16string comment;       // 14: empty = absent
    std::u16string secondName;    // 15
};

const std::u16string& blackName(const RESULT_ENTRY& e);
const std::u16string& whiteName(const RESULT_ENTRY& e);
// Stores the names with the first as Black.
void setPlayers(RESULT_ENTRY& e, std::u16string black, std::u16string white);

struct RESULT_LIST {
    std::vector<std::optional<RESULT_ENTRY>> slots;
};

// Puts the entry into the first empty slot, or appends one; returns the slot, or
// -1 when the list is full. The entry's index is set to its slot.
int addResultEntry(RESULT_LIST& list, RESULT_ENTRY entry);
int resultEntryCount(const RESULT_LIST& list);

struct RESULT_GROUP {
    int16_t value1 = 0;           // 1: kept unchanged
    int16_t slotCount = 0;        // 2: entry slots of the group's list
    std::u16string name;          // 3
};

struct RESULT_GROUP_TABLE {
    std::vector<std::optional<RESULT_GROUP>> slots;
};

// The slot of the group with that name, or -1.
int findResultGroup(const RESULT_GROUP_TABLE& groups, std::u16string_view name);
// A new group in the first empty slot, or appended; its slot or -1.
int addResultGroup(RESULT_GROUP_TABLE& groups, std::u16string name);
