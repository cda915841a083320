// The group list (dialog 152) and the group settings dialog (153) on screen.
#pragma once

#include "store/external_sync.h"

#include <windows.h>

class CIgoBoard;

// Command 32828.
void openGroupList(CIgoBoard& board, EXTERNAL_SYNC_STATE& sync);
// Adds (group -1) or changes a group; the group number, or -1 when cancelled or refused.
int editGroup(CIgoBoard& board, HWND owner, EXTERNAL_SYNC_STATE& sync, int group);
