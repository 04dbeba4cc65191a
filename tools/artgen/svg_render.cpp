// librsvg 2.5x document rendering: the viewport is the whole picture and the
// SVG keeps its own aspect-ratio rule inside it.
#include "tools/artgen/svg_render.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

namespace artgen {

// Copies w x 4 bytes per row out of an ARGB32 image surface, dropping cairo's row padding and
// keeping the values premultiplied. The caller still owns the surface and must destroy it.
Picture picture_from_surface(cairo_surface_t* surface)
{
    cairo_surface_flush(surface);
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    Picture p(w, h);
    for (int y = 0; y < h; ++y)
        std::memcpy(&p.pixels[static_cast<size_t>(y) * w], data + static_cast<size_t>(y) * stride,
                    static_cast<size_t>(w) * 4);
    return p;
}

bool render_svg(const std::string& svg_path, int width, int height, const std::vector<std::string>& style_paths,
                Picture& out, std::string& error)
{
    GError* gerr = nullptr;
    // On failure the message is librsvg's GError text when there is one, which is then freed.
    RsvgHandle* handle = rsvg_handle_new_from_file(svg_path.c_str(), &gerr);
    if (!handle) {
        error = svg_path + ": " + (gerr ? gerr->message : "cannot read");
        if (gerr)
            g_error_free(gerr);
        return false;
    }
    // All stylesheets are joined in the given order, each followed by a newline, and set once as a
    // single sheet. On any failure the error names the first path, whichever file failed.
    if (!style_paths.empty()) {
        std::ostringstream css;
        bool read = true;
        for (const auto& path : style_paths) {
            std::ifstream in(path, std::ios::binary);
            css << in.rdbuf() << "\n";
            // Becomes false once any stream is no longer good, for example a file that could not
            // be opened.
            read = read && in.good();
        }
        const std::string text = css.str();
        if (!read ||
            !rsvg_handle_set_stylesheet(handle, reinterpret_cast<const guint8*>(text.data()), text.size(), &gerr)) {
            error = style_paths.front() + ": " + (gerr ? gerr->message : "cannot read the stylesheet");
            if (gerr)
                g_error_free(gerr);
            g_object_unref(handle);
            return false;
        }
    }
    // A zero in either dimension replaces both with the SVG's intrinsic size, rounded up (31.2 x
    // 16 becomes 32 x 16). A missing size or one under a pixel is refused.
    if (width == 0 || height == 0) {
        gdouble w = 0, h = 0;
        if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) || w < 1 || h < 1) {
            error = svg_path + ": no size of its own; give WxH";
            g_object_unref(handle);
            return false;
        }
        width = static_cast<int>(std::ceil(w));
        height = static_cast<int>(std::ceil(h));
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    // When the given WxH differs from the SVG's own size, librsvg scales the document to fit this
    // viewport.
    const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
    const bool ok = rsvg_handle_render_document(handle, cr, &viewport, &gerr);
    // The context is destroyed before the pixels are copied out. The surface and the handle are
    // released on both the success and the failure path.
    cairo_destroy(cr);
    if (ok)
        out = picture_from_surface(surface);
    else {
        error = svg_path + ": " + (gerr ? gerr->message : "cannot render");
        if (gerr)
            g_error_free(gerr);
    }
    cairo_surface_destroy(surface);
    g_object_unref(handle);
    return ok;
}

}  // namespace artgen
