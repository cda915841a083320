// Draws the program's icons (a corner of a Go board with a black and a white stone)
// and writes them as .ico files with 32-bit images. Run by scripts/make-icons.sh; the
// output is committed beside this file.
//
//   make_icons OUTPUT_DIR   -> OUTPUT_DIR/morivo_large.ico, OUTPUT_DIR/morivo_small.ico
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Builds two .ico files in memory from shapes given as inside tests. drawIcon paints its layers
// from back to front through fill, which turns coverage into the weight blend uses. iconFile
// encodes the finished images with iconImage and puts a directory in front of them, and writeFile
// stores the result. Colour channels run from 0 to 255 and alpha from 0 to 1, not premultiplied,
// until iconImage rounds them to bytes.
struct Rgba {
    double r, g, b, a;
};

struct Image {
    int size = 0;
    std::vector<Rgba> pixels;  // top-down
};

// Coverage of a pixel by a shape, by 4x4 supersampling, so edges are smooth.
template <class Inside>
double coverage(int px, int py, Inside inside)
{
    int hits = 0;
    for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
            if (inside(px + (sx + 0.5) / 4.0, py + (sy + 0.5) / 4.0)) ++hits;
    return hits / 16.0;
}

void blend(Rgba& dst, Rgba src, double cover)
{
    // Half coverage of an opaque colour over a clear pixel gives alpha 0.5 with the colour at full
    // strength, because the sums below are divided by outA.
    const double a = src.a * cover;
    const double outA = a + dst.a * (1 - a);
    // Both alphas are zero here, and the divisions below would have a zero divisor.
    if (outA <= 0) return;
    dst.r = (src.r * a + dst.r * dst.a * (1 - a)) / outA;
    dst.g = (src.g * a + dst.g * dst.a * (1 - a)) / outA;
    dst.b = (src.b * a + dst.b * dst.a * (1 - a)) / outA;
    dst.a = outA;
}

template <class Inside>
void fill(Image& img, Rgba colour, Inside inside)
{
    for (int y = 0; y < img.size; ++y)
        for (int x = 0; x < img.size; ++x) {
            const double c = coverage(x, y, inside);
            if (c > 0) blend(img.pixels[static_cast<size_t>(y * img.size + x)], colour, c);
        }
}

Image drawIcon(int size, int lines)
{
    Image img{size, std::vector<Rgba>(static_cast<size_t>(size * size), Rgba{0, 0, 0, 0})};
    const double s = size;
    const double margin = s * 0.06;
    const double radius = s * 0.14;
    // Rounded wooden board.
    fill(img, {222, 176, 96, 1}, [&](double x, double y) {
        // The clamp finds the nearest point of an inner rectangle, so a distance limit rounds only
        // the corners. At size 48 that rectangle runs from 9.6 to 38.4 and the radius is 6.72.
        const double cx = std::clamp(x, margin + radius, s - margin - radius);
        const double cy = std::clamp(y, margin + radius, s - margin - radius);
        return std::hypot(x - cx, y - cy) <= radius;
    });
    // Grid lines, about one pixel wide at every size.
    const double first = s * 0.22;
    // Needs at least two lines. Size 48 with 5 lines gives first 10.56 and step 6.72.
    const double step = (s - 2 * first) / (lines - 1);
    const double half = std::max(0.5, s / 64.0);
    fill(img, {70, 45, 20, 1}, [&](double x, double y) {
        const bool inGrid = x >= first - half && x <= s - first + half && y >= first - half && y <= s - first + half;
        if (!inGrid) return false;
        for (int i = 0; i < lines; ++i) {
            const double at = first + i * step;
            if (std::fabs(x - at) <= half || std::fabs(y - at) <= half) return true;
        }
        return false;
    });
    // Two stones on neighbouring points near the centre.
    const double stone = step * 0.66;
    // With 5 lines mid is 2, so black sits at column 1, row 2 and white at column 2, row 1. Their
    // centres are 1.41 steps apart and the radii add up to 1.32, so the stones do not touch.
    const int mid = lines / 2;
    const double bx = first + (mid - 1) * step, by = first + mid * step;
    const double wx = first + mid * step, wy = first + (mid - 1) * step;
    auto disc = [](double cx, double cy, double r) {
        return [=](double x, double y) { return std::hypot(x - cx, y - cy) <= r; };
    };
    fill(img, {20, 20, 24, 1}, disc(bx, by, stone));
    fill(img, {60, 60, 60, 1}, disc(wx, wy, stone));
    // The smaller light disc leaves a grey rim of the disc below, 1.2 pixels at size 48 and never
    // under 0.8.
    fill(img, {250, 250, 246, 1}, disc(wx, wy, stone - std::max(0.8, s / 40.0)));
    fill(img, {255, 255, 255, 0.5}, disc(bx - stone * 0.35, by - stone * 0.35, stone * 0.25));
    return img;
}

void putU16(std::string& out, unsigned v)
{
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}

void putU32(std::string& out, std::uint32_t v)
{
    putU16(out, v & 0xFFFF);
    putU16(out, v >> 16);
}

// One icon image: BITMAPINFOHEADER, bottom-up BGRA rows, then an all-clear AND mask.
std::string iconImage(const Image& img)
{
    std::string out;
    putU32(out, 40);
    putU32(out, static_cast<std::uint32_t>(img.size));
    putU32(out, static_cast<std::uint32_t>(img.size * 2));  // colour and mask halves
    putU16(out, 1);
    putU16(out, 32);
    for (int i = 0; i < 6; ++i) putU32(out, 0);
    for (int y = img.size - 1; y >= 0; --y)
        for (int x = 0; x < img.size; ++x) {
            const Rgba& p = img.pixels[static_cast<size_t>(y * img.size + x)];
            auto byte = [](double v) { return static_cast<char>(std::lround(std::clamp(v, 0.0, 255.0))); };
            out += byte(p.b);
            out += byte(p.g);
            out += byte(p.r);
            out += byte(p.a * 255);
        }
    // Mask rows hold one bit per pixel, padded to 4 bytes: 48 pixels take 8 bytes.
    const int maskRow = ((img.size + 31) / 32) * 4;
    out.append(static_cast<size_t>(maskRow * img.size), '\0');
    return out;
}

std::string iconFile(const std::vector<Image>& images)
{
    std::string header, data;
    putU16(header, 0);
    putU16(header, 1);  // icon
    putU16(header, static_cast<unsigned>(images.size()));
    // Image data starts after the 6-byte header and one 16-byte entry per image, so at 54 for
    // three images.
    size_t offset = 6 + 16 * images.size();
    for (const Image& img : images) {
        const std::string bits = iconImage(img);
        // The field is one byte, and the format writes 256 as 0.
        header += static_cast<char>(img.size >= 256 ? 0 : img.size);
        header += static_cast<char>(img.size >= 256 ? 0 : img.size);
        header += '\0';  // no palette
        header += '\0';
        putU16(header, 1);
        putU16(header, 32);
        putU32(header, static_cast<std::uint32_t>(bits.size()));
        putU32(header, static_cast<std::uint32_t>(offset));
        offset += bits.size();
        data += bits;
    }
    return header + data;
}

bool writeFile(const std::string& path, const std::string& bytes)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first so that the file is closed even after a short write, and a failed final
    // flush counts as failure.
    return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: make_icons OUTPUT_DIR\n", stderr);
        return 2;
    }
    const std::string dir = argv[1];
    // Fewer lines on the small sizes keep the grid readable.
    const bool ok = writeFile(dir + "/morivo_large.ico", iconFile({drawIcon(48, 5), drawIcon(32, 4), drawIcon(16, 3)})) &&
                    writeFile(dir + "/morivo_small.ico", iconFile({drawIcon(16, 3), drawIcon(32, 4)}));
    if (!ok) {
        std::fprintf(stderr, "make_icons: cannot write to %s\n", dir.c_str());
        return 1;
    }
    return 0;
}
