// Reading and writing SGF texts: a 300-move game with comments and variations, and a
// hostile text of 10000 player names (each once cost a member-list search and an add).
#include "formats/sgf_reader.h"
#include "formats/sgf_save.h"
#include "platform/host/host_platform.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Times the SGF reader and writer on texts built in memory, so no file access is measured. The
// read benchmarks parse into a fresh board, game and member table in each iteration; the write
// benchmark parses once and then repeats only the conversion to bytes. Each benchmark calls host()
// first to install the shared platform.
constexpr int kGameLength = 300;

HostPlatform& host()
{
    static HostPlatform platform;
    setPlatform(&platform);
    return platform;
}

// Both letters stay within a to s, the 19 lines of the board: n = 3 gives 21 % 19 = 2 and 33 % 19
// = 14, hence "co".
std::u16string point(int n) { return {char16_t(u'a' + n * 7 % 19), char16_t(u'a' + n * 11 % 19)}; }

std::u16string gameText()
{
    std::u16string text = u"(;FF[4]GM[1]SZ[19]KM[6.5]PB[Black]PW[White]";
    for (int n = 1; n <= kGameLength; ++n) {
        text += (n % 2 ? u";B[" : u";W[") + point(n) + u"]";
        if (n % 10 == 0) text += u"C[a comment\non two lines]";
        // Six two-move variations in all, after moves 50, 100 and so on to 300. Their moves are
        // not part of the item count.
        if (n % 50 == 0) text += u"(;W[" + point(n + 1) + u"];B[" + point(n + 2) + u"])";
    }
    return text + u")";
}

void BM_ReadGame(benchmark::State& state)
{
    host();
    const std::u16string text = gameText();
    for (auto _ : state) {
        CIgoBoardBase board;
        GAME_ID_INFO game;
        MEMBER_TABLE members;
        readSgfRecord(board, game, &members, {}, text);
        benchmark::DoNotOptimize(board.mainRecord->getEntryCount());
    }
    state.SetItemsProcessed(state.iterations() * kGameLength);
}

void BM_WriteGame(benchmark::State& state)
{
    host();
    CIgoBoardBase board;
    GAME_ID_INFO game;
    MEMBER_TABLE members;
    readSgfRecord(board, game, &members, {}, gameText());
    SETTINGS_INFO settings;
    settings.sgfEncoding = SGF_CHARSET_UTF8;
    for (auto _ : state) benchmark::DoNotOptimize(sgfFileBytes(board, game, members, settings, false));
    state.SetItemsProcessed(state.iterations() * kGameLength);
}

void BM_ReadManyPlayerNames(benchmark::State& state)
{
    host();
    std::u16string text = u"(;";
    // The letter repeats every 26 names and the point every 19, so the 10000 properties hold 26 *
    // 19 = 494 different names; the rest are repeats.
    for (int i = 0; i < 10000; ++i) text += u"PB[p" + std::u16string(1, char16_t(u'a' + i % 26)) + point(i) + u"]";
    text += u";B[aa])";
    for (auto _ : state) {
        CIgoBoardBase board;
        GAME_ID_INFO game;
        MEMBER_TABLE members;
        readSgfRecord(board, game, &members, {}, text);
        benchmark::DoNotOptimize(game.blackMember);
    }
}

}  // namespace

BENCHMARK(BM_ReadGame);
BENCHMARK(BM_WriteGame);
BENCHMARK(BM_ReadManyPlayerNames);
