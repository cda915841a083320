// The players named in games: MemberIdList.dat and "MemberIdList%03d.dat".
#pragma once

#include "store/game_info.h"

#include <optional>
#include <string>
#include <vector>

constexpr int kMemberFiles = 128;
constexpr int kMemberSlotsPerFile = 256;

// Member kinds.
enum MemberKind : int16_t { kMemberGeneral = 0, kMemberSelf = 1, kMemberOpponent = 2, kMemberExternal = 4 };

struct MEMBER_INFO {
    int16_t memberNumber = 0;
    int16_t memberKind = 0;          // MemberKind
    std::u16string name;
    std::u16string mailAddress;      // or an alias
    PACKED_DATE registered;
    PACKED_DATE secondDate;
    int16_t value1 = 0;              // kept unchanged
    int16_t value2 = 0;              // kept unchanged (stored under tag 9)
    // The main member of an alias (0 = none), tag 8, written only for an alias so
    // other members keep the eight-item form. mailAddress then holds the main
    // member's name, which is what other copies show.
    int16_t aliasOf = 0;
};

struct MEMBER_FILE {
    std::vector<std::optional<MEMBER_INFO>> slots;   // at most kMemberSlotsPerFile
    bool changed = false;
};

struct MEMBER_TABLE {
    std::vector<MEMBER_FILE> files;                  // at most kMemberFiles
};

// The path of member file k (0 is MemberIdList.dat).
std::u16string memberFilePath(int fileNumber);

// Loads files 0, 1, ... until one is missing; returns the number of members.
// Incompatible or damaged files show their message.
int loadMemberLists(MEMBER_TABLE& table);
// Rewrites the files marked as changed; returns the number of members (0 when a write failed).
int saveMemberLists(MEMBER_TABLE& table);

int memberCount(const MEMBER_TABLE& table);
MEMBER_INFO* findMember(MEMBER_TABLE& table, int memberNumber);
MEMBER_INFO* findMemberByName(MEMBER_TABLE& table, std::u16string_view name);
// The name of a member, empty when there is none with that number.
std::u16string memberName(MEMBER_TABLE& table, int memberNumber);

// Adds a member under the lowest free number (from 1) in the first free slot;
// returns the number, or -1 when the table is full.
int addMember(MEMBER_TABLE& table, MEMBER_INFO member);
// Marks a member's file as changed after the caller edited it.
void markMemberChanged(MEMBER_TABLE& table, int memberNumber);
bool removeMember(MEMBER_TABLE& table, int memberNumber);
