// Field pictures computed with cairo: seamless floor tiles per world (grass,
// sand, snow), decorations (flowers and stones, cacti and rocks, ice and
// crates), obstacle pictures, coins, the open-connection mark and its glow.
// Arguments: KIND then numbers ("tile 3", "decor 5 12", "coin 2").
#include "tools/artgen/painters.h"

#include <cairo.h>

#include <cmath>
#include <cstdlib>

namespace artgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Palette
{
    double base[3], dark[3], light[3], accent[3];
};

// World looks: 1 garden, 3 quarry, 5 snow (2, 4, 6, 7 reuse the nearest).
Palette palette(int style)
{
    if (style == 3 || style == 4)
        return {{0.86, 0.74, 0.50}, {0.72, 0.58, 0.36}, {0.95, 0.86, 0.64}, {0.35, 0.58, 0.30}};
    if (style >= 5)
        return {{0.90, 0.94, 0.98}, {0.72, 0.80, 0.90}, {1.0, 1.0, 1.0}, {0.55, 0.38, 0.22}};
    return {{0.45, 0.70, 0.32}, {0.34, 0.56, 0.24}, {0.58, 0.80, 0.42}, {0.95, 0.45, 0.55}};
}

void rgb(cairo_t* cr, const double* c, double a = 1.0) { cairo_set_source_rgba(cr, c[0], c[1], c[2], a); }

void tile(cairo_t* cr, int w, int h, int style)
{
    const Palette p = palette(style);
    rgb(cr, p.base);
    cairo_paint(cr);
    Dice dice(static_cast<unsigned>(style) * 7u + 1u);
    // Specks drawn at every wrapped position so the tile repeats seamlessly.
    for (int i = 0; i < 260; ++i) {
        const double x = dice.range(0, w), y = dice.range(0, h), r = dice.range(1.0, 3.5);
        const bool light = dice.next() < 0.5;
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                rgb(cr, light ? p.light : p.dark, 0.55);
                cairo_arc(cr, x + dx * w, y + dy * h, r, 0, 2 * kPi);
                cairo_fill(cr);
            }
    }
}

void outline(cairo_t* cr, const double* fill, const double* edge)
{
    rgb(cr, fill);
    cairo_fill_preserve(cr);
    rgb(cr, edge);
    cairo_set_line_width(cr, 2.0);
    cairo_stroke(cr);
}

void decor(cairo_t* cr, int w, int h, int set, int n)
{
    const Palette p = palette(set);
    Dice dice(static_cast<unsigned>(set * 100 + n));
    const double cx = w / 2.0, cy = h / 2.0, s = std::min(w, h) / 2.0 - 3;
    const int kind = n % 3;
    if (kind == 0) {  // stone / rock / ice lump
        const double stone[3] = {0.62 + 0.1 * dice.next(), 0.60, 0.58};
        const double ice[3] = {0.70, 0.85, 0.95};
        cairo_new_path(cr);
        for (int i = 0; i < 7; ++i) {
            const double a = i * 2 * kPi / 7, r = s * dice.range(0.6, 0.95);
            cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a) * 0.8);
        }
        cairo_close_path(cr);
        const double edge[3] = {0.3, 0.3, 0.32};
        outline(cr, set >= 5 ? ice : stone, edge);
    } else if (kind == 1) {  // flower / cactus / crate
        if (set >= 5) {
            cairo_rectangle(cr, cx - s * 0.7, cy - s * 0.7, s * 1.4, s * 1.4);
            const double wood[3] = {0.70, 0.50, 0.30}, edge[3] = {0.35, 0.22, 0.12};
            outline(cr, wood, edge);
            cairo_move_to(cr, cx - s * 0.7, cy - s * 0.7);
            cairo_line_to(cr, cx + s * 0.7, cy + s * 0.7);
            cairo_stroke(cr);
        } else if (set >= 3) {
            const double green[3] = {0.30, 0.55, 0.28}, edge[3] = {0.15, 0.30, 0.14};
            cairo_arc(cr, cx, cy, s * 0.5, 0, 2 * kPi);
            outline(cr, green, edge);
            cairo_arc(cr, cx + s * 0.45, cy - s * 0.2, s * 0.28, 0, 2 * kPi);
            outline(cr, green, edge);
        } else {
            const double petal[3] = {0.95, 0.45 + 0.4 * dice.next(), 0.55}, edge[3] = {0.5, 0.2, 0.25};
            for (int i = 0; i < 5; ++i) {
                const double a = i * 2 * kPi / 5;
                cairo_arc(cr, cx + s * 0.45 * std::cos(a), cy + s * 0.45 * std::sin(a), s * 0.32, 0, 2 * kPi);
                outline(cr, petal, edge);
            }
            const double heart[3] = {1.0, 0.85, 0.25};
            cairo_arc(cr, cx, cy, s * 0.25, 0, 2 * kPi);
            outline(cr, heart, edge);
        }
    } else {  // tufts of grass / dry grass / snow drift
        rgb(cr, p.dark);
        cairo_set_line_width(cr, 2.5);
        for (int i = 0; i < 6; ++i) {
            const double x = cx + dice.range(-s * 0.6, s * 0.6);
            cairo_move_to(cr, x, cy + s * 0.5);
            cairo_line_to(cr, x + dice.range(-6, 6), cy - s * dice.range(0.2, 0.8));
            cairo_stroke(cr);
        }
    }
}

void obstacle(cairo_t* cr, int w, int h, int type)
{
    const double cx = w / 2.0, cy = h / 2.0, s = std::min(w, h) / 2.0 - 4;
    const double rock[3] = {0.55, 0.52, 0.50}, edge[3] = {0.25, 0.23, 0.22};
    const double wood[3] = {0.62, 0.42, 0.24}, dark[3] = {0.30, 0.18, 0.08};
    if (type == 1 || type == 4) {  // boulder
        cairo_arc(cr, cx, cy, s, 0, 2 * kPi);
        outline(cr, rock, edge);
        const double light[3] = {0.75, 0.72, 0.70};
        cairo_arc(cr, cx - s * 0.3, cy - s * 0.3, s * 0.3, 0, 2 * kPi);
        rgb(cr, light, 0.6);
        cairo_fill(cr);
    } else if (type == 7 || type == 8) {  // loose rock: shaded round, so any turn looks right
        cairo_pattern_t* dome = cairo_pattern_create_radial(cx, cy, s * 0.1, cx, cy, s);
        cairo_pattern_add_color_stop_rgb(dome, 0.0, 0.70, 0.68, 0.66);
        cairo_pattern_add_color_stop_rgb(dome, 0.7, 0.52, 0.50, 0.48);
        cairo_pattern_add_color_stop_rgb(dome, 1.0, 0.34, 0.32, 0.31);
        cairo_arc(cr, cx, cy, s, 0, 2 * kPi);
        cairo_set_source(cr, dome);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(dome);
        rgb(cr, edge);
        cairo_set_line_width(cr, 2.0);
        cairo_stroke(cr);
        Dice dice(static_cast<unsigned>(type * 31));
        for (int i = 0; i < (type == 8 ? 26 : 10); ++i) {  // speckles and pits
            const double a = dice.range(0, 2 * kPi), r = s * std::sqrt(dice.next()) * 0.85;
            cairo_arc(cr, cx + r * std::cos(a), cy + r * std::sin(a), dice.range(0.8, s * 0.07), 0, 2 * kPi);
            cairo_set_source_rgba(cr, 0.25, 0.23, 0.22, dice.range(0.25, 0.55));
            cairo_fill(cr);
        }
    } else if (type == 2) {  // crate
        cairo_rectangle(cr, cx - s, cy - s, 2 * s, 2 * s);
        outline(cr, wood, dark);
        cairo_move_to(cr, cx - s, cy - s);
        cairo_line_to(cr, cx + s, cy + s);
        cairo_move_to(cr, cx + s, cy - s);
        cairo_line_to(cr, cx - s, cy + s);
        cairo_stroke(cr);
    } else {  // tree stump (types 3, 5, 6)
        const double bark[3] = {0.45, 0.30, 0.16}, ring[3] = {0.85, 0.68, 0.45};
        cairo_arc(cr, cx, cy, s, 0, 2 * kPi);
        outline(cr, bark, dark);
        cairo_arc(cr, cx, cy, s * 0.7, 0, 2 * kPi);
        outline(cr, ring, bark);
    }
}

void coin(cairo_t* cr, int w, int h, int frame)
{
    const double squeeze[5] = {1.0, 1.0, 0.6, 0.2, 0.6};
    const double sx = squeeze[frame < 1 || frame > 4 ? 1 : frame];
    const double gold[3] = {1.0, 0.80, 0.20}, edge[3] = {0.60, 0.40, 0.05};
    cairo_save(cr);
    cairo_translate(cr, w / 2.0, h / 2.0);
    cairo_scale(cr, sx, 1.0);
    cairo_arc(cr, 0, 0, std::min(w, h) / 2.0 - 2, 0, 2 * kPi);
    cairo_restore(cr);
    outline(cr, gold, edge);
}

// The mark points up (toward the pipe on that side); the view turns it.
void mark(cairo_t* cr, int w, int h, int glow)
{
    const double cx = w / 2.0;
    if (glow > 0) {
        cairo_pattern_t* g = cairo_pattern_create_radial(cx, 8, 2, cx, 8, 26);
        cairo_pattern_add_color_stop_rgba(g, 0, 1.0, 1.0, 0.6, 0.5 + 0.15 * glow);
        cairo_pattern_add_color_stop_rgba(g, 1, 1.0, 0.9, 0.2, 0.0);
        cairo_set_source(cr, g);
        cairo_paint(cr);
        cairo_pattern_destroy(g);
    }
    cairo_move_to(cr, cx - 12, 4);
    cairo_line_to(cr, cx + 12, 4);
    cairo_line_to(cr, cx, 18);
    cairo_close_path(cr);
    const double fill[3] = {1.0, 0.95, 0.55}, edge[3] = {0.55, 0.35, 0.05};
    outline(cr, fill, edge);
    (void)h;
}

// The destruction target: a red ring with four ticks (the view scales it 0.65).
void highlight(cairo_t* cr, int w, int h)
{
    const double cx = w / 2.0, cy = h / 2.0, r = std::min(w, h) / 2.0 - 6;
    cairo_set_line_width(cr, 6.0);
    cairo_set_source_rgba(cr, 0.55, 0.05, 0.05, 0.9);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    cairo_stroke(cr);
    cairo_set_line_width(cr, 3.5);
    cairo_set_source_rgba(cr, 1.0, 0.25, 0.15, 1.0);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    for (int i = 0; i < 4; ++i) {
        const double a = i * kPi / 2;
        cairo_move_to(cr, cx + (r - 12) * std::cos(a), cy + (r - 12) * std::sin(a));
        cairo_line_to(cr, cx + (r + 4) * std::cos(a), cy + (r + 4) * std::sin(a));
    }
    cairo_stroke(cr);
}

int arg(const std::vector<std::string>& args, size_t i) { return i < args.size() ? std::atoi(args[i].c_str()) : 0; }

}  // namespace

bool paint_field(cairo_t* cr, int width, int height, const std::vector<std::string>& args, std::string& error)
{
    const std::string kind = args.empty() ? "" : args[0];
    if (kind == "tile")
        tile(cr, width, height, arg(args, 1));
    else if (kind == "decor")
        decor(cr, width, height, arg(args, 1), arg(args, 2));
    else if (kind == "obstacle")
        obstacle(cr, width, height, arg(args, 1));
    else if (kind == "coin")
        coin(cr, width, height, arg(args, 1));
    else if (kind == "highlight")
        highlight(cr, width, height);
    else if (kind == "mark")
        mark(cr, width, height, arg(args, 1));
    else {
        error = "field painter: unknown kind '" + kind + "'";
        return false;
    }
    return true;
}

}  // namespace artgen
