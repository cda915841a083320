// Counting territory row by row: an empty area bordered by one colour only is
// that colour's; scores are territory less own stones lost.
#include "board/analysis.h"

#include "platform/format.h"
#include "platform/texts.h"

namespace {

// Far below any count, so a start cell added to it stays negative.
constexpr int kTouchedByOpponent = -100000;

constexpr int kFloodDx[4] = {-1, 0, 1, 0};  // left, below, right, above
constexpr int kFloodDy[4] = {0, 1, 0, -1};

}  // namespace

void CTerritoryAnalysis::countTerritory()
{
    // Old territory labels must go first, because markTerritory skips points that already carry a
    // label and would leave the former owner's colour there.
    for (int x = 0; x <= maxIndex_; ++x)
        for (int y = 0; y <= maxIndex_; ++y)
            if (labelAt(x, y) == kLabelBlackTerritory || labelAt(x, y) == kLabelWhiteTerritory)
                setLabel(x, y, kLabelNone);
    if (view_)
        view_->analysisBoardChanged();
    // The automatic marks are applied once, on the first count after they became pending. They
    // come before the scan because the scan reads the map.
    if (marksPending_ && valid_) {
        marksPending_ = false;
        applyAutomaticMarks();
        showFalseEyes();
    }

    blackScore_ = whiteScore_ = 0;
    for (int y = 0; y <= maxIndex_; ++y)
        countRow(y);
    for (int x = 0; x <= maxIndex_; ++x) {
        for (int y = 0; y <= maxIndex_; ++y) {
            // Flooded and counted are working values of this count and must not outlast it, or the
            // next one would skip these points. A flood can start on a false eye and overwrite it,
            // so the label tells which value to put back.
            std::uint8_t& value = map_[cell(x, y)];
            if (value == kMapFlooded || value == kMapCounted)
                value = labelAt(x, y) == kLabelFalseEye ? kMapFalseEye : kMapEmpty;
        }
    }
    // Each side loses the stones the other has taken, so a score can fall below zero.
    whiteScore_ -= prisonersOfBlack_;
    blackScore_ -= prisonersOfWhite_;
    showScores();
}

void CTerritoryAnalysis::countRow(int y)
{
    // last holds the colour of the latest stone, 0 when open empty points wait for a stone on
    // their right, or -1 at the start of the row and after an area has been counted. Points
    // flooded earlier match no branch and leave it unchanged.
    int last = -1;
    bool afterMark = false;
    for (int x = 0; x <= maxIndex_; ++x) {
        const std::uint8_t value = map_[cell(x, y)];
        if (value == kMapBlack || value == kMapWhite) {
            // The flood starts on the point left of this stone. If that point is a false eye it
            // earns nothing itself, hence the 0: a flood reaching 4 more points gives 4 from a
            // false eye and 5 from an empty point.
            if (last == 0)
                countRegion(x - 1, y, value, afterMark ? 0 : 1);
            last = value;
            afterMark = false;
        } else if (value == kMapFalseEye) {
            afterMark = true;
        } else if (value == kMapEmpty) {
            if (last >= 1) {
                countRegion(x, y, static_cast<std::uint8_t>(last), 1);
                // The area has been dealt with, so the stone at its right end must not start a
                // second count.
                last = -1;
            } else {
                last = 0;
            }
            afterMark = false;
        }
    }
}

void CTerritoryAnalysis::countRegion(int x, int y, std::uint8_t owner, int startCell)
{
    const int total = floodRegion(x, y, owner) + startCell;
    // Zero comes from a false eye with no empty point beside it. A negative total means both
    // colours touch the area; its points stay flooded until countTerritory resets them.
    if (total <= 0)
        return;
    (owner == kMapBlack ? blackScore_ : whiteScore_) += total;
    markTerritory(owner);
}

// Cells reached besides the start, or a negative value when a stone of the
// other colour touches the flooded area. Floods the whole area either way and
// keeps its cells for markTerritory.
int CTerritoryAnalysis::floodRegion(int x, int y, std::uint8_t owner)
{
    const std::uint8_t opponent = owner == kMapBlack ? kMapWhite : kMapBlack;
    map_[cell(x, y)] = kMapFlooded;
    flooded_.assign(1, {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y)});
    bool touched = false;
    for (size_t i = 0; i < flooded_.size(); ++i) {
        // The point is copied because push_back below may move the list's storage.
        const ANALYSIS_POINT p = flooded_[i];
        for (int d = 0; d < 4; ++d) {
            const int nx = p.x + kFloodDx[d];
            const int ny = p.y + kFloodDy[d];
            // The map is read before the board test, so it needs a margin of one cell around the
            // board; onBoard then keeps the flood out of that margin.
            std::uint8_t& value = map_[cell(nx, ny)];
            if (value == opponent) {
                // The flood carries on after a touch. If it stopped, the rest of the area would
                // still read as empty and a later row could count it for one side.
                touched = true;
            } else if (value == kMapEmpty && onBoard(nx, ny)) {
                value = kMapFlooded;
                flooded_.push_back({static_cast<std::uint8_t>(nx), static_cast<std::uint8_t>(ny)});
            }
        }
    }
    return touched ? kTouchedByOpponent : static_cast<int>(flooded_.size()) - 1;
}

void CTerritoryAnalysis::markTerritory(std::uint8_t owner)
{
    const std::uint8_t kind = owner == kMapBlack ? kLabelBlackTerritory : kLabelWhiteTerritory;
    for (const ANALYSIS_POINT p : flooded_) {
        map_[cell(p.x, p.y)] = kMapCounted;
        // A false eye the flood started from keeps its own label.
        if (labelAt(p.x, p.y) != kLabelNone)
            continue;
        setLabel(p.x, p.y, kind);
        if (view_)
            view_->analysisPointChanged(p.x, p.y);
    }
}

void CTerritoryAnalysis::showScores()
{
    panel_.whiteScore = formatText(loadText(16000), whiteScore_);
    panel_.blackScore = formatText(loadText(16001), blackScore_);
    // d is White's lead. With White 40, Black 45 and komi 6.5, d is -5, so Black leads by 5 on the
    // board, while the komi result is 1.5 for White. storeResult reads that sign.
    const int d = whiteScore_ - blackScore_;
    if (d == 0)
        panel_.boardResult = loadTextCopy(16002);
    else if (d > 0)
        panel_.boardResult = formatText(loadText(16003), d);
    else
        panel_.boardResult = formatText(loadText(16004), -d);
    komiResult_ = komi_ + static_cast<float>(d);
    if (komiResult_ == 0)
        panel_.komiResult = loadTextCopy(16005);
    else if (komiResult_ > 0)
        panel_.komiResult = formatText(loadText(16006), komiResult_);
    else
        panel_.komiResult = formatText(loadText(16007), -komiResult_);
    notifyPanel();
}
