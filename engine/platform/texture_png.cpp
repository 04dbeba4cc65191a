#include "engine/platform/texture_png.h"

#include <png.h>

#include <cstring>

namespace KIX {

bool png_decode(const void* bytes, int size, KS_PNG_PICTURE& out)
{
    out = KS_PNG_PICTURE{};
    if (!bytes || size < 8)
        return false;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes, static_cast<png_size_t>(size)))
        return false;
    // Bounded so that a forged header cannot ask for an absurd allocation.
    if (image.width == 0 || image.height == 0 || image.width > 16384 || image.height > 16384) {
        png_image_free(&image);
        return false;
    }
    // B G R A bytes are the little-endian 0xAARRGGBB word.
    image.format = PNG_FORMAT_BGRA;
    std::vector<std::uint32_t> pixels(static_cast<size_t>(image.width) * image.height);
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.pixels = std::move(pixels);
    return true;
}

}  // namespace KIX
