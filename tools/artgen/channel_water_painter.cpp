// The water inside the pipe channels (`@channel_water KIND FRAME`): the seven
// pictures the field view cuts partial fills from, sized to the 24-pixel
// channels of the pipe pictures. 1 the vertical channel (24 x 50), 2 the
// horizontal one (50 x 24), 3 the end piece's water (24 x 21, rounded at the
// top, where the dead end is), 4-7 the quarter bends (their cell corner at
// the top-left, top-right, bottom-right and bottom-left; radii 13 to 37
// around it, as the pipe's bend). Ripples run along the flow and move one
// sixteenth of their 12.5-pixel period a frame, so frame 16 leads into
// frame 1 and neighbouring cells continue each other.
#include "tools/artgen/painters.h"
#include "tools/artgen/pixel_painting.h"

#include <cmath>
#include <cstdlib>

namespace artgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRipple = 12.5;

struct Size
{
    int w, h;
};
constexpr Size kSizes[8] = {{0, 0}, {24, 50}, {50, 24}, {24, 21}, {37, 37}, {36, 37}, {36, 36}, {36, 36}};

// Corner of the bend picture, in picture coordinates.
void bend_corner(int kind, double& kx, double& ky)
{
    const Size s = kSizes[kind];
    kx = (kind == 5 || kind == 6) ? s.w : 0.0;
    ky = (kind == 6 || kind == 7) ? s.h : 0.0;
}

}  // namespace

bool paint_channel_water(cairo_t* cr, int width, int height, const std::vector<std::string>& args, std::string& error)
{
    const int kind = args.empty() ? 0 : std::atoi(args[0].c_str());
    const int frame = args.size() > 1 ? std::atoi(args[1].c_str()) : 0;
    if (kind < 1 || kind > 7 || frame < 1 || frame > 16) {
        error = "@channel_water needs KIND 1-7 and FRAME 1-16";
        return false;
    }
    if (width != kSizes[kind].w || height != kSizes[kind].h) {
        error = "@channel_water " + args[0] + " is " + std::to_string(kSizes[kind].w) + "x" +
                std::to_string(kSizes[kind].h);
        return false;
    }
    const double t = (frame - 1) / 16.0;
    paint_pixels(cr, width, height, [&](double x, double y) {
        double along = 0, across = 0;  // across: -1 at the lit wall, +1 at the shaded one
        bool inside = true;
        if (kind == 1 || kind == 3) {
            along = y;
            across = (x - 12) / 12;
            if (kind == 3 && y < 12)
                inside = std::hypot(x - 12, y - 12) <= 12;
        } else if (kind == 2) {
            along = x;
            across = (y - 12) / 12;
        } else {
            double kx, ky;
            bend_corner(kind, kx, ky);
            const double r = std::hypot(x - kx, y - ky);
            inside = r >= 13 && r <= 37;
            across = (r - 25) / 12;
            along = std::atan2(std::fabs(y - ky), std::fabs(x - kx)) * 25;
        }
        if (!inside)
            return Rgba{};
        const double ripple = 0.5 + 0.5 * std::sin(2 * kPi * (along / kRipple - t));
        const double depth = 0.45 + 0.2 * ripple - 0.3 * across * across;
        Rgba c{0.08 + 0.4 * depth, 0.38 + 0.45 * depth, 0.80 + 0.2 * depth, 0.93};
        // A glint along the lit side.
        const double glint = std::exp(-std::pow((across + 0.45) / 0.18, 2)) * (0.35 + 0.3 * ripple);
        c.r += glint;
        c.g += glint;
        c.b += glint;
        return c;
    });
    return true;
}

}  // namespace artgen
