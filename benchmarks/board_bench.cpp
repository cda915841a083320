// Rebuilding positions from the record: one full rebuild of a 300-move game, and a
// full rebuild at every position of it (what stepping through a game costs).
#include "board/igo_board_base.h"
#include "platform/host/host_platform.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace {

constexpr int kGameLength = 300;

// A legal 300-move game from a fixed pseudo-random sequence of points.
std::unique_ptr<CIgoBoardBase> playedGame()
{
    static HostPlatform host;
    setPlatform(&host);
    auto board = std::make_unique<CIgoBoardBase>();
    board->createMainRecord();
    uint32_t seed = 12345;
    while (board->moveCount < kGameLength) {
        seed = seed * 1103515245u + 12345u;
        const int p = static_cast<int>((seed >> 8) % kGridPoints);
        board->playMove(p / kGridLines, p % kGridLines);
    }
    return board;
}

void BM_RebuildWholeGame(benchmark::State& state)
{
    auto board = playedGame();
    board->viewMove = -1;
    for (auto _ : state) {
        board->rebuildPosition(false);
        benchmark::DoNotOptimize(board->prisonersOfBlack);
    }
    state.SetItemsProcessed(state.iterations() * kGameLength);
}
BENCHMARK(BM_RebuildWholeGame);

void BM_StepThroughEveryPosition(benchmark::State& state)
{
    auto board = playedGame();
    for (auto _ : state) {
        for (int n = 1; n <= kGameLength; ++n) {
            board->viewMove = n;
            board->rebuildPosition(false);
        }
        benchmark::DoNotOptimize(board->prisonersOfWhite);
    }
    state.SetItemsProcessed(state.iterations() * kGameLength);
}
BENCHMARK(BM_StepThroughEveryPosition);

}  // namespace
