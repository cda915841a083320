/*
 * Grows a region's link list, bounding box and id lists item by item; a link or id that is already
 * there is merged or skipped instead of stored twice.
 */
#include "board/analysis_region.h"

#include <algorithm>

void AnalysisRegion::addLink(const ANALYSIS_LINK& link)
{
    for (int i = 0; i < linkCount; ++i) {
        if (links[i].x == link.x && links[i].y == link.y) {
            links[i].code |= link.code;
            return;
        }
    }
    if (linkCount < kMaxRegionLinks)
        links[linkCount++] = link;
}

void AnalysisRegion::widenBox(int x, int y)
{
    // The box starts inverted, minima 100 and maxima 0, so the first point sets all four sides.
    minX = std::min<std::uint8_t>(minX, static_cast<std::uint8_t>(x));
    maxX = std::max<std::uint8_t>(maxX, static_cast<std::uint8_t>(x));
    minY = std::min<std::uint8_t>(minY, static_cast<std::uint8_t>(y));
    maxY = std::max<std::uint8_t>(maxY, static_cast<std::uint8_t>(y));
}

void AnalysisRegion::widenBox(const AnalysisRegion& other)
{
    minX = std::min(minX, other.minX);
    maxX = std::max(maxX, other.maxX);
    minY = std::min(minY, other.minY);
    maxY = std::max(maxY, other.maxY);
}

bool AnalysisRegion::boxInside(const AnalysisRegion& other) const
{
    // Shared edges count as inside, so a box lies inside itself.
    return minX >= other.minX && maxX <= other.maxX && minY >= other.minY && maxY <= other.maxY;
}

void addIdOnce(RegionIdList& list, std::int16_t id)
{
    if (std::find(list.begin(), list.end(), id) == list.end())
        list.push_back(id);
}
