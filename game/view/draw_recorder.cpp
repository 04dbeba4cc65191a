// Reading a mesh's placement back into a record.
#include "game/view/draw_recorder.h"

#include "engine/PRIMITIVES/mesh.h"

namespace game {

void gDraw_Recorder::record(const std::string& id, const KIX::KC_MESH& mesh)
{
    // Each field keeps its default (position 0, scale 1, colour 0, empty texture window) when the
    // mesh has no transform or no quad.
    gDraw_Record r;
    r.id = id;
    if (const KIX::KS_TRANSFORM3* t = mesh.get_transform()) {
        r.x = t->pos.x;
        r.y = t->pos.y;
        r.angle = t->rotation.z;
        r.sx = t->scale.x;
        r.sy = t->scale.y;
    }
    if (mesh.quad != nullptr) {
        r.color = mesh.quad[0].color.value;
        r.u0 = mesh.quad[0].u;
        r.v0 = mesh.quad[0].v;
        // The texture window takes vertex 0 and vertex 2, the pair the record treats as opposite
        // corners.
        r.u1 = mesh.quad[2].u;
        r.v1 = mesh.quad[2].v;
    }
    r.w = mesh.width();
    r.h = mesh.height();
    r.anchor = mesh.anchor;
    records.push_back(r);
}

std::vector<gDraw_Record> gDraw_Recorder::with_prefix(const std::string& prefix) const
{
    std::vector<gDraw_Record> out;
    for (const auto& r : records)
        if (r.id.compare(0, prefix.size(), prefix) == 0)
            out.push_back(r);
    return out;
}

}  // namespace game
