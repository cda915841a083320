/*
 * Draws the analysed position by comparing two values at each point: the real stone and what the
 * analysis map holds. A stone the map still agrees with becomes a capital letter, one it differs
 * from a small letter.
 */
#include "board/analysis_diagram.h"

namespace {

char pointChar(const CTerritoryAnalysis& a, int x, int y)
{
    const std::uint8_t value = a.mapAt(x, y);
    const std::uint8_t real = a.realColourAt(x, y);
    // Real stones come first, so a dead stone inside counted territory shows as x or o, not as +
    // or -.
    if (real != kMapEmpty) {
        if (value == real)
            return real == kMapBlack ? 'X' : 'O';
        return real == kMapBlack ? 'x' : 'o';
    }
    if (value == kMapFalseEye)
        return '#';
    if (a.labelAt(x, y) == kLabelBlackTerritory)
        return '+';
    if (a.labelAt(x, y) == kLabelWhiteTerritory)
        return '-';
    return '.';
}

}  // namespace

std::string analysisDiagram(const CTerritoryAnalysis& analysis)
{
    std::string text;
    for (int y = 0; y <= analysis.maxIndex(); ++y) {
        for (int x = 0; x <= analysis.maxIndex(); ++x)
            text += pointChar(analysis, x, y);
        text += '\n';
    }
    return text;
}
