// One rendered picture in memory: premultiplied 0xAARRGGBB words (cairo's
// ARGB32 layout), rows top to bottom, no padding. Depends on cairo only for
// the PNG writer; knows nothing of atlases or lists.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

struct Picture
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // premultiplied ARGB, width x height

    Picture() = default;
    Picture(int w, int h) : width(w), height(h), pixels(static_cast<size_t>(w) * static_cast<size_t>(h), 0u) {}

    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + x]; }
    uint32_t& at(int x, int y) { return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + x]; }
};

// Writes the picture as an 8-bit RGBA PNG (straight alpha). The bytes depend
// only on the pixels, so the same picture always gives the same file.
bool write_png(const Picture& picture, const std::string& path, std::string& error);

}  // namespace artgen
