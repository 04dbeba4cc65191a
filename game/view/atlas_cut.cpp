// Atlas description reading and the quad cut.
#include "game/view/atlas_cut.h"

#include "engine/PRIMITIVES/mesh.h"

#include <cstdlib>

namespace game {

namespace {

// Decimal text as atof reads it; a missing attribute reads 0.
float attribute_float(pugi::xml_node image, const char* name)
{
    return static_cast<float>(std::atof(image.attribute(name).value()));
}

}  // namespace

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

void atlas_cut(pugi::xml_node image, KIX::KC_MESH* sprite, float inset)
{
    if (!sprite)
        return;
    const float tw = sprite->width(), th = sprite->height();
    const float ax = attribute_float(image, "aX"), ay = attribute_float(image, "aY");
    const float aw = attribute_float(image, "aW"), ah = attribute_float(image, "aH");
    sprite->set_size(static_cast<int>(aw), static_cast<int>(ah));
    sprite->set_anchor(KIX::ANCHOR_CENTER, 0.0f, 0.0f);
    if (tw <= 0.0f || th <= 0.0f) {
        sprite->set_uv_rect(0.0f, 0.0f, 0.0f, 0.0f);
        return;
    }
    const float ux = ax / tw, vy = ay / th, uw = aw / tw, vh = ah / th;
    const float left = ux + inset, top = vy + inset;
    const float right_edge = ux + uw, bottom_edge = vy + vh;
    sprite->set_uv_rect(left, top, right_edge - inset, bottom_edge - inset);
    sprite->set_anchor(KIX::ANCHOR_CENTER, 0.0f, 0.0f);
}

}  // namespace game
