// The result files on disk, in the folder "GameResult" of the data folder:
// "GameResultGroup.dat" and one "List%05d.dat" per group slot.
#pragma once

#include "store/result_entry.h"

#include <string>

std::u16string resultFolderPath();
std::u16string resultGroupFilePath();
std::u16string resultListFilePath(int group);

// Missing files are empty tables without a message. A damaged file shows the
// damaged-data message (what was read stays); a file of another version its
// message and an empty table. Either is kept as ".damaged" before the next save
// replaces it. False for a damaged or incompatible file.
bool loadResultGroups(RESULT_GROUP_TABLE& groups);
bool loadResultList(int group, RESULT_LIST& list);

// True only when at least one group was written.
bool saveResultGroups(const RESULT_GROUP_TABLE& groups);
bool saveResultList(int group, const RESULT_LIST& list);

// The group's list file, or the group file when group is negative; true when it is gone.
bool deleteResultFile(int group);
