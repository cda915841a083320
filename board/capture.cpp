// Liberty search, chain settling and the capture, suicide tests. The searches walk
// chains with an explicit stack in the order a recursive walk would take, so a chain
// that fills the board cannot exhaust the call stack.
#include "board/igo_board_base.h"

#include <array>

namespace {

constexpr int kNeighbours = 4;

struct Frame {
    int x;
    int y;
    int next;  // next neighbour to look at: left, below, right, above
};

// The neighbour in the given direction, false when it is off the board.
bool neighbour(int x, int y, int dir, int maxIndex, int& nx, int& ny)
{
    nx = x;
    ny = y;
    switch (dir) {
    case 0: if (x == 0) return false; nx = x - 1; return true;
    case 1: if (y >= maxIndex) return false; ny = y + 1; return true;
    case 2: if (x >= maxIndex) return false; nx = x + 1; return true;
    default: if (y == 0) return false; ny = y - 1; return true;
    }
}

bool holdsStone(const GRID_STATE& p)
{
    return p.colour == COLOUR_BLACK || p.colour == COLOUR_WHITE;
}

// A liberty right beside the stone: its chain has one without a walk.
bool touchesEmptyPoint(const GridTable& g, int x, int y, int maxIndex)
{
    // Points are stored column by column, so a step of kGridLines changes x and a step of 1
    // changes y. The edge tests come first to keep the index on the board.
    const int i = pointIndex(x, y);
    return (x > 0 && !holdsStone(g[i - kGridLines])) || (y < maxIndex && !holdsStone(g[i + 1])) ||
           (x < maxIndex && !holdsStone(g[i + kGridLines])) || (y > 0 && !holdsStone(g[i - 1]));
}

}  // namespace

// Finds the table by address, so a copy of a point belongs to neither table and gives null. The
// tested grid counts only while testedGrid is set.
GridTable* CIgoBoardBase::gridHolding(const GRID_STATE& p)
{
    auto inside = [&p](GridTable& table) { return &p >= table.data() && &p < table.data() + kGridPoints; };
    if (inside(grid))
        return &grid;
    if (testedGrid && inside(*testedGrid))
        return testedGrid;
    return nullptr;
}

// Returns 2 when the chain has a liberty, 1 when the whole chain was walked without finding one,
// and 0 when the start was already visited or finished. The walk stops at the first liberty and
// leaves its stones marked CHAIN_VISITED, so settleChain has to follow before another search uses
// the marks.
int CIgoBoardBase::findLiberty(int x, int y, int colour)
{
    GridTable& g = testedGrid ? *testedGrid : grid;
    uint8_t& start = chainMarks[pointIndex(x, y)];
    if (start != CHAIN_UNVISITED)
        return start == CHAIN_HAS_LIBERTY ? 2 : 0;
    start = CHAIN_VISITED;
    // A point is marked before it is pushed and so enters once at most; kGridPoints frames are
    // enough.
    std::array<Frame, kGridPoints> stack;
    int depth = 0;
    stack[depth++] = {x, y, 0};
    while (depth > 0) {
        Frame& f = stack[depth - 1];
        if (f.next == kNeighbours) {
            --depth;
            continue;
        }
        int nx, ny;
        if (!neighbour(f.x, f.y, f.next++, maxIndex, nx, ny))
            continue;
        const GRID_STATE& n = g[pointIndex(nx, ny)];
        if (!holdsStone(n))
            return 2;
        if (n.colour != colour)
            continue;
        uint8_t& mark = chainMarks[pointIndex(nx, ny)];
        if (mark == CHAIN_HAS_LIBERTY)
            return 2;
        if (mark != CHAIN_UNVISITED)
            continue;
        mark = CHAIN_VISITED;
        stack[depth++] = {nx, ny, 0};
    }
    return 1;
}

// Follows the CHAIN_VISITED marks rather than colours, starting where findLiberty started.
// Settling replaces the mark, so a stone is counted once and the walk ends.
void CIgoBoardBase::settleChain(int x, int y, bool captured)
{
    GridTable& g = testedGrid ? *testedGrid : grid;
    auto settle = [&](int px, int py) {
        uint8_t& mark = chainMarks[pointIndex(px, py)];
        GRID_STATE& p = g[pointIndex(px, py)];
        mark = CHAIN_FINISHED;
        if (!captured) {
            if (holdsStone(p))
                mark = CHAIN_HAS_LIBERTY;  // later searches meeting it stop at once
            return;
        }
        // A full log drops further entries, but counting and removal go on.
        if (captureLogCount < kCaptureLogSize)
            captureLog[captureLogCount++] = {kCaptureLogCaptured, 0, p.moveNumber, static_cast<uint8_t>(px),
                                             static_cast<uint8_t>(py), static_cast<int16_t>(capturingMoveNumber)};
        // Emptying points here cannot give a liberty to another chain of the same colour: if it
        // touched them, it would be the same chain.
        if (removeStones) {
            p.colour = COLOUR_EMPTY;
            p.mark = 0;
        }
        ++capturedStones;
        lastCapturedX = px;
        lastCapturedY = py;
    };
    if (chainMarks[pointIndex(x, y)] != CHAIN_VISITED)
        return;
    std::array<Frame, kGridPoints> stack;
    int depth = 0;
    settle(x, y);
    stack[depth++] = {x, y, 0};
    while (depth > 0) {
        Frame& f = stack[depth - 1];
        if (f.next == kNeighbours) {
            --depth;
            continue;
        }
        int nx, ny;
        if (!neighbour(f.x, f.y, f.next++, maxIndex, nx, ny) || chainMarks[pointIndex(nx, ny)] != CHAIN_VISITED)
            continue;
        settle(nx, ny);
        stack[depth++] = {nx, ny, 0};
    }
}

// The stone must already stand in testGrid, and placed must be that very element, since its
// position is computed from its address. With recordIt false the captures are counted and logged
// but the stones stay. The single-capture record and the log are reset in either case.
int CIgoBoardBase::captureAround(GridTable& testGrid, GRID_STATE& placed, bool recordIt)
{
    const auto offset = &placed - testGrid.data();
    if (offset < 0 || offset >= kGridPoints)
        return 0;
    const int x = static_cast<int>(offset) / kGridLines;
    const int y = static_cast<int>(offset) % kGridLines;
    if (!isOnBoard(x, y))
        return 0;
    lastSingleCapture.capturedX = -1;
    lastSingleCapture.placedX = -1;
    captureLogCount = 0;
    capturedStones = 0;
    removeStones = recordIt;
    capturingMoveNumber = placed.moveNumber;
    testedGrid = &testGrid;

    // Most neighbours touch an empty point themselves: their chain lives without a
    // search, and the marks are cleared only when a chain has to be walked.
    bool marksCleared = false;
    const int opponent = placed.colour == COLOUR_WHITE ? COLOUR_BLACK : COLOUR_WHITE;
    // Left, below, right, above: the order of the walks.
    const bool inside[kNeighbours] = {x > 0, y < maxIndex, x < maxIndex, y > 0};
    const int step[kNeighbours] = {-kGridLines, 1, kGridLines, -1};
    for (int dir = 0; dir < kNeighbours; ++dir) {
        if (!inside[dir] || testGrid[offset + step[dir]].colour != opponent)
            continue;
        const int nx = x + (dir == 0 ? -1 : dir == 2 ? 1 : 0);
        const int ny = y + (dir == 1 ? 1 : dir == 3 ? -1 : 0);
        if (touchesEmptyPoint(testGrid, nx, ny, maxIndex))
            continue;
        if (!marksCleared) {
            chainMarks.fill(CHAIN_UNVISITED);
            marksCleared = true;
        }
        // Two neighbours can belong to one chain. In a trial run its stones are still there after
        // the first walk, and without this test they would be searched again.
        if (chainMarks[pointIndex(nx, ny)] != CHAIN_UNVISITED)
            continue;
        const int found = findLiberty(nx, ny, opponent);
        settleChain(nx, ny, found == 1);
    }
    // The stored count stops at 255, while the returned count does not.
    if (recordIt)
        placed.capturedCount = static_cast<uint8_t>(capturedStones > 255 ? 255 : capturedStones);
    if (capturedStones == 1)
        lastSingleCapture = {lastCapturedX, lastCapturedY, x, y, placed.moveNumber};
    testedGrid = nullptr;
    return capturedStones;
}

// Judges the grid as it stands: the stone must already be placed, and surrounding opponent chains
// are not removed first. It reuses settleChain with removal off, so a chain without liberties
// shows up as a count above zero. That overwrites capturedStones and the log, so results of an
// earlier captureAround must be read before this call.
bool CIgoBoardBase::isSuicide(GRID_STATE& placed)
{
    GridTable* g = gridHolding(placed);
    if (!g)
        return false;
    const auto offset = &placed - g->data();
    const int x = static_cast<int>(offset) / kGridLines;
    const int y = static_cast<int>(offset) % kGridLines;
    capturedStones = 0;
    captureLogCount = 0;
    chainMarks.fill(CHAIN_UNVISITED);
    removeStones = false;
    testedGrid = g;
    const int found = findLiberty(x, y, placed.colour);
    settleChain(x, y, found == 1);
    testedGrid = nullptr;
    return capturedStones > 0;
}
