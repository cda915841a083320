// Draws the pictures of the tool-button bars (normal, current mode and disabled)
// and writes them as 24-bit BMP files with a resource script that names them.
// Built and run for the host while the Windows build compiles the resources; the
// ids come from the bar tables (shell/button_tables.cpp, compiled in).
//
//   make_bar_images OUTPUT_DIR   -> OUTPUT_DIR/bar_NNN.bmp, OUTPUT_DIR/bar_images.rc
#include "shell/button_tables.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// Shapes are given in pixels of this 32 by 28 area, with the origin at the top left and y growing
// downwards.
constexpr int kWidth = 32;
constexpr int kHeight = 28;

// Channels run from 0 to 255 but stay fractional, so repeated blending loses nothing before
// writeBmp() rounds.
struct Rgb {
    double r, g, b;
};

// The background of every picture, also used to cut holes. Its three channels must stay equal,
// because greyOut() uses the red one for all of them.
constexpr Rgb kFace{240, 240, 240};
constexpr Rgb kInk{40, 40, 48};
constexpr Rgb kBoard{222, 176, 98};
constexpr Rgb kLine{90, 60, 20};
constexpr Rgb kBlack{20, 20, 24};
constexpr Rgb kWhite{250, 250, 250};
constexpr Rgb kPaper{255, 255, 245};
constexpr Rgb kBlue{40, 100, 200};
constexpr Rgb kRed{200, 50, 40};
constexpr Rgb kGreen{40, 150, 70};
constexpr Rgb kCurrent{255, 214, 90};

using Inside = std::function<bool(double, double)>;

// Pixels are stored row by row from the top, all starting as background. Shapes are painted in the
// order of the calls, so a later one covers an earlier one.
struct Image {
    std::vector<Rgb> pixels = std::vector<Rgb>(kWidth * kHeight, kFace);

    // Paints a shape with 4x4 supersampling, so edges are smooth.
    void fill(Rgb colour, const Inside& inside)
    {
        // Each pixel is tested at 16 points, at offsets 0.125, 0.375, 0.625 and 0.875 in both
        // directions. The share of hits is the weight of the new colour.
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                int hits = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx)
                        if (inside(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4)) ++hits;
                if (hits == 0) continue;
                // With 8 of 16 hits the weight is 0.5, so a channel of 40 painted over 240 becomes
                // 140.
                const double a = hits / 16.0;
                Rgb& p = pixels[static_cast<size_t>(y * kWidth + x)];
                p = {p.r + (colour.r - p.r) * a, p.g + (colour.g - p.g) * a, p.b + (colour.b - p.b) * a};
            }
    }
};

Inside circle(double cx, double cy, double r)
{
    return [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}

// The width is measured inwards from the outer radius: radius 7 and width 2 cover distances from 5
// to 7.
Inside ring(double cx, double cy, double r, double w)
{
    return [=](double x, double y) {
        const double d = std::hypot(x - cx, y - cy);
        return d <= r && d >= r - w;
    };
}

Inside rect(double l, double t, double r, double b)
{
    return [=](double x, double y) { return x >= l && x <= r && y >= t && y <= b; };
}

// The border lies inside the given edges: a point counts if it is in the outer rectangle but not
// in the one that is smaller by w on each side.
Inside frame(double l, double t, double r, double b, double w)
{
    return [=](double x, double y) {
        return x >= l && x <= r && y >= t && y <= b && !(x > l + w && x < r - w && y > t + w && y < b - w);
    };
}

// A thick line from (x1, y1) to (x2, y2) with round ends.
Inside line(double x1, double y1, double x2, double y2, double w)
{
    return [=](double x, double y) {
        const double dx = x2 - x1, dy = y2 - y1;
        const double len2 = dx * dx + dy * dy;
        // t is the place along the line nearest to the point, 0 at the start and 1 at the end.
        // Equal end points would divide by zero, so t is then 0 and the line becomes a round dot.
        double t = len2 > 0 ? ((x - x1) * dx + (y - y1) * dy) / len2 : 0;
        // Holding t between the ends makes points beyond them measure their distance to the end
        // point, which gives the round ends.
        t = std::clamp(t, 0.0, 1.0);
        const double px = x1 + t * dx - x, py = y1 + t * dy - y;
        // Compares squares, so no root is needed: the distance may be at most half the width.
        return px * px + py * py <= w * w / 4;
    };
}

Inside triangle(double ax, double ay, double bx, double by, double cx, double cy)
{
    return [=](double x, double y) {
        // The sign tells on which side of an edge the point lies. A point is inside when no two
        // signs differ, so the corners may be given clockwise or anticlockwise, and points on an
        // edge count.
        auto side = [&](double x1, double y1, double x2, double y2) { return (x2 - x1) * (y - y1) - (y2 - y1) * (x - x1); };
        const double d1 = side(ax, ay, bx, by), d2 = side(bx, by, cx, cy), d3 = side(cx, cy, ax, ay);
        return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
    };
}

// A white stone is a grey disc under a white one that is 1.1 smaller, which leaves an outline that
// shows on light backgrounds. The small highlight sits up and to the left of the centre.
void stone(Image& img, double cx, double cy, double r, bool black)
{
    img.fill(black ? kBlack : Rgb{90, 90, 90}, circle(cx, cy, r));
    if (!black) img.fill(kWhite, circle(cx, cy, r - 1.1));
    img.fill(black ? Rgb{110, 110, 120} : Rgb{255, 255, 255}, circle(cx - r * 0.35, cy - r * 0.35, r * 0.22));
}

void boardCorner(Image& img, double l, double t, double r, double b)
{
    img.fill(kBoard, rect(l, t, r, b));
    // Four lines each way, evenly spread and 3 pixels in from the edges. From l = 5 to r = 27 the
    // upright ones stand at 8, 13.33, 18.67 and 24.
    for (int i = 0; i < 4; ++i) {
        const double x = l + 3 + i * (r - l - 6) / 3;
        const double y = t + 3 + i * (b - t - 6) / 3;
        img.fill(kLine, rect(x - 0.4, t + 3, x + 0.4, b - 3));
        img.fill(kLine, rect(l + 3, y - 0.4, r - 3, y + 0.4));
    }
}

void envelope(Image& img, double l, double t, double r, double b)
{
    img.fill(kInk, rect(l, t, r, b));
    img.fill(kPaper, rect(l + 1, t + 1, r - 1, b - 1));
    img.fill(kInk, line(l + 1, t + 1, (l + r) / 2, (t + b) / 2 + 1, 1.2));
    img.fill(kInk, line(r - 1, t + 1, (l + r) / 2, (t + b) / 2 + 1, 1.2));
}

void page(Image& img, double l, double t, double r, double b)
{
    img.fill(kInk, rect(l, t, r, b));
    img.fill(kPaper, rect(l + 1, t + 1, r - 1, b - 1));
    // Lines of text every 3.5 pixels, stopping short of the lower edge. A page from 3 to 25 gets
    // five, at 7, 10.5, 14, 17.5 and 21.
    for (double y = t + 4; y < b - 2; y += 3.5) img.fill(Rgb{120, 120, 140}, rect(l + 3, y, r - 3, y + 1));
}

void folder(Image& img)
{
    img.fill(Rgb{200, 150, 40}, rect(5, 7, 14, 11));
    img.fill(Rgb{230, 180, 60}, rect(5, 9, 27, 23));
    // The rectangle below has the same colour, so all that shows of this triangle is the sliver to
    // the right of x = 27, which gives the front its slanted side.
    img.fill(Rgb{250, 205, 90}, triangle(7, 13, 29, 13, 27, 23));
    img.fill(Rgb{250, 205, 90}, rect(5, 13, 27, 23));
}

// Points from y1 towards y2, so the order of the two decides between up and down. With 3 and 13
// the shaft runs down, the head starts at 11, over the shaft, and the tip is at 16; with 17 and 7
// the tip is at 4.
void arrow(Image& img, double x, double y1, double y2, Rgb colour)
{
    img.fill(colour, line(x, y1, x, y2, 3));
    const double tip = y2 + (y2 > y1 ? 3 : -3);
    const double back = y2 + (y2 > y1 ? -2 : 2);
    img.fill(colour, triangle(x - 4.5, back, x + 4.5, back, x, tip));
}

void magnifier(Image& img, double cx, double cy)
{
    // The glass has radius 6 and the ring covers 5 to 7, so they overlap and no background shows
    // between them.
    img.fill(Rgb{200, 225, 250}, circle(cx, cy, 6));
    img.fill(kInk, ring(cx, cy, 7, 2));
    img.fill(kInk, line(cx + 5, cy + 5, cx + 10, cy + 10, 3.5));
}

// Stroke widths follow the height: at h = 12 the stem is 2.4 wide, and the short stroke goes 3 to
// the left and 3 down.
void digitOne(Image& img, double x, double y, double h, Rgb colour)
{
    img.fill(colour, line(x, y, x, y + h, h / 5));
    img.fill(colour, line(x, y, x - h / 4, y + h / 4, h / 6));
}

void gear(Image& img)
{
    // Eight spokes, 45 degrees apart, come first; the disc then hides their inner part and leaves
    // the ends as teeth. The hole is painted in the background colour, so it looks right only on a
    // plain background.
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        img.fill(Rgb{90, 95, 110}, line(16, 14, 16 + 9 * std::cos(a), 14 + 9 * std::sin(a), 4));
    }
    img.fill(Rgb{120, 125, 140}, circle(16, 14, 7));
    img.fill(kFace, circle(16, 14, 3));
}

void greyOut(Image& img)
{
    for (Rgb& p : img.pixels) {
        const double l = 0.3 * p.r + 0.59 * p.g + 0.11 * p.b;
        // Keeps 35 percent of the distance from the background: a brightness of 40 becomes 170,
        // while the background's own 240 stays 240.
        const double faded = kFace.r - (kFace.r - l) * 0.35;
        p = {faded, faded, faded};
    }
}

// Covers the whole image, so it has to come before the rest of the picture.
void currentBack(Image& img)
{
    img.fill(kCurrent, rect(0, 0, kWidth, kHeight));
    img.fill(Rgb{220, 150, 20}, frame(0, 0, kWidth, kHeight, 1.5));
}

// The picture of one image id (drawn on the given image).
void draw(int id, Image& img)
{
    // Ids on one case share a picture; 210, 211 and 212 add the highlighted back to that of their
    // partner. An id without a case leaves the plain background.
    switch (id) {
    case 210: case 245:
        if (id == 210) currentBack(img);
        envelope(img, 4, 6, 24, 20);
        stone(img, 24, 19, 5.5, true);
        break;
    case 211: case 244:
        if (id == 211) currentBack(img);
        boardCorner(img, 5, 3, 27, 25);
        stone(img, 12, 10, 4.5, true);
        stone(img, 20, 18, 4.5, false);
        break;
    case 212: case 243:
        if (id == 212) currentBack(img);
        page(img, 6, 3, 22, 25);
        stone(img, 23, 19, 5, false);
        stone(img, 17, 20, 5, true);
        break;
    case 227: magnifier(img, 13, 12); break;
    case 287: page(img, 4, 3, 18, 24); magnifier(img, 18, 13); break;
    case 232: img.fill(kBlue, triangle(21, 6, 21, 22, 9, 14)); break;
    case 235: img.fill(kBlue, triangle(11, 6, 11, 22, 23, 14)); break;
    case 233:
        img.fill(kBlue, rect(8, 6, 11, 22));
        img.fill(kBlue, triangle(24, 6, 24, 22, 12, 14));
        break;
    case 234:
        img.fill(kBlue, triangle(8, 6, 8, 22, 20, 14));
        img.fill(kBlue, rect(21, 6, 24, 22));
        break;
    case 239:
        for (int i = 0; i < 4; ++i) {
            const double y = 6 + i * 5;
            stone(img, 8, y + 1, 2, i % 2 == 0);
            img.fill(kInk, rect(12, y, 26, y + 2));
        }
        break;
    case 246: case 247:
        stone(img, 16, 14, 10, false);
        // The two ids differ only in the colour of the digit, red or light grey.
        digitOne(img, 17, 8, 12, id == 247 ? kRed : Rgb{170, 170, 170});
        break;
    case 248: case 249:
        stone(img, 11, 17, 7, true);
        stone(img, 21, 10, 7, false);
        digitOne(img, 22, 6, 8, id == 249 ? kRed : Rgb{170, 170, 170});
        break;
    case 601: case 278: envelope(img, 3, 10, 21, 24); arrow(img, 25, 3, 13, kBlue); break;
    case 603: case 279: envelope(img, 3, 10, 21, 24); arrow(img, 25, 17, 7, kGreen); break;
    case 602: case 275: folder(img); break;
    case 604: case 281:
        img.fill(Rgb{150, 110, 60}, rect(7, 5, 25, 25));
        img.fill(kPaper, rect(9, 8, 23, 23));
        img.fill(kInk, rect(12, 3, 20, 7));
        stone(img, 16, 16, 4.5, true);
        break;
    case 605: case 280:
        boardCorner(img, 3, 5, 21, 25);
        img.fill(kGreen, rect(23, 3, 26, 14));
        img.fill(kGreen, rect(19, 7, 30, 10));
        break;
    case 606: case 277:
        page(img, 5, 3, 21, 25);
        img.fill(Rgb{230, 160, 40}, line(14, 22, 26, 8, 4));
        img.fill(kInk, triangle(12, 25, 13, 20, 16, 23));
        break;
    case 607: case 273:
        for (int i = 0; i < 3; ++i) img.fill(kInk, rect(6, 6 + i * 6, 20, 8 + i * 6));
        img.fill(kInk, triangle(22, 12, 28, 12, 25, 16));
        break;
    case 608: case 272:
        boardCorner(img, 4, 6, 22, 24);
        img.fill(kGreen, line(17, 16, 21, 21, 3));
        img.fill(kGreen, line(21, 21, 28, 8, 3));
        break;
    case 609: folder(img); img.fill(kInk, triangle(20, 4, 28, 4, 24, 8)); break;
    case 610:
        img.fill(kPaper, rect(10, 3, 22, 12));
        img.fill(Rgb{110, 115, 130}, rect(5, 11, 27, 21));
        img.fill(kPaper, rect(10, 18, 22, 26));
        img.fill(kGreen, circle(24, 14, 1.2));
        break;
    case 611:
        img.fill(kBlue, circle(11, 9, 4));
        img.fill(kBlue, circle(11, 22, 7));
        img.fill(kGreen, circle(21, 10, 4));
        img.fill(kGreen, circle(21, 23, 7));
        // The large discs reach past the lower edge; this strip cuts them off at y = 25 to give
        // the figures a flat base.
        img.fill(kFace, rect(0, 25, kWidth, kHeight));
        break;
    case 612: gear(img); break;
    case 613:
        img.fill(kInk, rect(4, 4, 28, 20));
        img.fill(kBoard, rect(6, 6, 26, 18));
        stone(img, 13, 12, 3.5, true);
        stone(img, 19, 12, 3.5, false);
        img.fill(kInk, rect(13, 20, 19, 23));
        img.fill(kInk, rect(9, 23, 23, 25));
        break;
    case 614:
        img.fill(kBlue, circle(16, 14, 11));
        img.fill(kWhite, ring(16, 11, 5, 2.2));
        // Paints out the lower left quarter of the ring, which leaves the hook of a question mark
        // for the stem and dot that follow.
        img.fill(kBlue, rect(10, 11, 16, 17));
        img.fill(kWhite, line(16, 15, 16, 17.5, 2.2));
        img.fill(kWhite, circle(16, 21, 1.4));
        break;
    default: break;
    }
    // Done last, so that it fades the finished picture. Ids in this range without a case stay
    // plain, since the background does not change.
    if (id >= 272 && id <= 281) greyOut(img);
}

bool writeBmp(const std::string& path, const Image& img)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    // BMP rows are padded to a multiple of four bytes. Here 32 * 3 = 96 needs no padding; a width
    // of 33 would give 99 and be rounded up to 100.
    const int rowBytes = (kWidth * 3 + 3) & ~3;
    const uint32_t dataSize = static_cast<uint32_t>(rowBytes * kHeight);
    // Writes the low byte first, as the format demands, whatever the byte order of the host.
    auto put16 = [&](uint16_t v) { std::fputc(v & 0xFF, f); std::fputc(v >> 8, f); };
    auto put32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) std::fputc((v >> (8 * i)) & 0xFF, f); };
    std::fputc('B', f);
    std::fputc('M', f);
    // The pixels start after 54 bytes, 14 of file header and 40 of picture header. With 96 * 28 =
    // 2688 bytes of pixels the file size is 2742.
    put32(54 + dataSize);
    put32(0);
    put32(54);
    put32(40);
    put32(kWidth);
    put32(kHeight);
    put16(1);
    put16(24);
    put32(0);
    put32(dataSize);
    put32(2835);
    put32(2835);
    put32(0);
    put32(0);
    // A positive height in the header means that the bottom row comes first, so the rows are
    // written in reverse.
    for (int y = kHeight - 1; y >= 0; --y) {
        for (int x = 0; x < kWidth; ++x) {
            const Rgb& p = img.pixels[static_cast<size_t>(y * kWidth + x)];
            // Clamped before rounding, because a value outside 0 to 255 would wrap when it is
            // written as one byte.
            auto byte = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0))); };
            std::fputc(byte(p.b), f);
            std::fputc(byte(p.g), f);
            std::fputc(byte(p.r), f);
        }
        for (int pad = kWidth * 3; pad < rowBytes; ++pad) std::fputc(0, f);
    }
    // Closing writes out what is still buffered, so a failure here makes the whole call fail.
    return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_bar_images OUTPUT_DIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    std::string script = "// Generated by make_bar_images: the pictures of the tool-button bars.\n";
    for (const int id : barImageIds()) {
        Image img;
        draw(id, img);
        // The same path goes into the script, so the resource compiler must be able to resolve
        // OUTPUT_DIR as it was given here.
        const std::string name = dir + "/bar_" + std::to_string(id) + ".bmp";
        if (!writeBmp(name, img)) {
            std::fprintf(stderr, "make_bar_images: cannot write %s\n", name.c_str());
            // Stops at the first picture that cannot be written, before any script is made, and
            // the exit code lets the build notice.
            return 1;
        }
        script += std::to_string(id) + " BITMAP \"" + name + "\"\n";
    }
    FILE* f = std::fopen((dir + "/bar_images.rc").c_str(), "wb");
    if (!f || std::fputs(script.c_str(), f) < 0 || std::fclose(f) != 0) return 1;
    return 0;
}
