// What the board adds for the territory analysis: the bridge that turns the
// analysis' notices into the board's own hooks, and the result it stores.
#pragma once

#include "board/analysis.h"

class CIgoBoardBase;

// The result written into the game's information.
struct ANALYSIS_RESULT {
    int code = 0;      // 1 Black wins, 2 White wins, 3 a draw
    float margin = 0;  // points, komi included
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
};

// Command ids of the territory panel's radio buttons and check boxes.
constexpr int kCommandPutBlackStones = 1070;
constexpr int kCommandPutWhiteStones = 1071;
constexpr int kCommandSelectFalseEyes = 1072;
constexpr int kCommandRightButtonOtherColour = 1073;
constexpr int kCommandAlternateColours = 1079;

class BoardAnalysisView : public IAnalysisView {
public:
    explicit BoardAnalysisView(CIgoBoardBase& board) : board_(board) {}
    void analysisLabelChanged(int x, int y, std::uint8_t kind) override;
    void analysisPointChanged(int x, int y) override;
    void analysisBoardChanged() override;
    void analysisPrisonersChanged(int colour, int count) override;
    void analysisStatusText(const std::u16string& text) override;
    void analysisPanelChanged(const TERRITORY_PANEL& panel) override;

private:
    CIgoBoardBase& board_;
};
