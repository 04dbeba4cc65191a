// gPagesDots: the page indicator of a paged grid, one dot per page in a row
// centred on its transform, the current page's dot highlighted. The dot
// picture holds two dots side by side: the left half marks the current
// page, the right half every other page. Depends on G_SPRITE. It does not
// follow a grid by itself: its owner sets the count and steps it.
#pragma once

#include <string>

#include <pugixml.hpp>

#include "engine/core/transform.h"
#include "framework/sprite.h"

namespace KIX_GF {

class gPagesDots
{
public:
    explicit gPagesDots(const std::string& file);
    // Attribute file, child TRANSFORM (the transform's text form).
    explicit gPagesDots(pugi::xml_node element);

    void set_count(unsigned value) { count = value; }
    void next();
    void prev();
    void set_current(unsigned value) { current = value; }
    void set_position(float x, float y) { transform.set_position(x, y, 0.0f); }
    // The picture, one dot wide (half the picture), its left edge on the point.
    void load_texture();
    void release_texture() { dot.release_texture(); }
    // Nothing for fewer than two pages.
    void draw();

    unsigned get_count() const { return count; }
    unsigned get_current() const { return current; }
    KIX::KS_TRANSFORM3* get_transform() { return &transform; }
    G_SPRITE& sprite() { return dot; }

private:
    KIX::KS_TRANSFORM3 transform;
    unsigned count = 0;
    unsigned current = 0;
    G_SPRITE dot;
};

}  // namespace KIX_GF
