// Japanese must draw as Japanese in the faces the program asks for. A missing glyph
// draws as the same empty box for every character, so two different kanji that come
// out pixel-identical mean the font set-up is broken.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <windows.h>

namespace {

// Draws the text on a white 64 by 64 bitmap in memory and returns its 4096 pixels row by row, so
// two drawings can be compared with ==.
std::vector<COLORREF> render(const LOGFONTW& face, const wchar_t* text)
{
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    // Made from the screen's context, because a new memory context holds a monochrome bitmap and
    // would yield another one.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 64, 64);
    ReleaseDC(nullptr, screen);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    HFONT font = CreateFontIndirectW(&face);
    HGDIOBJ oldFont = SelectObject(dc, font);
    RECT all = {0, 0, 64, 64};
    // A new bitmap has undefined contents; without the fill, equal texts could differ.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetBkMode(dc, TRANSPARENT);
    TextOutW(dc, 4, 4, text, static_cast<int>(wcslen(text)));
    std::vector<COLORREF> pixels;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) pixels.push_back(GetPixel(dc, x, y));
    // GDI does not delete an object that is still selected, so the old ones go back first.
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(font);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return pixels;
}

LOGFONTW face(const wchar_t* name, BYTE charset)
{
    LOGFONTW lf = {};
    // A negative height asks for a character height of 32 pixels, which fits the bitmap from
    // offset 4.
    lf.lfHeight = -32;
    lf.lfCharSet = charset;
    wcsncpy(lf.lfFaceName, name, LF_FACESIZE - 1);
    return lf;
}

}  // namespace

TEST(JapaneseFonts, KanjiDrawAsDistinctGlyphsInEveryFaceTheProgramUses)
{
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof metrics;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0));
    metrics.lfMenuFont.lfHeight = -32;

    const struct {
        const char* what;
        LOGFONTW font;
    } faces[] = {
        {"ＭＳ Ｐゴシック", face(L"ＭＳ Ｐゴシック", SHIFTJIS_CHARSET)},
        {"MS Shell Dlg", face(L"MS Shell Dlg", DEFAULT_CHARSET)},
        {"MS UI Gothic", face(L"MS UI Gothic", DEFAULT_CHARSET)},
        {"menu font", metrics.lfMenuFont},
    };
    for (const auto& f : faces) {
        const auto go = render(f.font, L"碁");
        const auto record = render(f.font, L"譜");
        // An empty text gives the bare background, which tells "nothing drawn" from "boxes drawn".
        const auto blank = render(f.font, L"");
        EXPECT_TRUE(go != blank) << f.what << ": draws nothing";
        EXPECT_TRUE(go != record) << f.what << ": kanji draw as boxes";
    }
}
