// Decoding PNG file bytes (libpng) into 0xAARRGGBB words, rows top to bottom,
// the pixel form of the renderer's textures. Whatever the PNG's colour type
// or depth, the result is 8-bit BGRA in memory. Reads no files.
#pragma once

#include <cstdint>
#include <vector>

namespace KIX {

struct KS_PNG_PICTURE
{
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
};

// False (and `out` emptied) for bytes that are not a readable PNG.
bool png_decode(const void* bytes, int size, KS_PNG_PICTURE& out);

}  // namespace KIX
