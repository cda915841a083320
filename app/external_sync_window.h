// External record folders on the main board: the periodic step among the board's
// once-a-second duties and the immediate synchronisation of the "同期" button.
#pragma once

#include "store/external_sync.h"

class CIgoBoard;

// The board's synchronisation state, which the group dialog changes too; null
// before registerExternalSync.
EXTERNAL_SYNC_STATE* externalSyncStateOf(CIgoBoard& board);

// The current group now; true when its game list changed.
bool syncCurrentGroupOnWindow(CIgoBoard& board);

void registerExternalSync(CIgoBoard& board);
