// The working modes: their labels, the group each one shows, the finished-games
// toggle and the packed place that the settings keep for the next start.
#pragma once

#include "board/working_mode.h"
#include "store/group_list.h"
#include "store/settings.h"

// Entered from another mode, the Go book becomes kModeGoBook.
constexpr int kModeGoBookEntered = 4608;

bool isFinishedMode(int mode);
// The mode kept for the next start: a finished mode counts as its base mode.
int baseMode(int mode);
// The bar label of a mode (a string id, or 0 with the literal in labelText).
int modeLabelId(int mode);
std::u16string modeLabelText(int mode);

// 32900, 32901, 32902 -> 1, 16, 256 (0 for any other command).
int modeOfSwitchCommand(int command);

// The slot of the settings' remembered group per mode (modes 1, 2, 16, 32, 64,
// 256, 8192, 4096), or -1 for a mode without one.
int rememberedGroupSlot(int mode);

// The group flag bits that belong to a mode.
int groupFlagsOfMode(int mode);

// The group a mode opens: the one remembered for it when it still exists and is
// of the mode's kind, else the first whose flags share a bit with the mode (mode
// 0: the first without flags), else the first group; -1 when there is none.
int chooseGroupForMode(const GROUP_TABLE& groups, const SETTINGS_INFO& settings, int mode);
// Remembers the group for the mode when the group is of the mode's kind.
void rememberGroupForMode(SETTINGS_INFO& settings, const GROUP_TABLE& groups, int mode, int group);

// The finished group of a base mode (2 for 1, 32 for 16), when one exists; else 0.
int finishedCounterpart(const GROUP_TABLE& groups, int mode);
// Where the finished-games toggle goes from a mode (0: it does nothing there).
int toggledFinishedMode(int mode);

// The settings' packed place: mode in the high 16 bits, group in the low 16.
int32_t packLastPlace(int mode, int group);
int lastPlaceMode(int32_t place);
int lastPlaceGroup(int32_t place);

// The mode a start opens: the one stored when it has a button set, else play and record.
int startupMode(const SETTINGS_INFO& settings);
bool modeHasButtonSet(int mode);
