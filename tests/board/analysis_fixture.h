// Positions for the analysis tests drawn as rows of text, top row first:
// X black, O white, anything else empty.
#pragma once

#include "board/analysis.h"

#include <string>
#include <vector>

inline ANALYSIS_POSITION positionFromRows(const std::vector<std::string>& rows, int moveCount = 200,
                                          float komi = 0)
{
    ANALYSIS_POSITION p;
    p.maxIndex = static_cast<int>(rows.size()) - 1;
    p.moveCount = moveCount;
    p.komi = komi;
    for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
        for (int x = 0; x < static_cast<int>(rows[y].size()); ++x) {
            const char c = rows[y][x];
            p.colour[x * 19 + y] = c == 'X' ? 1 : c == 'O' ? 2 : 0;
        }
    }
    return p;
}

inline std::string joinRows(const std::vector<std::string>& rows)
{
    std::string text;
    for (const std::string& row : rows)
        text += row + "\n";
    return text;
}
