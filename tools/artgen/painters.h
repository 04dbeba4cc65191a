// Procedural pictures: drawings that are computed rather than drawn by hand
// (pipes from their openings, explosion frames from their time), painted
// with cairo. A painter is found by its name in the art list ("@pipe 7").
// Also the one place that turns any art-list entry into a Picture.
#pragma once

#include "tools/artgen/art_list.h"
#include "tools/artgen/picture.h"

#include <string>
#include <vector>

typedef struct _cairo cairo_t;

namespace artgen {

// Paints onto a cleared width x height ARGB surface; false with a message
// when the arguments make no sense.
using Painter = bool (*)(cairo_t* cr, int width, int height, const std::vector<std::string>& args, std::string& error);

// The painter of that name, or null.
Painter find_painter(const std::string& name);

// The painters themselves (each in its own file).
bool paint_pipe(cairo_t* cr, int width, int height, const std::vector<std::string>& args, std::string& error);
bool paint_explosion(cairo_t* cr, int width, int height, const std::vector<std::string>& args, std::string& error);
bool paint_field(cairo_t* cr, int width, int height, const std::vector<std::string>& args, std::string& error);
bool paint_water_strip(cairo_t* cr, int width, int height, const std::vector<std::string>& args, std::string& error);
bool paint_channel_water(cairo_t* cr, int width, int height, const std::vector<std::string>& args, std::string& error);
bool paint_wall(cairo_t* cr, int width, int height, const std::vector<std::string>& args, std::string& error);

// Renders one list entry: its SVG through librsvg, or its painter.
bool render_entry(const ArtEntry& entry, Picture& out, std::string& error);

// A small fixed pseudo-random sequence, so computed pictures never change
// from one build to the next.
class Dice
{
public:
    explicit Dice(unsigned seed) : state_(seed * 2654435761u + 12345u) {}
    double next()  // in [0, 1)
    {
        state_ = state_ * 1664525u + 1013904223u;
        return (state_ >> 8) / 16777216.0;
    }
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }

private:
    unsigned state_;
};

}  // namespace artgen
