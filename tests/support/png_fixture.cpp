/*
 * Encodes 32-bit pixels into PNG file bytes in memory with libpng's simplified writer.
 */
#include "support/png_fixture.h"

#include <png.h>

#include <cstring>

namespace KIX {

std::vector<unsigned char> make_png(int width, int height, const std::vector<u32>& pixels)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_BGRA;  // little-endian 0xAARRGGBB words
    png_alloc_size_t size = 0;
    // A null buffer makes this call only report the size needed; the second call writes into a
    // buffer of that size, and the resize trims it to what was actually written.
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
    std::vector<unsigned char> bytes(size);
    png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr);
    bytes.resize(size);
    return bytes;
}

}  // namespace KIX
