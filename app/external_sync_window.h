// External record folders on the main board: the periodic step among the board's
// once-a-second duties and the immediate synchronisation of the "同期" button.
#pragma once

class CIgoBoard;

// The current group now; true when its game list changed.
bool syncCurrentGroupOnWindow(CIgoBoard& board);

void registerExternalSync(CIgoBoard& board);
