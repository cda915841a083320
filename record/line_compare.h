// Comparing a new line with the variations already in a record, so that a line
// brought back from study is not stored twice.
#pragma once

#include "record/kifu_record.h"

#include <vector>

constexpr int kMaxLineCandidates = 64;

enum LineCompareResult : int {
    LINES_DIFFER = 0,       // no common move
    LINES_EQUAL = 1,        // the same line
    LINE_CONTINUES = 2,     // the new line goes on where the variation ends
    LINE_ENDS_INSIDE = 3,   // the new line ends inside the variation
    LINES_PART = 4,         // a common beginning, then a difference
};

struct LINE_COMPARISON {
    int length = 0;  // the number after the common moves
    int result = LINES_DIFFER;
    std::vector<CKifuRecord*> chain;  // the variation compared, then the nested ones followed
};

// The children of the record's links numbered n - 1 and n, in list order (at most 64).
std::vector<CKifuRecord*> collectVariationsAt(CKifuRecord& record, int n);
// Compares the variation with the line, both starting at number n; marks and setup
// stones of the variation are stepped over, nested variations followed.
LINE_COMPARISON compareLines(CKifuRecord& variation, CKifuRecord& line, int n);
