// Where the points lie on a board bitmap, and which point a pixel hits. Shared by
// the renderer, the board window and the image generator, so the drawn lines and
// star points sit exactly where the program looks for them.
#pragma once

// Resource ids of the board images.
constexpr int kBitmapBoard19 = 132;
constexpr int kBitmapBoard13 = 133;
constexpr int kBitmapBoard19Large = 188;
constexpr int kBitmapBoard13Large = 189;
constexpr int kPngWhiteStone = 140;
constexpr int kPngBlackStone = 141;
constexpr int kPngWhiteStoneLarge = 190;
constexpr int kPngBlackStoneLarge = 187;
constexpr int kPngLastMoveSquare = 171;
constexpr int kPngLastMoveCircle = 172;
constexpr int kPngMailMark = 181;

// One image set for one board size: the bitmap, its size and margins, the stones.
struct BOARD_IMAGE_SPEC {
    int bitmapId;
    int width;
    int height;
    int marginX;
    int marginY;
    int whiteStoneId;
    int blackStoneId;
    int stoneImageSize;
    float imageScale;  // font sizes grow with it
};

BOARD_IMAGE_SPEC boardImageSpec(bool smallBoard, bool largeImages);

// Sizes of the small images.
constexpr int kLastMoveMarkSize = 24;
constexpr int kMailMarkWidth = 12;
constexpr int kMailMarkHeight = 10;

struct BOARD_GEOMETRY {
    int bitmapWidth = 0;
    int bitmapHeight = 0;
    int maxIndex = 18;
    int marginX = 0;
    int marginY = 0;
    float cellWidth = 0;
    float cellHeight = 0;
    int stoneSize = 0;
    int stoneRadius = 0;
    float imageScale = 1.0f;

    // False before an image is known: nothing is drawn or hit then.
    bool valid() const { return stoneSize > 0 && cellHeight > 0; }
    int centreX(int x) const { return static_cast<int>(static_cast<float>(x) * cellWidth) + marginX; }
    int centreY(int y) const { return static_cast<int>(static_cast<float>(y) * cellHeight) + marginY; }
    // Height over width, which the canvas keeps.
    float ratio() const { return bitmapWidth > 0 ? static_cast<float>(bitmapHeight) / static_cast<float>(bitmapWidth) : 0; }
};

BOARD_GEOMETRY makeBoardGeometry(int bitmapWidth, int bitmapHeight, int maxIndex, bool largeImages);

// A loaded bitmap (perhaps from a language library) must not be smaller than its set,
// or the stones would crowd over the edges; such a bitmap gives way to the program's own.
bool bitmapFitsSet(int width, int height, const BOARD_IMAGE_SPEC& spec);

struct PIXEL_RECT {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool empty() const { return right <= left || bottom <= top; }
};

// The point under an image pixel: false between points and off the board.
bool pointAtImagePixel(const BOARD_GEOMETRY& g, int px, int py, int& x, int& y);
// The same for a pixel of a canvas of the given size onto which the image is stretched.
// A canvas of zero size hits nothing.
bool pointAtCanvasPixel(const BOARD_GEOMETRY& g, int canvasWidth, int canvasHeight, int mx, int my, int& x,
                        int& y);

// The stone square of a point in the image, the size of a stone.
PIXEL_RECT stoneSquare(const BOARD_GEOMETRY& g, int x, int y);
// An image rectangle on the canvas, widened by a pixel on every side so that
// halftone stretching leaves no ring of the old picture.
PIXEL_RECT canvasRectOf(const BOARD_GEOMETRY& g, const PIXEL_RECT& imageRect, int canvasWidth, int canvasHeight);

// Star points of a board (0-based), for the generator and the plain fallback board.
int starPoints(int maxIndex, int (*points)[2]);
