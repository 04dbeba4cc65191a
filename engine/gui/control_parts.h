// Small pieces every textured control repeats: measuring its quad, showing
// one cell of a strip, and swapping its texture between the repository's and
// the renderer's default one.
// Depends on: mesh, texture, repository (through gui_services). Null meshes
// are tolerated everywhere: a control before its first load has none.
#pragma once

namespace KIX {

class KC_MESH;
struct KS_HIT_ZONE;
struct KS_TEXTURE;
struct KS_TRANSFORM3;

namespace gui {

// x of vertex 1 - x of vertex 0, and y of vertex 2 - y of vertex 0.
float quad_width(const KC_MESH* mesh);
float quad_height(const KC_MESH* mesh);
int texture_width(const KS_TEXTURE* texture);
int texture_height(const KS_TEXTURE* texture);

// Cell `cell` of a strip of `cells` equal cells side by side, without resizing.
void show_cell(KC_MESH* mesh, int cells, int cell);
// Gives the mesh's texture back to the repository and puts the default
// texture in its place (nothing for a null mesh or a mesh already on it).
void give_back_texture(KC_MESH* mesh);
// The texture swapped in after an unload; size and cells stay.
void swap_texture_in(KC_MESH* mesh, KS_TEXTURE* texture);
void draw_world(KC_MESH* mesh);

// The quad of a five-cell strip control: one cell of the texture, centred on
// the control's transform, and the rectangle zone of that cell. Replaces any
// earlier zone.
void build_five_cell(KS_TEXTURE* texture, KS_TRANSFORM3* transform, KC_MESH*& sprite, KS_HIT_ZONE*& zone);

}  // namespace gui
}  // namespace KIX
