// One running copy per logon: the resident instance registers in the shared block,
// a second start hands its file over to it and ends.
#pragma once

#include <string>

#include <windows.h>

// The main window of a live resident instance (class "MORIVO"), or null. Reads
// the block only: nothing of this process is registered or written.
HWND findResidentWindow();

// Hands a start-up file to the resident (command 32773), or brings it forward
// (32770) when there is none or the path cannot be handed over. Waits, bounded,
// until the resident has taken the path, so two hand-overs cannot mix.
void handOverToResident(HWND resident, const std::u16string& path);

// Takes the resident slot of the block for the main window. False when another
// live instance registered first (the caller hands over instead).
bool registerInstance(HWND mainWindow);
void unregisterInstance(HWND mainWindow);

// The resident's side of commands 32773 and 32771: the path from its field,
// which is then cleared.
std::u16string takeHandedOverPath();
std::u16string takeSharedOpenPath();

// Command 32770: a minimised window comes back, any other comes to the top.
void bringWindowForward(HWND window);
