// The view's wall-offset reading and its reset: what set-up puts back, done
// again without touching the level, the layer switches or the sprites.
#include "game/view/field_view.h"

#include "engine/SERVICE/repository.h"
#include "game/model/level_data.h"
#include "game/view/wall_offsets.h"

namespace game {

void gField_View::load_wall_offsets()
{
    wall_offsets.clear();
    pugi::xml_document* document = KIX::g_repository ? KIX::g_repository->get_xml(WALL_OFFSETS_RESOURCE) : nullptr;
    // Without the document every piece sits at its plain distance (all 0).
    read_wall_offsets(document ? pugi::xml_node(*document) : pugi::xml_node(), wall_offsets);
    if (document)
        KIX::g_repository->release_xml(document);
}

void gField_View::reset()
{
    water_visible = false;
    water_frame = glow_frame = coin_frame = 1;
    water_frame_time = glow_frame_time = coin_frame_time = -1;
    layout();
    const int n = side_half_width;  // kept, unlike set-up
    const int rows = level ? level->fieldHeight : 0;
    side_blocks.clear();
    side_block_angles.clear();
    for (int c = 0; c < 4 * n; ++c)
        for (int r = 0; r < rows; ++r)
            side_blocks[c][r] = side_block_angles[c][r] = 0;
    lay_out_side_band(0, 2 * n - 1);
    lay_out_side_band(2 * n, 4 * n - 1);
}

}  // namespace game
