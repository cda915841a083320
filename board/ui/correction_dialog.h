// The record-correction dialog (288): modeless beside the board, one at a time. Its
// logic is CRecordCorrection; this file shows what that says and passes buttons on.
#pragma once

class CIgoBoard;

void registerCorrectionCommands(CIgoBoard& board);
void openRecordCorrection(CIgoBoard& board);
// Ends an open correction as "閉じる" does (before anything replaces the record).
void closeRecordCorrection();
bool recordCorrectionOpen();
// A click on an empty point while the dialog inserts moves; true when it took the click.
bool correctionTakesClick(CIgoBoard& board, int x, int y);
// The full refresh of the correction's board puts the deleted moves on as ghosts.
void placeCorrectionGhosts(CIgoBoard& board);
