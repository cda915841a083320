// The territory analysis on finished 19x19 positions: the whole analysis
// (decomposition, judgement, marks, count) and a recount on its own.
#include "board/analysis.h"
#include "platform/host/host_platform.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

// A game played out: a winding border, invasions left dead on both sides.
const std::vector<std::string> kFinishedGame = {
    "...X.....XO........", "..X.X....XO..O.....", "...X....XXO.....O..", ".......X.OO.........",
    "..O....XO.O...X....", ".......XXO..........", "........XOO....O...", "...X...XXXO.........",
    "......XXOOO.........", ".....X.XO.......X..", "..X..XOOO.O.........", "....XO.O.......O...",
    "...XXO..............", "..XOO...O.....X....", "..XO.................", ".XXO.....O.........",
    "X.XO..X........O...", ".XO.................", "XXO.................",
};

// Small territories everywhere: many regions, groups and links.
const std::vector<std::string> kFragmented = {
    ".X.O.X.O.X.O.X.O.X.", "XX.OOXX.OOXX.OOXX.O", "..XXO..XXO..XXO..XX", "OOX.OOOX.OOOX.OOOX.",
    ".OX.O.OX.O.OX.O.OX.", "XOXXO.XOXXOXXOXXO.X", ".XO.XOX.O.XO.XOX.O.", "OXO.X.OXO.X.OXO.X.O",
    "XX.OOXX.OOXX.OOXX.O", "..XXO..XXO..XXO..XX", "OOX.OOOX.OOOX.OOOX.", ".OX.O.OX.O.OX.O.OX.",
    "XOXXO.XOXXOXXOXXO.X", ".XO.XOX.O.XO.XOX.O.", "OXO.X.OXO.X.OXO.X.O", "XX.OOXX.OOXX.OOXX.O",
    "..XXO..XXO..XXO..XX", "OOX.OOOX.OOOX.OOOX.", ".OX.O.OX.O.OX.O.OX.",
};

// Turns text rows into the analysis input. Rows run down and columns across, while colour is
// indexed column first: the X at row 0, column 3 of the finished game lands in colour[3 * 19 + 0]
// = colour[57] as 1. Prisoners and maxIndex keep their defaults, 0 and 18.
ANALYSIS_POSITION position(const std::vector<std::string>& rows)
{
    ANALYSIS_POSITION p;
    p.moveCount = 250;
    p.komi = 6.5f;
    // The list must hold 19 rows, as y is not checked against its size. Row length is checked: a
    // twentieth character is ignored, and a short row leaves the rest of its points empty.
    for (int y = 0; y < 19; ++y)
        for (int x = 0; x < 19 && x < static_cast<int>(rows[y].size()); ++x)
            p.colour[x * 19 + y] = rows[y][x] == 'X' ? 1 : rows[y][x] == 'O' ? 2 : 0;
    return p;
}

// Index 0 picks the finished game, any other value the fragmented one. The reference stays valid
// because both lists are constants at namespace scope.
const std::vector<std::string>& rowsFor(int64_t index)
{
    return index == 0 ? kFinishedGame : kFragmented;
}

void BM_WholeAnalysis(benchmark::State& state)
{
    ScopedHostPlatform host;
    const ANALYSIS_POSITION p = position(rowsFor(state.range(0)));
    // One object serves all iterations, so each start() after the first works over the results of
    // the run before.
    CTerritoryAnalysis analysis;
    for (auto _ : state) {
        analysis.start(p);
        benchmark::DoNotOptimize(analysis.blackScore());
    }
    // Region ids begin at 1 and slot 0 is unused, so the next id less one is the number of region
    // records.
    state.counters["regions"] = analysis.nextRegionId() - 1;
    state.counters["valid"] = analysis.valid();
}
BENCHMARK(BM_WholeAnalysis)->Arg(0)->Arg(1);

void BM_Recount(benchmark::State& state)
{
    ScopedHostPlatform host;
    CTerritoryAnalysis analysis;
    // Analysed once ahead of the loop, which leaves only the count in the timing.
    analysis.start(position(rowsFor(state.range(0))));
    for (auto _ : state) {
        analysis.countTerritory();
        benchmark::DoNotOptimize(analysis.whiteScore());
    }
}
BENCHMARK(BM_Recount)->Arg(0)->Arg(1);

}  // namespace
