// The replay of the shown line as an animation: each move fades in over eight ticks,
// a capturing move stands a moment before its captures go, and a stop or the end
// puts the board back on the position of the view it started from.
#pragma once

#include "board/grid.h"

#include <string>

class CIgoBoardBase;
struct KIFU_REC;

// What the animation asks of the window.
class IAnimationView {
public:
    virtual ~IAnimationView() = default;
    virtual void drawFadeFrame(int x, int y, bool white, int countdown) = 0;
    virtual void restorePoint(int x, int y) = 0;
    // true: the play image on button 32789, false: the pause image.
    virtual void showPlayImage(bool play) = 0;
    virtual void showAnimationStatus(const std::u16string& text) = 0;
    // The animation ran to its end (the window beeps and updates the command states).
    virtual void animationFinished() = 0;
};

struct ANIMATION_STATE {
    bool animationRunning = false;
    bool animationPaused = false;
    bool frameDrawing = false;
    int frameCountdown = 0;
    int waitTicks = 0;
    int wait = 1;
    int animatedMove = 0;
    int animationEnd = 0;
    int animatedX = -1;
    int animatedY = -1;
    bool animatedWhite = false;
    int animationStartView = -1;
    int animationNumberOffset = 0;
    bool captureFlashPending = false;
    bool captureFlashShown = false;
    bool numbersShown = false;  // numbering of the position the animation started on
};

class CBoardAnimation {
public:
    CBoardAnimation(CIgoBoardBase& board, IAnimationView& view) : board_(board), view_(view) {}

    ANIMATION_STATE state;
    bool running() const { return state.animationRunning; }

    // Command 32789: start, pause a running animation, or resume a paused one.
    void startAnimation(int speedTenths);
    void pauseAnimation();
    // Command 32871, a click on the board, or anything that replaces the record: the
    // board goes back to the view the animation started from, rebuilt, at once.
    void stopAnimation();
    // The animation part of the 25-ms timer.
    void tick();

private:
    KIFU_REC* nextStoneEntry(int from);
    bool beginMove(bool fresh);
    void writeStone(const KIFU_REC& entry, bool fresh);
    void finishStone();
    void completeMoveNow();
    void restoreView();
    void showMoveStatus();

    CIgoBoardBase& board_;
    IAnimationView& view_;
    KIFU_REC* entry_ = nullptr;  // the move being animated
};
