// Decisions of the board window about commands: what a command does to a running
// animation and to the territory analysis before it runs, and when the point
// commands of the board popup may change the record.
#pragma once

class CIgoBoardBase;

enum class CommandEffect {
    None,            // leaves the animation and the analysis alone
    PauseAnimation,  // stepping through the record while the animation waits
    StopAnimation,
    StopAll,         // replaces or rebuilds the record: the analysis ends as well
};

CommandEffect commandEffect(int command);
// Opens another game or rebuilds the record from elsewhere: an open record correction
// ends first, so its copy of the old game never lands in the new one.
bool commandReplacesRecord(int command);

// The popup's point commands (place stone, position fix, setup stones) change the
// record on the clicked point: not on a protected game, during the analysis or
// during free handicap placement.
bool pointCommandsAllowed(const CIgoBoardBase& board);
