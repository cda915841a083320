// The program's one message loop.
#pragma once

#include <windows.h>

// Runs until the quit message and returns its exit code. Keys are first offered to
// the accelerator table on behalf of the top-level window that received them.
int runMessageLoop(HACCEL accelerators);
