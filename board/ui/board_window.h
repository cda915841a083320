// The board on the screen: the canvas with the off-screen image and the coordinate
// strips inside the frame dialog, the mouse and the wheel, the stone cursors, the
// red rule-message strip, the side panels, the animation and the timer's duties.
// One per CIgoBoard; the core's decisions (geometry, layout, cursors, numbers,
// animation) live in board/, this file only carries them out.
#pragma once

#include "board/analysis.h"
#include "board/animation_timing.h"
#include "board/board_animation.h"
#include "board/board_layout.h"
#include "board/ui/board_renderer.h"
#include "platform/showing_windows.h"

#include <functional>
#include <string>
#include <vector>

#include <windows.h>

class CIgoBoard;

class CBoardWindow : public IAnimationView {
public:
    explicit CBoardWindow(CIgoBoard& board);
    ~CBoardWindow() override;
    CBoardWindow(const CBoardWindow&) = delete;
    CBoardWindow& operator=(const CBoardWindow&) = delete;

    // The canvas, the strips and the side panels inside the frame dialog.
    bool create(HWND frame, HINSTANCE resources);

    BoardRenderer renderer;
    CBoardAnimation animation;
    ShowingWindowRegistry panels;

    HWND canvas() const { return canvas_; }
    HWND playersPanel() const { return playersPanel_; }
    HWND territoryPanel() const { return territoryPanel_; }
    HWND freePlacementBox() const { return freePlacementBox_; }
    HWND ruleMessageWindow() const { return ruleMessage_; }
    // True for the windows over which the wheel steps through the record.
    bool isBoardSurface(HWND window) const;

    // Puts the canvas and the strips into the board area, the panels into theirs.
    void place(int left, int top, int width, int height, int panelLeft, int panelTop, int panelWidth,
               int panelHeight);
    // The main window smaller than its minimum is enlarged once, a second later.
    void checkMinimumSize(HWND mainWindow, int workingMode);
    void enlargeMainWindow();
    // Settings the drawing reads, copied before each full refresh.
    void syncRenderOptions();
    // The size of the board image (before the first refresh: the one it will load).
    void imageSize(int& width, int& height);
    // Messages of the frame dialog the board window answers (timers, dropped files).
    bool frameMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

    // --- Input -----------------------------------------------------------------------
    void leftClick(int x, int y, WPARAM keys);
    void doubleClick(int x, int y);
    void rightClick(int x, int y);
    void mouseMove(int x, int y);
    void mouseWheel(int delta);
    // The point under a canvas pixel; false for none.
    bool pointAt(int mx, int my, int& x, int& y) const;
    // The point where the board popup was opened; false when it was off the board.
    bool popupPointOnBoard(int& x, int& y) const;

    // --- Rule message window 260 -------------------------------------------------------
    void showRuleMessage(const std::u16string& text);

    // --- Panels -----------------------------------------------------------------------
    void showPlayersPanel();
    void showPlayersInfo();
    void showTurn(int nextMoveNumber);
    void showPrisoners(int colour, int count);
    void showFreePlacementBox(bool shown);
    void showFreePlacementCount(const std::u16string& text);
    void showTerritoryPanel(bool shown);
    void showTerritoryPanelState(const TERRITORY_PANEL& panel);

    // --- Timer --------------------------------------------------------------------------
    void timerTick();
    int idleSeconds = 0;
    SECOND_COUNTER seconds;
    // Once-a-second work of other parts (cloud poll, folder sync), run by the timer.
    std::vector<std::function<void()>> secondDuties;

    // --- IAnimationView -------------------------------------------------------------------
    void drawFadeFrame(int x, int y, bool white, int countdown) override;
    void restorePoint(int x, int y) override;
    void showPlayImage(bool play) override;
    void showAnimationStatus(const std::u16string& text) override;
    void animationFinished() override;

    bool muteRuleMessages = false;  // a trial replay (position fix) says nothing
    POINT popupPoint{-1, -1};        // canvas pixel where the board popup was opened

private:
    static LRESULT CALLBACK canvasProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK stripProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static INT_PTR CALLBACK panelProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static INT_PTR CALLBACK ruleMessageProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT canvasMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void paintStrip(HWND strip, HDC dc);
    void placeRuleMessage();
    void setPanelText(int control, const std::u16string& text);
    HCURSOR cursor(int id);

    CIgoBoard& board_;
    HINSTANCE resources_ = nullptr;
    HWND frame_ = nullptr;
    HWND canvas_ = nullptr;
    HWND columnStrip_ = nullptr;
    HWND rowStrip_ = nullptr;
    HWND playersPanel_ = nullptr;
    HWND territoryPanel_ = nullptr;
    HWND freePlacementBox_ = nullptr;
    HWND ruleMessage_ = nullptr;
    std::u16string ruleText_;
    int ruleTicks_ = 0;
    HCURSOR cursors_[8] = {};
    HCURSOR shownCursor_ = nullptr;
    HFONT stripFont_ = nullptr;
    int stripFontHeight_ = 0;
    HFONT stackedFont_ = nullptr;
    int stackedFontHeight_ = 0;
    HFONT ruleFont_ = nullptr;
    bool enlargeTried_ = false;  // the enlarge timer runs once per window
    HWND mainWindow_ = nullptr;
    MISSING_SIZE missing_;
};
