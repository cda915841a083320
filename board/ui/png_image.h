// Decoding the program's PNG images (stones, marks) into 32-bit images that
// AlphaBlend takes: premultiplied blue, green, red, alpha, top row first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <windows.h>

struct DECODED_IMAGE {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0xAARRGGBB, premultiplied
};

// Images larger than this on either side are refused before anything is allocated.
constexpr int kMaxPngSide = 4096;

// False for anything that is not a whole, sane PNG; every colour type and bit
// depth is expanded to 8-bit RGBA first.
bool decodePng(const uint8_t* data, size_t size, DECODED_IMAGE& out);

// A 32-bit top-down DIB section of the image, or null.
HBITMAP createImageBitmap(const DECODED_IMAGE& image);

// The resource of type "PNG" with the id, decoded; null when it is missing or damaged.
HBITMAP loadPngResource(HMODULE module, int id);
