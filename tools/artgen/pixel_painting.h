// Per-pixel painting on a cairo image surface: the computed pictures whose
// look is a formula of the pixel position (water in the pipe channels, wall
// stones, soft shadows) fill the surface through one callback giving the
// straight-alpha colour of a point, sampled 4 x 4 times per pixel.
#pragma once

#include <functional>

typedef struct _cairo cairo_t;

namespace artgen {

struct Rgba
{
    double r = 0, g = 0, b = 0, a = 0;
};

// Calls `colour` at 16 points inside every pixel of the surface behind cr
// and writes the averaged, premultiplied result.
void paint_pixels(cairo_t* cr, int width, int height, const std::function<Rgba(double x, double y)>& colour);

// 0 at d <= 0, 1 at d >= width, smooth between.
double soft_step(double d, double width);

}  // namespace artgen
