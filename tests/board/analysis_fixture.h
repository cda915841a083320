// Positions for the analysis tests drawn as rows of text, top row first:
// X black, O white, anything else empty.
#pragma once

#include "board/analysis.h"

#include <algorithm>
#include <string>
#include <vector>

inline ANALYSIS_POSITION positionFromRows(const std::vector<std::string>& rows, int moveCount = 200,
                                          float komi = 0)
{
    ANALYSIS_POSITION p;
    p.maxIndex = static_cast<int>(rows.size()) - 1;
    p.moveCount = moveCount;
    p.komi = komi;
    // Rows or columns beyond the 19 lines of the table are not drawn.
    const int height = std::min(static_cast<int>(rows.size()), 19);
    for (int y = 0; y < height; ++y) {
        const int width = std::min(static_cast<int>(rows[y].size()), 19);
        for (int x = 0; x < width; ++x) {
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
