// The territory analysis: a working copy of the position split into regions,
// judged alive or dead, with false eyes found and territory counted. It never
// touches the real position; what it changes it reports through IAnalysisView.
#pragma once

#include "board/analysis_region.h"

#include <cstdint>
#include <string>
#include <vector>

constexpr int kAnalysisSide = 21;  // the 19x19 board inside a one-cell border
constexpr int kAnalysisCells = kAnalysisSide * kAnalysisSide;
constexpr int kAnalysisBoardCells = 19 * 19;
constexpr int kMaxAnalysisRegionId = 399;
constexpr int kAnalysisLinkCapacity = 200;
constexpr int kAnalysisReachCapacity = 200;

// Values of the analysis map.
constexpr std::uint8_t kMapEmpty = 0;
constexpr std::uint8_t kMapBlack = 1;
constexpr std::uint8_t kMapWhite = 2;
constexpr std::uint8_t kMapFalseEye = 9;
constexpr std::uint8_t kMapFlooded = 15;
constexpr std::uint8_t kMapCounted = 16;
constexpr std::uint8_t kMapBorder = 255;

// Label-cell kinds the analysis writes.
constexpr std::uint8_t kLabelNone = 0;
constexpr std::uint8_t kLabelCross = 4;
constexpr std::uint8_t kLabelGhostBlack = 7;
constexpr std::uint8_t kLabelGhostWhite = 8;
constexpr std::uint8_t kLabelBlackTerritory = 9;
constexpr std::uint8_t kLabelWhiteTerritory = 10;
constexpr std::uint8_t kLabelFalseEye = 11;

// Who last changed a point of the map.
constexpr std::uint8_t kChangeNone = 0;
constexpr std::uint8_t kChangeAutomatic = 1;
constexpr std::uint8_t kChangeManual = 2;

// What a click on an empty point does.
constexpr int kClickFalseEye = 2;
constexpr int kClickBlackStone = 3;
constexpr int kClickWhiteStone = 4;

// The position the analysis starts from. Points are indexed x * 19 + y.
struct ANALYSIS_POSITION {
    int maxIndex = 18;
    std::uint8_t colour[kAnalysisBoardCells] = {};
    int prisonersOfWhite = 0;
    int prisonersOfBlack = 0;
    int moveCount = 0;
    float komi = 0;
};

// What the territory panel shows.
struct TERRITORY_PANEL {
    std::u16string whiteScore;      // label 1064
    std::u16string blackScore;      // label 1065
    std::u16string boardResult;     // label 1066
    std::u16string komiResult;      // label 1068
    std::u16string detectionButton; // button 32845
    int clickMode = kClickBlackStone;
    bool rightButtonOtherColour = true;
    bool alternateColours = false;
};

// The window side of the analysis; every call is a notice after the change.
class IAnalysisView {
public:
    virtual ~IAnalysisView() = default;
    virtual void analysisLabelChanged(int /*x*/, int /*y*/, std::uint8_t /*kind*/) {}
    virtual void analysisPointChanged(int /*x*/, int /*y*/) {}
    virtual void analysisBoardChanged() {}
    virtual void analysisPrisonersChanged(int /*colour*/, int /*count*/) {}
    virtual void analysisStatusText(const std::u16string& /*text*/) {}
    virtual void analysisPanelChanged(const TERRITORY_PANEL& /*panel*/) {}
};

class CTerritoryAnalysis {
public:
    void setView(IAnalysisView* view) { view_ = view; }

    // Copies the position, analyses it and counts the territory.
    void start(const ANALYSIS_POSITION& position);
    // Frees the region records; the panel settings stay for the next start.
    void end();
    bool shown() const { return shown_; }

    // Decomposition, classification, endgame test and automatic marks.
    // False when the position was rejected or a capacity ran out.
    bool analyseRegions();
    void countTerritory();
    void clickAnalysis(int x, int y, bool leftButton, bool shiftHeld);
    void toggleDetection();
    void selectClickMode(int mode);
    void selectRightButtonOtherColour();
    void selectAlternateColours();

    std::uint8_t mapAt(int x, int y) const { return map_[cell(x, y)]; }
    std::uint8_t labelAt(int x, int y) const { return labels_[point(x, y)]; }
    std::uint8_t changeAt(int x, int y) const { return deadMarks_[point(x, y)]; }
    std::uint8_t realColourAt(int x, int y) const { return real_[point(x, y)]; }
    int regionIdAt(int x, int y) const { return regionIdMap_[cell(x, y)]; }
    std::uint8_t jumpAt(int x, int y) const { return jumpMap_[point(x, y)]; }
    const AnalysisRegion* region(int id) const;
    int nextRegionId() const { return static_cast<int>(regions_.size()); }
    int emptyRegionCount() const { return emptyRegions_; }
    const std::vector<ANALYSIS_POINT>& falseEyes() const { return falseEyes_; }

    bool valid() const { return valid_; }
    bool detectionOn() const { return detectionOn_; }
    int deadBlack() const { return deadBlack_; }
    int deadWhite() const { return deadWhite_; }
    int blackScore() const { return blackScore_; }
    int whiteScore() const { return whiteScore_; }
    float komiResult() const { return komiResult_; }
    int prisonersOfWhite() const { return prisonersOfWhite_; }
    int prisonersOfBlack() const { return prisonersOfBlack_; }
    int maxIndex() const { return maxIndex_; }
    const TERRITORY_PANEL& panel() const { return panel_; }

private:
    static int cell(int x, int y) { return (x + 1) * kAnalysisSide + (y + 1); }
    static int point(int x, int y) { return x * 19 + y; }
    bool onBoard(int x, int y) const { return x >= 0 && y >= 0 && x <= maxIndex_ && y <= maxIndex_; }
    AnalysisRegion& at(int id) { return regions_[static_cast<size_t>(id)]; }
    const AnalysisRegion& at(int id) const { return regions_[static_cast<size_t>(id)]; }
    // The group record of a member chain, else the record itself.
    AnalysisRegion& topOf(int id);

    // analysis_decompose.cpp
    bool decompose();
    int createRegion(std::uint8_t colour, int x, int y);
    void fillRegion(int id, int x, int y, std::uint8_t colour);
    void noteLink(int x, int y, int dx, int dy, std::uint8_t colour);
    void appendLink(int x, int y, std::uint8_t code);
    bool reachLinkedChains(int firstId, std::uint8_t colour);
    bool createGroup(const std::vector<std::int16_t>& reached);
    void findAdjacency();

    // analysis_classify.cpp
    void classify();
    void judgeSmallChains(const std::vector<std::int16_t>& sorted);
    void judgeContacts(AnalysisRegion& empty);
    void lifeTest(AnalysisRegion& r);
    bool testChainRegions(AnalysisRegion& r, AnalysisRegion& chain, int& score, int& eyes, int& seen);
    void scoreEye(const AnalysisRegion& empty, int opponentKind, int& score, int& eyes);
    void markDead(AnalysisRegion& r);
    void setState(AnalysisRegion& r, int state);
    bool endgameAccepted() const;

    // analysis_eyes.cpp
    void detectFalseEyes();
    bool isFalseEye(const AnalysisRegion& chain, const ANALYSIS_LINK& link);
    bool touchesOnce(const AnalysisRegion& chain, int emptyId) const;
    bool hasOtherEyeSource(const AnalysisRegion& chain, int emptyId);

    // analysis_marks.cpp
    std::vector<ANALYSIS_POINT> pointsConcerned(int x, int y, bool shiftHeld) const;
    void takeUp(const std::vector<ANALYSIS_POINT>& points, std::uint8_t change);
    void putBack(const std::vector<ANALYSIS_POINT>& points);
    void applyAutomaticMarks();
    void showFalseEyes();
    void undoAutomaticChanges();
    void setLabel(int x, int y, std::uint8_t kind);
    void adjustPrisoners(std::uint8_t stoneColour, int delta);
    void showPrisonersOf(const bool changed[3]);
    void addStone(int x, int y, bool leftButton);

    // analysis_count.cpp
    int floodRegion(int x, int y, std::uint8_t owner);
    void markTerritory(std::uint8_t owner);
    void countRow(int y);
    void countRegion(int x, int y, std::uint8_t owner, int startCell);
    void showScores();

    void notifyPanel();
    void reject();

    IAnalysisView* view_ = nullptr;
    bool shown_ = false;
    int maxIndex_ = 18;
    int moveCount_ = 0;
    float komi_ = 0;

    std::uint8_t map_[kAnalysisCells] = {};
    std::int16_t regionIdMap_[kAnalysisCells] = {};
    std::uint8_t jumpMap_[kAnalysisBoardCells] = {};
    std::uint8_t deadMarks_[kAnalysisBoardCells] = {};
    std::uint8_t labels_[kAnalysisBoardCells] = {};
    std::uint8_t real_[kAnalysisBoardCells] = {};

    std::vector<AnalysisRegion> regions_;  // index = id; id 0 unused
    std::vector<ANALYSIS_LINK> linkList_;
    std::vector<bool> visited_;
    std::vector<ANALYSIS_POINT> falseEyes_;
    std::vector<ANALYSIS_POINT> flooded_;
    bool overflowed_ = false;
    int emptyRegions_ = 0;

    bool valid_ = false;
    bool detectionOn_ = false;
    bool marksPending_ = false;
    int deadBlack_ = 1;
    int deadWhite_ = 1;
    int blackScore_ = 0;
    int whiteScore_ = 0;
    float komiResult_ = 0;
    int prisonersOfWhite_ = 0;
    int prisonersOfBlack_ = 0;
    TERRITORY_PANEL panel_;
};
