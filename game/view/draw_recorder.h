// game::gDraw_Recorder: a list of what the field view drew, one record per
// sprite draw (its atlas id, where it was placed, its turn, scale, colour,
// quad size and texture window), read back from the sprite at the moment it
// was drawn. Tests and tools attach one to a view to check passes as lists
// without a window. Depends on KC_MESH only; it draws nothing itself.
#pragma once

#include "engine/core/types.h"

#include <string>
#include <vector>

namespace KIX {
class KC_MESH;
}

namespace game {

struct gDraw_Record
{
    std::string id;        // atlas id, or the texture name of a whole-image sprite
    float x = 0, y = 0;    // the transform's position (the pivot on screen)
    float angle = 0;       // radians, clockwise on screen
    float sx = 1, sy = 1;  // scale
    KIX::u32 color = 0;    // colour word of the first vertex, 0xAARRGGBB
    float w = 0, h = 0;    // quad size in pixels
    float u0 = 0, v0 = 0;  // texture coordinates of the top-left corner
    float u1 = 0, v1 = 0;  // and of the bottom-right corner
    int anchor = 0;        // anchor code
};

class gDraw_Recorder
{
public:
    // Appends the state of `mesh` under `id`.
    void record(const std::string& id, const KIX::KC_MESH& mesh);
    void clear() { records.clear(); }
    // The records whose id starts with `prefix`, in draw order.
    std::vector<gDraw_Record> with_prefix(const std::string& prefix) const;

    std::vector<gDraw_Record> records;
};

}  // namespace game
