// What the cloud polling of a board window keeps between its runs.
#pragma once

#include "mailgo/cloud_registry.h"

#include <map>
#include <string>

constexpr int kCloudPollPauseSeconds = 120;

struct CLOUD_SESSION {
    CLOUD_REGISTRY* registry = nullptr;  // the program's registry; null: the cloud is not used
    int fiveSecondCounter = 0;
    int minuteCounter = 0;
    int pauseSeconds = 0;                // after an intake or a failed one
    bool updateNoticeShown = false;      // "the cloud file was updated" shown, not yet taken in
    // Files whose intake failed, with the write time they had then: not taken in
    // again until that time changes.
    std::map<std::u16string, CLOUD_TIME> failedTimes;
};
