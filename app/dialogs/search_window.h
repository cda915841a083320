// The search window 170 "検索" beside the study board (its command 32805): the
// words, the kept search strings, the hits, and a click that shows a hit.
#pragma once

#include <windows.h>

class CIgoBoard;

// Opens the window, or closes it when it is open.
void toggleSearchWindow(CIgoBoard& board);
HWND searchWindow();
void registerSearchCommands(CIgoBoard& board);
