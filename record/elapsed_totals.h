// Thinking time added up per player over one record line.
#pragma once

class CKifuRecord;

struct ELAPSED_TOTALS {
    long long white = 0;  // seconds
    long long black = 0;
};

// Odd numbers are Black's, even numbers White's.
ELAPSED_TOTALS sumElapsed(CKifuRecord& record);
