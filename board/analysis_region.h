// One region of the territory analysis: a chain of stones, a connected empty
// area, or a group of chains joined by diagonal or one-point-jump links.
#pragma once

#include <cstdint>
#include <vector>

// Region kinds; a group record takes the kind of its first chain.
constexpr std::int32_t kRegionBlack = 1;
constexpr std::int32_t kRegionWhite = 2;
constexpr std::int32_t kRegionEmpty = 3;

// Region states.
constexpr std::int32_t kStateUndecided = 0;
constexpr std::int32_t kStateAlive = 1;
constexpr std::int32_t kStateDead = 2;
constexpr std::int32_t kStateUnsettled = 3;
constexpr std::int32_t kStateSettled = 4;  // empty regions
constexpr std::int32_t kStateOpen = 7;  // initial state of empty regions
constexpr std::int32_t kStateEvaluating = 8;
constexpr std::int32_t kStateInContact = 9;  // temporary, during a contact evaluation

struct ANALYSIS_POINT {
    std::uint8_t x;
    std::uint8_t y;
};

// A connection point: code bit 1 = diagonal across a horizontal neighbour,
// bit 2 = across a vertical one; in the working link list 3 and 4 are
// one-point jumps along a row and along a column.
struct ANALYSIS_LINK {
    std::uint8_t x;
    std::uint8_t y;
    std::uint8_t code;
};

constexpr int kMaxRegionLinks = 4;

// Id lists keep the newest id last; walks go newest first (see newestFirst).
using RegionIdList = std::vector<std::int16_t>;

struct AnalysisRegion {
    std::int32_t kind = kRegionEmpty;
    std::int32_t state = kStateUndecided;
    std::int16_t id = 0;
    std::uint8_t startX = 0;
    std::uint8_t startY = 0;
    std::uint8_t minX = 100;
    std::uint8_t maxX = 0;
    std::uint8_t minY = 100;
    std::uint8_t maxY = 0;
    ANALYSIS_LINK links[kMaxRegionLinks] = {};
    std::int16_t linkCount = 0;
    std::int16_t size = 0;
    RegionIdList neighbours;     // chain: opponent chains; empty region: chains touching it
    RegionIdList libertyRegions; // chain or group: empty regions it touches
    std::int16_t groupId = -1;
    RegionIdList members;        // group record: its chains
    std::vector<ANALYSIS_POINT> points;

    bool isEmpty() const { return kind == kRegionEmpty; }
    bool isGroup() const { return !members.empty(); }
    bool isChain() const { return !isEmpty() && !isGroup(); }
    bool isDead() const { return state == kStateDead; }
    int opponentKind() const { return kind == kRegionBlack ? kRegionWhite : kRegionBlack; }

    // Adds a link point; the same point ORs its code in, a fifth point is dropped.
    void addLink(const ANALYSIS_LINK& link);
    void widenBox(int x, int y);
    void widenBox(const AnalysisRegion& other);
    // This region's bounding box lies inside the other's.
    bool boxInside(const AnalysisRegion& other) const;
};

// Walks an id list newest first, as the lists are built by pushing in front.
struct NewestFirst {
    const RegionIdList& list;
    auto begin() const { return list.rbegin(); }
    auto end() const { return list.rend(); }
};
inline NewestFirst newestFirst(const RegionIdList& list) { return {list}; }

// Appends id unless the list holds it already.
void addIdOnce(RegionIdList& list, std::int16_t id);
