// The sprite catalogue of the field view: every element sprite cut from the
// game elements atlas and the decoration atlas of the level's set, the tile
// measures and layout, and the program-wide cell highlight. Missing atlases
// or ids give empty sprites; nothing stops the loading.
#include "engine/PRIMITIVES/mesh.h"
#include "engine/SERVICE/repository.h"
#include "game/model/game_globals.h"
#include "game/view/atlas_cut.h"
#include "game/view/element_ids.h"
#include "game/view/element_sprite.h"
#include "game/view/field_view.h"

namespace game {

// The program-wide highlight mesh. It belongs to this file and is freed only through
// release_cell_highlight.
KIX::KC_MESH* g_cell_highlight = nullptr;

// Returns the highlight's texture to the repository, if both exist, before deleting the mesh. A
// second call finds the pointer null and returns.
void release_cell_highlight()
{
    if (!g_cell_highlight)
        return;
    if (g_cell_highlight->get_texture() && KIX::g_repository)
        KIX::g_repository->release_texture(g_cell_highlight->get_texture());
    delete g_cell_highlight;
    g_cell_highlight = nullptr;
}

namespace {

void replace_cell_highlight()
{
    // Without a repository the mesh is still made, with a null texture.
    KIX::KS_TEXTURE* t = KIX::g_repository ? KIX::g_repository->get_texture(CELL_HIGHLIGHT_TEXTURE) : nullptr;
    // The new mesh is built before the old one is released, and the global is reassigned only
    // after the release.
    auto* highlight = new KIX::KC_MESH(t, nullptr);
    release_cell_highlight();
    g_cell_highlight = highlight;
    g_cell_highlight->set_scale(0.65f, 0.65f, 1.0f);
}

}  // namespace

void gField_View::load_sprites()
{
    const char* elements = GAME_ELEMENTS_ATLAS_TEXTURE;
    pugi::xml_document atlas;
    atlas_load(atlas, GAME_ELEMENTS_ATLAS_XML);

    replace_cell_highlight();
    // Hover coordinates of -1 mean no cell is hovered after a reload.
    cell_highlight_made = g_cell_highlight;
    hover_cell_x = hover_cell_y = -1.0f;

    // Pipes 1 to 17 and frames 1 to 12 are cut in the same loop.
    for (int n = 1; n <= 17; ++n) {
        pipe_sprites[n].reset(cut_element(atlas, elements, pipe_sprite_id(n)));
        if (n <= 12)
            frame_sprites[n].reset(cut_element(atlas, elements, frame_sprite_id(n)));
    }
    for (int key = 1; key <= 7; ++key)
        active_frame_sprites[key].reset(cut_element(atlas, elements, active_frame_id(key)));

    // Eight obstacle types of 23 pieces each, in the style of the current level, cut with a
    // half-texel inset. Pieces 14 to 17 are the shadow corner quarters that draw_shadows places by
    // their top-left corner.
    obstacle3_style_loaded = obstacle3_style(g_current_level);
    for (int t = 1; t <= 8; ++t)
        for (int p = 1; p <= 23; ++p) {
            const std::string id = obstacle_sprite_id(t, p, obstacle3_style_loaded);
            auto* sprite = new gElement_Sprite(elements, id);
            atlas_cut_half_texel(atlas_find(atlas, id.c_str()), sprite->mesh);
            if (p >= 14 && p <= 17)
                sprite->mesh->set_anchor(KIX::ANCHOR_TOP_LEFT, 0.0f, 0.0f);
            obstacle_sprites[t][p].reset(sprite);
        }

    // Water sprites are anchored top-left. Each frame's texture window is kept as left, top, width
    // and height, taken from quad vertices 0 and 2, and set_water_window later cuts sub-rectangles
    // from it. A sprite with no quad records no window, and set_water_window then skips it.
    for (int k = 1; k <= 7; ++k) {
        for (int f = 1; f <= 16; ++f) {
            gElement_Sprite* sprite = cut_element(atlas, elements, water_sprite_id(k, f));
            sprite->mesh->set_anchor(KIX::ANCHOR_TOP_LEFT, 0.0f, 0.0f);
            const KIX::KS_VERTEX* q = sprite->mesh->quad;
            if (q)
                water_windows[k][f] = {q[0].u, q[0].v, q[2].u - q[0].u, q[2].v - q[0].v};
            water_sprites[k][f].reset(sprite);
        }
        // The pixel size of each water kind is taken from its first frame.
        const KIX::KC_MESH* first = water_sprites[k][1]->mesh;
        water_sizes[k] = {static_cast<int>(first->width()), static_cast<int>(first->height())};
    }

    for (int f = 1; f <= 3; ++f)
        glow_sprites[f].reset(cut_element(atlas, elements, glow_sprite_id(f)));
    for (int f = 1; f <= 4; ++f)
        coin_sprites[f].reset(cut_element(atlas, elements, coin_sprite_id(f)));

    tile_style_loaded = tile_style(g_current_level);
    // A single tile sprite; its pixel size comes from the atlas entry's "aW" and "aH" attributes
    // before lay_out_tiles runs.
    tile_count = 1;
    const std::string tile_id = tile_sprite_id(tile_style_loaded);
    tile_sprites[1].reset(cut_element(atlas, elements, tile_id));
    const pugi::xml_node tile = atlas_find(atlas, tile_id.c_str());
    tile_width = atlas_pixels(tile, "aW");
    tile_height = atlas_pixels(tile, "aH");
    lay_out_tiles();

    // The decoration set follows from the tile style and is cut from its own atlas.
    decor_set_loaded = decoration_set(tile_style_loaded);
    pugi::xml_document decor_atlas;
    atlas_load(decor_atlas, decor_atlas_xml(decor_set_loaded));
    for (int n = 1; n <= 18; ++n)
        decor_sprites[n].reset(
            cut_element(decor_atlas, decor_atlas_texture(decor_set_loaded), decor_sprite_id(decor_set_loaded, n)));

    open_connection_sprite.reset(cut_element(atlas, elements, OPEN_CONNECTION_ID));
}

}  // namespace game
