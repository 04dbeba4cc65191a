// Field pictures computed with cairo: seamless floor tiles per world (grass,
// sand, snow), decorations seen from above (garden: flowers, grass tufts,
// stones; quarry: barrel cacti and prickly pears, dry grass, rocks; snow:
// crates, drifts, ice lumps), obstacle pictures, coins, the open-connection
// mark and its glow. Solid things have a soft shadow, a gradient lit from
// the top left and a darker outline.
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

// Fills the current path with a soft gradient lit from the top left (light
// to dark across the box x0,y0 - x1,y1) and strokes it with a darker outline.
void shaded(cairo_t* cr, const double* light, const double* dark, const double* edge, double x0, double y0, double x1,
            double y1, double line = 1.6)
{
    cairo_pattern_t* g = cairo_pattern_create_linear(x0, y0, x1, y1);
    cairo_pattern_add_color_stop_rgb(g, 0, light[0], light[1], light[2]);
    cairo_pattern_add_color_stop_rgb(g, 1, dark[0], dark[1], dark[2]);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    rgb(cr, edge);
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
}

// A soft round shadow under a thing, a little toward the bottom right.
void drop_shadow(cairo_t* cr, double cx, double cy, double rx, double ry)
{
    cairo_save(cr);
    cairo_translate(cr, cx + 1.5, cy + 2.0);
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0.55, 0, 0, 1.0);
    cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0.28);
    cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0.0);
    cairo_set_source(cr, g);
    cairo_arc(cr, 0, 0, 1.0, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

// A lump of stone: an irregular outline with a lighter top face toward
// the light, so it reads as a chiselled rock and not as a flat blob.
void rock(cairo_t* cr, Dice& dice, double cx, double cy, double rx, double ry, const double* light, const double* dark,
          const double* edge)
{
    drop_shadow(cr, cx, cy, rx * 1.05, ry * 1.05);
    constexpr int kCorners = 8;
    double px[kCorners], py[kCorners];
    for (int i = 0; i < kCorners; ++i) {
        const double a = (i + dice.range(-0.25, 0.25)) * 2 * kPi / kCorners, r = dice.range(0.84, 1.0);
        px[i] = cx + rx * r * std::cos(a);
        py[i] = cy + ry * r * std::sin(a);
    }
    cairo_new_path(cr);
    for (int i = 0; i < kCorners; ++i)
        cairo_line_to(cr, px[i], py[i]);
    cairo_close_path(cr);
    shaded(cr, light, dark, edge, cx - rx, cy - ry, cx + rx, cy + ry);
    // The top face: the outline drawn smaller, toward the top left.
    const double tx = cx - rx * 0.18, ty = cy - ry * 0.2;
    cairo_new_path(cr);
    for (int i = 0; i < kCorners; ++i)
        cairo_line_to(cr, tx + (px[i] - cx) * 0.58, ty + (py[i] - cy) * 0.58);
    cairo_close_path(cr);
    const double top[3] = {std::min(1.0, light[0] * 1.08), std::min(1.0, light[1] * 1.08),
                           std::min(1.0, light[2] * 1.08)};
    rgb(cr, top, 0.75);
    cairo_fill_preserve(cr);
    rgb(cr, dark, 0.45);
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    // Facet lines from the top face out to a few corners.
    rgb(cr, dark, 0.5);
    cairo_set_line_width(cr, 0.9);
    for (int i = 1; i < kCorners; i += 3) {
        cairo_move_to(cr, tx + (px[i] - cx) * 0.58, ty + (py[i] - cy) * 0.58);
        cairo_line_to(cr, px[i], py[i]);
    }
    cairo_stroke(cr);
}

// A wooden crate seen from above: a frame of planks round the lid, the lid's
// boards, a brace across them and nails in the corners. Centred, `half`
// pixels from the middle to a side.
void crate(cairo_t* cr, double cx, double cy, double half, bool snow)
{
    const double x0 = cx - half, y0 = cy - half, side = 2 * half, rim = half * 0.26;
    const double light[3] = {0.86, 0.64, 0.40}, dark[3] = {0.60, 0.39, 0.20}, edge[3] = {0.30, 0.17, 0.07};
    const double board[3] = {0.78, 0.56, 0.33}, board_dark[3] = {0.55, 0.35, 0.18};
    // Shadow, then the frame.
    cairo_rectangle(cr, x0 + 1.5, y0 + 2, side, side);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.25);
    cairo_fill(cr);
    cairo_rectangle(cr, x0, y0, side, side);
    shaded(cr, light, dark, edge, x0, y0, x0 + side, y0 + side, 1.8);
    // The lid's boards inside the frame, their seams along the crate.
    const double ix = x0 + rim, iy = y0 + rim, inner = side - 2 * rim;
    cairo_rectangle(cr, ix, iy, inner, inner);
    shaded(cr, board, board_dark, edge, ix, iy, ix + inner, iy + inner, 1.0);
    rgb(cr, edge, 0.7);
    cairo_set_line_width(cr, 0.9);
    for (int k = 1; k < 3; ++k) {
        cairo_move_to(cr, ix + inner * k / 3.0, iy);
        cairo_line_to(cr, ix + inner * k / 3.0, iy + inner);
    }
    cairo_stroke(cr);
    // The brace across the lid, from corner to corner.
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, -kPi / 4);
    const double len = inner * 1.414 / 2, w = rim * 0.8;
    cairo_rectangle(cr, -len, -w / 2, 2 * len, w);
    cairo_restore(cr);
    shaded(cr, light, dark, edge, x0, y0, x0 + side, y0 + side, 1.0);
    // The frame's inner edge: lit at the bottom right, where the light falls
    // in, dark at the top left.
    cairo_set_line_width(cr, 1.0);
    cairo_set_source_rgba(cr, 1, 0.9, 0.7, 0.55);
    cairo_move_to(cr, x0 + 1.6, y0 + side - 1.6);
    cairo_line_to(cr, x0 + 1.6, y0 + 1.6);
    cairo_line_to(cr, x0 + side - 1.6, y0 + 1.6);
    cairo_stroke(cr);
    // Nails.
    for (int i = 0; i < 4; ++i) {
        const double nx = (i % 2 ? x0 + side - rim / 2 : x0 + rim / 2),
                     ny = (i / 2 ? y0 + side - rim / 2 : y0 + rim / 2);
        cairo_arc(cr, nx, ny, std::max(0.9, rim * 0.22), 0, 2 * kPi);
        cairo_set_source_rgb(cr, 0.25, 0.22, 0.2);
        cairo_fill(cr);
    }
    if (snow) {
        // A patch of snow on the lid, its edge wavy.
        cairo_new_path(cr);
        const double px = x0 + side * 0.34, py = y0 + side * 0.3;
        for (int i = 0; i <= 48; ++i) {
            const double a = i * 2 * kPi / 48, r = side * (0.26 + 0.035 * std::sin(a * 5) + 0.02 * std::cos(a * 3));
            cairo_line_to(cr, px + r * 1.15 * std::cos(a), py + r * 0.85 * std::sin(a));
        }
        cairo_close_path(cr);
        const double white[3] = {1.0, 1.0, 1.0}, blue[3] = {0.80, 0.87, 0.96}, line[3] = {0.58, 0.67, 0.80};
        shaded(cr, white, blue, line, px - half * 0.5, py - half * 0.5, px + half * 0.5, py + half * 0.5, 1.0);
    }
}

// A barrel cactus seen from above: a ribbed green dome with rows of pale
// spines along its ribs, sometimes a flower on top.
void barrel_cactus(cairo_t* cr, Dice& dice, double cx, double cy, double r, bool flower)
{
    const double light[3] = {0.52, 0.78, 0.40}, dark[3] = {0.16, 0.42, 0.20}, edge[3] = {0.08, 0.24, 0.10};
    drop_shadow(cr, cx, cy, r * 1.08, r * 1.08);
    cairo_pattern_t* g = cairo_pattern_create_radial(cx - r * 0.35, cy - r * 0.35, r * 0.1, cx, cy, r * 1.05);
    cairo_pattern_add_color_stop_rgb(g, 0, light[0], light[1], light[2]);
    cairo_pattern_add_color_stop_rgb(g, 1, dark[0], dark[1], dark[2]);
    const int ribs = r > 10 ? 12 : 8;
    // A scalloped rim: one bulge per rib.
    cairo_new_path(cr);
    for (int i = 0; i <= ribs * 6; ++i) {
        const double a = i * 2 * kPi / (ribs * 6);
        const double rr = r * (0.93 + 0.07 * std::cos(a * ribs));
        cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
    }
    cairo_close_path(cr);
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    rgb(cr, edge);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // Grooves between the ribs.
    rgb(cr, edge, 0.55);
    cairo_set_line_width(cr, 1.0);
    for (int i = 0; i < ribs; ++i) {
        const double a = (i + 0.5) * 2 * kPi / ribs;
        cairo_move_to(cr, cx + r * 0.18 * std::cos(a), cy + r * 0.18 * std::sin(a));
        cairo_line_to(cr, cx + r * 0.9 * std::cos(a), cy + r * 0.9 * std::sin(a));
    }
    cairo_stroke(cr);
    // Spines: pale tufts along every rib.
    cairo_set_source_rgba(cr, 1.0, 0.96, 0.80, 0.8);
    cairo_set_line_width(cr, 0.7);
    for (int i = 0; i < ribs; ++i) {
        const double a = i * 2 * kPi / ribs;
        for (double t = r > 10 ? 0.5 : 0.62; t < 0.95; t += 0.3) {
            const double sx = cx + r * t * std::cos(a), sy = cy + r * t * std::sin(a);
            for (int k = 0; k < 3; ++k) {
                const double b = a + (k - 1) * 0.9 + dice.range(-0.2, 0.2);
                cairo_move_to(cr, sx, sy);
                cairo_line_to(cr, sx + 2.2 * std::cos(b), sy + 2.2 * std::sin(b));
            }
        }
    }
    cairo_stroke(cr);
    if (flower) {
        const double petal[3] = {1.0, 0.45, 0.62}, petal_dark[3] = {0.85, 0.22, 0.42}, line[3] = {0.55, 0.12, 0.28};
        for (int i = 0; i < 6; ++i) {
            const double a = i * kPi / 3;
            cairo_save(cr);
            cairo_translate(cr, cx + r * 0.2 * std::cos(a), cy + r * 0.2 * std::sin(a));
            cairo_rotate(cr, a);
            cairo_scale(cr, r * 0.24, r * 0.13);
            cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
            cairo_restore(cr);
            shaded(cr, petal, petal_dark, line, cx - r * 0.4, cy - r * 0.4, cx + r * 0.4, cy + r * 0.4, 0.8);
        }
        const double heart[3] = {1.0, 0.88, 0.30}, heart_dark[3] = {0.9, 0.62, 0.1};
        cairo_arc(cr, cx, cy, r * 0.13, 0, 2 * kPi);
        shaded(cr, heart, heart_dark, line, cx - 3, cy - 3, cx + 3, cy + 3, 0.6);
    } else {
        // The woolly crown where the ribs meet.
        cairo_arc(cr, cx, cy, r * 0.16, 0, 2 * kPi);
        cairo_set_source_rgba(cr, 0.95, 0.90, 0.70, 0.9);
        cairo_fill(cr);
    }
}

// A prickly pear seen from above: flat oval pads with tufts of spines.
void prickly_pear(cairo_t* cr, Dice& dice, double cx, double cy, double s)
{
    const double light[3] = {0.56, 0.80, 0.42}, dark[3] = {0.22, 0.50, 0.24}, edge[3] = {0.10, 0.28, 0.12};
    const struct
    {
        double x, y, a, rx, ry;
    } pads[] = {{-0.28, 0.22, 0.5, 0.52, 0.36}, {0.32, 0.15, -0.6, 0.48, 0.33}, {0.0, -0.32, 0.1, 0.55, 0.38}};
    drop_shadow(cr, cx, cy, s * 0.9, s * 0.85);
    for (const auto& p : pads) {
        const double px = cx + p.x * s, py = cy + p.y * s;
        cairo_save(cr);
        cairo_translate(cr, px, py);
        cairo_rotate(cr, p.a);
        cairo_scale(cr, p.rx * s, p.ry * s);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        shaded(cr, light, dark, edge, px - p.rx * s, py - p.ry * s, px + p.rx * s, py + p.ry * s, 1.4);
        cairo_set_source_rgba(cr, 1.0, 0.96, 0.78, 0.95);
        for (int k = 0; k < 5; ++k) {
            const double a = dice.range(0, 2 * kPi), d = dice.range(0.15, 0.7);
            const double sx = px + std::cos(a) * d * p.rx * s * 0.8, sy = py + std::sin(a) * d * p.ry * s * 0.8;
            cairo_arc(cr, sx, sy, 0.9, 0, 2 * kPi);
            cairo_fill(cr);
        }
    }
}

// A small drift of snow: overlapping soft mounds with a blue shade.
void snow_drift(cairo_t* cr, Dice& dice, double cx, double cy, double s)
{
    const double white[3] = {1.0, 1.0, 1.0}, blue[3] = {0.74, 0.82, 0.93}, line[3] = {0.56, 0.66, 0.80};
    drop_shadow(cr, cx, cy + 2, s * 0.9, s * 0.55);
    for (int i = 0; i < 3; ++i) {
        const double x = cx + dice.range(-s * 0.4, s * 0.4), y = cy + dice.range(-s * 0.25, s * 0.25);
        const double rx = s * dice.range(0.38, 0.55), ry = rx * dice.range(0.6, 0.8);
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        shaded(cr, white, blue, line, x - rx, y - ry, x + rx, y + ry, 1.2);
    }
}

void decor(cairo_t* cr, int w, int h, int set, int n)
{
    const Palette p = palette(set);
    Dice dice(static_cast<unsigned>(set * 100 + n));
    const double cx = w / 2.0, cy = h / 2.0, s = std::min(w, h) / 2.0 - 3;
    const int kind = n % 3;
    const bool quarry = set == 3 || set == 4, snowy = set >= 5;
    if (kind == 0) {  // stone / rock / ice lump
        const double rx = (w / 2.0 - 3) * dice.range(0.88, 1.0), ry = (h / 2.0 - 3) * dice.range(0.88, 1.0);
        if (quarry) {
            const double light[3] = {0.86, 0.76, 0.62}, dark[3] = {0.52, 0.42, 0.33}, edge[3] = {0.28, 0.20, 0.14};
            rock(cr, dice, cx - 0.5, cy - 0.5, rx, ry, light, dark, edge);
        } else if (snowy) {
            const double light[3] = {0.88, 0.96, 1.0}, dark[3] = {0.52, 0.72, 0.88}, edge[3] = {0.28, 0.42, 0.58};
            rock(cr, dice, cx - 0.5, cy - 0.5, rx, ry, light, dark, edge);
        } else {
            const double g = 0.70 + 0.08 * dice.next();
            const double light[3] = {g + 0.12, g + 0.12, g + 0.1}, dark[3] = {g - 0.22, g - 0.22, g - 0.2},
                         edge[3] = {0.3, 0.3, 0.32};
            rock(cr, dice, cx - 0.5, cy - 0.5, rx, ry, light, dark, edge);
        }
    } else if (kind == 1) {  // flower / cactus / crate
        if (snowy) {
            // Square to the grid: levels turn crates in quarter turns.
            crate(cr, cx - 1, cy - 1, 13.0, true);
        } else if (quarry) {
            switch ((n / 3) % 3) {
            case 0:
                barrel_cactus(cr, dice, cx - 1, cy - 1, s - 1, true);
                break;
            case 1:
                barrel_cactus(cr, dice, cx + 4, cy + 4, s * 0.62, false);
                barrel_cactus(cr, dice, cx - 7, cy - 6, s * 0.5, true);
                break;
            default:
                prickly_pear(cr, dice, cx - 1, cy + 1, s * 1.12);
                break;
            }
        } else {
            const double petal[3] = {0.95, 0.45 + 0.4 * dice.next(), 0.55}, edge[3] = {0.5, 0.2, 0.25};
            const double petal_dark[3] = {petal[0] * 0.8, petal[1] * 0.75, petal[2] * 0.8};
            const double leaf[3] = {0.40, 0.66, 0.28}, leaf_dark[3] = {0.22, 0.45, 0.16},
                         leaf_edge[3] = {0.12, 0.3, 0.1};
            for (int i = 0; i < 3; ++i) {  // leaves under the flower
                const double a = i * 2 * kPi / 3 + 0.6;
                cairo_save(cr);
                cairo_translate(cr, cx + s * 0.55 * std::cos(a), cy + s * 0.55 * std::sin(a));
                cairo_rotate(cr, a);
                cairo_scale(cr, s * 0.38, s * 0.18);
                cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
                cairo_restore(cr);
                shaded(cr, leaf, leaf_dark, leaf_edge, cx - s, cy - s, cx + s, cy + s, 1.0);
            }
            for (int i = 0; i < 5; ++i) {
                const double a = i * 2 * kPi / 5;
                cairo_arc(cr, cx + s * 0.42 * std::cos(a), cy + s * 0.42 * std::sin(a), s * 0.3, 0, 2 * kPi);
                shaded(cr, petal, petal_dark, edge, cx - s, cy - s, cx + s, cy + s, 1.4);
            }
            const double heart[3] = {1.0, 0.88, 0.3}, heart_dark[3] = {0.9, 0.6, 0.1};
            cairo_arc(cr, cx, cy, s * 0.22, 0, 2 * kPi);
            shaded(cr, heart, heart_dark, edge, cx - 4, cy - 4, cx + 4, cy + 4, 1.2);
        }
    } else if (snowy) {  // snow drift
        snow_drift(cr, dice, cx, cy, s);
    } else {  // tufts of grass / dry grass
        rgb(cr, p.dark);
        cairo_set_line_width(cr, 2.5);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int i = 0; i < 7; ++i) {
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
    const double edge[3] = {0.25, 0.23, 0.22};
    const double dark[3] = {0.30, 0.18, 0.08};
    if (type == 1 || type == 4) {  // boulder
        drop_shadow(cr, cx, cy, s * 1.05, s * 1.05);
        cairo_pattern_t* dome = cairo_pattern_create_radial(cx - s * 0.35, cy - s * 0.35, s * 0.1, cx, cy, s);
        cairo_pattern_add_color_stop_rgb(dome, 0.0, 0.80, 0.78, 0.75);
        cairo_pattern_add_color_stop_rgb(dome, 0.6, 0.58, 0.56, 0.53);
        cairo_pattern_add_color_stop_rgb(dome, 1.0, 0.38, 0.36, 0.34);
        cairo_arc(cr, cx, cy, s, 0, 2 * kPi);
        cairo_set_source(cr, dome);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(dome);
        rgb(cr, edge);
        cairo_set_line_width(cr, 2.0);
        cairo_stroke(cr);
        // A crack and a few lichen spots.
        Dice dice(static_cast<unsigned>(type * 17));
        cairo_set_source_rgba(cr, 0.25, 0.23, 0.22, 0.6);
        cairo_set_line_width(cr, 1.2);
        cairo_move_to(cr, cx + s * 0.2, cy - s * 0.95);
        cairo_line_to(cr, cx + s * 0.05, cy - s * 0.45);
        cairo_line_to(cr, cx + s * 0.3, cy - s * 0.1);
        cairo_stroke(cr);
        for (int i = 0; i < 6; ++i) {
            const double a = dice.range(0, 2 * kPi), r = s * std::sqrt(dice.next()) * 0.8;
            cairo_arc(cr, cx + r * std::cos(a), cy + r * std::sin(a), dice.range(1.0, s * 0.08), 0, 2 * kPi);
            cairo_set_source_rgba(cr, 0.55, 0.60, 0.35, 0.45);
            cairo_fill(cr);
        }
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
        crate(cr, cx - 1, cy - 1, s, false);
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
