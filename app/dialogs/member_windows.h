// The member list (dialog 147), the member settings dialog (145) and the name
// choice (148) on screen.
#pragma once

#include <windows.h>

class CIgoBoard;

// Command 32801.
void openMemberList(CIgoBoard& board);
// Adds (member -1) or changes a member; the member number, or -1 when cancelled.
int editMember(CIgoBoard& board, HWND owner, int member);
// Another member's number, or -1. The reference flag picks a member to edit instead.
int chooseMemberName(CIgoBoard& board, HWND owner, bool reference, int editing);
