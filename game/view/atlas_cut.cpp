// Atlas description reading and the quad cut.
#include "game/view/atlas_cut.h"

#include "engine/PRIMITIVES/mesh.h"
#include "framework/xml_values.h"

#include <cmath>
#include <cstdlib>

namespace game {

namespace {

// Decimal text as atof reads it; a missing attribute, NaN and the
// infinities read 0, so no texture window is made of them.
float attribute_float(pugi::xml_node image, const char* name)
{
    const float value = static_cast<float>(std::atof(image.attribute(name).value()));
    return std::isfinite(value) ? value : 0.0f;
}

}  // namespace

int atlas_pixels(pugi::xml_node image, const char* name) { return KIX_GF::float_to_int(attribute_float(image, name)); }

bool atlas_load(pugi::xml_document& document, const char* path)
{
    const pugi::xml_parse_result result = document.load_file(path);
    if (!result)
        document.reset();
    return result && document.child("images");
}

pugi::xml_node atlas_find(const pugi::xml_document& document, const char* id)
{
    return document.child("images").find_child_by_attribute("id", id);
}

void atlas_cut(pugi::xml_node image, KIX::KC_MESH* sprite, float inset) { atlas_cut_xy(image, sprite, inset, inset); }

void atlas_cut_half_texel(pugi::xml_node image, KIX::KC_MESH* sprite)
{
    if (!sprite)
        return;
    const float tw = sprite->width(), th = sprite->height();
    atlas_cut_xy(image, sprite, tw > 0.0f ? 0.5f / tw : 0.0f, th > 0.0f ? 0.5f / th : 0.0f);
}

void atlas_cut_xy(pugi::xml_node image, KIX::KC_MESH* sprite, float inset_x, float inset_y)
{
    if (!sprite)
        return;
    const float tw = sprite->width(), th = sprite->height();
    const float ax = attribute_float(image, "aX"), ay = attribute_float(image, "aY");
    const float aw = attribute_float(image, "aW"), ah = attribute_float(image, "aH");
    sprite->set_size(atlas_pixels(image, "aW"), atlas_pixels(image, "aH"));
    sprite->set_anchor(KIX::ANCHOR_CENTER, 0.0f, 0.0f);
    if (tw <= 0.0f || th <= 0.0f) {
        sprite->set_uv_rect(0.0f, 0.0f, 0.0f, 0.0f);
        return;
    }
    const float ux = ax / tw, vy = ay / th, uw = aw / tw, vh = ah / th;
    const float left = ux + inset_x, top = vy + inset_y;
    const float right_edge = ux + uw, bottom_edge = vy + vh;
    sprite->set_uv_rect(left, top, right_edge - inset_x, bottom_edge - inset_y);
    sprite->set_anchor(KIX::ANCHOR_CENTER, 0.0f, 0.0f);
}

}  // namespace game
