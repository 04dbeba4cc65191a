// Water pictures computed from their frame: the strip along the bottom of
// the field (`@water_strip FRAME [COUNT]`), a band of blue water whose wave
// crests and glints move to the right by one COUNT-th of their period each
// frame, so the last frame leads back into the first. Every wave's period
// divides 172 pixels: copies of the strip placed 172 pixels apart show the
// same water where they overlap, so the band joins without a seam. The
// band is the bottom BAND rows of the picture; rows above it stay clear
// (the field lays the strip's top edge a little over its bottom row, and
// that row must show whole).
#include "tools/artgen/painters.h"

#include <cairo.h>

#include <cmath>
#include <cstdlib>

namespace artgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kJoin = 172.0;  // distance of the strip's copies
constexpr int kBand = 24;        // height of the water band

// Height of the water surface (pixels from the band's top) at x for phase t (0..1).
double surface(double x, double t)
{
    const double a = std::sin(2 * kPi * (x / (kJoin / 4) - t));
    const double b = std::sin(2 * kPi * (x / (kJoin / 2) + t));
    return 5.0 + 1.8 * a + 1.0 * b;
}

}  // namespace

bool paint_water_strip(cairo_t* cr, int width, int height, const std::vector<std::string>& args, std::string& error)
{
    const int frame = args.empty() ? 0 : std::atoi(args[0].c_str());
    const int count = args.size() > 1 ? std::atoi(args[1].c_str()) : 15;
    if (count < 1 || frame < 1 || frame > count || width < kJoin || height < kBand) {
        error = "@water_strip needs FRAME from 1 to COUNT, a width of at least 172 and a height of at least 24";
        return false;
    }
    const double t = (frame - 1) / static_cast<double>(count);
    cairo_translate(cr, 0, height - kBand);

    // The body: deep blue below, lighter near the surface.
    cairo_move_to(cr, 0, kBand);
    for (int x = 0; x <= width; ++x)
        cairo_line_to(cr, x, surface(x, t));
    cairo_line_to(cr, width, kBand);
    cairo_close_path(cr);
    cairo_pattern_t* body = cairo_pattern_create_linear(0, 0, 0, kBand);
    cairo_pattern_add_color_stop_rgba(body, 0.0, 0.45, 0.78, 0.98, 0.95);
    cairo_pattern_add_color_stop_rgba(body, 0.5, 0.16, 0.50, 0.86, 0.95);
    cairo_pattern_add_color_stop_rgba(body, 1.0, 0.06, 0.28, 0.62, 1.0);
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);

    // The bright rim of the surface.
    cairo_set_line_width(cr, 1.5);
    cairo_set_source_rgba(cr, 0.85, 0.95, 1.0, 0.9);
    for (int x = 0; x <= width; ++x) {
        if (x == 0)
            cairo_move_to(cr, x, surface(x, t) + 0.75);
        else
            cairo_line_to(cr, x, surface(x, t) + 0.75);
    }
    cairo_stroke(cr);

    // Glints drifting under the surface, repeating every 43 pixels.
    const double step = kJoin / 4;
    for (double base = -step; base < width + step; base += step) {
        const double x = base + step * t * 2.0;
        const double y = kBand * 0.55 + 2.5 * std::sin(2 * kPi * (t + base / kJoin));
        cairo_set_source_rgba(cr, 0.8, 0.93, 1.0, 0.45);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, 6.0, 1.2);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        cairo_fill(cr);
    }
    return true;
}

}  // namespace artgen
