// Tidying a group's cloud registrations when its game lists are loaded: running
// games follow their name, finished games let go of the cloud a week after the
// last move went through it.
#pragma once

#include "mailgo/cloud_session.h"
#include "store/game_list.h"

constexpr int kCloudKeepFinishedDays = 7;

// Renames and releases as described; saves the registry and the game lists when
// something changed. True when something changed.
bool cleanUpCloudFiles(CLOUD_REGISTRY& reg, GAME_LIST& games);
