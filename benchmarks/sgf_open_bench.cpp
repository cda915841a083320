// Opening records: a few thousand varied SGF files, held as bytes in memory, each
// decoded, read into a record tree and replayed into the position shown, as opening a
// file does. The files are legal games of varying length with captures, nested
// variations, comments, marks, handicaps and three charsets (ASCII, UTF-8, Shift_JIS).
#include "formats/code_page.h"
#include "formats/record_text.h"
#include "formats/sgf_reader.h"
#include "platform/host/host_platform.h"
#include "platform/utf.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kFileCount = 2000;

HostPlatform& host()
{
    static HostPlatform platform;
    setPlatform(&platform);
    return platform;
}

struct Random {
    uint32_t seed;
    int below(int n)
    {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
    }
};

struct Move {
    int x;
    int y;
};

// Legal moves from the position after the given moves, played by the board's own rules.
std::vector<Move> playOn(const std::vector<Move>& start, int count, bool smallBoard, Random& random)
{
    CIgoBoardBase board;
    board.createMainRecord();
    board.setBoardSize(smallBoard);
    for (const Move& m : start) {
        if (m.x < 0) board.passMove();
        else board.playMove(m.x, m.y);
    }
    std::vector<Move> moves;
    int tries = 0;
    while (static_cast<int>(moves.size()) < count && tries++ < count * 20) {
        const Move m{random.below(board.size), random.below(board.size)};
        if (board.playMove(m.x, m.y)) moves.push_back(m);
    }
    return moves;
}

std::u16string sgfPoint(const Move& m) { return {char16_t(u'a' + m.x), char16_t(u'a' + m.y)}; }

enum class Charset { Ascii, Utf8, ShiftJis };

std::u16string commentText(Charset charset, int n)
{
    if (charset == Charset::Ascii) return u"move " + std::u16string(1, char16_t(u'0' + n % 10)) + u" is [good\\]\nreally";
    return u"ここは好手です。\n第" + std::u16string(1, char16_t(u'0' + n % 10)) + u"手の変化";
}

void appendMoves(std::u16string& text, const std::vector<Move>& moves, int firstNumber, Charset charset, Random& random)
{
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const int n = firstNumber + static_cast<int>(i);
        text += (n % 2 ? u";B[" : u";W[") + sgfPoint(moves[i]) + u"]";
        if (random.below(12) == 0) text += u"C[" + commentText(charset, n) + u"]";
        if (random.below(40) == 0) text += u"TR[" + sgfPoint(moves[i]) + u"]LB[" + sgfPoint(moves[i]) + u":A]";
    }
}

std::string encode(const std::u16string& text, Charset charset)
{
    if (charset == Charset::ShiftJis) return encodeCodePageLenient(kCodePageShiftJis, text);
    return utf16ToUtf8(text);
}

std::string sgfFile(int index)
{
    Random random{static_cast<uint32_t>(index) * 7919u + 17u};
    const Charset charset = static_cast<Charset>(index % 3);
    const bool smallBoard = index % 7 == 0;
    const int length = 40 + random.below(smallBoard ? 120 : 260);
    const int handicap = index % 5 == 0 ? 2 + random.below(3) : 0;

    std::u16string text = u"(;FF[4]GM[1]SZ[" + std::u16string(smallBoard ? u"13" : u"19") + u"]";
    if (charset == Charset::Utf8) text += u"CA[UTF-8]";
    if (charset == Charset::ShiftJis) text += u"CA[Shift_JIS]";
    text += charset == Charset::Ascii ? u"PB[Black Player]PW[White Player]EV[Club Cup]"
                                      : u"PB[山田太郎]PW[鈴木一郎]EV[名人戦]";
    text += u"DT[2024-05-06]KM[6.5]RE[B+R]";

    std::vector<Move> stones;  // handicap stones as the board plays them
    if (handicap) {
        text += u"HA[" + std::u16string(1, char16_t(u'0' + handicap)) + u"]AB";
        const Move corners[] = {{3, 3}, {15, 15}, {15, 3}, {3, 15}};
        for (int i = 0; i < handicap; ++i) {
            const Move m = smallBoard ? Move{corners[i].x * 9 / 15, corners[i].y * 9 / 15} : corners[i];
            text += u"[" + sgfPoint(m) + u"]";
            if (!stones.empty()) stones.push_back({-1, -1});  // White passes between them
            stones.push_back(m);
        }
    }
    const std::vector<Move>& start = stones;
    std::vector<Move> line = playOn(start, length, smallBoard, random);
    const int firstNumber = handicap ? 2 : 1;

    // Forks along the main line in the standard form: the line goes on in the first
    // variation, an alternative to the move there follows in the second.
    std::vector<int> forks;
    for (int f = random.below(4); f > 0; --f) forks.push_back(5 + random.below(static_cast<int>(line.size()) - 6));
    std::sort(forks.begin(), forks.end());
    forks.erase(std::unique(forks.begin(), forks.end()), forks.end());
    std::u16string closing;
    int done = 0;
    for (const int at : forks) {
        appendMoves(text, {line.begin() + done, line.begin() + at}, firstNumber + done, charset, random);
        std::vector<Move> before = start;
        before.insert(before.end(), line.begin(), line.begin() + at);
        std::u16string alternative = u")(";
        appendMoves(alternative, playOn(before, 3 + random.below(12), smallBoard, random), firstNumber + at, charset,
                    random);
        closing = alternative + u")" + closing;
        text += u"(";
        done = at;
    }
    appendMoves(text, {line.begin() + done, line.end()}, firstNumber + done, charset, random);
    text += closing + u")";
    return encode(text, charset);
}

}  // namespace

namespace {

const std::vector<std::string>& sgfFiles()
{
    static const std::vector<std::string> files = [] {
        host();
        std::vector<std::string> all;
        for (int i = 0; i < kFileCount; ++i) all.push_back(sgfFile(i));
        return all;
    }();
    return files;
}

void BM_OpenSgfFiles(benchmark::State& state)
{
    host();
    const std::vector<std::string>& files = sgfFiles();
    std::size_t next = 0;
    int64_t bytes = 0;
    // The group's member list lives on between files, as in the program.
    MEMBER_TABLE members;
    for (auto _ : state) {
        const std::string& file = files[next];
        next = (next + 1) % files.size();
        CIgoBoardBase board;
        GAME_ID_INFO game;
        readSgfRecord(board, game, &members, {}, decodeRecordBytes(file));
        benchmark::DoNotOptimize(board.prisonersOfBlack);
        bytes += static_cast<int64_t>(file.size());
    }
    state.SetBytesProcessed(bytes);
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_OpenSgfFiles);
