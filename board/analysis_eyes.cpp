// False eyes: a link point of a chain that looks like an eye of the chains
// around it but can be broken from the diagonals.
#include "board/analysis.h"

#include <algorithm>

// The chains' states must be known before this runs, because the tests below ask which chains are
// dead and which empty regions are settled. Two chains can share a link point, so each point is
// listed once.
void CTerritoryAnalysis::detectFalseEyes()
{
    falseEyes_.clear();
    for (const AnalysisRegion& chain : regions_) {
        if (chain.id == 0 || !chain.isChain())
            continue;
        for (int i = 0; i < chain.linkCount; ++i) {
            const ANALYSIS_LINK& link = chain.links[i];
            const bool known = std::any_of(falseEyes_.begin(), falseEyes_.end(), [&](ANALYSIS_POINT p) {
                return p.x == link.x && p.y == link.y;
            });
            if (!known && isFalseEye(chain, link))
                falseEyes_.push_back({link.x, link.y});
        }
    }
}

bool CTerritoryAnalysis::isFalseEye(const AnalysisRegion& chain, const ANALYSIS_LINK& link)
{
    const int x = link.x;
    const int y = link.y;
    const int own = chain.kind;
    const int opponent = chain.opponentKind();
    const int emptyId = regionIdAt(x, y);
    if (emptyId == 0 || !at(emptyId).isEmpty())
        return false;
    // With a live opponent on the region it is no enclosed eye space, so the question of a false
    // eye does not arise.
    for (const std::int16_t n : newestFirst(at(emptyId).neighbours))
        if (at(n).kind == opponent && !at(n).isDead())
            return false;

    // Order: left, right, above, below.
    constexpr int dx[4] = {-1, 1, 0, 0};
    constexpr int dy[4] = {0, 0, -1, 1};
    int empties = 0;
    int opponents = 0;
    for (int d = 0; d < 4; ++d) {
        const std::uint8_t v = map_[cell(x + dx[d], y + dy[d])];
        empties += v == kMapEmpty;
        opponents += v == opponent;
    }
    // The point may have one empty neighbour at most. Any opposing stone still on the map next to
    // it rules it out, dead or not.
    if (empties >= 2 || opponents > 0)
        return false;

    auto holds = [this](int px, int py, int value) { return map_[cell(px, py)] == value; };
    // Opposing stones on two opposite corners cut the chains around the point from each other. For
    // (5,5) that means (4,4) with (6,6), or (6,4) with (4,6).
    const bool diagonal = (holds(x - 1, y - 1, opponent) && holds(x + 1, y + 1, opponent)) ||
                          (holds(x + 1, y - 1, opponent) && holds(x - 1, y + 1, opponent));

    std::vector<std::int16_t> collected;
    bool allSecure = true;
    bool suspicious = false;
    for (int d = 0; d < 4; ++d) {
        const int nx = x + dx[d];
        const int ny = y + dy[d];
        if (!holds(nx, ny, own))
            continue;
        collected.push_back(regionIdMap_[cell(nx, ny)]);
        // The two diagonal points of P on this neighbour's side.
        const int ax = dx[d] != 0 ? nx : x - 1;
        const int ay = dx[d] != 0 ? y - 1 : ny;
        const int bx = dx[d] != 0 ? nx : x + 1;
        const int by = dx[d] != 0 ? y + 1 : ny;
        const std::uint8_t a = map_[cell(ax, ay)];
        const std::uint8_t b = map_[cell(bx, by)];
        if (!(a == kMapEmpty || a == own || b == kMapEmpty || b == own))
            allSecure = false;
        if (a != kMapEmpty && b != kMapEmpty)
            suspicious = true;
    }
    // Without a diagonal pair the point goes on only if some own neighbour has neither an empty
    // nor an own corner beside it.
    if (allSecure && !diagonal)
        return false;
    if (!diagonal && !suspicious)
        return false;

    // The flags are shared with hasOtherEyeSource and cleared for each link point. A chain already
    // visited from a group partner is therefore not tested again in the loop below.
    std::fill(visited_.begin(), visited_.end(), false);
    for (const std::int16_t n : collected) {
        if (n == 0 || visited_[static_cast<size_t>(n)] || at(n).isDead())
            continue;
        visited_[static_cast<size_t>(n)] = true;
        // One chain is enough: if it hangs on the region by a single contact and has no eye
        // elsewhere, it can be captured there and the point has to be filled.
        if (touchesOnce(at(n), emptyId) && !hasOtherEyeSource(at(n), emptyId))
            return true;
    }
    return false;
}

// The chain touches the region at no more than one point-neighbour pair.
bool CTerritoryAnalysis::touchesOnce(const AnalysisRegion& chain, int emptyId) const
{
    int touches = 0;
    for (const ANALYSIS_POINT p : chain.points) {
        // Reads beyond the edge find 0, because decompose clears the whole id map and fills in
        // board points alone. The caller has ruled out 0 as emptyId, so the edge cannot match.
        touches += regionIdMap_[cell(p.x - 1, p.y)] == emptyId;
        touches += regionIdMap_[cell(p.x + 1, p.y)] == emptyId;
        touches += regionIdMap_[cell(p.x, p.y - 1)] == emptyId;
        touches += regionIdMap_[cell(p.x, p.y + 1)] == emptyId;
    }
    return touches <= 1;
}

// Whether the chain (or its group through it) can make an eye elsewhere than
// in the region left out.
bool CTerritoryAnalysis::hasOtherEyeSource(const AnalysisRegion& chain, int emptyId)
{
    for (const std::int16_t regionId : newestFirst(chain.libertyRegions)) {
        if (regionId == emptyId)
            continue;
        const AnalysisRegion& e = at(regionId);
        // A settled region has no live stones of both colours around it, or its contact was
        // decided, so it counts as an eye source at once.
        if (e.state == kStateSettled)
            return true;
        // A single point shared by several chains starts at 0, since it may be just another link
        // between them. A larger region starts at its size: 3 points touched by this chain alone
        // stay 3 and give true.
        int value = e.size == 1 && e.neighbours.size() > 1 ? 0 : e.size;
        for (const std::int16_t n : newestFirst(e.neighbours)) {
            const AnalysisRegion& other = at(n);
            if (other.isDead())
                continue;
            if (other.kind != chain.kind) {
                // A live opponent takes away the value gathered so far; entries that follow in the
                // loop can still add to it.
                value = 0;
                continue;
            }
            if (visited_[static_cast<size_t>(n)])
                continue;
            // Marking the chain before the recursion below means that no chain is entered twice,
            // which lets the walk through a group come to an end.
            visited_[static_cast<size_t>(n)] = true;
            // A chain can be undecided while its group is dead, because marking one member dead
            // changes the group but not the other members.
            if (other.groupId >= 0 && at(other.groupId).isDead())
                value += other.size;
            else if (other.groupId >= 0 && other.groupId == chain.groupId) {
                // A partner in the same group may supply the eye, so its other empty regions are
                // searched too. If it has none, the value of this region stays as it is.
                if (hasOtherEyeSource(other, emptyId))
                    return true;
            } else {
                // A live friendly chain outside the group shares the region, so it is not credited
                // to this chain.
                value = 0;
            }
        }
        if (value > 0)
            return true;
    }
    return false;
}
