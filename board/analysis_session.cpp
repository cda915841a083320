// One territory analysis from start to end: the working map, the endgame
// test, the user's clicks and the detection switch.
#include "board/analysis.h"

#include "platform/texts.h"

#include <algorithm>

namespace {

constexpr int kNotEndgameText = 11404;
constexpr int kDetectionOnText = 11017;   // the button then offers to remove the marks
constexpr int kDetectionOffText = 11018;

}  // namespace

const AnalysisRegion* CTerritoryAnalysis::region(int id) const
{
    // Id 0 stands for no region; it, a negative id and an id not yet given out all yield null.
    if (id <= 0 || id >= nextRegionId())
        return nullptr;
    return &at(id);
}

void CTerritoryAnalysis::start(const ANALYSIS_POSITION& position)
{
    shown_ = true;
    // Only 12, the 13-line board, is kept; any other value is treated as 18.
    maxIndex_ = position.maxIndex == 12 ? 12 : 18;
    moveCount_ = position.moveCount;
    komi_ = position.komi;
    prisonersOfWhite_ = position.prisonersOfWhite;
    prisonersOfBlack_ = position.prisonersOfBlack;

    panel_.whiteScore.clear();
    panel_.blackScore.clear();
    panel_.boardResult.clear();
    panel_.clickMode = kClickBlackStone;
    detectionOn_ = true;
    panel_.detectionButton = loadTextCopy(kDetectionOnText);
    notifyPanel();

    std::fill(std::begin(labels_), std::end(labels_), std::uint8_t{0});
    std::fill(std::begin(deadMarks_), std::end(deadMarks_), std::uint8_t{0});
    regions_.clear();
    falseEyes_.clear();
    emptyRegions_ = 0;

    // Everything is filled with border first, so cells the loop does not write stay border.
    std::fill(std::begin(map_), std::end(map_), std::uint8_t{kMapBorder});
    for (int x = 0; x <= maxIndex_; ++x) {
        for (int y = 0; y <= maxIndex_; ++y) {
            const std::uint8_t c = position.colour[point(x, y)];
            // Ghost stones of a drawing copy are no stones.
            const std::uint8_t stone = c == kMapBlack || c == kMapWhite ? c : kMapEmpty;
            map_[cell(x, y)] = stone;
            // The map changes with marks and clicks, while real_ keeps the stones: takeUp checks
            // against it and putBack restores from it.
            real_[point(x, y)] = stone;
        }
    }
    // A true flag keeps analyseRegions from counting, because the count follows here whatever its
    // result.
    marksPending_ = true;
    analyseRegions();
    countTerritory();
}

void CTerritoryAnalysis::end()
{
    // Once shown_ is false, clicks and the detection switch do nothing.
    regions_.clear();
    falseEyes_.clear();
    shown_ = false;
}

bool CTerritoryAnalysis::analyseRegions()
{
    // A capacity ran out: the table is incomplete, so nothing is judged or marked.
    if (!decompose()) {
        valid_ = false;
        return false;
    }
    findAdjacency();
    classify();
    // Sized only now because decompose has to fill the table first.
    visited_.assign(regions_.size(), false);
    if (!endgameAccepted()) {
        reject();
        return false;
    }
    // Dead chains leave the map before false eyes are looked for, so the detection runs on the
    // board without them.
    applyAutomaticMarks();
    detectFalseEyes();
    // The flag is false after toggleDetection has taken the marks away, and then the count is
    // renewed here.
    if (!marksPending_) {
        marksPending_ = true;
        countTerritory();
    }
    return true;
}

void CTerritoryAnalysis::reject()
{
    valid_ = false;
    // Detection counts as off from here, so the next toggle switches it on and runs the analysis
    // again.
    detectionOn_ = false;
    if (view_)
        view_->analysisStatusText(loadTextCopy(kNotEndgameText));
    panel_.detectionButton = loadTextCopy(kDetectionOffText);
    notifyPanel();
}

void CTerritoryAnalysis::clickAnalysis(int x, int y, bool leftButton, bool shiftHeld)
{
    if (!shown_ || !onBoard(x, y))
        return;
    const std::uint8_t value = map_[cell(x, y)];
    // A point with a real stone toggles in every click mode: a stone still on the map is taken up,
    // one already gone is put back.
    if (real_[point(x, y)] != kMapEmpty) {
        if (value == kMapBlack || value == kMapWhite)
            takeUp(pointsConcerned(x, y, shiftHeld), kChangeManual);
        else
            putBack(pointsConcerned(x, y, shiftHeld));
        return;
    }
    if (panel_.clickMode != kClickFalseEye) {
        addStone(x, y, leftButton);
        return;
    }
    // In this mode a stone the user added on an empty point is left alone.
    if (value != kMapEmpty && value != kMapFalseEye)
        return;
    const bool mark = value == kMapEmpty;
    map_[cell(x, y)] = mark ? kMapFalseEye : kMapEmpty;
    // The point stays manual even when the false eye is removed, so showFalseEyes does not set it
    // again.
    deadMarks_[point(x, y)] = kChangeManual;
    setLabel(x, y, mark ? kLabelFalseEye : kLabelNone);
    if (view_)
        view_->analysisPointChanged(x, y);
}

void CTerritoryAnalysis::toggleDetection()
{
    if (!shown_)
        return;
    detectionOn_ = !detectionOn_;
    panel_.detectionButton = loadTextCopy(detectionOn_ ? kDetectionOnText : kDetectionOffText);
    notifyPanel();
    if (detectionOn_) {
        // A rejected or stopped analysis counts nothing by itself.
        if (!analyseRegions())
            countTerritory();
        return;
    }
    // Only automatic marks are undone; what the user took up or added stays. The count comes last
    // so that it sees the restored map.
    undoAutomaticChanges();
    falseEyes_.clear();
    marksPending_ = false;
    countTerritory();
}

void CTerritoryAnalysis::selectClickMode(int mode)
{
    if (mode != kClickFalseEye && mode != kClickBlackStone && mode != kClickWhiteStone)
        return;
    panel_.clickMode = mode;
    notifyPanel();
}

void CTerritoryAnalysis::selectRightButtonOtherColour()
{
    // The two options exclude each other, so setting one clears the other.
    panel_.rightButtonOtherColour = true;
    panel_.alternateColours = false;
    notifyPanel();
}

void CTerritoryAnalysis::selectAlternateColours()
{
    panel_.rightButtonOtherColour = false;
    panel_.alternateColours = true;
    notifyPanel();
}

void CTerritoryAnalysis::notifyPanel()
{
    if (view_)
        view_->analysisPanelChanged(panel_);
}
