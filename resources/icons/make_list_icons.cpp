// Draws the small images of the move list (a black and a white move, a variation,
// the four mark shapes and a letter) as 16 x 16 icons with 32-bit images. Built for
// the build machine and run by cmake/windows.cmake at build time.
//
//   make_list_icons OUTPUT_DIR
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 16;

struct Rgba {
    double r, g, b, a;
};

using Image = std::vector<Rgba>;  // kSize x kSize, top-down
using Shape = std::function<bool(double x, double y)>;

void blend(Rgba& dst, Rgba src, double cover)
{
    const double a = src.a * cover;
    const double outA = a + dst.a * (1 - a);
    if (outA <= 0) return;
    dst.r = (src.r * a + dst.r * dst.a * (1 - a)) / outA;
    dst.g = (src.g * a + dst.g * dst.a * (1 - a)) / outA;
    dst.b = (src.b * a + dst.b * dst.a * (1 - a)) / outA;
    dst.a = outA;
}

// 4 x 4 samples per pixel, so edges are smooth at this size.
void fill(Image& img, Rgba colour, const Shape& inside)
{
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) hits += inside(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4);
            if (hits) blend(img[static_cast<size_t>(y * kSize + x)], colour, hits / 16.0);
        }
}

Shape disc(double cx, double cy, double r)
{
    return [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}

Shape ring(double cx, double cy, double r, double width)
{
    return [=](double x, double y) {
        const double d = std::hypot(x - cx, y - cy);
        return d <= r && d >= r - width;
    };
}

// A stroke from (x0, y0) to (x1, y1).
Shape segment(double x0, double y0, double x1, double y1, double width)
{
    return [=](double x, double y) {
        const double dx = x1 - x0, dy = y1 - y0;
        const double t = std::clamp(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        return std::hypot(x - (x0 + t * dx), y - (y0 + t * dy)) <= width / 2;
    };
}

Image blank()
{
    return Image(kSize * kSize, Rgba{0, 0, 0, 0});
}

Image stone(bool black)
{
    Image img = blank();
    fill(img, {40, 40, 40, 1}, disc(8, 8, 6.6));
    if (black) {
        fill(img, {20, 20, 24, 1}, disc(8, 8, 5.8));
        fill(img, {150, 150, 160, 0.6}, disc(6, 6, 1.6));
    } else {
        fill(img, {248, 248, 242, 1}, disc(8, 8, 5.8));
        fill(img, {255, 255, 255, 0.9}, disc(6, 6, 1.8));
    }
    return img;
}

Image variation()
{
    // A line that forks: the trunk, a branch to the right, and two small stones.
    Image img = blank();
    const Rgba green{30, 120, 60, 1};
    fill(img, green, segment(5, 2, 5, 14, 2));
    fill(img, green, segment(5, 8, 11, 3.5, 2));
    fill(img, {20, 20, 24, 1}, disc(5, 13, 2.4));
    fill(img, {240, 240, 236, 1}, disc(11.5, 4, 2.4));
    fill(img, {40, 40, 40, 1}, ring(11.5, 4, 2.6, 0.8));
    return img;
}

const Rgba kMarkRed{200, 30, 30, 1};

Image marked(const std::vector<Shape>& strokes)
{
    Image img = blank();
    for (const Shape& s : strokes) fill(img, kMarkRed, s);
    return img;
}

Image letter()
{
    // "A" in blue strokes.
    Image img = blank();
    const Rgba blue{30, 60, 190, 1};
    fill(img, blue, segment(3, 14, 8, 2, 2));
    fill(img, blue, segment(8, 2, 13, 14, 2));
    fill(img, blue, segment(5.2, 9.5, 10.8, 9.5, 1.8));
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

// An .ico file of one 32-bit image: the directory, BITMAPINFOHEADER, bottom-up BGRA
// rows, then an all-clear AND mask.
std::string iconFile(const Image& img)
{
    std::string bits;
    putU32(bits, 40);
    putU32(bits, kSize);
    putU32(bits, kSize * 2);
    putU16(bits, 1);
    putU16(bits, 32);
    for (int i = 0; i < 6; ++i) putU32(bits, 0);
    for (int y = kSize - 1; y >= 0; --y)
        for (int x = 0; x < kSize; ++x) {
            const Rgba& p = img[static_cast<size_t>(y * kSize + x)];
            auto byte = [](double v) { return static_cast<char>(std::lround(std::clamp(v, 0.0, 255.0))); };
            // Premultiplied colours are not wanted here: the image list takes straight alpha.
            bits += byte(p.b);
            bits += byte(p.g);
            bits += byte(p.r);
            bits += byte(p.a * 255);
        }
    bits.append(static_cast<size_t>(4 * kSize), '\0');
    std::string out;
    putU16(out, 0);
    putU16(out, 1);
    putU16(out, 1);
    out += static_cast<char>(kSize);
    out += static_cast<char>(kSize);
    out += '\0';
    out += '\0';
    putU16(out, 1);
    putU16(out, 32);
    putU32(out, static_cast<std::uint32_t>(bits.size()));
    putU32(out, 22);
    return out + bits;
}

bool writeFile(const std::string& path, const std::string& bytes)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: make_list_icons OUTPUT_DIR\n", stderr);
        return 2;
    }
    const std::string dir = argv[1];
    const std::vector<std::pair<const char*, Image>> icons = {
        {"list_black_move.ico", stone(true)},
        {"list_white_move.ico", stone(false)},
        {"list_variation.ico", variation()},
        {"list_circle.ico", marked({ring(8, 8, 6, 1.8)})},
        {"list_square.ico", marked({segment(3, 3, 13, 3, 1.8), segment(13, 3, 13, 13, 1.8),
                                    segment(13, 13, 3, 13, 1.8), segment(3, 13, 3, 3, 1.8)})},
        {"list_triangle.ico", marked({segment(8, 2.5, 14, 13, 1.8), segment(14, 13, 2, 13, 1.8),
                                      segment(2, 13, 8, 2.5, 1.8)})},
        {"list_cross.ico", marked({segment(3, 3, 13, 13, 2), segment(13, 3, 3, 13, 2)})},
        {"list_letter.ico", letter()},
    };
    for (const auto& [name, image] : icons)
        if (!writeFile(dir + "/" + name, iconFile(image))) {
            std::fprintf(stderr, "make_list_icons: cannot write %s/%s\n", dir.c_str(), name);
            return 1;
        }
    return 0;
}
