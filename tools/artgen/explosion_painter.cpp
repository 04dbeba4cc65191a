// Explosion frames computed from their time: a white-hot flash grows into an
// orange fireball with flying debris and turns into grey smoke that thins
// out. Argument: FRAME (1..COUNT) and optional COUNT (default 9). The puffs
// and fragments come from a fixed seed, so every frame continues the one
// before it.
#include "tools/artgen/painters.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace artgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

double mix(double a, double b, double t) { return a + (b - a) * t; }

void radial_blob(cairo_t* cr, double x, double y, double r, double cr0, double cg0, double cb0, double a0, double cr1,
                 double cg1, double cb1, double a1)
{
    cairo_pattern_t* p = cairo_pattern_create_radial(x - r * 0.25, y - r * 0.25, r * 0.1, x, y, r);
    cairo_pattern_add_color_stop_rgba(p, 0, cr0, cg0, cb0, a0);
    cairo_pattern_add_color_stop_rgba(p, 1, cr1, cg1, cb1, a1);
    cairo_set_source(cr, p);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(p);
}

}  // namespace

bool paint_explosion(cairo_t* cr, int width, int height, const std::vector<std::string>& args, std::string& error)
{
    const int frame = args.empty() ? 0 : std::atoi(args[0].c_str());
    const int count = args.size() > 1 ? std::atoi(args[1].c_str()) : 9;
    if (count < 2 || frame < 1 || frame > count) {
        error = "@explosion needs FRAME from 1 to COUNT (COUNT at least 2)";
        return false;
    }
    const double t = (frame - 1) / static_cast<double>(count - 1);  // 0 .. 1
    const double cx = width / 2.0, cy = height / 2.0;
    const double size = std::min(width, height) / 2.0;

    // Smoke puffs: start hot and small, grow, rise a little, turn grey, fade.
    Dice dice(4242);
    const int puffs = 13;
    const double heat = std::max(0.0, 1.0 - t * 1.6);
    const double fade = t < 0.55 ? 1.0 : std::max(0.0, 1.0 - (t - 0.55) / 0.45);
    for (int i = 0; i < puffs; ++i) {
        const double angle = dice.range(0, 2 * kPi);
        const double reach = dice.range(0.25, 0.55);
        const double grow = dice.range(0.18, 0.3);
        const double spread = std::sqrt(std::min(1.0, t * 1.4 + 0.15));
        const double px = cx + std::cos(angle) * size * reach * spread;
        const double py = cy + std::sin(angle) * size * reach * spread - size * 0.12 * t;
        const double r = size * grow * (0.55 + 0.9 * std::sqrt(t));
        const double grey = mix(0.35, 0.55, dice.next());
        radial_blob(cr, px, py, r, mix(grey + 0.1, 1.0, heat), mix(grey + 0.1, 0.62, heat), mix(grey + 0.1, 0.2, heat),
                    0.85 * fade, mix(grey, 0.75, heat), mix(grey, 0.2, heat), mix(grey, 0.05, heat), 0.0);
    }

    // The fireball: brightest at the start, gone by two thirds of the way.
    const double fire = std::max(0.0, 1.0 - t * 1.5);
    if (fire > 0) {
        const double r = size * (0.35 + 0.5 * std::sqrt(t));
        radial_blob(cr, cx, cy, r, 1.0, 1.0, 0.85, fire, 1.0, 0.45, 0.05, 0.0);
        radial_blob(cr, cx, cy, r * 0.55, 1.0, 1.0, 1.0, fire, 1.0, 0.9, 0.4, 0.0);
    }

    // Debris: dark fragments flying out, fading with the smoke.
    Dice shards(777);
    for (int i = 0; i < 10; ++i) {
        const double angle = shards.range(0, 2 * kPi);
        const double speed = shards.range(0.45, 0.9);
        const double d = size * speed * std::min(1.0, 0.2 + t * 1.2);
        const double x = cx + std::cos(angle) * d, y = cy + std::sin(angle) * d;
        const double s = shards.range(1.6, 3.2);
        const double spin = shards.range(0, kPi) + t * 4;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, spin);
        cairo_rectangle(cr, -s, -s * 0.6, 2 * s, 1.2 * s);
        cairo_set_source_rgba(cr, 0.28, 0.17, 0.1, 0.9 * fade);
        cairo_fill(cr);
        cairo_restore(cr);
    }

    // Sparks in the first frames.
    if (t < 0.4) {
        Dice sparks(99);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int i = 0; i < 12; ++i) {
            const double angle = sparks.range(0, 2 * kPi);
            const double d0 = size * (0.2 + t * 1.4) * sparks.range(0.7, 1.0);
            const double d1 = d0 + size * 0.12;
            cairo_move_to(cr, cx + std::cos(angle) * d0, cy + std::sin(angle) * d0);
            cairo_line_to(cr, cx + std::cos(angle) * d1, cy + std::sin(angle) * d1);
            cairo_set_source_rgba(cr, 1.0, 0.85, 0.35, 1.0 - t / 0.4);
            cairo_set_line_width(cr, 1.6);
            cairo_stroke(cr);
        }
    }
    return cairo_status(cr) == CAIRO_STATUS_SUCCESS;
}

}  // namespace artgen
