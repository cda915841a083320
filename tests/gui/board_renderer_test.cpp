// The off-screen board image, read back pixel by pixel: wood, lines at the geometry's
// points, stones, numbers, marks and labels where the position puts them.
#include "board/igo_board_base.h"
#include "board/ui/board_renderer.h"
#include "board/ui/png_image.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <vector>

namespace {

// A board that sends its drawing hooks to a real renderer. Playing a move therefore paints into
// the off-screen image as it would in a window, and the tests read the pixels back.
class RenderedBoard : public CIgoBoardBase {
public:
    // Both modules default to the test program, which carries the board images. A test can pass a
    // module without them to force the plain drawing.
    explicit RenderedBoard(HMODULE resources = GetModuleHandleW(nullptr), HMODULE own = GetModuleHandleW(nullptr))
        : renderer(*this, resources, own)
    {
        createMainRecord();
    }
    BoardRenderer renderer;

    void refreshBoard() override { renderer.refreshBoard(); }
    void drawStoneAt(const GRID_STATE& p, bool withNumber) override { renderer.drawStone(p, withNumber); }
    void erasePoint(int x, int y) override { renderer.erasePoint(x, y); }
    void redrawPoint(int x, int y) override { renderer.redrawPoint(x, y); }

    // Takes points as two letters, column first: "dp" is (3, 15). The board decides whose turn it
    // is. Stops at the first move that is refused, leaving the earlier ones on the board.
    bool play(std::initializer_list<const char*> moves)
    {
        for (const char* m : moves)
            if (!playMove(m[0] - 'a', m[1] - 'a'))
                return false;
        return true;
    }
};

struct Pixel {
    int r, g, b;
    // The weights add up to 1000, so the result stays within 0 to 255. Pure red gives 76 and so is
    // not taken for dark by the tests that use a limit of 70.
    int luminance() const { return (299 * r + 587 * g + 114 * b) / 1000; }
    // Cannot match wood: with green and blue below 90 the luminance is at most 138, and the wood
    // is checked to be 140 or more.
    bool red() const { return r > 150 && g < 90 && b < 90; }
};

struct Snapshot {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> bgra;
    Pixel at(int x, int y) const
    {
        // Rows run from the top and each pixel is one 32-bit value with blue in the lowest byte.
        // There is no range check, so x and y must lie inside the image.
        const uint32_t v = bgra[static_cast<size_t>(y * width + x)];
        return {static_cast<int>((v >> 16) & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>(v & 0xFF)};
    }
    // Pixels of the point's stone square that satisfy the test.
    template <class Test>
    int countInSquare(const BOARD_GEOMETRY& g, int px, int py, Test test) const
    {
        // The right and bottom edges are excluded, as in Windows rectangles.
        const PIXEL_RECT r = stoneSquare(g, px, py);
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) n += test(at(x, y)) ? 1 : 0;
        return n;
    }
};

// Copies the image, so later drawing does not change an earlier snapshot. The tests rely on this
// to compare before and after, and they must take a new one after each change they want to see.
Snapshot snapshot(const BoardRenderer& renderer)
{
    Snapshot s;
    BITMAP info{};
    GetObjectW(renderer.image(), sizeof info, &info);
    s.width = info.bmWidth;
    s.height = std::abs(info.bmHeight);
    s.bgra.resize(static_cast<size_t>(s.width * s.height));
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = s.width;
    // The negative height asks for rows from the top down. With a positive one row 0 would be the
    // bottom line and the points would be mirrored.
    bi.bmiHeader.biHeight = -s.height;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    HDC screen = GetDC(nullptr);
    GetDIBits(screen, renderer.image(), 0, static_cast<UINT>(s.height), s.bgra.data(), &bi, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    return s;
}

// A pixel off the point's centre, where no number or mark is drawn.
Pixel stoneBody(const Snapshot& s, const BOARD_GEOMETRY& g, int x, int y)
{
    // Half a radius right and down is about 0.7 of the radius from the centre, so the pixel is
    // still well inside the stone.
    return s.at(g.centreX(x) + g.stoneRadius / 2, g.centreY(y) + g.stoneRadius / 2);
}

void expectWoodAndLines(const Snapshot& s, const BOARD_GEOMETRY& g)
{
    // Both edges and two points in between, all valid on the small board too. The second check
    // takes the middle of the vertical line towards the row above; row 0 has none and uses row 1.
    for (int i : {0, 3, 9, g.maxIndex}) {
        SCOPED_TRACE(i);
        EXPECT_LT(s.at(g.centreX(i), g.centreY(i)).luminance(), 70);
        EXPECT_LT(s.at(g.centreX(i), (g.centreY(i) + g.centreY(i == 0 ? 1 : i - 1)) / 2).luminance(), 70);
    }
    // Between the lines: warm wood, far from grey.
    const Pixel wood = s.at((g.centreX(4) + g.centreX(5)) / 2, (g.centreY(4) + g.centreY(5)) / 2);
    EXPECT_GE(wood.luminance(), 140);
    EXPECT_LE(wood.luminance(), 210);
    // Luminance alone would also accept a grey background, so red must clearly exceed blue.
    EXPECT_GE(wood.r - wood.b, 40);
}

TEST(BoardRendererTest, FreshBoardsOfEverySetShowWoodWithLinesAtTheirPoints)
{
    struct Case {
        bool small;
        bool large;
        int width;
        int stoneSize;
    };
    // The four combinations of board size and image set. The large sets differ by a pixel in stone
    // size, 78 against 77, so the geometry has to come from the set in use and cannot be scaled
    // from one to the other.
    for (const Case& c : {Case{false, false, 856, 45}, Case{true, false, 590, 45}, Case{false, true, 1488, 78},
                          Case{true, true, 1009, 77}}) {
        SCOPED_TRACE(c.width);
        RenderedBoard board;
        board.setBoardSize(c.small);
        // Board size and image set must be chosen before the refresh, whose image and geometry are
        // checked below.
        board.renderer.options.largeImages = c.large;
        board.refreshBoard();
        ASSERT_NE(board.renderer.image(), nullptr);
        // Without these two checks the test could pass on the plain drawing, which also shows wood
        // and lines.
        EXPECT_FALSE(board.renderer.plainBoard());
        EXPECT_FALSE(board.renderer.plainStones());
        const BOARD_GEOMETRY& g = board.renderer.geometry();
        EXPECT_EQ(g.bitmapWidth, c.width);
        EXPECT_EQ(g.stoneSize, c.stoneSize);
        expectWoodAndLines(snapshot(board.renderer), g);
    }
}

TEST(BoardRendererTest, StonesTheLastMoveAndItsNumber)
{
    RenderedBoard board;
    // Puts the empty board into the image first. The moves then paint through the single-point
    // hooks, so the checks that follow cover this step-by-step drawing and not a full repaint.
    board.refreshBoard();
    ASSERT_TRUE(board.play({"dd", "pp", "dp"}));
    const BOARD_GEOMETRY& g = board.renderer.geometry();
    Snapshot s = snapshot(board.renderer);
    EXPECT_LT(stoneBody(s, g, 3, 3).luminance(), 70);
    EXPECT_GT(stoneBody(s, g, 15, 15).luminance(), 200);
    EXPECT_LT(stoneBody(s, g, 3, 15).luminance(), 70);
    // The last move (3, 15) carries the red mark and its number in white; the
    // earlier black stone has neither while numbers are off.
    EXPECT_GT(s.countInSquare(g, 3, 15, [](Pixel p) { return p.red(); }), 20);
    EXPECT_EQ(s.countInSquare(g, 3, 3, [](Pixel p) { return p.red(); }), 0);
    EXPECT_GT(s.countInSquare(g, 3, 15, [](Pixel p) { return p.luminance() > 200; }), 5);
    EXPECT_EQ(s.countInSquare(g, 3, 3, [](Pixel p) { return p.luminance() > 200; }), 0);

    // Numbers on: white digits on black stones, black digits on white ones.
    board.rebuildPosition(true);
    board.refreshBoard();
    s = snapshot(board.renderer);
    EXPECT_GT(s.countInSquare(g, 3, 3, [](Pixel p) { return p.luminance() > 200; }), 5);
    EXPECT_GT(s.countInSquare(g, 15, 15, [](Pixel p) { return p.luminance() < 70; }), 5);

    // A capture takes the stone off the image.
    RenderedBoard capture;
    capture.refreshBoard();
    // White's stone in the corner has two free neighbours, (1, 0) and (0, 1). Black holds the
    // first from the start and takes the second with "ab", which captures it.
    ASSERT_TRUE(capture.play({"ba", "aa", "ab"}));
    s = snapshot(capture.renderer);
    EXPECT_EQ(capture.point(0, 0).colour, COLOUR_EMPTY);
    // An untouched board gives the expected value, since the wood at this pixel has no fixed
    // colour. The geometry g of the first board serves for all three, because they share the
    // default size and image set.
    const Snapshot fresh = [] {
        RenderedBoard empty;
        empty.refreshBoard();
        return snapshot(empty.renderer);
    }();
    EXPECT_EQ(stoneBody(s, g, 0, 0).luminance(), stoneBody(fresh, g, 0, 0).luminance());
}

TEST(BoardRendererTest, MarksLabelsAndGhosts)
{
    RenderedBoard board;
    board.refreshBoard();
    ASSERT_TRUE(board.play({"dd", "pp"}));
    // Writes straight into the board's label table without calling a drawing hook, so the labels
    // stay invisible until the refresh below.
    auto label = [&](int x, int y, uint8_t kind, uint8_t letter = 0) {
        board.labels[pointIndex(x, y)] = {0, kind, letter};
    };
    label(9, 9, MARK_CAPITAL_LETTER, 0);     // "A" on an empty point
    label(3, 3, MARK_CIRCLE);                // on the black stone
    label(5, 5, MARK_TERRITORY_BLACK);
    label(6, 6, MARK_GHOST_WHITE);
    label(7, 7, MARK_FALSE_EYE);
    board.refreshBoard();
    const BOARD_GEOMETRY& g = board.renderer.geometry();
    const Snapshot s = snapshot(board.renderer);

    // The letter's background hides the line beside the letter.
    const Pixel beside = s.at(g.centreX(9) - g.stoneSize / 4 - 2, g.centreY(9));
    EXPECT_EQ(beside.r, 255);
    EXPECT_EQ(beside.g, 200);
    EXPECT_EQ(beside.b, 100);
    EXPECT_GT(s.countInSquare(g, 9, 9, [](Pixel p) { return p.luminance() < 40; }), 20);  // the letter

    // The last move is at (15, 15), so the red on this stone comes from the circle and not from
    // the last-move mark.
    EXPECT_GT(s.countInSquare(g, 3, 3, [](Pixel p) { return p.red(); }), 30);
    EXPECT_GT(s.countInSquare(g, 7, 7, [](Pixel p) { return p.red(); }), 30);
    // A small black square at (5, 5): dark pixels off the lines.
    EXPECT_LT(s.at(g.centreX(5) - 7, g.centreY(5) - 7).luminance(), 70);
    // The white ghost is lighter than wood at its centre, but no full stone.
    EXPECT_GT(s.at(g.centreX(6) + 5, g.centreY(6) + 5).luminance(), 200);
    // Near the rim a real white stone would still be bright. Staying under 200 there shows that
    // the ghost is smaller than a stone.
    EXPECT_LT(s.at(g.centreX(6) + g.stoneRadius - 2, g.centreY(6)).luminance(), 200);
}

TEST(BoardRendererTest, FadeFramesAndErasing)
{
    RenderedBoard board;
    board.refreshBoard();
    const BOARD_GEOMETRY& g = board.renderer.geometry();
    const Snapshot fresh = snapshot(board.renderer);
    // Lower frame numbers show more of the stone: frame 4 must be at least 40 darker than the wood
    // but not yet black, and frame 1 darker still.
    board.renderer.drawFadeFrame(4, 4, false, 4);  // half way
    Snapshot s = snapshot(board.renderer);
    const int half = stoneBody(s, g, 4, 4).luminance();
    EXPECT_LT(half, stoneBody(fresh, g, 4, 4).luminance() - 40);
    EXPECT_GT(half, 70);
    board.renderer.drawFadeFrame(4, 4, false, 1);
    s = snapshot(board.renderer);
    EXPECT_LT(stoneBody(s, g, 4, 4).luminance(), half);
    board.renderer.erasePoint(4, 4);
    s = snapshot(board.renderer);
    // Compares the whole image, not one pixel. The fade must not paint outside the area that
    // erasePoint restores, and the lines under the stone must come back exactly.
    EXPECT_EQ(s.bgra, fresh.bgra);
}

TEST(BoardRendererTest, WithoutItsImagesTheBoardIsDrawnPlainNeverInvisible)
{
    // This module is loaded in any Windows process and has no board images, so each image lookup
    // fails. The handle adds no reference and must not be freed.
    HMODULE none = GetModuleHandleW(L"kernel32.dll");
    RenderedBoard board(none, none);
    board.refreshBoard();
    EXPECT_TRUE(board.renderer.plainBoard());
    EXPECT_TRUE(board.renderer.plainStones());
    const BOARD_GEOMETRY& g = board.renderer.geometry();
    ASSERT_TRUE(g.valid());
    // The same width as with images, so the position of the points does not depend on whether the
    // images load.
    EXPECT_EQ(g.bitmapWidth, 856);
    ASSERT_TRUE(board.play({"dd", "pp"}));
    const Snapshot s = snapshot(board.renderer);
    // The plain drawing must pass the same colour checks as the images, for wood, lines and both
    // stone colours.
    expectWoodAndLines(s, g);
    EXPECT_LT(stoneBody(s, g, 3, 3).luminance(), 70);
    EXPECT_GT(stoneBody(s, g, 15, 15).luminance(), 200);
}

// --- PNG decoding ------------------------------------------------------------------

void appendBytes(png_structp png, png_bytep data, png_size_t length)
{
    // libpng calls this several times for one file, so the bytes are appended. The pointer it
    // returns is the vector given to png_set_write_fn.
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// A PNG of the given colour type and depth from raw rows.
std::vector<uint8_t> encodePng(int width, int height, int colourType, int depth, const std::vector<uint8_t>& raw,
                               const std::vector<png_color>& palette = {})
{
    // Must outlive the writing, since libpng holds its address until png_write_end has sent the
    // last chunk.
    std::vector<uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, appendBytes, nullptr);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), depth, colourType,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // The palette has to be set before png_write_info, which writes it ahead of the image data.
    if (!palette.empty())
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    png_write_info(png, info);
    // The row length follows from the data, so raw must hold whole rows: 4 bytes in one row of
    // 16-bit grey are two pixels, high byte first.
    const size_t rowBytes = raw.size() / static_cast<size_t>(height);
    for (int y = 0; y < height; ++y)
        png_write_row(png, raw.data() + rowBytes * static_cast<size_t>(y));
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

TEST(PngImageTest, EveryColourTypeBecomesPremultipliedBgra)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> png;
        uint32_t first;
        uint32_t second;
    };
    // Alpha is in the top byte and the colours are already multiplied by it: red 255 at alpha 128
    // becomes 128, hence 0x80800000, and grey 200 at alpha 0 becomes 0. The palette row uses index
    // 1 first, so green comes before black. The last image is one pixel wide and two high, which
    // also covers the step to a second row.
    const Case cases[] = {
        {"RGBA, half transparent red", encodePng(2, 1, PNG_COLOR_TYPE_RGBA, 8, {255, 0, 0, 128, 0, 0, 255, 255}),
         0x80800000u, 0xFF0000FFu},
        {"palette", encodePng(2, 1, PNG_COLOR_TYPE_PALETTE, 8, {1, 0}, {{0, 0, 0}, {0, 255, 0}}), 0xFF00FF00u,
         0xFF000000u},
        {"16-bit grey", encodePng(2, 1, PNG_COLOR_TYPE_GRAY, 16, {0xFF, 0xFF, 0x80, 0x00}), 0xFFFFFFFFu,
         0xFF808080u},
        {"grey with alpha", encodePng(1, 2, PNG_COLOR_TYPE_GRAY_ALPHA, 8, {200, 0, 200, 255}), 0x00000000u,
         0xFFC8C8C8u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DECODED_IMAGE image;
        ASSERT_TRUE(decodePng(c.png.data(), c.png.size(), image));
        // Each case has two pixels; the test stops here if not, because both are read next.
        ASSERT_EQ(image.pixels.size(), 2u);
        EXPECT_EQ(image.pixels[0], c.first);
        EXPECT_EQ(image.pixels[1], c.second);
    }
}

TEST(PngImageTest, DamagedOrOversizedImagesAreRefused)
{
    const std::vector<uint8_t> good = encodePng(2, 1, PNG_COLOR_TYPE_RGBA, 8, {1, 2, 3, 4, 5, 6, 7, 8});
    DECODED_IMAGE image;
    ASSERT_TRUE(decodePng(good.data(), good.size(), image));
    // The cuts fall inside the 8-byte signature, inside the header chunk, and in the image data:
    // the closing chunk takes 12 bytes, so losing 20 also removes the data's checksum and its last
    // 4 bytes.
    for (size_t cut : {size_t{4}, size_t{20}, good.size() - 20})
        EXPECT_FALSE(decodePng(good.data(), cut, image)) << cut;
    std::vector<uint8_t> badSignature = good;
    badSignature[1] = 'X';
    EXPECT_FALSE(decodePng(badSignature.data(), badSignature.size(), image));
    std::vector<uint8_t> flipped = good;
    flipped[flipped.size() / 2 + 10] ^= 0xFF;  // inside the image data: its CRC no longer matches
    EXPECT_FALSE(decodePng(flipped.data(), flipped.size(), image));
    // A well-formed file that is one pixel too wide, so its size is the only reason to refuse it.
    const std::vector<uint8_t> wide = encodePng(kMaxPngSide + 1, 1, PNG_COLOR_TYPE_GRAY, 8,
                                                std::vector<uint8_t>(kMaxPngSide + 1, 7));
    EXPECT_FALSE(decodePng(wide.data(), wide.size(), image));
    EXPECT_FALSE(decodePng(nullptr, 0, image));
    // An id without a resource must give a null handle.
    EXPECT_EQ(loadPngResource(GetModuleHandleW(nullptr), 9999), nullptr);
    HBITMAP stone = loadPngResource(GetModuleHandleW(nullptr), kPngBlackStone);
    ASSERT_NE(stone, nullptr);
    BITMAP info{};
    GetObjectW(stone, sizeof info, &info);
    // The same 45 pixels that the geometry reports as stone size for the normal image sets.
    EXPECT_EQ(info.bmWidth, 45);
    EXPECT_EQ(info.bmBitsPixel, 32);
    // The caller owns the loaded bitmap and has to delete it.
    DeleteObject(stone);
}

}  // namespace
