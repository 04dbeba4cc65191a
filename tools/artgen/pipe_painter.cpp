// Pipe pictures computed from each pipe type's openings: a brushed copper
// channel seen from above, walls lit from the top left with darker rims, a
// collar at every opening and a dark channel 24 pixels wide along the middle
// of each arm, where the water is drawn later. Two-cell pipes are 100 x 50
// with part 0 on the left. Arguments: TYPE (1..12) and optional words
// "bonus" (the golden bonus look) and "frame" (the rim overlay only: the
// channel left transparent, drawn over the water).
#include "tools/artgen/painters.h"

#include <cairo.h>

#include <cmath>
#include <cstdlib>

namespace artgen {

namespace {

enum Side : unsigned
{
    UP = 1,
    RIGHT = 2,
    DOWN = 4,
    LEFT = 8
};

// Openings at angle 0: part 0, part 1 (0 for one-cell pipes).
const unsigned kOpenings[13][2] = {
    {0, 0},
    {LEFT, 0},
    {UP | RIGHT | DOWN, 0},
    {UP | RIGHT | DOWN | LEFT, 0},
    {UP | LEFT, 0},
    {RIGHT | LEFT, 0},
    {RIGHT | DOWN, UP | LEFT},
    {UP | RIGHT | DOWN, UP | DOWN | LEFT},
    {RIGHT | DOWN, DOWN | LEFT},
    {UP | RIGHT | LEFT, RIGHT | DOWN | LEFT},
    {UP | RIGHT, UP | DOWN | LEFT},
    {RIGHT | DOWN | LEFT, RIGHT | LEFT},
    {UP | RIGHT | DOWN, RIGHT | LEFT},
};

constexpr double kHalf = 25.0;     // half a cell
constexpr double kWall = 36.0;     // outer width of an arm
constexpr double kChannel = 24.0;  // the water channel
constexpr double kPi = 3.14159265358979323846;

struct Rgb
{
    double r, g, b;
};

struct Look
{
    Rgb light, dark, rim, collar, channel_light, channel_dark;
};

const Look kCopper{{0.93, 0.62, 0.42}, {0.66, 0.34, 0.17}, {0.33, 0.15, 0.06},
                   {0.74, 0.42, 0.22}, {0.36, 0.22, 0.13}, {0.16, 0.09, 0.05}};
const Look kGold{{1.00, 0.91, 0.50}, {0.80, 0.57, 0.10}, {0.42, 0.27, 0.03},
                 {0.90, 0.70, 0.22}, {0.32, 0.23, 0.08}, {0.18, 0.12, 0.04}};

// One arm of a cell: a straight piece from the centre to a side, or a
// quarter bend between two neighbouring sides.
struct Arm
{
    bool bend = false;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // straight: centre to beyond the side
    double kx = 0, ky = 0, a0 = 0, a1 = 0;  // bend: corner and angles
    bool round_end = false;                 // a dead end: rounded at the centre
    int side = 0;                           // straight: the side it leads to
};

void side_vector(unsigned side, double& dx, double& dy)
{
    dx = side == RIGHT ? 1 : side == LEFT ? -1 : 0;
    dy = side == DOWN ? 1 : side == UP ? -1 : 0;
}

std::vector<Arm> cell_arms(unsigned sides, double cx, double cy)
{
    std::vector<Arm> arms;
    // Two neighbouring sides make a smooth bend around their shared corner.
    const struct
    {
        unsigned pair;
        double kx, ky, a0, a1;
    } bends[] = {{UP | RIGHT, 1, -1, kPi / 2, kPi},
                 {RIGHT | DOWN, 1, 1, kPi, 1.5 * kPi},
                 {DOWN | LEFT, -1, 1, -kPi / 2, 0},
                 {LEFT | UP, -1, -1, 0, kPi / 2}};
    for (const auto& b : bends)
        if (sides == b.pair) {
            Arm a;
            a.bend = true;
            a.kx = cx + b.kx * kHalf;
            a.ky = cy + b.ky * kHalf;
            a.a0 = b.a0;
            a.a1 = b.a1;
            arms.push_back(a);
            return arms;
        }
    int count = 0;
    for (unsigned s = UP; s <= LEFT; s <<= 1)
        count += (sides & s) ? 1 : 0;
    for (unsigned s = UP; s <= LEFT; s <<= 1) {
        if (!(sides & s))
            continue;
        double dx, dy;
        side_vector(s, dx, dy);
        Arm a;
        a.x0 = cx;
        a.y0 = cy;
        a.x1 = cx + dx * (kHalf + 2);
        a.y1 = cy + dy * (kHalf + 2);
        a.round_end = count == 1;
        a.side = static_cast<int>(s);
        arms.push_back(a);
    }
    return arms;
}

// Traces the arm's centre line moved sideways by `offset` (positive: toward
// the bottom right, away from the light).
void trace(cairo_t* cr, const Arm& a, double offset)
{
    cairo_new_path(cr);
    if (a.bend) {
        // Which radius faces the light depends on the corner.
        const double mid = (a.a0 + a.a1) / 2;
        const double facing = -(std::cos(mid) + std::sin(mid));
        const double r = kHalf + (facing >= 0 ? -offset : offset);
        cairo_arc(cr, a.kx, a.ky, r, a.a0, a.a1);
        return;
    }
    const double dx = a.x1 - a.x0, dy = a.y1 - a.y0;
    const double len = std::hypot(dx, dy);
    double nx = -dy / len, ny = dx / len;
    if (nx + ny < 0) {
        nx = -nx;
        ny = -ny;
    }
    cairo_move_to(cr, a.x0 + nx * offset, a.y0 + ny * offset);
    cairo_line_to(cr, a.x1 + nx * offset, a.y1 + ny * offset);
}

void stroke_arms(cairo_t* cr, const std::vector<Arm>& arms, double width, double offset = 0)
{
    cairo_set_line_width(cr, width);
    for (const auto& a : arms) {
        cairo_set_line_cap(cr, a.round_end && offset == 0 ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
        trace(cr, a, offset);
        cairo_stroke(cr);
    }
}

void set_rgb(cairo_t* cr, const Rgb& c, double alpha = 1.0) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

void light_gradient(cairo_t* cr, const Look& look, int width, int height)
{
    cairo_pattern_t* p = cairo_pattern_create_linear(0, 0, width, height);
    cairo_pattern_add_color_stop_rgb(p, 0, look.light.r, look.light.g, look.light.b);
    cairo_pattern_add_color_stop_rgb(p, 1, look.dark.r, look.dark.g, look.dark.b);
    cairo_set_source(cr, p);
    cairo_pattern_destroy(p);
}

void draw_collar(cairo_t* cr, const Look& look, double cx, double cy, unsigned side)
{
    double dx, dy;
    side_vector(side, dx, dy);
    const double half_width = 21, depth = 7;
    // Rectangle across the arm, its outer edge on the cell side.
    const double ex = cx + dx * kHalf, ey = cy + dy * kHalf;
    double x, y, w, h;
    if (dx != 0) {
        x = dx > 0 ? ex - depth : ex;
        y = cy - half_width;
        w = depth;
        h = 2 * half_width;
    } else {
        x = cx - half_width;
        y = dy > 0 ? ey - depth : ey;
        w = 2 * half_width;
        h = depth;
    }
    cairo_rectangle(cr, x, y, w, h);
    set_rgb(cr, look.collar);
    cairo_fill_preserve(cr);
    set_rgb(cr, look.rim);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // A bright line on the lit edge and a dark one on the shaded edge.
    cairo_set_line_width(cr, 1.0);
    set_rgb(cr, look.light, 0.8);
    cairo_move_to(cr, x + 1.2, y + h - 1.2);
    cairo_line_to(cr, x + 1.2, y + 1.2);
    cairo_line_to(cr, x + w - 1.2, y + 1.2);
    cairo_stroke(cr);
}

// A point on the lit wall halfway along the arm.
void wall_point(const Arm& a, double& x, double& y)
{
    const double offset = -(kWall / 2 - 3);
    if (a.bend) {
        const double mid = (a.a0 + a.a1) / 2;
        const double facing = -(std::cos(mid) + std::sin(mid));
        const double r = kHalf + (facing >= 0 ? -offset : offset);
        x = a.kx + r * std::cos(mid);
        y = a.ky + r * std::sin(mid);
        return;
    }
    const double dx = a.x1 - a.x0, dy = a.y1 - a.y0;
    const double len = std::hypot(dx, dy);
    double nx = -dy / len, ny = dx / len;
    if (nx + ny < 0) {
        nx = -nx;
        ny = -ny;
    }
    x = (a.x0 + a.x1) / 2 + nx * offset;
    y = (a.y0 + a.y1) / 2 + ny * offset;
}

void draw_sparkle(cairo_t* cr, double x, double y, double r)
{
    cairo_new_path(cr);
    cairo_move_to(cr, x, y - r);
    cairo_curve_to(cr, x, y, x, y, x + r, y);
    cairo_curve_to(cr, x, y, x, y, x, y + r);
    cairo_curve_to(cr, x, y, x, y, x - r, y);
    cairo_curve_to(cr, x, y, x, y, x, y - r);
    cairo_set_source_rgba(cr, 1, 1, 0.9, 0.95);
    cairo_fill(cr);
}

}  // namespace

bool paint_pipe(cairo_t* cr, int width, int height, const std::vector<std::string>& args, std::string& error)
{
    if (args.empty()) {
        error = "@pipe needs a pipe type";
        return false;
    }
    const int type = std::atoi(args[0].c_str());
    if (type < 1 || type > 12) {
        error = "@pipe draws types 1 to 12";
        return false;
    }
    bool bonus = false, frame_only = false;
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "bonus")
            bonus = true;
        else if (args[i] == "frame")
            frame_only = true;
        else {
            error = "@pipe: unknown word '" + args[i] + "'";
            return false;
        }
    }
    const bool two_cells = type >= 6;
    if (width != (two_cells ? 100 : 50) || height != 50) {
        error = two_cells ? "@pipe: two-cell pipes are 100x50" : "@pipe: one-cell pipes are 50x50";
        return false;
    }
    const Look& look = bonus ? kGold : kCopper;

    // Arms of each cell; the joint between two cells is an opening of both
    // parts but gets no collar.
    std::vector<Arm> arms;
    struct Collar
    {
        double cx, cy;
        unsigned side;
    };
    std::vector<Collar> collars;
    for (int part = 0; part < (two_cells ? 2 : 1); ++part) {
        const double cx = kHalf + 50.0 * part, cy = kHalf;
        const unsigned sides = kOpenings[type][part];
        const auto cell = cell_arms(sides, cx, cy);
        arms.insert(arms.end(), cell.begin(), cell.end());
        for (unsigned s = UP; s <= LEFT; s <<= 1) {
            const bool joint = two_cells && ((part == 0 && s == RIGHT) || (part == 1 && s == LEFT));
            if ((sides & s) && !joint)
                collars.push_back(Collar{cx, cy, s});
        }
    }

    // Walls: dark rim, lit copper, then brush streaks along the arms.
    set_rgb(cr, look.rim);
    stroke_arms(cr, arms, kWall + 3);
    light_gradient(cr, look, width, height);
    stroke_arms(cr, arms, kWall);
    Dice dice(static_cast<unsigned>(type * 7 + (bonus ? 3 : 0)));
    for (double d = -(kWall / 2 - 1); d <= kWall / 2 - 1; d += 1.25) {
        if (std::fabs(d) < kChannel / 2)
            continue;
        const double v = dice.next();
        if (v < 0.5)
            cairo_set_source_rgba(cr, 1, 0.95, 0.85, 0.10 + 0.12 * v);
        else
            cairo_set_source_rgba(cr, 0.25, 0.1, 0.02, 0.06 + 0.10 * (v - 0.5));
        stroke_arms(cr, arms, 0.7, d);
    }
    // Lit outer edge toward the top left, shaded edge toward the bottom right.
    set_rgb(cr, look.light, 0.55);
    stroke_arms(cr, arms, 2.0, -(kWall / 2 - 2.5));
    set_rgb(cr, look.rim, 0.35);
    stroke_arms(cr, arms, 2.0, kWall / 2 - 2.5);

    for (const auto& c : collars)
        draw_collar(cr, look, c.cx, c.cy, c.side);

    // The channel: rim line, then the dark inside with the wall's shadow
    // falling in from the top left.
    set_rgb(cr, look.rim);
    stroke_arms(cr, arms, kChannel + 3);
    if (frame_only) {
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
        cairo_set_source_rgba(cr, 0, 0, 0, 1);
        stroke_arms(cr, arms, kChannel);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    } else {
        set_rgb(cr, look.channel_light);
        stroke_arms(cr, arms, kChannel);
        set_rgb(cr, look.channel_dark, 0.8);
        stroke_arms(cr, arms, 7, -(kChannel / 2 - 3.5));
    }

    if (bonus) {
        // Sparkles on the lit wall of the first and the last arm.
        double x, y;
        wall_point(arms.front(), x, y);
        draw_sparkle(cr, x, y, 6);
        wall_point(arms.back(), x, y);
        draw_sparkle(cr, x, y, 4.5);
    }
    return cairo_status(cr) == CAIRO_STATUS_SUCCESS;
}

}  // namespace artgen
