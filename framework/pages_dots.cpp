// gPagesDots: stepping and drawing the row of dots (see the header).
#include "framework/pages_dots.h"

#include "engine/platform/texture.h"

namespace KIX_GF {

using namespace KIX;

gPagesDots::gPagesDots(const std::string& file) : dot(file) {}

gPagesDots::gPagesDots(pugi::xml_node element)
{
    if (pugi::xml_attribute file = element.attribute("file"))
        dot.set_file(file.value());
    if (pugi::xml_node text = element.child("TRANSFORM"))
        transform.by_str(text.child_value());
}

void gPagesDots::next()
{
    // Never past the last page, also with no pages at all.
    if (current + 1 < count)
        ++current;
}

void gPagesDots::prev()
{
    if (current > 0)
        --current;
}

void gPagesDots::load_texture()
{
    dot.load_texture();
    if (const KS_TEXTURE* t = dot.get_texture())
        dot.set_width(static_cast<float>(t->size.x / 2));
    dot.set_hot_spot(HS_ML);
}

void gPagesDots::draw()
{
    if (count < 2)
        return;
    const KS_TRANSFORM3 place = transform.world(false, false, false);
    const float w = dot.get_width();
    const float x0 = place.pos.x - w * static_cast<float>(count / 2);
    for (unsigned i = 0; i < count; ++i) {
        dot.set_frame(2, 1, i == current ? 0 : 1);
        dot.draw_at(x0 + w * static_cast<float>(i), place.pos.y, 0.0f, 1.0f, 1.0f);
    }
}

}  // namespace KIX_GF
