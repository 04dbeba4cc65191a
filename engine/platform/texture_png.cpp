// PNG decoding through libpng's row interface.
//
// The row interface (not the simplified one) is used because the system's
// libpng 1.6.39 shifts and doubles the rows of 16-bit interlaced pictures in
// its simplified reader; here 16-bit samples are stripped to 8 bits before
// the interlace passes run. libpng reports errors by longjmp, so the frames
// that call setjmp hold no C++ object.
#include "engine/platform/texture_png.h"

#include <png.h>

#include <csetjmp>
#include <cstring>

namespace KIX {

namespace {

// Deflate never packs more than about 1032 bytes into one.
constexpr uint64_t DEFLATE_MAX_RATIO = 1032;

struct PNG_SOURCE
{
    const unsigned char* bytes;
    size_t size;
    size_t at;
};

void read_from_memory(png_structp png, png_bytep out, png_size_t count)
{
    auto* source = static_cast<PNG_SOURCE*>(png_get_io_ptr(png));
    if (count > source->size - source->at)
        png_error(png, "truncated");
    std::memcpy(out, source->bytes + source->at, count);
    source->at += count;
}

// Errors end the read quietly: the caller reports the failure.
void on_error(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void on_warning(png_structp, png_const_charp) {}

uint32_t big_endian32(const unsigned char* bytes)
{
    return static_cast<uint32_t>(bytes[0]) << 24 | bytes[1] << 16 | bytes[2] << 8 | bytes[3];
}

// The sum of the image data chunks' lengths, walking the chunks up to the
// first that does not fit in the bytes.
uint64_t image_data_bytes(const unsigned char* bytes, size_t size)
{
    uint64_t total = 0;
    size_t at = 8;
    while (at + 12 <= size) {
        uint64_t length = big_endian32(bytes + at);
        if (length > size - at - 12)
            break;
        if (std::memcmp(bytes + at + 4, "IDAT", 4) == 0)
            total += length;
        at += static_cast<size_t>(length) + 12;
    }
    return total;
}

// Reads the header and sets the transforms that give 8-bit B G R A; false on
// a damaged header.
bool read_header(png_structp png, png_infop info)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    int type = png_get_color_type(png, info);
    png_set_strip_16(png);
    png_set_packing(png);
    if (type == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (type == PNG_COLOR_TYPE_GRAY && png_get_bit_depth(png, info) < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS))
        png_set_tRNS_to_alpha(png);
    if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    // B G R A bytes are the little-endian 0xAARRGGBB word.
    png_set_bgr(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return true;
}

bool read_rows(png_structp png, png_bytepp rows)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_image(png, rows);
    png_read_end(png, nullptr);
    return true;
}

// Frees libpng's records on every way out.
struct PNG_READER
{
    png_structp png = nullptr;
    png_infop info = nullptr;
    PNG_READER()
    {
        png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, on_error, on_warning);
        if (png)
            info = png_create_info_struct(png);
    }
    ~PNG_READER() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
    PNG_READER(const PNG_READER&) = delete;
    PNG_READER& operator=(const PNG_READER&) = delete;
};

}  // namespace

bool png_decode(const void* bytes, int size, KS_PNG_PICTURE& out)
{
    // The caller's pixel storage is kept for reuse, emptied.
    out.width = out.height = 0;
    out.pixels.clear();
    if (!bytes || size < 8 || png_sig_cmp(static_cast<png_const_bytep>(bytes), 0, 8) != 0)
        return false;
    PNG_READER reader;
    if (!reader.info)
        return false;
    PNG_SOURCE source{static_cast<const unsigned char*>(bytes), static_cast<size_t>(size), 0};
    png_set_read_fn(reader.png, &source, read_from_memory);
    png_set_user_limits(reader.png, PNG_MAX_SIDE, PNG_MAX_SIDE);
    if (!read_header(reader.png, reader.info))
        return false;
    png_uint_32 width = png_get_image_width(reader.png, reader.info);
    png_uint_32 height = png_get_image_height(reader.png, reader.info);
    if (width == 0 || height == 0 || width > PNG_MAX_SIDE || height > PNG_MAX_SIDE ||
        png_get_rowbytes(reader.png, reader.info) != static_cast<size_t>(width) * 4)
        return false;
    // The header is believed only as far as the data can hold it: the
    // smallest form of those pixels (one bit each) must fit in what the
    // image data chunks could inflate to. So a forged header costs no
    // allocation larger than the file could fill.
    uint64_t least = static_cast<uint64_t>(height) * ((width + 7) / 8);
    uint64_t most = (image_data_bytes(source.bytes, source.size) + 1) * DEFLATE_MAX_RATIO;
    if (least > most)
        return false;

    std::vector<std::uint32_t>& pixels = out.pixels;
    pixels.resize(static_cast<size_t>(width) * height);
    std::vector<png_bytep> rows(height);
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = reinterpret_cast<png_bytep>(pixels.data() + static_cast<size_t>(y) * width);
    if (!read_rows(reader.png, rows.data())) {
        pixels.clear();
        return false;
    }
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    return true;
}

}  // namespace KIX
