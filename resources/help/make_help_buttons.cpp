// Build step: the pictures of the help window's navigation buttons (24-bit BMP): a filled
// arrow for "次へ" and "戻る", an open arrow for the history buttons "←" and "→". Each is a
// strip of six 16 × 16 states (normal, hot, pressed, disabled, default, stylus hot); the
// disabled one is grey.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 16;
// The button face shows through where nothing is drawn (the colour LoadImage maps to the face).
constexpr uint32_t kFace = 0xC0C0C0;

struct Picture {
    std::vector<uint32_t> pixels = std::vector<uint32_t>(kSize * kSize, kFace);
    void set(int x, int y, uint32_t colour)
    {
        if (x >= 0 && x < kSize && y >= 0 && y < kSize) pixels[y * kSize + x] = colour;
    }
};

// An arrow pointing right (or left when mirrored); filled, or a shaft and head only.
Picture arrow(bool left, bool filled, uint32_t colour)
{
    Picture p;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const int dx = left ? kSize - 1 - x : x;
            const int dy = std::abs(y - 7);
            const bool head = dx >= 7 && dx <= 14 && dy <= 14 - dx;
            const bool shaft = dx >= 1 && dx < 8 && dy <= (filled ? 2 : 1);
            if (head || shaft) p.set(x, y, colour);
        }
    return p;
}

constexpr int kStates = 6;
constexpr int kDisabledState = 3;
constexpr uint32_t kGrey = 0x8C8C8C;

bool writeBmp(const std::string& path, const Picture& p)
{
    const int width = kSize * kStates;
    const int rowBytes = width * 3;  // 288: already a multiple of four
    const uint32_t dataBytes = rowBytes * kSize;
    std::vector<uint8_t> out;
    auto put = [&](uint32_t v, int n) {
        for (int i = 0; i < n; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    put('B' | ('M' << 8), 2);
    put(54 + dataBytes, 4);
    put(0, 4);
    put(54, 4);
    put(40, 4);
    put(width, 4);
    put(kSize, 4);
    put(1, 2);
    put(24, 2);
    put(0, 4);
    put(dataBytes, 4);
    put(2835, 4);
    put(2835, 4);
    put(0, 4);
    put(0, 4);
    for (int y = kSize - 1; y >= 0; --y)
        for (int state = 0; state < kStates; ++state)
            for (int x = 0; x < kSize; ++x) {
                uint32_t colour = p.pixels[y * kSize + x];
                if (state == kDisabledState && colour != kFace) colour = kGrey;
                put(colour, 3);  // B, G, R from 0xRRGGBB
            }
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: make_help_buttons OUT_DIR\n", stderr);
        return 2;
    }
    const std::string dir = std::string(argv[1]) + "/";
    constexpr uint32_t kGreen = 0x2E7D32, kBlue = 0x1F5FAF;
    const bool ok = writeBmp(dir + "help_next.bmp", arrow(false, true, kGreen)) &&
                    writeBmp(dir + "help_previous.bmp", arrow(true, true, kGreen)) &&
                    writeBmp(dir + "help_history_back.bmp", arrow(true, false, kBlue)) &&
                    writeBmp(dir + "help_history_forward.bmp", arrow(false, false, kBlue));
    return ok ? 0 : 1;
}
