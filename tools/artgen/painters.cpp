// The painter registry and the dispatch of list entries.
#include "tools/artgen/painters.h"

#include "tools/artgen/svg_render.h"

#include <cairo.h>

namespace artgen {

namespace {

// Pairs a painter name, as written in the list entry without its '@', with the function that draws
// it.
struct NamedPainter
{
    const char* name;
    Painter painter;
};

// find_painter searches this table from the top, so if a name were listed twice only its first
// entry would ever be used.
const NamedPainter kPainters[] = {
    {"pipe", paint_pipe},
    {"explosion", paint_explosion},
    {"field", paint_field},
    {"water_strip", paint_water_strip},
    {"channel_water", paint_channel_water},
    {"wall", paint_wall},
};

}  // namespace

// A plain linear comparison over the table; any name not listed, the empty one included, gives
// null.
Painter find_painter(const std::string& name)
{
    for (const auto& p : kPainters)
        if (name == p.name)
            return p.painter;
    return nullptr;
}

bool render_entry(const ArtEntry& entry, Picture& out, std::string& error)
{
    // An entry with no painter name is an SVG; its width and height go through unchanged, and
    // render_svg reads a zero in either as "use the SVG's own size".
    if (entry.painter.empty())
        return render_svg(entry.svg_path, entry.width, entry.height, entry.style_paths, out, error);
    const Painter painter = find_painter(entry.painter);
    if (!painter) {
        error = "unknown painter '@" + entry.painter + "'";
        return false;
    }
    // A new cairo image surface starts fully transparent, which gives each painter the cleared
    // surface it expects.
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, entry.width, entry.height);
    cairo_t* cr = cairo_create(surface);
    const bool ok = painter(cr, entry.width, entry.height, entry.args, error);
    // The context is destroyed before the pixels are copied out; on failure `out` keeps whatever
    // it held before.
    cairo_destroy(cr);
    if (ok)
        out = picture_from_surface(surface);
    cairo_surface_destroy(surface);
    return ok;
}

}  // namespace artgen
