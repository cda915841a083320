// Splitting the analysis map into regions: chains, empty areas and the groups
// of chains joined by diagonal or one-point-jump links; then who touches whom.
#include "board/analysis.h"

#include <algorithm>

namespace {

// Neighbour order of the fill: left, below, right, above.
constexpr int kFillDx[4] = {-1, 0, 1, 0};
constexpr int kFillDy[4] = {0, 1, 0, -1};

// A false-eye mark stands on an empty point, so it fills like one.
std::uint8_t regionColour(std::uint8_t value)
{
    // Stones keep their colour and any other value is treated as empty.
    return value == kMapBlack || value == kMapWhite ? value : kMapEmpty;
}

}  // namespace

bool CTerritoryAnalysis::decompose()
{
    valid_ = true;
    overflowed_ = false;
    // Starting at 1 instead of 0 keeps the division in endgameAccepted from ever having a zero
    // divisor.
    deadBlack_ = deadWhite_ = 1;
    std::fill(std::begin(regionIdMap_), std::end(regionIdMap_), std::int16_t{0});
    std::fill(std::begin(jumpMap_), std::end(jumpMap_), std::uint8_t{0});
    regions_.clear();
    // Never more than 400 entries, so references into the table stay valid.
    regions_.reserve(kMaxAnalysisRegionId + 1);
    // A placeholder takes slot 0, so that an id is also an index into the table and 0 in
    // regionIdMap_ can mean that no region has claimed the point.
    regions_.emplace_back();
    emptyRegions_ = 0;
    falseEyes_.clear();

    for (int y = 0; y <= maxIndex_; ++y) {
        for (int x = 0; x <= maxIndex_; ++x) {
            // Points claimed by an earlier fill or reached through a link are skipped, so each
            // point ends up in one region.
            if (regionIdMap_[cell(x, y)] != 0)
                continue;
            const std::uint8_t colour = regionColour(map_[cell(x, y)]);
            const int id = createRegion(colour, x, y);
            // The list belongs to one starting region. fillRegion adds the links and
            // reachLinkedChains follows them; for an empty region it stays empty and no group is
            // made.
            linkList_.clear();
            fillRegion(id, x, y, colour);
            if (overflowed_ || nextRegionId() > kMaxAnalysisRegionId)
                return false;
            if (!reachLinkedChains(id, colour))
                return false;
        }
    }
    return true;
}

int CTerritoryAnalysis::createRegion(std::uint8_t colour, int x, int y)
{
    AnalysisRegion r;
    r.kind = colour == kMapEmpty ? kRegionEmpty : colour;
    r.state = colour == kMapEmpty ? kStateOpen : kStateUndecided;
    r.id = static_cast<std::int16_t>(regions_.size());
    r.startX = static_cast<std::uint8_t>(x);
    r.startY = static_cast<std::uint8_t>(y);
    // The start point is counted here; fillRegion adds 1 for each further point just before it
    // moves there.
    r.size = 1;
    if (r.isEmpty())
        ++emptyRegions_;
    regions_.push_back(std::move(r));
    return regions_.back().id;
}

void CTerritoryAnalysis::fillRegion(int id, int x, int y, std::uint8_t colour)
{
    // Recursion for left, below and right; the step upwards is a loop.
    for (;;) {
        // The point is claimed before its neighbours are looked at, which keeps the recursion from
        // coming back to it.
        regionIdMap_[cell(x, y)] = static_cast<std::int16_t>(id);
        at(id).points.push_back({static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)});
        at(id).widenBox(x, y);
        int upX = -1;
        int upY = -1;
        for (int d = 0; d < 4; ++d) {
            const int nx = x + kFillDx[d];
            const int ny = y + kFillDy[d];
            if (!onBoard(nx, ny))
                continue;
            const std::uint8_t value = map_[cell(nx, ny)];
            if (regionIdMap_[cell(nx, ny)] == 0 && regionColour(value) == colour) {
                ++at(id).size;
                // Up is the last direction tried, so no recursive call can claim the noted point
                // before the loop moves there.
                if (d == 3) {
                    upX = nx;
                    upY = ny;
                } else {
                    fillRegion(id, nx, ny, colour);
                }
            } else if (colour != kMapEmpty && value == kMapEmpty) {
                // Links run through plain empty points. A point marked as a false eye does not
                // join chains.
                noteLink(nx, ny, kFillDx[d], kFillDy[d], colour);
            }
        }
        if (upX < 0)
            return;
        x = upX;
        y = upY;
    }
}

// The empty point (ex, ey) next to a chain, reached in direction (dx, dy), may
// join the chain diagonally or by a one-point jump to another of its colour.
void CTerritoryAnalysis::noteLink(int ex, int ey, int dx, int dy, std::uint8_t colour)
{
    const bool horizontal = dx != 0;
    bool appended = false;
    // These are the two points beside the empty one, across the direction of travel. From a stone
    // at (3,3) to the empty point (4,3) they are (4,2) and (4,4), the stone's diagonal neighbours.
    // Codes 1 and 2 store whether to look along the column or along the row.
    for (int side = -1; side <= 1; side += 2) {
        const int px = horizontal ? ex : ex + side;
        const int py = horizontal ? ey + side : ey;
        if (onBoard(px, py) && regionIdMap_[cell(px, py)] == 0 && map_[cell(px, py)] == colour) {
            appendLink(ex, ey, horizontal ? 1 : 2);
            appended = true;
        }
    }
    // This looks straight on past the empty point and can read one cell off the board, so the map
    // needs its margin here too.
    if (map_[cell(ex + dx, ey + dy)] == colour) {
        jumpMap_[point(ex, ey)] |= colour;
        // A point already listed for a diagonal gets no second entry for the jump.
        if (!appended)
            appendLink(ex, ey, horizontal ? 3 : 4);
    }
}

void CTerritoryAnalysis::appendLink(int x, int y, std::uint8_t code)
{
    if (linkList_.size() >= kAnalysisLinkCapacity) {
        // A full list drops the link and raises the flag. The callers test it after the fill, so a
        // position with too many links is given up instead of being grouped in part.
        overflowed_ = true;
        return;
    }
    linkList_.push_back({static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), code});
}

// Fills every chain the link list leads to; the fills append further links.
bool CTerritoryAnalysis::reachLinkedChains(int firstId, std::uint8_t colour)
{
    std::vector<std::int16_t> reached{static_cast<std::int16_t>(firstId)};
    // The loop goes by index and copies the entry, since the fill below can append to the list and
    // move it.
    for (size_t i = 0; i < linkList_.size(); ++i) {
        const ANALYSIS_LINK link = linkList_[i];
        // Codes 1 and 4 have their stones above and below the link point, codes 2 and 3 to the
        // left and right.
        const bool alongColumn = link.code == 1 || link.code == 4;
        for (int side = -1; side <= 1; side += 2) {
            const int cx = alongColumn ? link.x : link.x + side;
            const int cy = alongColumn ? link.y + side : link.y;
            // An earlier link may have claimed this chain in the meantime, so it is tested again.
            if (!onBoard(cx, cy) || regionIdMap_[cell(cx, cy)] != 0 || map_[cell(cx, cy)] != colour)
                continue;
            // A jump holds if the jump map has this colour alone. A point both colours can jump
            // across joins neither.
            if (link.code >= 3 && jumpMap_[point(link.x, link.y)] != colour)
                continue;
            if (reached.size() >= kAnalysisReachCapacity) {
                overflowed_ = true;
                return false;
            }
            const int id = createRegion(colour, cx, cy);
            // The chain reached keeps its diagonal links, and these are the points detectFalseEyes
            // examines later. Jumps are not kept.
            if (link.code <= 2)
                at(id).addLink(link);
            fillRegion(id, cx, cy, colour);
            if (overflowed_ || nextRegionId() > kMaxAnalysisRegionId)
                return false;
            reached.push_back(static_cast<std::int16_t>(id));
        }
    }
    return reached.size() < 2 || createGroup(reached);
}

bool CTerritoryAnalysis::createGroup(const std::vector<std::int16_t>& reached)
{
    const AnalysisRegion& first = at(reached.front());
    AnalysisRegion group;
    group.kind = first.kind;
    group.id = static_cast<std::int16_t>(regions_.size());
    group.startX = first.startX;
    group.startY = first.startY;
    // The size starts at 0 because it is summed from the members: chains of 3 and 2 stones make a
    // group of 5.
    group.size = 0;
    for (const std::int16_t id : reached) {
        AnalysisRegion& chain = at(id);
        chain.groupId = group.id;
        addIdOnce(group.members, id);
        group.widenBox(chain);
        group.size = static_cast<std::int16_t>(group.size + chain.size);
    }
    regions_.push_back(std::move(group));
    return nextRegionId() <= kMaxAnalysisRegionId;
}

void CTerritoryAnalysis::findAdjacency()
{
    // Neighbour order here: left, right, above, below.
    constexpr int dx[4] = {-1, 1, 0, 0};
    constexpr int dy[4] = {0, 0, -1, 1};
    std::vector<bool> met(regions_.size());
    for (AnalysisRegion& chain : regions_) {
        if (chain.id == 0 || !chain.isChain())
            continue;
        // The flags are per chain, so an empty region is listed once for each chain however many
        // points they share.
        std::fill(met.begin(), met.end(), false);
        for (const ANALYSIS_POINT p : chain.points) {
            for (int d = 0; d < 4; ++d) {
                const int nx = p.x + dx[d];
                const int ny = p.y + dy[d];
                const int otherId = onBoard(nx, ny) ? regionIdMap_[cell(nx, ny)] : 0;
                if (otherId == 0)
                    continue;
                AnalysisRegion& other = at(otherId);
                if (other.isEmpty()) {
                    if (met[static_cast<size_t>(otherId)])
                        continue;
                    met[static_cast<size_t>(otherId)] = true;
                    chain.libertyRegions.push_back(other.id);
                    other.neighbours.push_back(chain.id);
                    // A group collects its empty regions here but no neighbours, so code that
                    // needs the opponents around a group has to go through its members.
                    if (chain.groupId >= 0)
                        addIdOnce(at(chain.groupId).libertyRegions, other.id);
                } else if (other.kind == chain.opponentKind()) {
                    addIdOnce(chain.neighbours, other.id);
                    // There is no check for repeats here, so a chain can list the same opponent
                    // several times. testChainRegions adds a point for each entry when that
                    // opponent is dead, and a long contact weighs more.
                    other.neighbours.push_back(chain.id);
                }
            }
        }
    }
}
