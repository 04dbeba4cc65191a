// PNG encoding of a glyph page. Kept apart from the layout code because
// libpng reports errors through setjmp, which must not cross C++ objects.
#include "tools/fontgen/fontgen_lib.h"

#include <png.h>

#include <csetjmp>

namespace fontgen {

namespace {

// The write callback passes libpng's output bytes to the vector given as the io pointer in
// write_rgba.
void append_bytes(png_structp png, png_bytep data, png_size_t length)
{
    auto* out = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Output goes to memory, so a flush has nothing to do.
void no_flush(png_structp) {}

// Everything libpng touches is prepared by the caller; only plain pointers
// live across the setjmp.
bool write_rgba(std::vector<unsigned char>* out, png_bytep* rows, int width, int height)
{
    // With no error handlers given, libpng reports errors by jumping back to the setjmp below.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png)
        return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Returns non-zero only when libpng jumps back on an error. Both structs are freed then, and
    // out may keep the bytes written so far.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, out, append_bytes, no_flush);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Compression level 9 trades encoding time for the smallest file.
    png_set_compression_level(png, 9);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool encode_png(const Font& font, std::vector<unsigned char>& png, std::string& error)
{
    const size_t w = static_cast<size_t>(font.page_width), h = static_cast<size_t>(font.page_height);
    // The page must hold exactly width times height pixels, or the row pointers below would run
    // past the pixel buffer.
    if (w == 0 || h == 0 || font.pixels.size() != w * h) {
        error = "empty or inconsistent glyph page";
        return false;
    }
    std::vector<unsigned char> rgba(w * h * 4);
    for (size_t i = 0; i < w * h; ++i) {
        const uint32_t p = font.pixels[i];
        // Unpacks 0xAARRGGBB into R, G, B, A byte order: 0x80FF0000 becomes FF 00 00 80.
        rgba[i * 4 + 0] = static_cast<unsigned char>(p >> 16);
        rgba[i * 4 + 1] = static_cast<unsigned char>(p >> 8);
        rgba[i * 4 + 2] = static_cast<unsigned char>(p);
        rgba[i * 4 + 3] = static_cast<unsigned char>(p >> 24);
    }
    // The row pointers point into rgba, which must stay alive until write_rgba returns.
    std::vector<png_bytep> rows(h);
    for (size_t y = 0; y < h; ++y)
        rows[y] = rgba.data() + y * w * 4;
    // Cleared first so that a successful call leaves only this image in png.
    png.clear();
    if (!write_rgba(&png, rows.data(), font.page_width, font.page_height)) {
        error = "PNG encoding failed";
        return false;
    }
    return true;
}

}  // namespace fontgen
