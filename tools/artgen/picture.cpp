// PNG output through cairo's own writer, which un-premultiplies and writes no
// time stamp.
#include "tools/artgen/picture.h"

#include <cairo.h>

#include <cstring>

namespace artgen {

bool write_png(const Picture& picture, const std::string& path, std::string& error)
{
    // A zero or negative size is refused before any surface is made, and the message names the
    // file that would have been written.
    if (picture.width <= 0 || picture.height <= 0) {
        error = "empty picture for " + path;
        return false;
    }
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        error = "cannot make a surface for " + path;
        return false;
    }
    // Pixels are written straight into cairo's memory, so the surface is flushed first and marked
    // dirty afterwards, letting cairo see the change.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    // Copied row by row because a cairo row may be longer than width x 4 bytes (its stride), while
    // Picture rows have no padding.
    for (int y = 0; y < picture.height; ++y)
        std::memcpy(data + static_cast<size_t>(y) * static_cast<size_t>(stride),
                    &picture.pixels[static_cast<size_t>(y) * picture.width], static_cast<size_t>(picture.width) * 4);
    cairo_surface_mark_dirty(surface);
    // The status is taken before the surface is freed, and any failure carries cairo's own text
    // for it.
    const cairo_status_t status = cairo_surface_write_to_png(surface, path.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        error = "cannot write " + path + ": " + cairo_status_to_string(status);
        return false;
    }
    return true;
}

}  // namespace artgen
