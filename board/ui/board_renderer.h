// The board's off-screen image: the board bitmap with stones, numbers and marks,
// drawn point by point into a 32-bit image of the bitmap's size and stretched onto
// the canvas on paint. Only the squares that change are invalidated.
#pragma once

#include "board/board_geometry.h"
#include "board/point_drawing.h"

#include <windows.h>

class CIgoBoardBase;

// What the drawing needs beyond the position (settings and window state).
struct RENDER_OPTIONS {
    bool largeImages = false;
    int numberedMovesBeforeLast = 0;  // negative: not even the last move is numbered
    bool markCommentedStones = false;
    int firstNumberedMove = 0;        // lower bound of a correspondence game
    bool animationRunning = false;
    int animationNumberOffset = 0;
    int baseMove = 0;                 // above 0: numbers count from this move
    int selectedMove = 0;             // the move list's selection, circled when earlier
    int mailMarkX = -1;               // last move received by mail, -1 for none
    int mailMarkY = -1;
};

class BoardRenderer {
public:
    // Images come from resources (a language library, or the program), else from own.
    BoardRenderer(CIgoBoardBase& board, HMODULE resources, HMODULE own = GetModuleHandleW(nullptr));
    ~BoardRenderer();
    BoardRenderer(const BoardRenderer&) = delete;
    BoardRenderer& operator=(const BoardRenderer&) = delete;

    RENDER_OPTIONS options;

    // The window the image is stretched onto, and the size of its board area.
    void setCanvas(HWND canvas, int width, int height);
    int canvasWidth() const { return canvasWidth_; }
    int canvasHeight() const { return canvasHeight_; }
    const BOARD_GEOMETRY& geometry() const { return geometry_; }
    // The off-screen image (32-bit top-down DIB) and its context; null before the first refresh.
    HBITMAP image() const { return image_; }
    HDC imageContext() const { return imageDC_; }
    // True when the bitmap or the stone images could not be loaded and plain drawing stands in.
    bool plainBoard() const { return !boardBitmap_; }
    bool plainStones() const { return !stones_[0] || !stones_[1]; }

    void refreshBoard();
    void drawStone(const GRID_STATE& p, bool withNumber);
    void drawNumber(const GRID_STATE& p, bool force);
    void drawMark(const GRID_STATE& p, bool noInvalidate);
    void erasePoint(int x, int y);
    // The point's square again from the bitmap, with everything the point shows.
    void redrawPoint(int x, int y);
    // One frame of the fade-in of an animated stone (countdown 7 .. 1).
    void drawFadeFrame(int x, int y, bool white, int countdown);
    // Stretches the image onto dc (the canvas at 0, 0).
    void paintCanvas(HDC dc);
    void invalidatePoint(int x, int y);
    void invalidateAll();

private:
    void loadImages();
    void releaseImages();
    void createPlainBoard(const BOARD_IMAGE_SPEC& spec);
    void copyBoardSquare(const PIXEL_RECT& r);
    void blendImage(HBITMAP bitmap, int left, int top, int width, int height, int alpha);
    void drawStoneImage(bool white, int cx, int cy, int size, int alpha);
    void drawPenMark(const MARK_STYLE& style, int cx, int cy);
    void drawLabel(const GRID_STATE& p, int code, int letter);
    void drawText(const std::u16string& text, const PIXEL_RECT& box, uint32_t colour, HFONT font);
    HFONT font(int index, int height);
    void drawPointContent(int x, int y);
    bool isShownMoveStone(const GRID_STATE& p) const;
    NUMBER_RULES numberRules() const;

    CIgoBoardBase& board_;
    HMODULE resources_;
    HMODULE own_;
    HWND canvas_ = nullptr;
    int canvasWidth_ = 0;
    int canvasHeight_ = 0;
    BOARD_GEOMETRY geometry_;
    bool loadedSmall_ = false;
    bool loadedLarge_ = false;
    bool loaded_ = false;
    HBITMAP boardBitmap_ = nullptr;  // null: a plain board drawn by the program stands in
    HBITMAP plainBitmap_ = nullptr;
    HDC boardDC_ = nullptr;
    HBITMAP image_ = nullptr;
    HDC imageDC_ = nullptr;
    HDC smallDC_ = nullptr;
    HBITMAP stones_[2] = {};  // black, white
    int stoneImageSize_[2] = {};
    HBITMAP marks_[3] = {};   // last move square, circle, mail mark
    HFONT fonts_[3] = {};     // numbers, letters, long labels
    int fontHeights_[3] = {};
    int shownNumberX_ = -1;  // the stone that carries the shown move's number
    int shownNumberY_ = -1;
};
