// Writes 32-bit images as PNG files (for screenshots of the tests).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// pixels: width * height values 0xAARRGGBB, top row first. Alpha is dropped.
bool writePng(const std::wstring& path, int width, int height, const std::vector<std::uint32_t>& pixels);
