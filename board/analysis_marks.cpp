// Taking chains up as dead and putting them back, false-eye marks and the
// stones the user adds; all on the analysis map, never on the position.
#include "board/analysis.h"

namespace {

bool isStone(std::uint8_t value)
{
    return value == kMapBlack || value == kMapWhite;
}

}  // namespace

void CTerritoryAnalysis::setLabel(int x, int y, std::uint8_t kind)
{
    labels_[point(x, y)] = kind;
    if (view_)
        view_->analysisLabelChanged(x, y, kind);
}

void CTerritoryAnalysis::adjustPrisoners(std::uint8_t stoneColour, int delta)
{
    // A dead black stone is White's prisoner and the other way round.
    if (stoneColour == kMapBlack)
        prisonersOfWhite_ += delta;
    else
        prisonersOfBlack_ += delta;
}

// The clicked chain, or its whole group unless Shift is held. A point the
// table does not know as a chain (an empty region after re-analysis, or past
// a capacity stop) stands alone.
std::vector<ANALYSIS_POINT> CTerritoryAnalysis::pointsConcerned(int x, int y, bool shiftHeld) const
{
    const int id = regionIdAt(x, y);
    if (id == 0 || !at(id).isChain())
        return {{static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)}};
    const AnalysisRegion& chain = at(id);
    if (shiftHeld || chain.groupId < 0)
        return chain.points;
    std::vector<ANALYSIS_POINT> points;
    for (const std::int16_t member : at(chain.groupId).members)
        points.insert(points.end(), at(member).points.begin(), at(member).points.end());
    return points;
}

// changed[c]: stones of colour c went up or came back.
void CTerritoryAnalysis::showPrisonersOf(const bool changed[3])
{
    if (!view_)
        return;
    if (changed[kMapBlack])
        view_->analysisPrisonersChanged(kMapWhite, prisonersOfWhite_);
    if (changed[kMapWhite])
        view_->analysisPrisonersChanged(kMapBlack, prisonersOfBlack_);
}

void CTerritoryAnalysis::takeUp(const std::vector<ANALYSIS_POINT>& points, std::uint8_t change)
{
    bool changed[3] = {};
    for (const ANALYSIS_POINT p : points) {
        std::uint8_t& value = map_[cell(p.x, p.y)];
        std::uint8_t& mark = deadMarks_[point(p.x, p.y)];
        // Only stones of the real position; a point the user changed stays.
        if (!isStone(value) || value != real_[point(p.x, p.y)] || mark == kChangeManual)
            continue;
        changed[value] = true;
        adjustPrisoners(value, 1);
        value = kMapEmpty;
        mark = change;
        setLabel(p.x, p.y, kLabelCross);
        if (view_)
            view_->analysisPointChanged(p.x, p.y);
    }
    showPrisonersOf(changed);
}

void CTerritoryAnalysis::putBack(const std::vector<ANALYSIS_POINT>& points)
{
    bool changed[3] = {};
    for (const ANALYSIS_POINT p : points) {
        std::uint8_t& value = map_[cell(p.x, p.y)];
        const std::uint8_t stone = real_[point(p.x, p.y)];
        if (value != kMapEmpty || !isStone(stone))
            continue;
        changed[stone] = true;
        value = stone;
        deadMarks_[point(p.x, p.y)] = kChangeNone;
        setLabel(p.x, p.y, kLabelNone);
        adjustPrisoners(stone, -1);
        if (view_)
            view_->analysisPointChanged(p.x, p.y);
    }
    showPrisonersOf(changed);
}

void CTerritoryAnalysis::applyAutomaticMarks()
{
    for (const AnalysisRegion& chain : regions_) {
        if (chain.id == 0 || !chain.isChain())
            continue;
        const bool groupDead = chain.groupId >= 0 && at(chain.groupId).isDead();
        if (chain.isDead() || groupDead)
            takeUp(chain.points, kChangeAutomatic);
    }
}

void CTerritoryAnalysis::showFalseEyes()
{
    for (const ANALYSIS_POINT p : falseEyes_) {
        std::uint8_t& value = map_[cell(p.x, p.y)];
        // A point the user has already filled or marked keeps the user's choice.
        if (value != kMapEmpty || deadMarks_[point(p.x, p.y)] == kChangeManual)
            continue;
        value = kMapFalseEye;
        deadMarks_[point(p.x, p.y)] = kChangeAutomatic;
        setLabel(p.x, p.y, kLabelFalseEye);
        if (view_)
            view_->analysisPointChanged(p.x, p.y);
    }
}

void CTerritoryAnalysis::undoAutomaticChanges()
{
    std::vector<ANALYSIS_POINT> stones;
    for (int x = 0; x <= maxIndex_; ++x) {
        for (int y = 0; y <= maxIndex_; ++y) {
            if (deadMarks_[point(x, y)] != kChangeAutomatic)
                continue;
            std::uint8_t& value = map_[cell(x, y)];
            if (value == kMapFalseEye) {
                value = kMapEmpty;
                deadMarks_[point(x, y)] = kChangeNone;
                setLabel(x, y, kLabelNone);
                if (view_)
                    view_->analysisPointChanged(x, y);
            } else if (value == kMapEmpty) {
                stones.push_back({static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)});
            }
        }
    }
    putBack(stones);
}

void CTerritoryAnalysis::addStone(int x, int y, bool leftButton)
{
    std::uint8_t& value = map_[cell(x, y)];
    std::uint8_t& mark = deadMarks_[point(x, y)];
    if (isStone(value)) {
        value = kMapEmpty;
        mark = kChangeNone;
        setLabel(x, y, kLabelNone);
        if (view_)
            view_->analysisPointChanged(x, y);
        return;
    }
    std::uint8_t colour = panel_.clickMode == kClickBlackStone ? kMapBlack : kMapWhite;
    if (!leftButton)
        colour = colour == kMapBlack ? kMapWhite : kMapBlack;
    value = colour;
    mark = kChangeManual;
    setLabel(x, y, colour == kMapBlack ? kLabelGhostBlack : kLabelGhostWhite);
    if (view_)
        view_->analysisPointChanged(x, y);
    if (panel_.alternateColours) {
        panel_.clickMode = panel_.clickMode == kClickBlackStone ? kClickWhiteStone : kClickBlackStone;
        notifyPanel();
    }
}
