/*
 * Shows a texture as a quad with a rectangular hit zone over it, built either at once from a ready
 * texture or on the first load_resources from texture_name. build runs only while loaded is false
 * and stays a no-op on a null texture, so a later load can retry. After the build, load_resources
 * only swaps the texture. Key handlers report a press on key down and a click on key up while the
 * mouse is inside the zone. update hands back whatever reported() gives.
 */
#include "engine/gui/image.h"

#include "engine/PRIMITIVES/mesh.h"
#include "engine/gui/control_parts.h"
#include "engine/gui/gui_services.h"
#include "engine/gui/hit_zone.h"

namespace KIX {

KC_GUI_IMAGE::KC_GUI_IMAGE(int id, const std::string& name)
    : KC_GUI_OBJECT(id), texture_name(name), anchor(ANCHOR_CENTER)
{
    type = GUI_TYPE_IMAGE;
}

KC_GUI_IMAGE::KC_GUI_IMAGE(int id, KS_TEXTURE* texture) : KC_GUI_OBJECT(id), anchor(ANCHOR_CENTER)
{
    type = GUI_TYPE_IMAGE;
    build(texture);
}

KC_GUI_IMAGE::~KC_GUI_IMAGE()
{
    delete sprite;
    delete hit_zone;
}

// The zone's size comes from the quad at this moment, so it matches the texture's size, not any
// later set_size.
void KC_GUI_IMAGE::build(KS_TEXTURE* texture)
{
    if (loaded || !texture)
        return;
    loaded = true;
    delete sprite;
    sprite = new KC_MESH(texture, transform);
    delete hit_zone;
    hit_zone = new KS_HIT_ZONE(HIT_RECT, transform, gui::quad_width(sprite), gui::quad_height(sprite), 0.0f, 0.0f);
    sprite->set_anchor(anchor, 0.0f, 0.0f);
}

void KC_GUI_IMAGE::set_texture_name(const std::string& name)
{
    // Before the build there is nothing to reload: the name alone is stored and the first
    // load_resources picks it up.
    if (!sprite) {
        texture_name = name;
        return;
    }
    // Clearing loaded first makes load_resources take the build path, so sprite and zone are
    // rebuilt to the new texture's size instead of just swapping textures.
    loaded = false;
    unload_resources();
    texture_name = name;
    load_resources();
}

void KC_GUI_IMAGE::set_texture(KS_TEXTURE* texture)
{
    if (sprite && texture)
        sprite->assign_texture(texture, transform);
}

KS_GUI_EVENT* KC_GUI_IMAGE::report_if_over(int32_t code)
{
    // Before the build no event is reported at all. Afterwards the code is replaced by EVT_NONE
    // when the mouse is outside the zone.
    if (!hit_zone)
        return nullptr;
    return report(mouse_in(hit_zone) ? code : EVT_NONE);
}

KS_GUI_EVENT* KC_GUI_IMAGE::on_key_down() { return report_if_over(EVT_PRESS); }
KS_GUI_EVENT* KC_GUI_IMAGE::on_key_up() { return report_if_over(EVT_CLICK); }
KS_GUI_EVENT* KC_GUI_IMAGE::update() { return reported(); }

void KC_GUI_IMAGE::draw() { gui::draw_world(sprite); }

void KC_GUI_IMAGE::set_size(int width, int height)
{
    // The zone keeps its size: only the drawn quad changes.
    if (sprite)
        sprite->set_size(width, height);
}

float KC_GUI_IMAGE::get_width() { return gui::quad_width(sprite); }
float KC_GUI_IMAGE::get_height() { return gui::quad_height(sprite); }

void KC_GUI_IMAGE::load_resources()
{
    KS_TEXTURE* texture = gui::get_texture(texture_name);
    // The texture is fetched on both paths; once loaded, only the quad's texture changes and the
    // zone keeps its size.
    if (loaded)
        gui::swap_texture_in(sprite, texture);
    else
        build(texture);
}

void KC_GUI_IMAGE::unload_resources() { gui::give_back_texture(sprite); }

}  // namespace KIX
