/*
 * Null-tolerant helpers over KC_MESH that the textured controls share: sizes, frame selection,
 * texture hand-back and swap, drawing, and the setup of five-cell strip controls.
 */
#include "engine/gui/control_parts.h"

#include "engine/PRIMITIVES/mesh.h"
#include "engine/gui/gui_services.h"
#include "engine/gui/hit_zone.h"
#include "engine/platform/texture.h"

namespace KIX::gui {

float quad_width(const KC_MESH* mesh) { return mesh ? mesh->width() : 0.0f; }
float quad_height(const KC_MESH* mesh) { return mesh ? mesh->height() : 0.0f; }
int texture_width(const KS_TEXTURE* texture) { return texture ? texture->size.x : 0; }
int texture_height(const KS_TEXTURE* texture) { return texture ? texture->size.y : 0; }

void show_cell(KC_MESH* mesh, int cells, int cell)
{
    if (mesh)
        mesh->set_frame(cells, 1, cell, false);
}

void give_back_texture(KC_MESH* mesh)
{
    if (!mesh)
        return;
    // A mesh already on the default texture has nothing to give back, so a second unload in a row
    // does nothing.
    KS_TEXTURE* fallback = default_texture();
    if (mesh->get_texture() == fallback)
        return;
    release_texture(mesh->get_texture());
    // Without a renderer there is no stand-in; the mesh keeps what it had.
    if (fallback)
        mesh->set_texture(fallback);
}

void swap_texture_in(KC_MESH* mesh, KS_TEXTURE* texture)
{
    if (mesh && texture)
        mesh->set_texture(texture);
}

void draw_world(KC_MESH* mesh)
{
    if (mesh)
        mesh->draw_world();
}

void build_five_cell(KS_TEXTURE* texture, KS_TRANSFORM3* transform, KC_MESH*& sprite, KS_HIT_ZONE*& zone)
{
    sprite = new KC_MESH(texture, transform);
    // One of five equal cells: a 200-by-40 texture gives a 40-by-40 quad and hit zone.
    const float cell_width = 0.2f * sprite->width();
    const float height = sprite->height();
    // Deleting the old zone first lets this run again on a control that already has one.
    delete zone;
    zone = new KS_HIT_ZONE(HIT_RECT, transform, cell_width, height, 0.0f, 0.0f);
    sprite->set_size(static_cast<int>(cell_width), static_cast<int>(height));
    sprite->set_anchor(ANCHOR_CENTER, 0.0f, 0.0f);
}

}  // namespace KIX::gui
