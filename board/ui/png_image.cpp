/*
 * Decodes PNG bytes held in memory with libpng and turns them into a premultiplied 32-bit DIB
 * section. loadPngResource finds the bytes in a module and passes them through decodePng and then
 * createImageBitmap. decodePng checks the signature, builds the libpng structures in a heap
 * DecodeState and converts the finished rows; decodeInto does the reading in between, under one
 * setjmp to which onError jumps back. The caller's image is written only after the whole decode
 * has succeeded.
 */
#include "board/ui/png_image.h"

#include <png.h>

#include <cstring>
#include <memory>

namespace {

struct MemoryReader {
    const uint8_t* data;
    size_t size;
    size_t offset;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t length)
{
    auto* reader = static_cast<MemoryReader*>(png_get_io_ptr(png));
    // The offset never passes size, so the subtraction cannot wrap, whereas offset + length could.
    // With size 100 and offset 90, a request for 12 bytes exceeds the 10 left, and png_error does
    // not return to the copy.
    if (length > reader->size - reader->offset)
        png_error(png, "truncated");
    std::memcpy(out, reader->data + reader->offset, length);
    reader->offset += length;
}

// Errors return to the setjmp in decodePng; nothing is printed.
[[noreturn]] void onError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// What the decoder fills; on the heap, so a longjmp leaves nothing half-made on the stack.
struct DecodeState {
    png_structp png = nullptr;
    png_infop info = nullptr;
    MemoryReader reader{};
    std::vector<uint8_t> rgba;
    std::vector<png_bytep> rows;
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    // Also runs on a half-built state: libpng accepts a null png or info pointer here.
    ~DecodeState() { png_destroy_read_struct(&png, &info, nullptr); }
};

bool decodeInto(DecodeState& s)
{
    if (setjmp(png_jmpbuf(s.png)))
        return false;
    png_set_user_limits(s.png, kMaxPngSide, kMaxPngSide);
    png_set_read_fn(s.png, &s.reader, readFromMemory);
    // Must agree with the reader's starting offset of 8: decodePng has already compared the
    // signature, and libpng must not look for it again.
    png_set_sig_bytes(s.png, 8);
    png_read_info(s.png, s.info);
    s.width = png_get_image_width(s.png, s.info);
    s.height = png_get_image_height(s.png, s.info);
    if (s.width == 0 || s.height == 0 || s.width > png_get_user_width_max(s.png) ||
        s.height > png_get_user_height_max(s.png))
        return false;
    double fileGamma = 0;
    if (png_get_gAMA(s.png, s.info, &fileGamma) && fileGamma > 0)
        png_set_gamma(s.png, 2.2, fileGamma);
    // Palette, grey, transparency chunks and 16-bit samples all become 8-bit RGBA.
    png_set_expand(s.png);
    png_set_strip_16(s.png);
    png_set_gray_to_rgb(s.png);
    png_set_add_alpha(s.png, 0xFF, PNG_FILLER_AFTER);
    // Asked for before png_read_update_info, so that png_read_image can run all the passes of an
    // interlaced file itself.
    png_set_interlace_handling(s.png);
    png_read_update_info(s.png, s.info);
    // The buffer and row pointers below assume four bytes per pixel; a longer row would be written
    // past its end.
    if (png_get_rowbytes(s.png, s.info) != static_cast<size_t>(s.width) * 4)
        return false;
    s.rgba.resize(static_cast<size_t>(s.width) * s.height * 4);
    s.rows.resize(s.height);
    // The pointers go into rgba, so it must not be resized after this.
    for (png_uint_32 y = 0; y < s.height; ++y) s.rows[y] = &s.rgba[static_cast<size_t>(y) * s.width * 4];
    png_read_image(s.png, s.rows.data());
    return true;
}

// Scales each colour by alpha, rounding to nearest: 200 at alpha 128 gives (25600 + 127) / 255 =
// 100. Alpha 255 leaves the value as it is, alpha 0 gives 0.
uint32_t premultiplied(const uint8_t* p)
{
    const unsigned a = p[3];
    auto scale = [a](unsigned v) { return (v * a + 127) / 255; };
    return (a << 24) | (scale(p[0]) << 16) | (scale(p[1]) << 8) | scale(p[2]);
}

}  // namespace

bool decodePng(const uint8_t* data, size_t size, DECODED_IMAGE& out)
{
    if (!data || size < 8 || png_sig_cmp(data, 0, 8) != 0)
        return false;
    auto state = std::make_unique<DecodeState>();
    state->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
    if (!state->png)
        return false;
    state->info = png_create_info_struct(state->png);
    if (!state->info)
        return false;
    state->reader = {data, size, 8};
    if (!decodeInto(*state))
        return false;
    out.width = static_cast<int>(state->width);
    out.height = static_cast<int>(state->height);
    out.pixels.resize(static_cast<size_t>(out.width) * out.height);
    for (size_t i = 0; i < out.pixels.size(); ++i) out.pixels[i] = premultiplied(&state->rgba[i * 4]);
    return true;
}

// The caller owns the bitmap and frees it with DeleteObject.
HBITMAP createImageBitmap(const DECODED_IMAGE& image)
{
    if (image.width <= 0 || image.height <= 0)
        return nullptr;
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = image.width;
    bi.bmiHeader.biHeight = -image.height;  // top-down
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap)
        return nullptr;
    // Rows of 32-bit pixels need no padding, so the whole image is copied in one block.
    std::memcpy(bits, image.pixels.data(), image.pixels.size() * sizeof(uint32_t));
    GdiFlush();
    return bitmap;
}

HBITMAP loadPngResource(HMODULE module, int id)
{
    HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(id), L"PNG");
    if (!found)
        return nullptr;
    HGLOBAL loaded = LoadResource(module, found);
    const DWORD size = SizeofResource(module, found);
    const auto* bytes = loaded ? static_cast<const uint8_t*>(LockResource(loaded)) : nullptr;
    DECODED_IMAGE image;
    if (!bytes || !decodePng(bytes, size, image))
        return nullptr;
    return createImageBitmap(image);
}
