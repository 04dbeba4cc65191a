/*
 * Draws the pacing table as a 1400 by 900 PNG with cairo. It first paints the background, the
 * world shading and the grids for minutes and shares. Then, for each level in one equal-width
 * column, it draws the finish-time band, the quartile box and median, a gold three-star line, a
 * blue water-start tick, a three-star share bar and the level number, and last the titles. The
 * upper area maps seconds onto y and the lower strip maps a share from 0 to 1. It returns false on
 * empty input or when the PNG cannot be written.
 */
#include "pace_plot.h"

#include <cairo.h>

#include <algorithm>
#include <cstdio>

namespace pacing {

namespace {

constexpr int WIDTH = 1400, HEIGHT = 900;
// The curve area spans TOP to CURVE_BOTTOM and the share strip spans SHARE_TOP to SHARE_BOTTOM,
// between the LEFT and RIGHT margins.
constexpr double LEFT = 80, RIGHT = 30, TOP = 50, CURVE_BOTTOM = 600, SHARE_TOP = 660, SHARE_BOTTOM = 840;

void text(cairo_t* cr, double x, double y, const char* what, double size = 13)
{
    cairo_set_font_size(cr, size);
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, what);
}

}  // namespace

bool write_plot(const std::vector<LEVEL_PACE>& levels, const std::string& png_path)
{
    if (levels.empty())
        return false;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, WIDTH, HEIGHT);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);

    // The axis covers at least a minute and stretches to the largest p90 or three-star time; the
    // lower percentiles are at most p90 because the finishes are sorted.
    double top_seconds = 60.0;
    for (const LEVEL_PACE& l : levels)
        top_seconds = std::max({top_seconds, l.p90, static_cast<double>(l.three_star)});
    // Rounds up past the largest value to a whole minute, always adding one: 130 s gives 180 s,
    // and exactly 120 s also gives 180 s.
    top_seconds = (static_cast<int>(top_seconds / 60.0) + 1) * 60.0;
    // Each level gets an equal column: with 10 levels, (1400 - 80 - 30) / 10 = 129 px; x_of gives
    // its centre.
    const double span = (WIDTH - LEFT - RIGHT) / static_cast<double>(levels.size());
    auto x_of = [&](size_t i) { return LEFT + span * (static_cast<double>(i) + 0.5); };
    // Zero seconds maps to CURVE_BOTTOM and top_seconds maps to TOP.
    auto y_of = [&](double s) { return CURVE_BOTTOM - (CURVE_BOTTOM - TOP) * s / top_seconds; };
    // A share of 0 maps to 840 and a share of 1 maps to 660.
    auto y_share = [&](double f) { return SHARE_BOTTOM - (SHARE_BOTTOM - SHARE_TOP) * f; };

    // Worlds of fifteen levels, shaded apart.
    for (size_t i = 0; i < levels.size(); ++i) {
        // Levels 1 to 15 give world 0 and 16 to 30 give world 1; the clamp makes later levels
        // reuse the third shade.
        const int world = (levels[i].level - 1) / 15;
        const double shade[3][3] = {{0.92, 0.97, 0.90}, {0.98, 0.95, 0.86}, {0.91, 0.94, 0.99}};
        const double* c = shade[std::clamp(world, 0, 2)];
        cairo_set_source_rgb(cr, c[0], c[1], c[2]);
        cairo_rectangle(cr, x_of(i) - span / 2, TOP, span, SHARE_BOTTOM - TOP);
        cairo_fill(cr);
    }
    // Minute lines and labels.
    cairo_set_line_width(cr, 1);
    char label[64];
    // Grid lines fall every 60 s up to and including top_seconds, which is a whole minute, so the
    // top line is drawn.
    for (double s = 0; s <= top_seconds; s += 60.0) {
        cairo_set_source_rgb(cr, 0.8, 0.8, 0.8);
        cairo_move_to(cr, LEFT, y_of(s));
        cairo_line_to(cr, WIDTH - RIGHT, y_of(s));
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
        std::snprintf(label, sizeof label, "%.0f min", s / 60.0);
        text(cr, 10, y_of(s) + 4, label);
    }
    for (double f : {0.0, 0.5, 1.0}) {
        // The half-way line is red; the 0 and 100 percent lines are grey.
        cairo_set_source_rgb(cr, f == 0.5 ? 0.8 : 0.75, f == 0.5 ? 0.2 : 0.75, f == 0.5 ? 0.2 : 0.75);
        cairo_move_to(cr, LEFT, y_share(f));
        cairo_line_to(cr, WIDTH - RIGHT, y_share(f));
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
        std::snprintf(label, sizeof label, "%.0f %%", f * 100.0);
        text(cr, 10, y_share(f) + 4, label);
    }
    for (size_t i = 0; i < levels.size(); ++i) {
        const LEVEL_PACE& l = levels[i];
        const double x = x_of(i);
        // The 10-90 band and the quartile box.
        cairo_set_source_rgb(cr, 0.55, 0.65, 0.85);
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, x, y_of(l.p10));
        cairo_line_to(cr, x, y_of(l.p90));
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.35, 0.48, 0.78);
        // The box starts at the p75 y, which is higher on the page, with height y(p25) - y(p75);
        // that height is not negative because p25 is at most p75.
        cairo_rectangle(cr, x - span * 0.3, y_of(l.p75), span * 0.6, y_of(l.p25) - y_of(l.p75));
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.05, 0.1, 0.35);
        cairo_move_to(cr, x - span * 0.35, y_of(l.median));
        cairo_line_to(cr, x + span * 0.35, y_of(l.median));
        cairo_stroke(cr);
        // The three-star time (gold) and the water start (blue tick).
        cairo_set_source_rgb(cr, 0.9, 0.65, 0.0);
        cairo_set_line_width(cr, 3);
        cairo_move_to(cr, x - span * 0.45, y_of(l.three_star));
        cairo_line_to(cr, x + span * 0.45, y_of(l.three_star));
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.1, 0.55, 0.9);
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, x - span * 0.45, y_of(l.water_start));
        cairo_line_to(cr, x - span * 0.1, y_of(l.water_start));
        cairo_stroke(cr);
        // The three-star share.
        cairo_set_source_rgb(cr, l.share3 >= 0.5 ? 0.2 : 0.85, l.share3 >= 0.5 ? 0.6 : 0.2, 0.2);
        cairo_rectangle(cr, x - span * 0.3, y_share(l.share3), span * 0.6, SHARE_BOTTOM - y_share(l.share3));
        cairo_fill(cr);
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
        std::snprintf(label, sizeof label, "%d", l.level);
        text(cr, x - 7, SHARE_BOTTOM + 18, label, 11);
    }
    cairo_set_source_rgb(cr, 0, 0, 0);
    text(cr, LEFT, 30,
         "Finish time of a competent player: 10-90 % line, 25-75 % box, median; gold: three-star time; blue: "
         "water start",
         15);
    text(cr, LEFT, SHARE_TOP - 12, "Share of runs with three stars (red line: half)", 15);
    text(cr, LEFT, HEIGHT - 20, "level", 13);
    // The context is released first; the surface still holds the pixels for writing.
    cairo_destroy(cr);
    // The write status is kept so the surface is freed whether or not writing succeeds.
    const bool written = cairo_surface_write_to_png(surface, png_path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface);
    return written;
}

}  // namespace pacing
