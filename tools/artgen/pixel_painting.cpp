// The per-pixel painter shared by the channel water, wall and shadow pictures.
#include "tools/artgen/pixel_painting.h"

#include <cairo.h>

#include <algorithm>
#include <cstdint>

namespace artgen {

// Smoothstep on d / width: d = 1 with width = 4 gives t = 0.25 and 0.0625 x 2.5 = 0.15625. A width
// of zero or less gives a hard step, where d = 0 still counts as 0.
double soft_step(double d, double width)
{
    if (width <= 0)
        return d > 0 ? 1.0 : 0.0;
    const double t = std::clamp(d / width, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

void paint_pixels(cairo_t* cr, int width, int height, const std::function<Rgba(double x, double y)>& colour)
{
    // Writes into the image behind cr directly, bypassing cairo's drawing. It flushes first and
    // marks the surface dirty at the end. A surface with no pixel data, such as one that is not an
    // image surface, is left unpainted.
    cairo_surface_t* surface = cairo_get_target(cr);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    if (!data)
        return;
    constexpr int kSamples = 4;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            double r = 0, g = 0, b = 0, a = 0;
            for (int sy = 0; sy < kSamples; ++sy)
                for (int sx = 0; sx < kSamples; ++sx) {
                    // Samples sit at the centres of a 4 x 4 grid inside the pixel, so pixel x
                    // samples x + 0.125, 0.375, 0.625 and 0.875.
                    const Rgba c = colour(x + (sx + 0.5) / kSamples, y + (sy + 0.5) / kSamples);
                    // Each sample is clamped and premultiplied before it is summed, so transparent
                    // samples add no colour and the average is already premultiplied.
                    const double ca = std::clamp(c.a, 0.0, 1.0);
                    r += std::clamp(c.r, 0.0, 1.0) * ca;
                    g += std::clamp(c.g, 0.0, 1.0) * ca;
                    b += std::clamp(c.b, 0.0, 1.0) * ca;
                    a += ca;
                }
            const double n = kSamples * kSamples;
            // Averages the 16 samples and rounds to the nearest byte: 8 opaque samples give 0.5 x
            // 255 + 0.5, which is 128.
            auto byte = [&](double v) { return static_cast<uint32_t>(std::clamp(v / n, 0.0, 1.0) * 255.0 + 0.5); };
            // The row is found through the stride, and x then counts 32-bit words within that row.
            uint32_t* px = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride) + x;
            *px = (byte(a) << 24) | (byte(r) << 16) | (byte(g) << 8) | byte(b);
        }
    cairo_surface_mark_dirty(surface);
}

}  // namespace artgen
