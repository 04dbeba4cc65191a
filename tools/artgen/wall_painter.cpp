// The obstacle walls' pieces (`@wall STYLE PIECE`): the field view builds a
// wall out of block bodies and small pieces placed at cell corners, moved by
// the offsets of objects.xml. Every stone piece shows the same cobbles, one
// to a 25-pixel quarter cell, so pieces that overlap or meet always join:
// 2-4 the block body (50 x 50, rounded corners), 5-8 and 11-13 a square
// quarter cell that squares a corner where the wall goes on (25 x 25), 9 and
// 10 the fillet of an inner top-left and top-right corner (25 x 25).
// Shadow pieces 14-23 are soft black: 14-17 the corner quarters of a block's
// 62 x 62 shadow (top-right, bottom-right, bottom-left, top-left), 18 and 19
// the joints between two blocks' shadows (vertical and horizontal; 19 keeps
// its strip in its lower half), 20 and 22 the diagonal joints, 21 and 23 the
// joints at the seam of the field's two halves (23 is drawn there without
// offsets, so its picture carries its own displacement). STYLE 1-3 are the stones of
// the three worlds: granite cobbles, the quarry's broken rock (chiselled
// facets split by thin cracks, lit each by its own tilt) and blue ice rock.
#include "tools/artgen/painters.h"
#include "tools/artgen/pixel_painting.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace artgen {

namespace {

constexpr double kCobble = 25.0;
constexpr double kRound = 10.0;  // corner radius of blocks and fillets
constexpr double kShadowAlpha = 0.34;
constexpr double kFade = 8.0;

struct Stone
{
    double base[3], light[3], joint[3];
    bool broken;  // chiselled facets instead of cobbles
};

const Stone kStones[4] = {
    {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, false},
    {{0.52, 0.53, 0.55}, {0.74, 0.75, 0.76}, {0.24, 0.25, 0.27}, false},
    {{0.58, 0.50, 0.42}, {0.86, 0.79, 0.67}, {0.26, 0.20, 0.15}, true},
    {{0.46, 0.56, 0.68}, {0.78, 0.86, 0.95}, {0.22, 0.28, 0.38}, false},
};

struct PieceSize
{
    int w, h;
};

PieceSize piece_size(int piece)
{
    if (piece >= 2 && piece <= 4)
        return {50, 50};
    if (piece >= 5 && piece <= 13)
        return {25, 25};
    if (piece >= 14 && piece <= 17)
        return {31, 31};
    switch (piece) {
    case 18:
        return {31, 50};
    case 19:
        return {50, 62};
    case 20:
    case 22:
        return {50, 50};
    case 21:
        return {28, 31};
    case 23:
        return {42, 54};
    default:
        return {0, 0};
    }
}

// Distance inside a rounded square [0, size]^2 (negative outside).
double inside_rounded(double x, double y, double size, double radius)
{
    const double cx = std::clamp(x, radius, size - radius), cy = std::clamp(y, radius, size - radius);
    return radius - std::hypot(x - cx, y - cy);
}

// The cobble pattern at a point of a 25-pixel cell, lit from the top left.
Rgba cobble(const Stone& s, double x, double y)
{
    const double u = std::fmod(x, kCobble), v = std::fmod(y, kCobble);
    const double d = inside_rounded(u - 1.0, v - 1.0, kCobble - 2.0, 6.0);
    if (d < 0)
        return {s.joint[0], s.joint[1], s.joint[2], 1.0};
    const double lit = std::clamp(1.0 - (u + v) / (2 * kCobble), 0.0, 1.0);
    const double grain = 0.5 + 0.25 * std::sin(u * 0.9 + v * 0.4) + 0.25 * std::sin(v * 1.3 - u * 0.6);
    const double edge = std::min(1.0, d / 3.0);  // rounded edge of each stone
    const double k = (0.25 + 0.55 * lit) * edge + 0.08 * grain;
    Rgba c;
    c.r = s.base[0] + (s.light[0] - s.base[0]) * k;
    c.g = s.base[1] + (s.light[1] - s.base[1]) * k;
    c.b = s.base[2] + (s.light[2] - s.base[2]) * k;
    const double dark = (1.0 - edge) * 0.35;
    c.r -= dark * (c.r - s.joint[0]);
    c.g -= dark * (c.g - s.joint[1]);
    c.b -= dark * (c.b - s.joint[2]);
    c.a = 1.0;
    return c;
}

// The quarry's rock at a point: a Voronoi pattern of a few facets that
// repeats every 25 pixels, so pieces join as the cobbles do. Each facet is
// a flat chiselled face with its own tilt, lit from the top left; the cracks
// between them are dark, their lit lips light.
Rgba quarry_rock(const Stone& s, double x, double y)
{
    struct Facet
    {
        double x, y, tx, ty;  // seed, tilt of the face
    };
    static const Facet kFacets[] = {{5.0, 6.0, -0.45, -0.20},
                                    {17.5, 3.5, 0.15, -0.50},
                                    {11.0, 15.5, -0.05, 0.40},
                                    {22.0, 17.0, 0.50, 0.05},
                                    {3.5, 21.0, -0.35, 0.30}};
    const double u = std::fmod(x, kCobble), v = std::fmod(y, kCobble);
    double d1 = 1e9, d2 = 1e9;
    int f1 = 0;
    double s1x = 0, s1y = 0, s2x = 0, s2y = 0;
    for (int i = 0; i < 5; ++i)
        for (int ox = -1; ox <= 1; ++ox)
            for (int oy = -1; oy <= 1; ++oy) {
                const double sx = kFacets[i].x + ox * kCobble, sy = kFacets[i].y + oy * kCobble;
                const double d = std::hypot(u - sx, v - sy);
                if (d < d1) {
                    d2 = d1;
                    s2x = s1x;
                    s2y = s1y;
                    d1 = d;
                    f1 = i;
                    s1x = sx;
                    s1y = sy;
                } else if (d < d2) {
                    d2 = d;
                    s2x = sx;
                    s2y = sy;
                }
            }
    // Distance to the crack: the bisector between the two nearest seeds.
    const double gap = std::hypot(s2x - s1x, s2y - s1y);
    const double crack = gap > 1e-9 ? (d2 * d2 - d1 * d1) / (2 * gap) : 9.0;
    if (crack < 0.55)
        return {s.joint[0], s.joint[1], s.joint[2], 1.0};
    const Facet& f = kFacets[f1];
    // The face's light: its tilt against the light from the top left, and a
    // lip along the crack, lit where the crack lies toward the light.
    double k = 0.45 - 0.9 * (f.tx + f.ty) * 0.5 + 0.04 * std::sin(u * 1.7 + v * 2.3) + 0.03 * std::sin(v * 3.1 - u);
    const double wx = (s2x - s1x) / std::max(gap, 1e-9), wy = (s2y - s1y) / std::max(gap, 1e-9);
    const double lip = 1.0 - std::min(1.0, (crack - 0.55) / 2.2);
    k += lip * (wx + wy < 0 ? 0.35 : -0.30);
    k = std::clamp(k, 0.0, 1.0);
    Rgba c;
    c.r = s.base[0] + (s.light[0] - s.base[0]) * k;
    c.g = s.base[1] + (s.light[1] - s.base[1]) * k;
    c.b = s.base[2] + (s.light[2] - s.base[2]) * k;
    if (k < 0.2) {
        const double dark = (0.2 - k) * 1.2;
        c.r -= dark * (c.r - s.joint[0]);
        c.g -= dark * (c.g - s.joint[1]);
        c.b -= dark * (c.b - s.joint[2]);
    }
    c.a = 1.0;
    return c;
}

Rgba shadow(double alpha) { return {0, 0, 0, kShadowAlpha * std::clamp(alpha, 0.0, 1.0)}; }

// A block's whole shadow, 62 x 62, soft on every side.
double block_shadow(double x, double y)
{
    return soft_step(x, kFade) * soft_step(62 - x, kFade) * soft_step(y, kFade) * soft_step(62 - y, kFade);
}

// A soft-edged box: 1 inside, fading over kFade on the sides asked for.
double box(double x, double y, double x0, double y0, double x1, double y1, bool left, bool top, bool right, bool bottom)
{
    if (x < x0 || x > x1 || y < y0 || y > y1)
        return 0.0;
    double a = 1.0;
    if (left)
        a *= soft_step(x - x0, kFade);
    if (top)
        a *= soft_step(y - y0, kFade);
    if (right)
        a *= soft_step(x1 - x, kFade);
    if (bottom)
        a *= soft_step(y1 - y, kFade);
    return a;
}

Rgba stone_at(const Stone& s, double x, double y) { return s.broken ? quarry_rock(s, x, y) : cobble(s, x, y); }

Rgba piece_colour(const Stone& s, int piece, double x, double y)
{
    switch (piece) {
    case 2:
    case 3:
    case 4:
        return inside_rounded(x, y, 50, kRound) >= 0 ? stone_at(s, x, y) : Rgba{};
    case 9:  // inner corner, top-left
        return (x < kRound && y < kRound && std::hypot(x - kRound, y - kRound) > kRound) ? stone_at(s, x, y) : Rgba{};
    case 10:  // inner corner, top-right
        return (x > kCobble - kRound && y < kRound && std::hypot(x - (kCobble - kRound), y - kRound) > kRound)
                   ? stone_at(s, x, y)
                   : Rgba{};
    case 14:
        return shadow(block_shadow(x + 31, y));
    case 15:
        return shadow(block_shadow(x + 31, y + 31));
    case 16:
        return shadow(block_shadow(x, y + 31));
    case 17:
        return shadow(block_shadow(x, y));
    case 18:
        return shadow(soft_step(x, kFade) * soft_step(31 - x, kFade));
    case 19:
        return y < 31 ? Rgba{} : shadow(soft_step(y - 31, kFade) * soft_step(62 - y, kFade));
    case 20:  // the upper-left block's lower-right quarter and this block's upper-left one
        // (the second reaches up to the concave corner, leaving no gap there)
        return shadow(std::max(box(x, y, 0, 0, 31, 31, false, false, true, true),
                               box(x, y, 19, 13, 50, 50, true, false, false, false)));
    case 22:  // this block's upper-right quarter and the upper-right block's lower-left one
        // (the second reaches left to the concave corner, leaving no gap there)
        return shadow(std::max(box(x, y, 0, 19, 31, 50, false, false, true, false),
                               box(x, y, 14, 0, 50, 31, false, false, false, true)));
    case 21:
        return shadow(soft_step(y, kFade) * soft_step(31 - y, kFade));
    case 23:  // a block's upper quarter beside the seam, off the piece's centre
        return shadow(box(x, y, 11, 0, 42, 31, true, false, true, false));
    default:  // the square quarter cells
        return stone_at(s, x, y);
    }
}

}  // namespace

bool paint_wall(cairo_t* cr, int width, int height, const std::vector<std::string>& args, std::string& error)
{
    const int style = args.empty() ? 0 : std::atoi(args[0].c_str());
    const int piece = args.size() > 1 ? std::atoi(args[1].c_str()) : 0;
    if (style < 1 || style > 3 || piece < 2 || piece > 23) {
        error = "@wall needs STYLE 1-3 and PIECE 2-23";
        return false;
    }
    const PieceSize size = piece_size(piece);
    if (width != size.w || height != size.h) {
        error = "@wall piece " + args[1] + " is " + std::to_string(size.w) + "x" + std::to_string(size.h);
        return false;
    }
    const Stone& s = kStones[style];
    paint_pixels(cr, width, height, [&](double x, double y) { return piece_colour(s, piece, x, y); });
    return true;
}

}  // namespace artgen
