// Command 32838: the options dialog, the system's print dialog and the one page.
#pragma once

#include <string>

#include <windows.h>

class CIgoBoard;

// The system's print dialog, replaceable for tests: a printer context or null.
using PrintDialogFn = HDC (*)(HWND owner);
extern PrintDialogFn g_printDialog;
// Where the job is written instead of the printer (tests), empty for the printer.
extern std::wstring g_printOutputPath;

void registerPrintCommands(CIgoBoard& board);
// Command 32791, the shown game as an SGF file.
void registerSgfSaveCommand(CIgoBoard& board);
// Runs the whole command on the board; false when nothing was printed.
bool printGame(CIgoBoard& board);
