// CloudData.dat and the time files in the data folder: loading with the program's
// messages, and saving whatever changed with the store's safe write.
#pragma once

#include "mailgo/cloud_registry.h"

#include <string>

enum CloudTextId {
    kTextCloudIncompatible = 14100,
    kTextCloudReadTitle = 14101,
    kTextCloudNextMoveSaved = 14102,
    kTextCloudStudySaved = 14103,
    kTextCloudStudySentStatus = 14104,
    kTextCloudWriteFailedMailInstead = 14105,
    kTextCloudFileUpdated = 14106,
    kTextCloudSgfCreated = 14107,
    kTextCloudOpponentFileUnread = 14108,
    kTextCloudSaveFailed = 14109,
};

std::u16string cloudDataPath();
std::u16string cloudTimePath(int block);

// Reads the registry from the data folder (an empty one when there is no file).
void loadCloudRegistry(CLOUD_REGISTRY& reg);
// Writes CloudData.dat when it changed and every changed time block. False when a
// write failed; what was not written stays marked for the next save.
bool saveCloudRegistry(CLOUD_REGISTRY& reg);
