/*
 * Paints a finished plan from back to front: the title, the grid with its star points and
 * coordinates, the stones with their numbers, labels and marks, and last the text lines. Positions
 * and font heights come from the plan, while pen widths, radii and label offsets are scaled here
 * from its cell size. Pens, brushes and fonts are selected through a scope guard, so the context
 * gets its old objects back when each block ends. Measuring builds its font through the same
 * helper as drawing, so an extent fits text drawn with the same face, height and weight.
 */
#include "app/printing/print_page.h"

#include "board/board_geometry.h"
#include "board/coordinates.h"
#include "board/grid.h"

#include <algorithm>
#include <cmath>

namespace {

// Takes over the object: selected for one scope, then deselected and deleted. Stock objects may
// pass through too, since DeleteObject does them no harm.
class Gdi {
public:
    Gdi(HDC dc, HGDIOBJ object) : dc_(dc), object_(object), old_(SelectObject(dc, object)) {}
    ~Gdi()
    {
        // The old object goes back first, because GDI does not delete a pen or brush that is still
        // selected.
        SelectObject(dc_, old_);
        DeleteObject(object_);
    }
    // A copy would restore and delete the same object twice.
    Gdi(const Gdi&) = delete;
    Gdi& operator=(const Gdi&) = delete;

private:
    HDC dc_;
    HGDIOBJ object_;
    HGDIOBJ old_;
};

// The caller owns the font and hands it to a Gdi guard. The height is kept at 1 or more, as 0
// would make Windows pick a default size.
HFONT makeFont(const std::wstring& face, int height, bool bold)
{
    return CreateFontW(std::max(1, height), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, face.c_str());
}

// Copies unit by unit, which keeps surrogate pairs intact because wchar_t is also UTF-16 on
// Windows.
std::wstring wide(const std::u16string& text) { return std::wstring(text.begin(), text.end()); }

// Text centred on a point.
void centredText(HDC dc, int cx, int cy, const std::wstring& text)
{
    SIZE size{};
    // Measures with the font selected now, so the caller selects it first. An extent of 30 by 20
    // centred on (100, 100) starts at (85, 90).
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    TextOutW(dc, cx - size.cx / 2, cy - size.cy / 2, text.c_str(), static_cast<int>(text.size()));
}

void drawGrid(HDC dc, const PRINT_PLAN& p, const std::wstring& face)
{
    const int last = p.maxIndex;
    const int thin = std::max(1, static_cast<int>(p.cell / 40));
    {
        Gdi pen(dc, CreatePen(PS_SOLID, thin, RGB(0, 0, 0)));
        for (int i = 0; i <= last; ++i) {
            // LineTo leaves out its end point; the frame drawn afterwards covers the ends.
            MoveToEx(dc, p.pointX(0), p.pointY(i), nullptr);
            LineTo(dc, p.pointX(last), p.pointY(i));
            MoveToEx(dc, p.pointX(i), p.pointY(0), nullptr);
            LineTo(dc, p.pointX(i), p.pointY(last));
        }
    }
    {
        Gdi pen(dc, CreatePen(PS_SOLID, thin * 3, RGB(0, 0, 0)));
        // Without the null brush, Rectangle would fill the board and wipe out the grid.
        Gdi brush(dc, GetStockObject(NULL_BRUSH));
        // Rectangle excludes its right and bottom edge, hence the + 1.
        Rectangle(dc, p.pointX(0), p.pointY(0), p.pointX(last) + 1, p.pointY(last) + 1);
    }
    int stars[9][2];
    const int count = starPoints(last, stars);
    const int r = std::max(2, static_cast<int>(p.cell * 0.09f));
    Gdi brush(dc, CreateSolidBrush(RGB(0, 0, 0)));
    for (int i = 0; i < count; ++i)
        Ellipse(dc, p.pointX(stars[i][0]) - r, p.pointY(stars[i][1]) - r, p.pointX(stars[i][0]) + r + 1,
                p.pointY(stars[i][1]) + r + 1);

    // Coordinates in the strip above and left of the points.
    Gdi font(dc, makeFont(face, p.numberFontHeight, false));
    SetTextColor(dc, RGB(0, 0, 0));
    const int strip = static_cast<int>(p.cell * 0.6f);
    for (int i = 0; i <= last; ++i) {
        centredText(dc, p.pointX(i), p.pointY(0) - strip, wide(columnLabelOf(i, last)));
        centredText(dc, p.pointX(0) - strip, p.pointY(i), wide(rowLabelOf(i, last)));
    }
}

void drawMarkShape(HDC dc, const PRINT_PLAN& p, const PRINT_POINT& point)
{
    const int cx = p.pointX(point.x);
    const int cy = p.pointY(point.y);
    // A cell of 100 gives a half width of 30 for a circle and 25 for the other shapes.
    const int half = static_cast<int>(p.cell * (point.markCode == MARK_CIRCLE ? 0.3f : 0.25f));
    Gdi pen(dc, CreatePen(PS_SOLID, std::max(1, static_cast<int>(p.cell / 15)), RGB(224, 16, 16)));
    // Keeps the inside of a shape open, so the stone or lines under it still show.
    Gdi brush(dc, GetStockObject(NULL_BRUSH));
    switch (point.markCode) {
    case MARK_CIRCLE:
        Ellipse(dc, cx - half, cy - half, cx + half, cy + half);
        break;
    case MARK_SQUARE:
        Rectangle(dc, cx - half, cy - half, cx + half, cy + half);
        break;
    case MARK_TRIANGLE: {
        // The base lies three quarters of half below the centre: with half 20, the tip is 20 above
        // it and the base 15 below.
        const POINT corners[3] = {{cx, cy - half}, {cx + half, cy + half * 3 / 4}, {cx - half, cy + half * 3 / 4}};
        Polygon(dc, corners, 3);
        break;
    }
    case MARK_CROSS:
        MoveToEx(dc, cx - half, cy - half, nullptr);
        LineTo(dc, cx + half, cy + half);
        MoveToEx(dc, cx + half, cy - half, nullptr);
        LineTo(dc, cx - half, cy + half);
        break;
    default:
        break;
    }
}

// The stone comes first because it would cover anything drawn before it. A label takes precedence
// over a mark: a point with both shows only the label.
void drawPoint(HDC dc, const PRINT_PLAN& p, const PRINT_POINT& point, const std::wstring& face)
{
    const int cx = p.pointX(point.x);
    const int cy = p.pointY(point.y);
    const bool white = point.colour == COLOUR_WHITE;
    if (point.colour) {
        // Stays under half a cell so that neighbouring stones do not touch: a cell of 60 gives
        // radius 28, and two radii take 56 of the 60.
        const int r = static_cast<int>(p.cell * 0.48f);
        Gdi pen(dc, CreatePen(PS_SOLID, std::max(1, static_cast<int>(p.cell / 30)), RGB(0, 0, 0)));
        Gdi brush(dc, CreateSolidBrush(white ? RGB(255, 255, 255) : RGB(0, 0, 0)));
        Ellipse(dc, cx - r, cy - r, cx + r + 1, cy + r + 1);
    }
    // White only on a black stone; on white stones and empty points the text is black. Number and
    // label both use this colour.
    SetTextColor(dc, point.colour == COLOUR_BLACK ? RGB(255, 255, 255) : RGB(0, 0, 0));
    if (point.number > 0) {
        // Three digits need the smaller font: 99 still uses the normal one, 100 does not.
        const bool small = point.number >= 100;
        Gdi font(dc, makeFont(face, small ? p.smallNumberFontHeight : p.numberFontHeight, true));
        centredText(dc, cx, cy, std::to_wstring(point.number));
    }
    if (!point.label.empty()) {
        Gdi font(dc, makeFont(face, p.numberFontHeight, true));
        // A stone already hides the lines, and on a black one this white box would swallow the
        // white letter.
        if (!point.colour) {
            // The letter stands on paper, not on the lines under it.
            const int r = static_cast<int>(p.cell * 0.3f);
            RECT box{cx - r, cy - r, cx + r, cy + r};
            FillRect(dc, &box, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        }
        centredText(dc, cx, cy, wide(point.label));
    } else if (point.markCode) {
        drawMarkShape(dc, p, point);
    }
}

void drawText(HDC dc, const PRINT_TEXT& t, const std::wstring& face)
{
    Gdi font(dc, makeFont(face, t.fontHeight, t.bold));
    SetTextColor(dc, RGB(0, 0, 0));
    const std::wstring text = wide(t.text);
    TextOutW(dc, t.x, t.y, text.c_str(), static_cast<int>(text.size()));
}

}  // namespace

TEXT_EXTENT measurePrintText(HDC dc, const std::wstring& fontFace, const std::u16string& text, int height, bool bold)
{
    Gdi font(dc, makeFont(fontFace, height, bold));
    const std::wstring w = wide(text);
    SIZE size{};
    // If measuring fails, the size stays 0 by 0.
    GetTextExtentPoint32W(dc, w.c_str(), static_cast<int>(w.size()), &size);
    return {static_cast<int>(size.cx), static_cast<int>(size.cy)};
}

void drawPrintPage(HDC dc, const PRINT_PLAN& plan, const std::wstring& fontFace)
{
    // Otherwise each text would paint a background box over the stone or lines behind it.
    SetBkMode(dc, TRANSPARENT);
    drawText(dc, plan.title, fontFace);
    // A plan without a diagram prints only its title and lines.
    if (plan.diagramSize > 0) {
        drawGrid(dc, plan, fontFace);
        for (const PRINT_POINT& point : plan.points) drawPoint(dc, plan, point, fontFace);
    }
    for (const PRINT_TEXT& line : plan.lines) drawText(dc, line, fontFace);
}
