/*
 * Shows one texture as a mesh quad on the panel's transform, with a matching hit zone. It is built
 * from a texture given at construction, or by name on the first load_resources; later loads only
 * swap the texture into the existing mesh. set_size and set_texture keep the mesh, the
 * width/height fields and the hit zone in step, while get_width and get_height read the mesh
 * itself.
 */
#include "engine/gui/panel.h"

#include "engine/PRIMITIVES/mesh.h"
#include "engine/gui/control_parts.h"
#include "engine/gui/gui_services.h"
#include "engine/gui/hit_zone.h"

namespace KIX {

KC_GUI_PANEL::KC_GUI_PANEL(int id, const std::string& name)
    : KC_GUI_DRAGGABLE(id, GUI_TYPE_PANEL, true), texture_name(name)
{}

KC_GUI_PANEL::KC_GUI_PANEL(int id, KS_TEXTURE* texture) : KC_GUI_DRAGGABLE(id, GUI_TYPE_PANEL, true) { build(texture); }

KC_GUI_PANEL::KC_GUI_PANEL(int id) : KC_GUI_DRAGGABLE(id, GUI_TYPE_PANEL, true) {}

KC_GUI_PANEL::~KC_GUI_PANEL() { delete image; }

void KC_GUI_PANEL::build(KS_TEXTURE* texture)
{
    // A null texture leaves loaded false, so the next load_resources tries build again.
    if (!texture)
        return;
    loaded = true;
    image = new KC_MESH(texture, transform);
    image->set_anchor(ANCHOR_CENTER, 0.0f, 0.0f);
    width = gui::texture_width(texture);
    height = gui::texture_height(texture);
    hit_zone = new KS_HIT_ZONE(HIT_RECT, transform, static_cast<float>(width), static_cast<float>(height), 0.0f, 0.0f);
}

void KC_GUI_PANEL::set_texture(KS_TEXTURE* texture)
{
    // Needs a built mesh; the panel then takes the new texture's own size.
    if (!image || !texture)
        return;
    image->set_texture(texture);
    set_size(gui::texture_width(texture), gui::texture_height(texture));
}

void KC_GUI_PANEL::set_size(int w, int h)
{
    width = w;
    height = h;
    if (image) {
        image->set_size(w, h);
        image->set_anchor(ANCHOR_CENTER, 0.0f, 0.0f);
    }
    if (hit_zone) {
        hit_zone->set_width(static_cast<float>(w));
        hit_zone->set_height(static_cast<float>(h));
    }
}

// Reads the mesh's quad, not the width and height fields.
float KC_GUI_PANEL::get_width() { return gui::quad_width(image); }
float KC_GUI_PANEL::get_height() { return gui::quad_height(image); }
void KC_GUI_PANEL::draw() { gui::draw_world(image); }

void KC_GUI_PANEL::load_resources()
{
    KS_TEXTURE* texture = gui::get_texture(texture_name);
    if (loaded)
        gui::swap_texture_in(image, texture);
    else
        build(texture);
}

void KC_GUI_PANEL::unload_resources() { gui::give_back_texture(image); }

}  // namespace KIX
