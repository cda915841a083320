/*
 * Composes the board in an off-screen image of the board bitmap's size and stretches that image
 * onto the canvas window. The bare board stays untouched in boardDC_, while stones, numbers and
 * marks are drawn into imageDC_; restoring a point means copying its square from the first to the
 * second. A full refresh loads the images if needed, copies the whole board, draws the points one
 * by one and invalidates the canvas, and paintCanvas later shows the result. Single-point calls
 * change one square and invalidate the matching part of the canvas. Until refreshBoard or
 * drawStone has loaded the images, the other drawing calls return without effect.
 */
#include "board/ui/board_renderer.h"

#include "board/animation_timing.h"
#include "board/board_layout.h"
#include "board/igo_board_base.h"
#include "board/ui/png_image.h"
#include "platform/text_cache.h"
#include "platform/format.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kFontFaceText = 10000;
// In image pixels, so the box reaches 14 above and 14 below the centre of the point. It serves to
// centre the digits, which may extend past it because drawText does not clip.
constexpr int kNumberBoxHeight = 28;

// The colours here are written 0xRRGGBB, while a COLORREF keeps red in the lowest byte: 0xFF8000
// becomes 0x000080FF.
COLORREF colourRef(uint32_t rgb)
{
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// Ghost colours are no stones here, which keeps numbers off them in drawStone.
bool holdsStone(const GRID_STATE& p)
{
    return p.colour == COLOUR_BLACK || p.colour == COLOUR_WHITE;
}

// The caller owns the bitmap and must delete it; null means that it could not be created.
HBITMAP createImage32(int width, int height)
{
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = width;
    // A negative height stores the rows from top to bottom.
    bi.bmiHeader.biHeight = -height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    return CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
}

// A board bitmap from the module, or null when it is missing or too small for its set.
HBITMAP loadBoardBitmap(HMODULE module, const BOARD_IMAGE_SPEC& spec)
{
    // Loaded as a DIB section, so the picture keeps its own colour format instead of being
    // converted to that of the display.
    auto* bitmap = static_cast<HBITMAP>(
        LoadImageW(module, MAKEINTRESOURCEW(spec.bitmapId), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!bitmap)
        return nullptr;
    BITMAP info{};
    GetObjectW(bitmap, sizeof info, &info);
    // The height may be negative for a top-down bitmap, hence the absolute value. A picture too
    // small for its set would put the grid outside the image, so it is refused and the caller can
    // try the next module.
    if (!bitmapFitsSet(info.bmWidth, std::abs(info.bmHeight), spec)) {
        DeleteObject(bitmap);
        return nullptr;
    }
    return bitmap;
}

// The resource from the language library, else from the program itself.
template <class Load>
auto loadWithFallback(HMODULE preferred, HMODULE own, Load load)
{
    auto result = load(preferred);
    // The second attempt is skipped when both modules are the same, as it would only repeat the
    // failed one.
    if (!result && preferred != own)
        result = load(own);
    return result;
}

// Sets the handle to null after deletion, so a second call does nothing and later null checks
// hold.
template <class T>
void release(T& handle)
{
    if (handle) {
        DeleteObject(handle);
        handle = nullptr;
    }
}

// Memory DCs need DeleteDC, so they cannot go through release().
void releaseDC(HDC& dc)
{
    if (dc) {
        DeleteDC(dc);
        dc = nullptr;
    }
}

RECT toRect(const PIXEL_RECT& r)
{
    return {r.left, r.top, r.right, r.bottom};
}

}  // namespace

// Loads nothing yet: the images wait for the first refreshBoard or drawStone, and the fonts for
// the first text.
BoardRenderer::BoardRenderer(CIgoBoardBase& board, HMODULE resources, HMODULE own)
    : board_(board), resources_(resources), own_(own)
{
}

BoardRenderer::~BoardRenderer()
{
    releaseImages();
    // The fonts are not part of releaseImages because they depend on the text height and not on
    // the loaded image set.
    for (HFONT& f : fonts_) release(f);
}

// Stores the target and its size without painting. A size of 0 makes paintCanvas skip its work,
// and negative sizes are raised to 0.
void BoardRenderer::setCanvas(HWND canvas, int width, int height)
{
    canvas_ = canvas;
    canvasWidth_ = std::max(0, width);
    canvasHeight_ = std::max(0, height);
}

// The DCs go first, because a bitmap cannot be deleted while it is selected into one. After this
// call loaded_ is false, so the next loadImages starts afresh.
void BoardRenderer::releaseImages()
{
    releaseDC(boardDC_);
    releaseDC(imageDC_);
    releaseDC(smallDC_);
    release(boardBitmap_);
    release(plainBitmap_);
    release(image_);
    for (HBITMAP& b : stones_) release(b);
    for (HBITMAP& b : marks_) release(b);
    loaded_ = false;
}

// Stands in for a missing board bitmap: plain wood colour with the lines and star
// points where the geometry puts them.
void BoardRenderer::createPlainBoard(const BOARD_IMAGE_SPEC& spec)
{
    plainBitmap_ = createImage32(spec.width, spec.height);
    if (!plainBitmap_)
        return;
    SelectObject(boardDC_, plainBitmap_);
    // A geometry of its own, since loadImages sets geometry_ only after this function has
    // returned. Both are built from the spec's size here, so the lines drawn match the points used
    // later.
    const BOARD_GEOMETRY g = makeBoardGeometry(spec.width, spec.height, board_.maxIndex, options.largeImages);
    RECT all{0, 0, spec.width, spec.height};
    HBRUSH wood = CreateSolidBrush(RGB(222, 184, 120));
    FillRect(boardDC_, &all, wood);
    DeleteObject(wood);
    HPEN pen = CreatePen(PS_SOLID, options.largeImages ? 5 : 3, RGB(28, 20, 12));
    HGDIOBJ oldPen = SelectObject(boardDC_, pen);
    for (int i = 0; i <= g.maxIndex; ++i) {
        MoveToEx(boardDC_, g.centreX(i), g.centreY(0), nullptr);
        // LineTo leaves out its end pixel; the extra 1 makes the line reach the last crossing.
        LineTo(boardDC_, g.centreX(i), g.centreY(g.maxIndex) + 1);
        MoveToEx(boardDC_, g.centreX(0), g.centreY(i), nullptr);
        LineTo(boardDC_, g.centreX(g.maxIndex) + 1, g.centreY(i));
    }
    SelectObject(boardDC_, oldPen);
    DeleteObject(pen);
    HBRUSH ink = CreateSolidBrush(RGB(28, 20, 12));
    HGDIOBJ oldBrush = SelectObject(boardDC_, ink);
    int stars[9][2];
    const int r = options.largeImages ? 8 : 5;
    // Ellipse leaves out the right and bottom edges, so 1 is added there: with r = 5 the dot spans
    // 11 pixels, five on each side of the centre.
    for (int i = 0, n = starPoints(g.maxIndex, stars); i < n; ++i)
        Ellipse(boardDC_, g.centreX(stars[i][0]) - r, g.centreY(stars[i][1]) - r, g.centreX(stars[i][0]) + r + 1,
                g.centreY(stars[i][1]) + r + 1);
    SelectObject(boardDC_, oldBrush);
    DeleteObject(ink);
}

// Does the loading once for each combination of small board and large images, which makes it cheap
// to call before each drawing. A change of either setting drops everything and loads again.
void BoardRenderer::loadImages()
{
    const bool small = board_.isSmallBoard;
    const bool large = options.largeImages;
    if (loaded_ && small == loadedSmall_ && large == loadedLarge_)
        return;
    releaseImages();
    loadedSmall_ = small;
    loadedLarge_ = large;
    // Set before the outcome is known, so a picture that cannot be loaded is not tried again at
    // each refresh.
    loaded_ = true;
    const BOARD_IMAGE_SPEC spec = boardImageSpec(small, large);
    boardDC_ = CreateCompatibleDC(nullptr);
    imageDC_ = CreateCompatibleDC(nullptr);
    smallDC_ = CreateCompatibleDC(nullptr);
    boardBitmap_ = loadWithFallback(resources_, own_, [&](HMODULE m) { return loadBoardBitmap(m, spec); });
    int width = spec.width;
    int height = spec.height;
    if (boardBitmap_) {
        // The real bitmap may be larger than the spec asks, so its own size replaces the spec's
        // for the geometry and the image.
        BITMAP info{};
        GetObjectW(boardBitmap_, sizeof info, &info);
        width = info.bmWidth;
        height = std::abs(info.bmHeight);
        SelectObject(boardDC_, boardBitmap_);
    } else {
        createPlainBoard(spec);
    }
    geometry_ = makeBoardGeometry(width, height, board_.maxIndex, large);
    const int stoneIds[2] = {spec.blackStoneId, spec.whiteStoneId};
    for (int i = 0; i < 2; ++i) {
        // A stone may stay null; drawStoneImage then draws a disc in its place.
        stones_[i] = loadWithFallback(resources_, own_, [&](HMODULE m) { return loadPngResource(m, stoneIds[i]); });
        BITMAP info{};
        if (stones_[i] && GetObjectW(stones_[i], sizeof info, &info))
            stoneImageSize_[i] = info.bmWidth;
    }
    const int markIds[3] = {kPngLastMoveSquare, kPngLastMoveCircle, kPngMailMark};
    for (int i = 0; i < 3; ++i)
        marks_[i] = loadWithFallback(resources_, own_, [&](HMODULE m) { return loadPngResource(m, markIds[i]); });
    // Of the same size as the board bitmap, so a square has the same coordinates in both and can
    // be copied without scaling.
    image_ = createImage32(width, height);
    if (image_)
        SelectObject(imageDC_, image_);
    SetBkMode(imageDC_, TRANSPARENT);
}

// Gathers the settings of the board and the options for numberToDraw. It is built anew for each
// number, so a changed setting counts from the next drawing on.
NUMBER_RULES BoardRenderer::numberRules() const
{
    NUMBER_RULES rules;
    rules.numbersShown = board_.numberingFlag;
    rules.firstNumberedMove = options.firstNumberedMove;
    rules.animationRunning = options.animationRunning;
    rules.animationNumberOffset = options.animationNumberOffset;
    rules.numberOffset = board_.numberOffset;
    rules.relativeNumbering = board_.relativeNumbering;
    rules.lineStart = board_.lineStart;
    rules.baseMove = options.baseMove;
    return rules;
}

void BoardRenderer::refreshBoard()
{
    loadImages();
    if (!image_ || !geometry_.valid())
        return;
    // Copying the bare board over everything removes all earlier stones and marks, including those
    // of points that are empty now.
    BitBlt(imageDC_, 0, 0, geometry_.bitmapWidth, geometry_.bitmapHeight, boardDC_, 0, 0, SRCCOPY);
    // Forgets which point had the shown move's number. All points are redrawn below, so there is
    // no old number left to remove.
    shownNumberX_ = shownNumberY_ = -1;
    // A negative viewMove stands for the end of the line.
    const int shown = board_.viewMove >= 0 ? board_.viewMove : board_.moveCount;
    for (int x = 0; x <= board_.maxIndex; ++x)
        for (int y = 0; y <= board_.maxIndex; ++y) drawPointContent(x, y);
    // The move chosen in the move list is circled when it lies before the shown move.
    if (options.selectedMove > 0 && options.selectedMove < shown)
        for (int x = 0; x <= board_.maxIndex; ++x)
            for (int y = 0; y <= board_.maxIndex; ++y) {
                const GRID_STATE& p = board_.point(x, y);
                if (holdsStone(p) && p.moveNumber == options.selectedMove)
                    drawPenMark(markStyle(MARK_CIRCLE, geometry_), geometry_.centreX(x), geometry_.centreY(y));
            }
    // Coordinates off the board mean that there is no mail mark.
    if (board_.isOnBoard(options.mailMarkX, options.mailMarkY)) {
        const MARK_STYLE mail = markStyle(MARK_MAIL_LAST_MOVE, geometry_);
        const int cx = geometry_.centreX(options.mailMarkX);
        const int cy = geometry_.centreY(options.mailMarkY);
        blendImage(marks_[2], cx - geometry_.stoneRadius, cy - geometry_.stoneRadius,
                   static_cast<int>(kMailMarkWidth * geometry_.imageScale + 0.5f),
                   static_cast<int>(kMailMarkHeight * geometry_.imageScale + 0.5f), mail.alpha);
    }
    invalidateAll();
}

// Compares addresses, so p must be the board's own point; a copy of it would fail the test. It
// also fails during an animation, on a point with a sign label, and when numberedMovesBeforeLast
// is negative.
bool BoardRenderer::isShownMoveStone(const GRID_STATE& p) const
{
    if (&p != board_.lastMovePoint || !holdsStone(p))
        return false;
    // From two handicap stones on, the handicap itself counts as move 1, so a move has been played
    // only when moveCount is at least 2.
    const bool movesPlayed = board_.moveCount > (board_.handicapCount >= 2 ? 1 : 0);
    const uint8_t kind = board_.labels[pointIndex(p.x, p.y)].kind & kMarkCodeMask;
    return movesPlayed && !options.animationRunning && options.numberedMovesBeforeLast >= 0 &&
           kind != MARK_SIGN_LABEL && kind != MARK_SIGN_LABEL_SMALL;
}

// Stone, numbers and marks of one point over whatever the square holds.
void BoardRenderer::drawPointContent(int x, int y)
{
    GRID_STATE& p = board_.point(x, y);
    const LABEL_CELL& cell = board_.labels[pointIndex(x, y)];
    const int shown = board_.viewMove >= 0 ? board_.viewMove : board_.moveCount;
    if (holdsStone(p)) {
        drawStone(p, board_.numberingFlag);
        // With numbers off, the last few moves can still carry theirs; with numbers on, drawStone
        // has already dealt with them.
        if (!board_.numberingFlag && isRecentNumberedMove(p.moveNumber, shown, options.numberedMovesBeforeLast))
            drawNumber(p, true);
    }
    // Marks on stones played before the first numbered move are left out.
    if (p.mark && p.moveNumber >= options.firstNumberedMove)
        drawMark(p, true);
    if (cell.kind) {
        // The label is drawn from a copy whose mark is cleared, so the point's own mark, drawn
        // just above, neither decides the code nor appears twice. The board's point stays
        // unchanged.
        GRID_STATE withoutMark = p;
        withoutMark.mark = 0;
        drawMark(withoutMark, true);
    }
    // The shown move keeps its number even with numbers off, over its mark; the stone
    // that had it before loses it.
    if (isShownMoveStone(p)) {
        drawNumber(p, true);
        const int oldX = shownNumberX_;
        const int oldY = shownNumberY_;
        // The new place is stored before the old point is redrawn, because redrawPoint comes back
        // into this function. The old point is no longer the last move's, so the recursion ends
        // there.
        shownNumberX_ = x;
        shownNumberY_ = y;
        if ((oldX != x || oldY != y) && board_.isOnBoard(oldX, oldY))
            redrawPoint(oldX, oldY);
    }
}

void BoardRenderer::redrawPoint(int x, int y)
{
    if (!image_ || !geometry_.valid() || !board_.isOnBoard(x, y))
        return;
    // The square is wiped first because stones are blended: drawn over themselves, their soft
    // edges would grow darker, and old marks would remain.
    copyBoardSquare(stoneSquare(geometry_, x, y));
    drawPointContent(x, y);
    invalidatePoint(x, y);
}

// Stretches the whole bitmap into the given box of the image. The alpha value is applied on top of
// the bitmap's own transparency, and AlphaBlend expects colours already multiplied by it. A
// missing bitmap draws nothing.
void BoardRenderer::blendImage(HBITMAP bitmap, int left, int top, int width, int height, int alpha)
{
    if (!bitmap)
        return;
    BITMAP info{};
    GetObjectW(bitmap, sizeof info, &info);
    HGDIOBJ old = SelectObject(smallDC_, bitmap);
    BLENDFUNCTION blend{AC_SRC_OVER, 0, static_cast<BYTE>(std::clamp(alpha, 0, 255)), AC_SRC_ALPHA};
    SetStretchBltMode(imageDC_, HALFTONE);
    AlphaBlend(imageDC_, left, top, width, height, smallDC_, 0, 0, info.bmWidth, std::abs(info.bmHeight), blend);
    // Taken out again because a bitmap can be selected into only one DC at a time and could not be
    // deleted while still in smallDC_.
    SelectObject(smallDC_, old);
}

void BoardRenderer::drawStoneImage(bool white, int cx, int cy, int size, int alpha)
{
    // The box is centred on the point; with size 51 it starts 25 pixels before the centre.
    const int left = cx - size / 2;
    const int top = cy - size / 2;
    HBITMAP stone = stones_[white ? 1 : 0];
    if (stone) {
        blendImage(stone, left, top, size, size, alpha);
        return;
    }
    // No stone image: a plain disc with an outline.
    HBRUSH brush = CreateSolidBrush(white ? RGB(245, 245, 240) : RGB(20, 20, 24));
    HPEN pen = CreatePen(PS_SOLID, 1, white ? RGB(110, 110, 110) : RGB(20, 20, 24));
    HGDIOBJ oldBrush = SelectObject(imageDC_, brush);
    HGDIOBJ oldPen = SelectObject(imageDC_, pen);
    Ellipse(imageDC_, left, top, left + size, top + size);
    SelectObject(imageDC_, oldBrush);
    SelectObject(imageDC_, oldPen);
    DeleteObject(brush);
    DeleteObject(pen);
}

// Draws over what the square holds without wiping it; redrawPoint does the wiping. It takes ghost
// colours too, and a colour for which stoneLook finds no look is ignored.
void BoardRenderer::drawStone(const GRID_STATE& p, bool withNumber)
{
    loadImages();
    STONE_LOOK look;
    if (!image_ || !geometry_.valid() || !stoneLook(p.colour, geometry_, look))
        return;
    drawStoneImage(look.white, geometry_.centreX(p.x), geometry_.centreY(p.y), look.size, look.alpha);
    if (holdsStone(p)) {
        const uint8_t kind = board_.labels[pointIndex(p.x, p.y)].kind & kMarkCodeMask;
        const bool signLabel = kind == MARK_SIGN_LABEL || kind == MARK_SIGN_LABEL_SMALL;
        // In a branch that counts from one, a stone with a number of its own shows it even when
        // the caller asked for none, unless a sign label covers the point.
        const bool branchNumber = !signLabel && board_.branchNumbersFromOne && board_.pathDepth > 0 && p.shownNumber > 0;
        if (withNumber || branchNumber)
            drawNumber(p, false);
    }
    invalidatePoint(p.x, p.y);
}

// Each slot keeps one font: 0 for numbers, 1 for letters, 2 for small letters. A new height
// replaces the slot's font, so a returned handle must not be kept across calls.
HFONT BoardRenderer::font(int index, int height)
{
    if (fonts_[index] && fontHeights_[index] == height)
        return fonts_[index];
    release(fonts_[index]);
    const std::u16string face = cachedText(kFontFaceText);
    // A negative height asks for the size of the characters themselves, without the extra space
    // above them.
    fonts_[index] = CreateFontW(-height, 0, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH,
                                reinterpret_cast<const wchar_t*>(face.c_str()));
    fontHeights_[index] = height;
    return fonts_[index];
}

void BoardRenderer::drawText(const std::u16string& text, const PIXEL_RECT& box, uint32_t colour, HFONT f)
{
    HGDIOBJ old = SelectObject(imageDC_, f);
    SetTextColor(imageDC_, colourRef(colour));
    SetBkMode(imageDC_, TRANSPARENT);
    RECT r = toRect(box);
    // The cast works because wchar_t has 16 bits on Windows. DT_NOPREFIX keeps an ampersand in a
    // label from becoming an underline.
    DrawTextW(imageDC_, reinterpret_cast<const wchar_t*>(text.c_str()), static_cast<int>(text.size()), &r,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX);
    SelectObject(imageDC_, old);
}

// numberToDraw decides between a number, a triangle in its place, and nothing; force is handed on
// to it and not judged here.
void BoardRenderer::drawNumber(const GRID_STATE& p, bool force)
{
    if (!image_ || !geometry_.valid())
        return;
    const int n = numberToDraw(p, force, numberRules());
    const int cx = geometry_.centreX(p.x);
    const int cy = geometry_.centreY(p.y);
    if (n == kNumberTriangle) {
        drawPenMark(markStyle(MARK_TRIANGLE, geometry_), cx, cy);
    } else if (n != kNumberNone) {
        // Before the first layout the canvas has no height; take the full-size font then.
        const int areaHeight = canvasHeight_ > 0 ? canvasHeight_ : kMinClientHeight;
        // Depends on the canvas height as well as the image scale, because the image is stretched
        // to the canvas afterwards and the digits have to stay readable.
        const int height = numberFontHeight(geometry_.imageScale, areaHeight);
        const PIXEL_RECT box{cx - geometry_.stoneRadius, cy - kNumberBoxHeight / 2,
                             cx - geometry_.stoneRadius + geometry_.stoneSize, cy + kNumberBoxHeight / 2};
        drawText(formatText(u"%d", n), box, numberColour(p.colour), font(0, height));
    }
    invalidatePoint(p.x, p.y);
}

// Draws an outline mark around the image point (cx, cy). It does not invalidate anything, so
// callers must do that themselves.
void BoardRenderer::drawPenMark(const MARK_STYLE& style, int cx, int cy)
{
    // The pen grows more slowly than the image and is not thinned: width 3 stays 3 at scale 1 and
    // becomes 5 at scale 2, from 3 * 1.6 = 4.8.
    const int pen = static_cast<int>(std::lround(style.penWidth * std::max(1.0f, geometry_.imageScale * 0.8f)));
    HPEN hpen = CreatePen(PS_SOLID, pen, colourRef(style.colour));
    HGDIOBJ oldPen = SelectObject(imageDC_, hpen);
    // The hollow brush leaves the stone visible inside the mark.
    HGDIOBJ oldBrush = SelectObject(imageDC_, GetStockObject(NULL_BRUSH));
    const int h = style.size / 2;
    switch (style.shape) {
    case MarkShape::Circle:
        Ellipse(imageDC_, cx - h, cy - h, cx - h + style.size, cy - h + style.size);
        break;
    case MarkShape::Square:
        Rectangle(imageDC_, cx - h, cy - h, cx - h + style.size, cy - h + style.size);
        break;
    case MarkShape::Triangle: {
        // With size 20 the tip lies 12 above the centre, the base 8 below it, and the lower
        // corners 11 to each side.
        const POINT corners[3] = {{cx, cy - style.size * 6 / 10},
                                  {cx - h - 1, cy + style.size * 4 / 10},
                                  {cx + h + 1, cy + style.size * 4 / 10}};
        Polygon(imageDC_, corners, 3);
        break;
    }
    case MarkShape::CrossSquare:
        Rectangle(imageDC_, cx - h, cy - h, cx - h + style.size, cy - h + style.size);
        [[fallthrough]];
    case MarkShape::Cross:
        MoveToEx(imageDC_, cx - h, cy - h, nullptr);
        LineTo(imageDC_, cx + h, cy + h);
        MoveToEx(imageDC_, cx + h, cy - h, nullptr);
        LineTo(imageDC_, cx - h, cy + h);
        break;
    default:
        break;
    }
    // The old objects go back first, because a pen still selected into the DC cannot be deleted.
    SelectObject(imageDC_, oldBrush);
    SelectObject(imageDC_, oldPen);
    DeleteObject(hpen);
}

void BoardRenderer::drawLabel(const GRID_STATE& p, int code, int letter)
{
    std::u16string sign;
    const char16_t* signText = nullptr;
    // If the label has no sign text, signText stays null and labelLook has to choose the text from
    // code and letter.
    if ((code == MARK_SIGN_LABEL || code == MARK_SIGN_LABEL_SMALL) && signLabelText(board_, letter, sign))
        signText = sign.c_str();
    const LABEL_LOOK look = labelLook(code, letter, signText, p.colour);
    PIXEL_RECT box = stoneSquare(geometry_, p.x, p.y);
    if (look.fillBackground) {
        // Hides the lines under the letter, but keeps the rest of the point's wood.
        const int inset = geometry_.stoneSize / 6;
        RECT fill{box.left + inset, box.top + inset, box.right - inset, box.bottom - inset};
        HBRUSH brush = CreateSolidBrush(colourRef(kLabelBackground));
        FillRect(imageDC_, &fill, brush);
        DeleteObject(brush);
    }
    // Moves the box up by two pixels without changing its height.
    box.top -= 2;
    box.bottom -= 2;
    // For a stone size of 50 this gives 30 for normal and 18 for small letters.
    const int height = look.smallFont ? geometry_.stoneSize * 9 / 25 : geometry_.stoneSize * 3 / 5;
    drawText(look.text, box, look.whiteText ? 0xFFFFFF : 0x000000, font(look.smallFont ? 2 : 1, height));
}

// markCodeAt picks one code from the point's mark and its label cell, and the style's shape then
// selects the drawing. The point is not wiped first.
void BoardRenderer::drawMark(const GRID_STATE& p, bool noInvalidate)
{
    if (!image_ || !geometry_.valid())
        return;
    const LABEL_CELL& cell = board_.labels[pointIndex(p.x, p.y)];
    const int code = markCodeAt(p, cell);
    const MARK_STYLE style = markStyle(code, geometry_);
    const int cx = geometry_.centreX(p.x);
    const int cy = geometry_.centreY(p.y);
    switch (style.shape) {
    case MarkShape::Circle:
    case MarkShape::Square:
    case MarkShape::Triangle:
    case MarkShape::Cross:
    case MarkShape::CrossSquare:
        drawPenMark(style, cx, cy);
        break;
    case MarkShape::Letter:
        drawLabel(p, code, cell.letter);
        break;
    case MarkShape::Ghost: {
        // The ghost is a copy with another colour, so the board's point is not touched. As a ghost
        // it gets no number from drawStone.
        GRID_STATE ghost = p;
        ghost.colour = style.colour == COLOUR_WHITE ? COLOUR_GHOST_WHITE : COLOUR_GHOST_BLACK;
        drawStone(ghost, false);
        break;
    }
    case MarkShape::Image: {
        // The marks grow with the large image set, so they stay clear of the number.
        const int size = static_cast<int>(style.size * geometry_.imageScale + 0.5f);
        // Slot 0 holds the square and slot 1 the circle, in the order in which loadImages fills
        // marks_.
        HBITMAP image = marks_[style.imageId == kPngLastMoveSquare ? 0 : 1];
        if (image)
            blendImage(image, cx - size / 2, cy - size / 2, size, size, style.alpha);
        else
            drawPenMark({style.imageId == kPngLastMoveSquare ? MarkShape::Square : MarkShape::Circle, kMarkRed, 3,
                         geometry_.stoneSize * 2 / 5},
                        cx, cy);
        break;
    }
    case MarkShape::CornerImage:
        // Starts at the upper left of the stone's area and not at its centre, so the middle of the
        // point stays free.
        blendImage(marks_[2], cx - geometry_.stoneRadius, cy - geometry_.stoneRadius,
                   static_cast<int>(kMailMarkWidth * geometry_.imageScale + 0.5f),
                   static_cast<int>(kMailMarkHeight * geometry_.imageScale + 0.5f), style.alpha);
        break;
    case MarkShape::SmallStone:
        drawStoneImage(style.colour == COLOUR_WHITE, cx, cy, style.size, style.alpha);
        break;
    case MarkShape::Number:
        drawNumber(p, true);
        break;
    case MarkShape::None:
        break;
    }
    // The comment circle comes on top of whatever mark was drawn and depends on a separate bit of
    // p.mark. A copy with its mark cleared therefore does not get it twice.
    if (options.markCommentedStones && (p.mark & kMarkCommentBit))
        drawPenMark(commentCircleStyle(geometry_), cx, cy);
    if (!noInvalidate)
        invalidatePoint(p.x, p.y);
}

void BoardRenderer::copyBoardSquare(const PIXEL_RECT& r)
{
    BitBlt(imageDC_, r.left, r.top, r.width(), r.height(), boardDC_, r.left, r.top, SRCCOPY);
}

// Clears the point in the image alone. The board still holds its stone, which returns with the
// next redrawPoint or refreshBoard.
void BoardRenderer::erasePoint(int x, int y)
{
    if (!image_ || !geometry_.valid() || !board_.isOnBoard(x, y))
        return;
    copyBoardSquare(stoneSquare(geometry_, x, y));
    invalidatePoint(x, y);
}

void BoardRenderer::drawFadeFrame(int x, int y, bool white, int countdown)
{
    if (!image_ || !geometry_.valid() || !board_.isOnBoard(x, y))
        return;
    const PIXEL_RECT square = stoneSquare(geometry_, x, y);
    if (!fadeFrameFits(square, countdown, white, geometry_.bitmapWidth, geometry_.bitmapHeight))
        return;
    // Each frame starts from the bare square; translucent stones drawn over one another would add
    // up instead of fading.
    copyBoardSquare(square);
    drawStoneImage(white, geometry_.centreX(x), geometry_.centreY(y), geometry_.stoneSize, fadeAlpha(countdown));
    invalidatePoint(x, y);
}

// Converts the point's square from image to canvas pixels. The background is not erased, which
// avoids flicker, since paintCanvas covers the whole canvas.
void BoardRenderer::invalidatePoint(int x, int y)
{
    if (!canvas_ || !geometry_.valid())
        return;
    const PIXEL_RECT r = canvasRectOf(geometry_, stoneSquare(geometry_, x, y), canvasWidth_, canvasHeight_);
    if (r.empty())
        return;
    const RECT rect = toRect(r);
    InvalidateRect(canvas_, &rect, FALSE);
}

void BoardRenderer::invalidateAll()
{
    if (canvas_)
        InvalidateRect(canvas_, nullptr, FALSE);
}

// The one place where the image reaches the screen. It only reads imageDC_, so a change shows
// after its area has been invalidated.
void BoardRenderer::paintCanvas(HDC dc)
{
    if (!image_ || !geometry_.valid() || canvasWidth_ <= 0 || canvasHeight_ <= 0)
        return;
    // The whole image each time, clipped by the update region: partial stretches
    // would round differently and leave seams.
    SetStretchBltMode(dc, HALFTONE);
    // Windows requires the brush origin to be set again after choosing HALFTONE, or the pattern
    // may be misaligned.
    SetBrushOrgEx(dc, 0, 0, nullptr);
    StretchBlt(dc, 0, 0, canvasWidth_, canvasHeight_, imageDC_, 0, 0, geometry_.bitmapWidth, geometry_.bitmapHeight,
               SRCCOPY);
}
