// Draws the board images at build time: the four board bitmaps (wood, lines and
// star points at the positions the board geometry computes), the stones (PNG with
// alpha), the last-move and mail marks, the stone cursors and the animation buttons.
// Built for the build machine and run by cmake/windows.cmake.
//
//   make_images OUTPUT_DIR
#include "board/board_geometry.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Paints the pictures in floating point and encodes them by hand as BMP and CUR, or through libpng
// as PNG. Each draw function returns an Image made by calling paint with an inside test and a
// colour function; later calls cover earlier ones, so their order matters. Colour channels run
// from 0 to 255 and alpha from 0 to 1, not premultiplied, until byteOf rounds them. The main
// function pairs each picture with a writer and stops at the first failure.
struct Rgba {
    double r = 0, g = 0, b = 0, a = 0;
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<Rgba> pixels;  // top-down

    // The default fill is fully transparent, which the stones, marks and cursors rely on outside
    // their shapes.
    Image(int w, int h, Rgba fill = {}) : width(w), height(h), pixels(static_cast<size_t>(w * h), fill) {}
    Rgba& at(int x, int y) { return pixels[static_cast<size_t>(y * width + x)]; }
    const Rgba& at(int x, int y) const { return pixels[static_cast<size_t>(y * width + x)]; }
};

// "Over" compositing of src with the given coverage.
void blend(Rgba& dst, Rgba src, double cover)
{
    const double a = src.a * cover;
    const double outA = a + dst.a * (1 - a);
    // With nothing visible in either colour there is no result to compute, and the divisions below
    // would have a zero divisor.
    if (outA <= 0)
        return;
    dst.r = (src.r * a + dst.r * dst.a * (1 - a)) / outA;
    dst.g = (src.g * a + dst.g * dst.a * (1 - a)) / outA;
    dst.b = (src.b * a + dst.b * dst.a * (1 - a)) / outA;
    dst.a = outA;
}

// Coverage of a pixel by a shape, 4x4 samples, so edges are smooth.
template <class Inside>
double coverage(int px, int py, Inside inside)
{
    int hits = 0;
    for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
            if (inside(px + (sx + 0.5) / 4.0, py + (sy + 0.5) / 4.0))
                ++hits;
    return hits / 16.0;
}

// Fills the shape with a colour that may vary over the pixel position.
template <class Inside, class Colour>
void paint(Image& img, Inside inside, Colour colour, int left = 0, int top = 0, int right = -1, int bottom = -1)
{
    // A negative right or bottom means the full image. A caller that passes a box must leave room
    // around its shape, since pixels outside the box are never tested and the edge would be cut
    // off.
    if (right < 0)
        right = img.width;
    if (bottom < 0)
        bottom = img.height;
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, img.width);
    bottom = std::min(bottom, img.height);
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            // The shape is sampled 16 times per pixel but the colour only once, at the pixel
            // centre, which is enough because the colours change slowly.
            const double c = coverage(x, y, inside);
            if (c > 0)
                blend(img.at(x, y), colour(x + 0.5, y + 0.5), c);
        }
}

double hashNoise(int x, int y, int seed)
{
    // The result depends only on the arguments, so repeated builds draw the same wood. Unsigned
    // arithmetic makes the overflow well defined, and the low 16 bits become a value from 0 to 1.
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0;
}

// Smooth value noise along one axis, for the long grain of the wood.
double grain(double t, int seed)
{
    // floor keeps f between 0 and 1 for negative t as well. The curve s flattens at both ends so
    // that neighbouring cells join without a kink: t = 2.25 gives f = 0.25 and s = 0.156, about
    // 84% of the value at 2 and 16% of that at 3.
    const int i = static_cast<int>(std::floor(t));
    const double f = t - i;
    const double s = f * f * (3 - 2 * f);
    return hashNoise(i, 0, seed) * (1 - s) + hashNoise(i + 1, 0, seed) * s;
}

// Light warm wood (kaya-like) with calm vertical grain.
Rgba woodAt(double x, double y, double scale)
{
    // Dividing by the scale stretches the bands with the board, so the large boards show the same
    // grain as the small ones.
    const double xs = x / scale;
    // The sines vary across x, which makes vertical bands, and the slow noise in y shifts their
    // phase so that the bands wander. The three parts together stay within 0.9 of zero.
    const double wave = 0.5 * std::sin(xs * 0.11 + 3.0 * grain(y / scale * 0.004, 7)) +
                        0.3 * std::sin(xs * 0.37 + 1.7 * grain(y / scale * 0.01, 11)) +
                        0.2 * (grain(xs * 0.8, 3) - 0.5);
    // Dividing y by 3 before the cast gives three rows the same value, which makes short upright
    // flecks instead of single dots.
    const double fine = hashNoise(static_cast<int>(x), static_cast<int>(y / 3), 5) - 0.5;
    // The sum stays within about 0.062 of zero, so red moves only between about 210 and 242.
    const double v = 0.06 * wave + 0.015 * fine;
    return {std::clamp(226 + 255 * v, 0.0, 255.0), std::clamp(186 + 215 * v, 0.0, 255.0),
            std::clamp(122 + 150 * v, 0.0, 255.0), 1};
}

Image drawBoard(bool small, bool large)
{
    // Size and line positions come from the shared geometry code, so the drawn grid must not be
    // given offsets of its own here. The highest line index is one less than the number of lines.
    const BOARD_IMAGE_SPEC spec = boardImageSpec(small, large);
    const int maxIndex = small ? 12 : 18;
    const BOARD_GEOMETRY g = makeBoardGeometry(spec.width, spec.height, maxIndex, large);
    const double scale = large ? 1.733 : 1.0;
    Image img(spec.width, spec.height);
    // Wood is laid on each pixel with alpha 1 before any line. writeBmp drops alpha, so the board
    // has to be opaque.
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) img.at(x, y) = woodAt(x + 0.5, y + 0.5, scale);

    // Lines thick enough to stay dark when the board is shrunk to half its size or less.
    const double half = large ? 2.6 : 1.5;
    const double edgeHalf = large ? 3.6 : 2.1;
    const Rgba ink{28, 20, 12, 1};
    const double left = g.centreX(0), right = g.centreX(maxIndex);
    const double top = g.centreY(0), bottom = g.centreY(maxIndex);
    auto solid = [ink](double, double) { return ink; };
    // Each pass draws one vertical and one horizontal line, the outermost ones thicker. All lines
    // run edgeHalf past the outer centres, which fills the four corners of the frame squarely.
    for (int i = 0; i <= maxIndex; ++i) {
        const double w = (i == 0 || i == maxIndex) ? edgeHalf : half;
        // Centres are whole pixels; a line is centred on the pixel's middle.
        const double cx = g.centreX(i) + 0.5;
        const double cy = g.centreY(i) + 0.5;
        // The box around the line keeps the sampling to a narrow strip. Without it each line would
        // test the whole board at 16 samples per pixel.
        paint(img, [&](double x, double y) { return std::fabs(x - cx) <= w && y >= top + 0.5 - edgeHalf && y <= bottom + 0.5 + edgeHalf; },
              solid, static_cast<int>(cx - w - 1), static_cast<int>(top - edgeHalf - 1), static_cast<int>(cx + w + 2),
              static_cast<int>(bottom + edgeHalf + 2));
        paint(img, [&](double x, double y) { return std::fabs(y - cy) <= w && x >= left + 0.5 - edgeHalf && x <= right + 0.5 + edgeHalf; },
              solid, static_cast<int>(left - edgeHalf - 1), static_cast<int>(cy - w - 1),
              static_cast<int>(right + edgeHalf + 2), static_cast<int>(cy + w + 2));
    }
    // Only the first count pairs are read, as column and row indices. The array has room for nine.
    int stars[9][2];
    const int count = starPoints(maxIndex, stars);
    const double radius = large ? 8.5 : 5.0;
    for (int i = 0; i < count; ++i) {
        const double cx = g.centreX(stars[i][0]) + 0.5;
        const double cy = g.centreY(stars[i][1]) + 0.5;
        paint(img, [&](double x, double y) { return std::hypot(x - cx, y - cy) <= radius; }, solid,
              static_cast<int>(cx - radius - 1), static_cast<int>(cy - radius - 1), static_cast<int>(cx + radius + 2),
              static_cast<int>(cy + radius + 2));
    }
    return img;
}

// A stone filling the image, lit from the upper left.
Image drawStone(int size, bool white)
{
    Image img(size, size);
    const double c = size / 2.0;
    // The radius stops half a pixel short of the image edge so that the smoothed rim is not cut.
    // Size 45 gives r = 22 and a highlight near (14.1, 13.3).
    const double r = size / 2.0 - 0.5;
    const double hx = c - r * 0.38, hy = c - r * 0.42;  // highlight
    auto shade = [&](double x, double y) {
        // The divisor is the diameter, so d reaches about 0.78 at the edge point farthest from the
        // highlight.
        const double d = std::hypot(x - hx, y - hy) / (2 * r);  // 0 at the highlight .. ~1 far side
        const double rim = std::hypot(x - c, y - c) / r;         // 0 centre .. 1 edge
        if (white) {
            // The sixth power holds the darkening close to the rim: halfway out it takes off only
            // 0.3, at the edge the full 18. White runs from about 251 at the highlight to about
            // 210 at the far edge.
            const double v = 252 - 40 * d * d - 18 * std::pow(rim, 6);
            return Rgba{v, v, v - 4, 1};
        }
        // The exponential makes a compact shine, about 71 at the highlight and about 16 at the far
        // edge.
        const double v = 16 + 52 * std::exp(-d * d * 9) + 6 * (1 - rim);
        return Rgba{v, v, v + 3, 1};
    };
    paint(img, [&](double x, double y) { return std::hypot(x - c, y - c) <= r; }, shade);
    if (white) {
        // A thin grey edge keeps a white stone apart from a white stone beside it.
        paint(img, [&](double x, double y) {
            // The ring is 1.125 pixels wide at size 45 and 1.95 at size 78. It is painted after
            // the shading because it has to lie on top.
            const double d = std::hypot(x - c, y - c);
            return d <= r && d >= r - std::max(1.0, size / 40.0);
        }, [](double, double) { return Rgba{150, 150, 146, 0.8}; });
    }
    return img;
}

// Last-move marks: a red square or circle outline around the number.
Image drawLastMoveMark(bool circle)
{
    const int size = kLastMoveMarkSize;
    Image img(size, size);
    const double c = size / 2.0;
    const Rgba red{230, 20, 20, 1};
    // The band is 3 pixels wide and the area inside it stays transparent, so what lies under the
    // mark shows through.
    const double outer = 9.5, inner = 6.5;
    if (circle) {
        paint(img, [&](double x, double y) {
            const double d = std::hypot(x - c, y - c);
            return d <= outer && d >= inner;
        }, [&](double, double) { return red; });
    } else {
        paint(img, [&](double x, double y) {
            // The larger of the two axis distances is constant along a square, so the same limits
            // that make a ring above make a square outline here.
            const double m = std::max(std::fabs(x - c), std::fabs(y - c));
            return m <= outer && m >= inner;
        }, [&](double, double) { return red; });
    }
    return img;
}

// The mark of the last move received by mail: a small envelope.
Image drawMailMark()
{
    Image img(kMailMarkWidth, kMailMarkHeight);
    const Rgba paper{250, 250, 240, 1}, edge{30, 70, 170, 1};
    // The whole rectangle is filled with the edge colour first. The paper, one pixel smaller on
    // each side, then leaves a border.
    paint(img, [](double x, double y) { return x >= 0.5 && x <= 11.5 && y >= 1 && y <= 9.5; },
          [&](double, double) { return edge; });
    paint(img, [](double x, double y) { return x >= 1.5 && x <= 10.5 && y >= 2 && y <= 8.5; },
          [&](double, double) { return paper; });
    paint(img, [](double x, double y) {
        // The fold line starts at y = 2 on both sides and meets in the middle at x = 6, y = 5.375,
        // which draws the V of the flap.
        const double fold = 2 + (x < 6 ? (x - 1.5) : (10.5 - x)) * 0.75;
        return x >= 1.5 && x <= 10.5 && std::fabs(y - fold) <= 0.6;
    }, [&](double, double) { return edge; });
    return img;
}

// A stone cursor: the stone to play, with a small stone of the other colour for the
// right button when hint is set. Hot spot in the middle.
Image drawCursor(bool white, bool hint, bool large)
{
    const int size = 32;
    Image img(size, size);
    const double c = 16;
    const double r = large ? 13.5 : 8.5;
    const Rgba body = white ? Rgba{245, 245, 240, 0.85} : Rgba{20, 20, 24, 0.85};
    const Rgba outline = white ? Rgba{40, 40, 40, 1} : Rgba{235, 235, 235, 1};
    // A full disc one pixel larger goes down first, and the body painted over it leaves a ring of
    // the contrasting colour, so the cursor stands out on light and dark ground.
    paint(img, [&](double x, double y) { return std::hypot(x - c, y - c) <= r + 1; },
          [&](double, double) { return outline; });
    paint(img, [&](double x, double y) { return std::hypot(x - c, y - c) <= r; }, [&](double, double) { return body; });
    if (hint) {
        // The small stone must fit the 32-pixel image with its outline: the large set reaches 26 +
        // 5 + 1 = 32, exactly the border, and the small set 28.
        const double hx = large ? 26 : 23, hy = large ? 26 : 23, hr = large ? 5 : 4;
        const Rgba other = white ? Rgba{20, 20, 24, 1} : Rgba{245, 245, 240, 1};
        paint(img, [&](double x, double y) { return std::hypot(x - hx, y - hy) <= hr + 1; },
              [&](double, double) { return outline; });
        paint(img, [&](double x, double y) { return std::hypot(x - hx, y - hy) <= hr; },
              [&](double, double) { return other; });
    }
    return img;
}

enum class ButtonGlyph { Pause, Play, Stop };

// Button images of the animation commands, the size and face colour of the other bar pictures.
Image drawButton(ButtonGlyph glyph)
{
    // The face is opaque because these images go to writeBmp, which keeps no alpha.
    Image img(32, 28, Rgba{240, 240, 240, 1});
    const Rgba ink{40, 110, 40, 1};
    auto solid = [&](double, double) { return ink; };
    switch (glyph) {
    case ButtonGlyph::Pause:
        paint(img, [](double x, double y) { return y >= 8 && y <= 20 && ((x >= 10.5 && x <= 14) || (x >= 18 && x <= 21.5)); },
              solid);
        break;
    case ButtonGlyph::Play:
        // The allowed height shrinks towards the right: 6.6 above and below the middle at x = 11,
        // nothing at the tip at x = 22.
        paint(img, [](double x, double y) { return x >= 11 && x <= 22 && std::fabs(y - 14) <= (22 - x) * 0.6; }, solid);
        break;
    case ButtonGlyph::Stop:
        paint(img, [](double x, double y) { return x >= 11 && x <= 21 && y >= 9 && y <= 19; },
              [](double, double) { return Rgba{160, 40, 40, 1}; });
        break;
    }
    return img;
}

uint8_t byteOf(double v)
{
    // Clamping comes before the cast, since a value above 255 would otherwise wrap round to a dark
    // one.
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 255.0)));
}

void putU16(std::string& out, unsigned v)
{
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

void putU32(std::string& out, uint32_t v)
{
    putU16(out, v & 0xFFFF);
    putU16(out, v >> 16);
}

bool writeFile(const std::string& path, const std::string& bytes)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose is called whatever ok says, so the handle is released after a short write, and an
    // error while flushing is reported too.
    return std::fclose(f) == 0 && ok;
}

// 24-bit bottom-up BMP file.
bool writeBmp(const std::string& path, const Image& img)
{
    // BMP rows are padded to a multiple of 4 bytes: 45 pixels take 135 bytes and are stored as
    // 136.
    const int rowBytes = (img.width * 3 + 3) & ~3;
    const uint32_t dataSize = static_cast<uint32_t>(rowBytes * img.height);
    std::string out = "BM";
    // Pixel data starts at 54, after the 14-byte file header and the 40-byte info header. The same
    // offset is written again below.
    putU32(out, 54 + dataSize);
    putU32(out, 0);
    putU32(out, 54);
    putU32(out, 40);
    putU32(out, static_cast<uint32_t>(img.width));
    putU32(out, static_cast<uint32_t>(img.height));
    putU16(out, 1);
    putU16(out, 24);
    putU32(out, 0);
    putU32(out, dataSize);
    putU32(out, 2835);
    putU32(out, 2835);
    putU32(out, 0);
    putU32(out, 0);
    for (int y = img.height - 1; y >= 0; --y) {
        for (int x = 0; x < img.width; ++x) {
            // Alpha is ignored here, so a pixel that is partly clear would be stored with its
            // plain colour.
            const Rgba& p = img.at(x, y);
            out += static_cast<char>(byteOf(p.b));
            out += static_cast<char>(byteOf(p.g));
            out += static_cast<char>(byteOf(p.r));
        }
        out.append(static_cast<size_t>(rowBytes - img.width * 3), '\0');
    }
    return writeFile(path, out);
}

bool writePng(const std::string& path, const Image& img)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    // With no error handlers given, libpng reports an error by jumping back to the setjmp below.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // The buffer is filled before setjmp, so a jump back does not skip the destructor of an object
    // created after it.
    std::vector<uint8_t> rows(static_cast<size_t>(img.width * img.height * 4));
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const Rgba& p = img.at(x, y);
            uint8_t* o = &rows[static_cast<size_t>((y * img.width + x) * 4)];
            o[0] = byteOf(p.r);
            o[1] = byteOf(p.g);
            o[2] = byteOf(p.b);
            o[3] = byteOf(p.a * 255);
        }
    // ok changes only after the last libpng call, so it still holds false when an error jumps
    // back.
    bool ok = false;
    if (info && !setjmp(png_jmpbuf(png))) {
        png_init_io(png, f);
        png_set_IHDR(png, info, static_cast<png_uint_32>(img.width), static_cast<png_uint_32>(img.height), 8,
                     PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < img.height; ++y) png_write_row(png, &rows[static_cast<size_t>(y * img.width * 4)]);
        png_write_end(png, nullptr);
        ok = true;
    }
    // Reached after success and after a jump alike, so the libpng structures and the file are
    // released on both paths.
    png_destroy_write_struct(&png, &info);
    return std::fclose(f) == 0 && ok;
}

// A .cur file with one 32-bit image and its hot spot.
bool writeCursor(const std::string& path, const Image& img, int hotX, int hotY)
{
    std::string bits;
    putU32(bits, 40);
    putU32(bits, static_cast<uint32_t>(img.width));
    // The height counts the colour rows and the mask rows together, so a 32-pixel image is stored
    // as 64.
    putU32(bits, static_cast<uint32_t>(img.height * 2));
    putU16(bits, 1);
    putU16(bits, 32);
    for (int i = 0; i < 6; ++i) putU32(bits, 0);
    for (int y = img.height - 1; y >= 0; --y)
        for (int x = 0; x < img.width; ++x) {
            const Rgba& p = img.at(x, y);
            bits += static_cast<char>(byteOf(p.b));
            bits += static_cast<char>(byteOf(p.g));
            bits += static_cast<char>(byteOf(p.r));
            bits += static_cast<char>(byteOf(p.a * 255));
        }
    // AND mask: opaque where the image has any alpha.
    const int maskRow = ((img.width + 31) / 32) * 4;
    // Mask rows run bottom-up like the colour rows, and a set bit marks a clear pixel. The
    // leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1.
    for (int y = img.height - 1; y >= 0; --y) {
        std::string row(static_cast<size_t>(maskRow), '\0');
        for (int x = 0; x < img.width; ++x)
            if (img.at(x, y).a <= 0)
                row[static_cast<size_t>(x / 8)] = static_cast<char>(row[static_cast<size_t>(x / 8)] | (0x80 >> (x % 8)));
        bits += row;
    }
    std::string out;
    putU16(out, 0);
    putU16(out, 2);  // cursor
    putU16(out, 1);
    out += static_cast<char>(img.width);
    out += static_cast<char>(img.height);
    out += '\0';
    out += '\0';
    // A cursor entry holds the hot spot, counted from the top left, in the two fields where an
    // icon entry has planes and bit depth.
    putU16(out, static_cast<unsigned>(hotX));
    putU16(out, static_cast<unsigned>(hotY));
    putU32(out, static_cast<uint32_t>(bits.size()));
    // One 6-byte header and one 16-byte entry come before the image data.
    putU32(out, 22);
    return writeFile(path, out + bits);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: make_images OUTPUT_DIR\n", stderr);
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/";
    // The chain stops at the first file that fails, and ok then keeps the cursor loop from
    // starting. Files written before that stay on disk.
    bool ok = writeBmp(dir + "board19.bmp", drawBoard(false, false)) &&
              writeBmp(dir + "board13.bmp", drawBoard(true, false)) &&
              writeBmp(dir + "board19_large.bmp", drawBoard(false, true)) &&
              writeBmp(dir + "board13_large.bmp", drawBoard(true, true)) &&
              writePng(dir + "stone_white.png", drawStone(45, true)) &&
              writePng(dir + "stone_black.png", drawStone(45, false)) &&
              writePng(dir + "stone_white_large.png", drawStone(78, true)) &&
              writePng(dir + "stone_black_large.png", drawStone(78, false)) &&
              writePng(dir + "last_move_square.png", drawLastMoveMark(false)) &&
              writePng(dir + "last_move_circle.png", drawLastMoveMark(true)) &&
              writePng(dir + "mail_mark.png", drawMailMark()) &&
              writeBmp(dir + "button_pause.bmp", drawButton(ButtonGlyph::Pause)) &&
              writeBmp(dir + "button_play.bmp", drawButton(ButtonGlyph::Play)) &&
              writeBmp(dir + "button_stop.bmp", drawButton(ButtonGlyph::Stop));
    const char* cursorNames[] = {"black", "white", "black_large", "white_large",
                                 "black_hint", "white_hint", "black_hint_large", "white_hint_large"};
    // The index encodes the variant, so the order of the names must match: i = 6 is even for
    // black, 6 / 2 = 3 is odd for large, and 4 or more means hint, which gives "black_hint_large".
    for (int i = 0; i < 8 && ok; ++i) {
        const bool white = i % 2 == 1;
        const bool large = (i / 2) % 2 == 1;
        const bool hint = i >= 4;
        // The hot spot 16, 16 is the centre drawCursor uses for the stone, so the two must change
        // together.
        ok = writeCursor(dir + "cursor_" + cursorNames[i] + ".cur", drawCursor(white, hint, large), 16, 16);
    }
    if (!ok) {
        std::fprintf(stderr, "make_images: cannot write to %s\n", dir.c_str());
        return 1;
    }
    return 0;
}
