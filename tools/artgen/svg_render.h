// SVG rendering through librsvg onto a cairo image surface, and the shared
// step that turns a painted cairo surface into a Picture. Knows nothing of
// lists or atlases.
#pragma once

#include "tools/artgen/picture.h"

#include <string>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

namespace artgen {

// Renders the SVG file fitted into width x height pixels (its own size when
// both are 0). The CSS files, joined in order, are applied as a user
// stylesheet (rules need !important to win over the drawing's attributes).
bool render_svg(const std::string& svg_path, int width, int height, const std::vector<std::string>& style_paths,
                Picture& out, std::string& error);

// Copies an ARGB32 image surface into a Picture.
Picture picture_from_surface(cairo_surface_t* surface);

}  // namespace artgen
