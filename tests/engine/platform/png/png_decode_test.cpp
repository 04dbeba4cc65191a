// PNG decoding: every colour type and depth, interlaced or not, gives the
// right pixels; forged headers are refused before pixel memory is taken;
// damaged files never crash nor decode as pictures.
//
// This executable counts the largest single allocation through its own
// operator new, so that a test can show what a forged header costs.
#include "engine/platform/texture_png.h"
#include "tests/support/mutation.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

namespace {
// The largest size any operator new in this program has been asked for. Tests reset it to 0 just
// before the call they measure.
std::atomic<size_t> g_largest_allocation{0};
}

// This operator new takes its memory from malloc, so free is the match.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(size_t size)
{
    // A failed compare-exchange reloads seen, and the loop ends once the stored value is at least
    // size, so a concurrent caller never lowers the maximum.
    size_t seen = g_largest_allocation.load();
    while (size > seen && !g_largest_allocation.compare_exchange_weak(seen, size)) {}
    // A zero-byte request asks malloc for one byte, so it still gets a distinct pointer.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

using namespace KIX;

namespace {

// One picture to write: samples per pixel in the PNG's own layout.
struct SOURCE
{
    int width = 0, height = 0, depth = 8, type = PNG_COLOR_TYPE_RGBA;
    bool interlaced = false;
    std::vector<unsigned> samples;  // channels x width x height, each below 2^depth
    std::vector<png_color> palette;
    std::vector<unsigned char> palette_alpha;
};

// The default case covers RGBA, with 4 channels.
int channels_of(int type)
{
    switch (type) {
    case PNG_COLOR_TYPE_GRAY:
    case PNG_COLOR_TYPE_PALETTE:
        return 1;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        return 2;
    case PNG_COLOR_TYPE_RGB:
        return 3;
    default:
        return 4;
    }
}

// libpng's write callback: it appends each piece of output to the std::string that write_png
// registers as the io pointer.
void append(png_structp png, png_bytep bytes, png_size_t count)
{
    auto* out = static_cast<std::string*>(png_get_io_ptr(png));
    out->append(reinterpret_cast<const char*>(bytes), count);
}
// Output goes to memory, so there is nothing to flush.
void flush(png_structp) {}

// Writes the header, then the palette and palette alpha when present, then the rows packed to
// s.depth, and returns the whole file as bytes.
std::string write_png(const SOURCE& s)
{
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &out, append, flush);
    png_set_IHDR(png, info, s.width, s.height, s.depth, s.type, s.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!s.palette.empty())
        png_set_PLTE(png, info, s.palette.data(), static_cast<int>(s.palette.size()));
    if (!s.palette_alpha.empty())
        png_set_tRNS(png, info, s.palette_alpha.data(), static_cast<int>(s.palette_alpha.size()), nullptr);
    png_write_info(png, info);
    const int channels = channels_of(s.type);
    // Rows round up to whole bytes: 13 gray pixels at depth 1 need (13 * 1 * 1 + 7) / 8 = 2 bytes.
    const size_t row_bytes = (static_cast<size_t>(s.width) * channels * s.depth + 7) / 8;
    std::vector<std::vector<unsigned char>> rows(s.height, std::vector<unsigned char>(row_bytes, 0));
    for (int y = 0; y < s.height; ++y)
        for (int i = 0; i < s.width * channels; ++i) {
            unsigned v = s.samples[static_cast<size_t>(y) * s.width * channels + i];
            // 16-bit samples are stored high byte first, as PNG requires.
            if (s.depth == 16) {
                rows[y][i * 2] = static_cast<unsigned char>(v >> 8);
                rows[y][i * 2 + 1] = static_cast<unsigned char>(v & 0xFF);
            } else if (s.depth == 8) {
                rows[y][i] = static_cast<unsigned char>(v);
            } else {
                // Sub-byte samples pack from the high bit down. At depth 2, sample 5 starts at bit
                // 10, so it goes into byte 1, shifted left by 8 - 2 - 2 = 4.
                const int bit = i * s.depth;
                rows[y][bit / 8] |= static_cast<unsigned char>(v << (8 - s.depth - bit % 8));
            }
        }
    std::vector<png_bytep> pointers;
    for (auto& row : rows)
        pointers.push_back(row.data());
    png_write_image(png, pointers.data());
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

// The 0xAARRGGBB word a decoder must give for pixel p.
uint32_t expected_pixel(const SOURCE& s, size_t p)
{
    const int channels = channels_of(s.type);
    auto eight = [&](int c) -> uint32_t {
        unsigned v = s.samples[p * channels + c];
        if (s.depth == 16)
            return v >> 8;
        // Depth 16 keeps the high byte, and lower depths stretch to 0..255. At depth 4, a value of
        // 7 gives 7 * 255 / 15 = 119, and 15 gives 255.
        return v * 255 / ((1u << s.depth) - 1);  // low depths scale up
    };
    uint32_t r = 0, g = 0, b = 0, a = 255;
    switch (s.type) {
    case PNG_COLOR_TYPE_GRAY:
        r = g = b = eight(0);
        break;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        r = g = b = eight(0);
        a = eight(1);
        break;
    case PNG_COLOR_TYPE_PALETTE:
    {
        // Palette samples are indexes. Indexes past palette_alpha are opaque, so with four alpha
        // values, indexes 4 to 7 get 255.
        unsigned index = s.samples[p];
        r = s.palette[index].red;
        g = s.palette[index].green;
        b = s.palette[index].blue;
        a = index < s.palette_alpha.size() ? s.palette_alpha[index] : 255;
        break;
    }
    case PNG_COLOR_TYPE_RGB:
        r = eight(0), g = eight(1), b = eight(2);
        break;
    default:
        r = eight(0), g = eight(1), b = eight(2), a = eight(3);
        break;
    }
    // Alpha 128, red 1, green 2 and blue 3 pack to 0x80010203.
    return a << 24 | r << 16 | g << 8 | b;
}

SOURCE picture(int type, int depth, bool interlaced, int width = 13, int height = 11)
{
    SOURCE s;
    s.width = width, s.height = height, s.type = type, s.depth = depth, s.interlaced = interlaced;
    const int channels = channels_of(type);
    // Palette pictures have 8 entries, so their samples stay within 0..7 at depth 4 or 8. Other
    // types use the full range of their depth.
    const unsigned top = type == PNG_COLOR_TYPE_PALETTE ? 7u : (1u << depth) - 1;
    // Every row, column and channel differs, so a shifted or doubled row shows.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c)
                s.samples.push_back(static_cast<unsigned>(x * 40503u + y * 9973u + c * 31337u + x * y * 97u) %
                                    (top + 1));
    if (type == PNG_COLOR_TYPE_PALETTE) {
        for (int i = 0; i < 8; ++i)
            s.palette.push_back(
                {static_cast<png_byte>(i * 30), static_cast<png_byte>(255 - i * 20), static_cast<png_byte>(i * i * 3)});
        // Only the first four entries carry alpha, which leaves four opaque entries to check as
        // well.
        s.palette_alpha = {0, 64, 128, 255};
    }
    return s;
}

TEST(PngDecode, EveryColourTypeDepthAndInterlaceGivesItsPixels)
{
    struct CASE
    {
        int type, depth;
        bool interlaced;
    };
    const CASE cases[] = {
        {PNG_COLOR_TYPE_RGBA, 16, true},  // the rows came out shifted and doubled
        {PNG_COLOR_TYPE_RGB, 16, true},        {PNG_COLOR_TYPE_GRAY, 16, true},   {PNG_COLOR_TYPE_GRAY_ALPHA, 16, true},
        {PNG_COLOR_TYPE_RGBA, 16, false},      {PNG_COLOR_TYPE_RGBA, 8, true},    {PNG_COLOR_TYPE_RGB, 8, false},
        {PNG_COLOR_TYPE_GRAY_ALPHA, 8, false}, {PNG_COLOR_TYPE_PALETTE, 8, true}, {PNG_COLOR_TYPE_PALETTE, 4, false},
        {PNG_COLOR_TYPE_GRAY, 1, true},        {PNG_COLOR_TYPE_GRAY, 2, false},
    };
    for (const CASE& c : cases) {
        const SOURCE s = picture(c.type, c.depth, c.interlaced);
        const std::string png = write_png(s);
        KS_PNG_PICTURE decoded;
        // Any decoding failure stops the test here, because the pixel comparison below needs a
        // full picture.
        ASSERT_TRUE(png_decode(png.data(), static_cast<int>(png.size()), decoded))
            << "type " << c.type << " depth " << c.depth;
        ASSERT_EQ(decoded.width, s.width);
        ASSERT_EQ(decoded.height, s.height);
        int wrong = 0;
        // Mismatches are counted rather than asserted pixel by pixel, so a bad case reports once
        // with its type, depth and interlace.
        for (size_t p = 0; p < decoded.pixels.size(); ++p)
            wrong += decoded.pixels[p] != expected_pixel(s, p);
        EXPECT_EQ(wrong, 0) << "type " << c.type << " depth " << c.depth << " interlaced " << c.interlaced;
    }
}

// Rewrites the header's width and height, with a correct checksum.
void forge_header(std::string& png, uint32_t width, uint32_t height)
{
    // Writes v big-endian into four bytes, as PNG stores integers.
    auto put = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            png[at + i] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
    };
    // Width sits at byte 16 and height at 20, after the 8-byte signature and the header chunk's
    // 4-byte length and 4-byte type. The CRC covers the type and 13 data bytes (17 bytes from byte
    // 12) and is stored at byte 29.
    put(16, width);
    put(20, height);
    uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(png.data() + 12), 17);
    put(29, static_cast<uint32_t>(crc));
}

TEST(PngDecode, ForgedAndOversizedHeadersAreRefusedBeforeTheirPixels)
{
    // 16384 x 16384 pixels declared in about a hundred bytes used to take a
    // gigabyte before any image data was read.
    std::string png = write_png(picture(PNG_COLOR_TYPE_RGBA, 8, false, 4, 4));
    // The file stays tiny, so any large allocation could only come from the declared size.
    ASSERT_LT(png.size(), 200u);
    // 8192 and 8000 are within the side limit that the next loop shows. These forgeries therefore
    // check that a declared size the small data cannot fill also takes no large allocation.
    const uint32_t sides[][2] = {{16384, 16384}, {8192, 8192}, {8192, 1}, {1, 8000}};
    for (const auto& side : sides) {
        std::string forged = png;
        forge_header(forged, side[0], side[1]);
        // Reset just before the decode, so the maximum measures only png_decode, against a limit
        // of 1u << 20 bytes.
        g_largest_allocation = 0;
        KS_PNG_PICTURE decoded;
        EXPECT_FALSE(png_decode(forged.data(), static_cast<int>(forged.size()), decoded)) << side[0];
        EXPECT_LT(g_largest_allocation.load(), 1u << 20) << side[0] << " x " << side[1];
        EXPECT_TRUE(decoded.pixels.empty());
    }

    // A real picture past the side limit is refused; one at the limit reads.
    for (int width : {8193, 8192}) {
        const std::string wide = write_png(picture(PNG_COLOR_TYPE_GRAY, 8, false, width, 2));
        KS_PNG_PICTURE decoded;
        // Success must match width <= 8192, so 8193 is refused and 8192 decodes.
        EXPECT_EQ(png_decode(wide.data(), static_cast<int>(wide.size()), decoded), width <= 8192) << width;
    }
}

TEST(PngDecode, DamagedPicturesNeverCrashNorPassForPictures)
{
    const SOURCE sources[] = {picture(PNG_COLOR_TYPE_RGBA, 8, false, 12, 9),
                              picture(PNG_COLOR_TYPE_RGBA, 16, true, 9, 7),
                              picture(PNG_COLOR_TYPE_PALETTE, 4, false, 10, 10)};
    // The seed goes up by one per source, so each source gets its own mutants, the same ones on
    // every run.
    uint32_t seed = 2000;
    for (const SOURCE& s : sources) {
        const std::string original = write_png(s);
        for (const kix_test::MUTANT& mutant : kix_test::make_mutants(original, seed++)) {
            KS_PNG_PICTURE decoded;
            // Either outcome is allowed. A success needs a width in range and one pixel per cell,
            // and a failure must leave an empty picture with width 0.
            if (png_decode(mutant.bytes.data(), static_cast<int>(mutant.bytes.size()), decoded)) {
                // A flip that only touches an ancillary chunk still decodes.
                EXPECT_GT(decoded.width, 0) << mutant.what;
                EXPECT_LE(decoded.width, static_cast<int>(PNG_MAX_SIDE)) << mutant.what;
                EXPECT_EQ(decoded.pixels.size(), static_cast<size_t>(decoded.width) * decoded.height);
            } else {
                EXPECT_TRUE(decoded.pixels.empty()) << mutant.what;
                EXPECT_EQ(decoded.width, 0);
            }
        }
    }
}

}  // namespace
