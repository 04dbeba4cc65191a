// Glyph rasteriser of the font maker: one FreeType face at one pixel size,
// turning a code point into a coloured RGBA image with its placement metrics.
// Depends on FreeType only; it knows nothing about pages or file formats.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fontgen {

struct GlyphImage
{
    uint32_t code = 0;
    int width = 0, height = 0;
    int xoffset = 0, yoffset = 0, xadvance = 0;
    std::vector<uint32_t> pixels;  // 0xAARRGGBB, straight alpha, row by row
};

struct RasterStyle
{
    int outline = 0;
    uint32_t fill_top = 0xFFFFFFFF;
    uint32_t fill_bottom = 0xFFFFFFFF;
    uint32_t outline_color = 0xFF000000;
};

class Rasterizer
{
public:
    Rasterizer();
    ~Rasterizer();
    Rasterizer(const Rasterizer&) = delete;
    Rasterizer& operator=(const Rasterizer&) = delete;

    bool open(const std::string& path, int pixel_size, std::string& error);

    // Line metrics at the pixel size, outline not included.
    int line_height() const { return line_height_; }
    int base() const { return base_; }
    const std::string& face_name() const { return face_name_; }
    bool bold() const { return bold_; }
    bool italic() const { return italic_; }

    bool has_code(uint32_t code) const;
    // False when FreeType cannot load or render the glyph.
    bool render(uint32_t code, const RasterStyle& style, GlyphImage& image) const;
    // Horizontal kerning between two codes in whole pixels (0 without a kern table).
    int kerning(uint32_t left, uint32_t right) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    int line_height_ = 0;
    int base_ = 0;
    std::string face_name_;
    bool bold_ = false;
    bool italic_ = false;
};

}  // namespace fontgen
