// Decoding PNG file bytes (libpng) into 0xAARRGGBB words, rows top to bottom,
// the pixel form of the renderer's textures. Whatever the PNG's colour type,
// depth or interlacing, the result is 8-bit BGRA in memory (16-bit samples
// keep their high byte). Pictures wider or taller than PNG_MAX_SIDE, and
// headers that declare more pixels than the file's data could hold, are
// refused before any pixel memory is taken. Reads no files.
#pragma once

#include <cstdint>
#include <vector>

namespace KIX {

// The largest side a picture may have: what every GPU layer accepts.
inline constexpr unsigned PNG_MAX_SIDE = 8192;

struct KS_PNG_PICTURE
{
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
};

// False (and `out` emptied) for bytes that are not a readable PNG.
bool png_decode(const void* bytes, int size, KS_PNG_PICTURE& out);

}  // namespace KIX
