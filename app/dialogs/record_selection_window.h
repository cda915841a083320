// Dialog 256 "棋譜の選択" (command 32963); its filters and rows are in
// store/record_selection.h.
#pragma once

class CIgoBoard;

void openRecordSelection(CIgoBoard& board);
void registerRecordSelectionCommands(CIgoBoard& board);
