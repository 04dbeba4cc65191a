// Pipe pictures computed from each pipe type's openings: a brushed copper
// trough seen from above, lit from the top left. Every arm is a rounded
// copper wall 8 pixels wide on either side of a water channel 24 pixels wide
// along its middle, with a dark outline; every opening ends in a flange
// across the arm, bolted and outlined, so neighbouring pieces read as
// separate pieces. The pixels are computed from the distance to the arms'
// centre lines, so arms meeting at a tee or a cross join without seams.
// Two-cell pipes are 100 x 50 with part 0 on the left. Arguments: TYPE
// (1..12) and optional words "bonus" (the golden bonus look) and "frame"
// (the rim overlay only: the channel left transparent, drawn over the water).
#include "tools/artgen/painters.h"
#include "tools/artgen/pixel_painting.h"

#include <cairo.h>

#include <algorithm>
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

constexpr double kPi = 3.14159265358979323846;
constexpr double kHalf = 25.0;        // half a cell
constexpr double kChannel = 12.0;     // half the water channel
constexpr double kWall = 20.5;        // half the outer width of an arm
constexpr double kOutline = 1.6;      // the dark outline round the walls
constexpr double kFlangeHalf = 23.0;  // half the width of a flange
constexpr double kFlangeDepth = 7.0;  // its depth from the cell side
constexpr double kBoltAcross = 18.0;  // bolt centres from the arm's middle
constexpr double kBolt = 1.9;
constexpr double kDeadEndChannel = 16.0;  // a dead end's channel: its round end's centre from the cell centre

struct Rgb
{
    double r, g, b;
};

struct Look
{
    Rgb shade, base, light, shine, rim;
};

const Look kCopper{{0.42, 0.18, 0.08}, {0.78, 0.43, 0.24}, {0.97, 0.68, 0.47}, {1.0, 0.92, 0.80}, {0.27, 0.11, 0.04}};
const Look kGold{{0.46, 0.30, 0.04}, {0.86, 0.64, 0.16}, {1.00, 0.88, 0.45}, {1.0, 0.98, 0.82}, {0.32, 0.20, 0.02}};

// One arm of a cell: a straight piece from the centre past a side, or a
// quarter bend around the corner between two neighbouring sides. Each arm
// draws inside its own cell only.
struct Arm
{
    bool bend = false;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // straight: centre to beyond the side
    double kx = 0, ky = 0;                  // bend: the corner
    double cell_x = 0;                      // left edge of the arm's cell
    double channel_from = 0;                // straight: where its channel begins, from the centre
};

// Where a point lies against the nearest arm: its distance from the centre
// line, the unit vector from the line to the point, and a signed offset
// across the arm that the brush streaks follow.
struct Near
{
    double dist = 1e9, nx = 0, ny = 0, across = 0;
    double channel_dist = 1e9;  // from the channel's own centre line (shorter at a dead end)
    int arm = -1;
};

struct Flange
{
    double cx, cy;  // the cell centre
    unsigned side;
};

void side_vector(unsigned side, double& dx, double& dy)
{
    dx = side == RIGHT ? 1 : side == LEFT ? -1 : 0;
    dy = side == DOWN ? 1 : side == UP ? -1 : 0;
}

void cell_arms(unsigned sides, double cx, double cy, std::vector<Arm>& arms)
{
    const struct
    {
        unsigned pair;
        double kx, ky;
    } bends[] = {{UP | RIGHT, 1, -1}, {RIGHT | DOWN, 1, 1}, {DOWN | LEFT, -1, 1}, {LEFT | UP, -1, -1}};
    for (const auto& b : bends)
        if (sides == b.pair) {
            Arm a;
            a.bend = true;
            a.kx = cx + b.kx * kHalf;
            a.ky = cy + b.ky * kHalf;
            a.cell_x = cx - kHalf;
            arms.push_back(a);
            return;
        }
    const bool dead_end = sides == UP || sides == RIGHT || sides == DOWN || sides == LEFT;
    for (unsigned s = UP; s <= LEFT; s <<= 1) {
        if (!(sides & s))
            continue;
        double dx, dy;
        side_vector(s, dx, dy);
        Arm a;
        a.x0 = cx;
        a.y0 = cy;
        a.x1 = cx + dx * (kHalf + 8);
        a.y1 = cy + dy * (kHalf + 8);
        a.cell_x = cx - kHalf;
        // A dead end's water stops 21 pixels in from the opening (the end
        // piece's water picture); its channel ends there too, and the wall
        // closes round it.
        a.channel_from = dead_end ? kDeadEndChannel : 0.0;
        arms.push_back(a);
    }
}

Near nearest_arm(const std::vector<Arm>& arms, double x, double y)
{
    Near best;
    for (size_t i = 0; i < arms.size(); ++i) {
        const Arm& a = arms[i];
        if (x < a.cell_x || x > a.cell_x + 50)
            continue;
        Near n;
        n.arm = static_cast<int>(i);
        if (a.bend) {
            const double vx = x - a.kx, vy = y - a.ky, r = std::hypot(vx, vy);
            if (r < 1e-9)
                continue;
            n.dist = std::fabs(r - kHalf);
            const double sign = r >= kHalf ? 1.0 : -1.0;
            n.nx = sign * vx / r;
            n.ny = sign * vy / r;
            n.across = r - kHalf;
        } else {
            const double dx = a.x1 - a.x0, dy = a.y1 - a.y0, len2 = dx * dx + dy * dy;
            const double t = std::clamp(((x - a.x0) * dx + (y - a.y0) * dy) / len2, 0.0, 1.0);
            const double px = x - (a.x0 + t * dx), py = y - (a.y0 + t * dy);
            n.dist = std::hypot(px, py);
            if (n.dist > 1e-9) {
                n.nx = px / n.dist;
                n.ny = py / n.dist;
            }
            const double len = std::sqrt(len2);
            n.across = ((x - a.x0) * -dy + (y - a.y0) * dx) / len;
            n.channel_dist = n.dist;
            if (a.channel_from > 0) {
                const double ux = dx / len, uy = dy / len;
                const double along = std::max((x - a.x0) * ux + (y - a.y0) * uy, a.channel_from);
                n.channel_dist = std::hypot(x - (a.x0 + along * ux), y - (a.y0 + along * uy));
                if (n.channel_dist > 1e-9 && n.dist < kChannel) {
                    // The closed end: lit as a wall round the channel's end.
                    n.nx = (x - (a.x0 + along * ux)) / n.channel_dist;
                    n.ny = (y - (a.y0 + along * uy)) / n.channel_dist;
                }
            }
        }
        if (a.bend)
            n.channel_dist = n.dist;
        if (n.dist < best.dist)
            best = n;
    }
    return best;
}

Rgb mix(const Rgb& a, const Rgb& b, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

Rgb scale(const Rgb& c, double k) { return {c.r * k, c.g * k, c.b * k}; }

// A fixed noise value in [0, 1) for an integer, for the brush streaks.
double hash01(long n)
{
    unsigned v = static_cast<unsigned>(n) * 2654435761u + 0x9e3779b9u;
    v ^= v >> 15;
    v *= 2246822519u;
    v ^= v >> 13;
    return (v & 0xffffff) / 16777216.0;
}

// Brushed metal: fine streaks along the arm, a little variation along it.
double brush(double across, double along, int seed)
{
    const double a = across * 1.7 + 40.0;
    const long k = static_cast<long>(std::floor(a));
    const double f = a - std::floor(a);
    const double v = hash01(k + seed * 977) * (1 - f) + hash01(k + 1 + seed * 977) * f;
    return (v - 0.5) * 0.16 + 0.03 * std::sin(along * 0.7 + k);
}

// Shade of a surface tilted by `tilt` (radians, toward the unit vector
// (nx, ny)), lit from the top left and above: diffuse and a sheen.
void light(double nx, double ny, double tilt, double& diffuse, double& sheen)
{
    const double sx = nx * std::sin(tilt), sy = ny * std::sin(tilt), sz = std::cos(tilt);
    const double lx = -0.52, ly = -0.52, lz = 0.68;  // normalised light
    diffuse = std::max(0.0, sx * lx + sy * ly + sz * lz);
    const double hx = lx, hy = ly, hz = lz + 1.0, hl = std::sqrt(hx * hx + hy * hy + hz * hz);
    sheen = std::pow(std::max(0.0, (sx * hx + sy * hy + sz * hz) / hl), 24.0);
}

Rgba opaque(const Rgb& c) { return {c.r, c.g, c.b, 1.0}; }

class Pipe_Look
{
public:
    Pipe_Look(const Look& look, std::vector<Arm> arms, std::vector<Flange> flanges, bool frame_only, int width,
              int height)
        : look(look), arms(std::move(arms)), flanges(std::move(flanges)), frame_only(frame_only), width(width),
          height(height)
    {}

    Rgba at(double x, double y) const
    {
        for (const Flange& f : flanges) {
            Rgba c;
            if (flange(f, x, y, c))
                return c;
        }
        const Near n = nearest_arm(arms, x, y);
        if (n.arm < 0 || n.dist > kWall + kOutline)
            return {};
        if (n.dist > kWall)
            return opaque(look.rim);
        if (n.channel_dist < kChannel)
            return frame_only ? Rgba{} : channel(n, x, y);
        return wall(n, x + y);
    }

private:
    // The rounded top of the wall: tilted into the channel at its inner
    // edge, outward at its outer edge.
    Rgba wall(const Near& n, double along) const
    {
        // 0 at the channel's edge, 1 at the outline (at a closed end the
        // wall is wider than along the arm).
        const double inner = n.channel_dist - kChannel, outer = kWall - n.dist;
        const double t = inner / std::max(1e-6, inner + outer);
        double diffuse, sheen;
        light(n.nx, n.ny, (t - 0.45) * kPi * 0.8, diffuse, sheen);
        Rgb c = diffuse < 0.62 ? mix(look.shade, look.base, diffuse / 0.62)
                               : mix(look.base, look.light, (diffuse - 0.62) / 0.38);
        c = scale(c, 1.0 + brush(n.across, along, n.arm));
        c = mix(c, look.shine, sheen * 0.85);
        // The channel's lip: a dark line along its edge.
        if (n.channel_dist < kChannel + 1.3)
            c = mix(c, look.rim, 0.8);
        return opaque(c);
    }

    // The inside of the trough: its floor darker than the walls, with
    // the shadow of the wall toward the top left falling in and the inner face
    // of the wall toward the bottom right catching the light. Both are found
    // by walking from the point toward the light and away from it until the
    // channel ends, so crossings and tees shade without seams.
    Rgba channel(const Near& n, double x, double y) const
    {
        const double toward_light = channel_run(x, y, -1.0), away = channel_run(x, y, 1.0);
        // Distances across an axis-parallel channel.
        const double lit = std::clamp(1.0 - away * 0.7071 / 7.0, 0.0, 1.0);
        const double shadow = std::clamp(1.0 - toward_light * 0.7071 / 7.0, 0.0, 1.0);
        Rgb c = mix(look.shade, look.base, 0.22);
        c = mix(c, look.base, 0.8 * lit * lit);
        c = mix(c, scale(look.shade, 0.7), 0.9 * std::sqrt(shadow));
        c = scale(c, 1.0 + 0.4 * brush(n.across, x + y, n.arm + 7));
        return opaque(c);
    }

    bool in_channel(double x, double y) const
    {
        // Past the picture's edge the channel runs on as it left it.
        x = std::clamp(x, 0.0, width);
        y = std::clamp(y, 0.0, height);
        const Near n = nearest_arm(arms, x, y);
        return n.arm >= 0 && n.channel_dist < kChannel;
    }

    // How far (in pixels, up to 12) the channel goes on from (x, y) along
    // the diagonal, toward the top left (-1) or the bottom right (+1).
    double channel_run(double x, double y, double way) const
    {
        constexpr double kReach = 12.0, kStep = 0.75;
        for (double k = kStep; k <= kReach; k += kStep)
            if (!in_channel(x + way * k * 0.7071, y + way * k * 0.7071))
                return k;
        return kReach;
    }

    bool flange(const Flange& f, double x, double y, Rgba& out) const
    {
        double dx, dy;
        side_vector(f.side, dx, dy);
        // depth: 0 at the cell side, growing inward; across: along the side.
        const double depth = kHalf - ((x - f.cx) * dx + (y - f.cy) * dy);
        const double across = dx != 0 ? y - f.cy : x - f.cx;
        if (depth < 0 || depth > kFlangeDepth || std::fabs(across) > kFlangeHalf)
            return false;
        if (std::fabs(across) < kChannel) {
            if (frame_only) {
                out = {};
                return true;
            }
            return false;  // the channel runs on through the flange
        }
        const double edge = std::min({depth, kFlangeDepth - depth, kFlangeHalf - std::fabs(across)});
        if (edge < 1.2) {
            out = opaque(look.rim);
            return true;
        }
        // Flat face, with a bevel: the edges toward the top left lit, the
        // others shaded; brushed across the arm.
        const double gx = x - f.cx, gy = y - f.cy;
        Rgb c = mix(look.base, look.light, 0.35 - 0.004 * (gx + gy));
        if (edge < 2.6) {
            // Which edge: the outward unit vector of the nearest one.
            double ex = 0, ey = 0;
            if (edge == kFlangeHalf - std::fabs(across)) {
                (dx != 0 ? ey : ex) = across > 0 ? 1 : -1;
            } else {
                const double toward = depth < kFlangeDepth / 2 ? 1 : -1;  // to the cell side or inward
                ex = dx * toward;
                ey = dy * toward;
            }
            const double facing = -(ex + ey);
            c = facing > 0 ? mix(c, look.light, 0.7) : mix(c, look.shade, 0.55);
        }
        c = scale(c, 1.0 + brush(across * 0.2 + depth * 1.3, across, 3) * 0.8);
        // Two bolts.
        for (const double side : {-1.0, 1.0}) {
            const double bx = across - side * kBoltAcross, by = depth - kFlangeDepth / 2;
            const double r = std::hypot(bx, by);
            if (r < kBolt + 0.6) {
                const double lit = std::clamp(0.5 - 0.5 * (bx + by) / (kBolt + 0.6), 0.0, 1.0);
                c = r > kBolt ? look.rim : mix(look.shade, look.shine, lit);
            }
        }
        out = opaque(c);
        return true;
    }

    const Look& look;
    std::vector<Arm> arms;
    std::vector<Flange> flanges;
    bool frame_only;
    double width, height;
};

// A point on the lit wall halfway along the arm, for the bonus sparkles.
void wall_point(const Arm& a, double& x, double& y)
{
    const double offset = (kChannel + kWall) / 2;
    if (a.bend) {
        const double cx = a.cell_x + kHalf, cy = kHalf;
        const double mx = cx - a.kx, my = cy - a.ky, len = std::hypot(mx, my);
        const double r = (mx + my) / len <= 0 ? kHalf + offset : kHalf - offset;  // the side toward the top left
        x = a.kx + r * mx / len;
        y = a.ky + r * my / len;
        return;
    }
    const double dx = a.x1 - a.x0, dy = a.y1 - a.y0, len = std::hypot(dx, dy);
    double nx = -dy / len, ny = dx / len;
    if (nx + ny > 0) {
        nx = -nx;
        ny = -ny;
    }
    x = a.x0 + dx * 0.5 + nx * offset;
    y = a.y0 + dy * 0.5 + ny * offset;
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

    // Arms of each cell; the joint between two cells is an opening of both
    // parts but gets no flange.
    std::vector<Arm> arms;
    std::vector<Flange> flanges;
    for (int part = 0; part < (two_cells ? 2 : 1); ++part) {
        const double cx = kHalf + 50.0 * part, cy = kHalf;
        const unsigned sides = kOpenings[type][part];
        cell_arms(sides, cx, cy, arms);
        for (unsigned s = UP; s <= LEFT; s <<= 1) {
            const bool joint = two_cells && ((part == 0 && s == RIGHT) || (part == 1 && s == LEFT));
            if ((sides & s) && !joint)
                flanges.push_back(Flange{cx, cy, s});
        }
    }

    const Pipe_Look pipe(bonus ? kGold : kCopper, arms, flanges, frame_only, width, height);
    paint_pixels(cr, width, height, [&pipe](double x, double y) { return pipe.at(x, y); });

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
