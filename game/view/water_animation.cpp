// The water strip's frames, schedule and eight copies.
#include "game/view/water_animation.h"

#include "engine/PRIMITIVES/mesh.h"
#include "engine/SERVICE/repository.h"
#include "framework/xml_values.h"
#include "game/model/config.h"
#include "game/view/atlas_cut.h"

#include <string>

namespace game {

namespace {
// The two colours differ only in the top byte: the frame on show is set opaque, every other frame
// clear.
constexpr KIX::u32 OPAQUE_WHITE = 0xFFFFFFFFu;
constexpr KIX::u32 CLEAR_WHITE = 0x00FFFFFFu;
}  // namespace

gWater_Animation::~gWater_Animation() { free_frames(); }

// Each frame's texture is handed back to the repository before its mesh is deleted; nulls are
// skipped.
void gWater_Animation::free_frames()
{
    for (auto& [number, sprite] : frames) {
        if (!sprite)
            continue;
        if (KIX::g_repository)
            KIX::g_repository->release_texture(sprite->get_texture());
        delete sprite;
        sprite = nullptr;
    }
    frames.clear();
}

void gWater_Animation::build()
{
    free_frames();  // a second build must not leak the first one's frames
    pos_x = -7.0f;
    pos_y = 0.0f;
    pugi::xml_document atlas;
    atlas_load(atlas);
    for (int i = 1; i <= FRAME_COUNT; ++i) {
        // Each frame fetches the atlas texture on its own, which matches the one release per frame
        // in free_frames.
        KIX::KS_TEXTURE* texture =
            KIX::g_repository ? KIX::g_repository->get_texture(GAME_ELEMENTS_ATLAS_TEXTURE) : nullptr;
        auto* sprite = new KIX::KC_MESH(texture, nullptr);
        frames[i] = sprite;
        // Frame i is cut from the atlas entry "main_animations_water_i", for i from 1 to 15.
        const std::string id = "main_animations_water_" + std::to_string(i);
        atlas_cut(atlas_find(atlas, id.c_str()), sprite);
        sprite->set_anchor(KIX::ANCHOR_TOP_LEFT, 0.0f, 0.0f);
        sprite->set_color(CLEAR_WHITE);
    }
    frame_time = fGetConfig()->get_float("waterAnimationFrameTime");
    current_frame = 1;
    frames[1]->set_color(OPAQUE_WHITE);
    // Zero means no switch is scheduled, so the first update only sets the time of the first
    // switch.
    next_switch = 0;
}

void gWater_Animation::update(int now)
{
    if (next_switch == 0)
        next_switch = KIX_GF::float_to_int(static_cast<float>(now) + 1000.0f * frame_time, now);
    if (now < next_switch)
        return;
    const int previous = current_frame;
    // After frame 15 the strip wraps back to frame 1.
    current_frame = previous + 1 > FRAME_COUNT ? 1 : previous + 1;
    if (auto it = frames.find(previous); it != frames.end() && it->second)
        it->second->set_color(CLEAR_WHITE);
    if (auto it = frames.find(current_frame); it != frames.end() && it->second)
        it->second->set_color(OPAQUE_WHITE);
    // The next switch is counted from now and not from the missed time, so a late tick advances
    // one frame only.
    next_switch = KIX_GF::float_to_int(static_cast<float>(now) + 1000.0f * frame_time, now);
}

void gWater_Animation::reset()
{
    current_frame = 1;
    if (auto it = frames.find(1); it != frames.end() && it->second)
        it->second->set_color(OPAQUE_WHITE);
    next_switch = 0;
}

void gWater_Animation::draw()
{
    // Before build the map is empty and nothing is drawn.
    auto it = frames.find(current_frame);
    if (it == frames.end() || !it->second)
        return;  // not built yet
    KIX::KC_MESH* sprite = it->second;
    for (int k = 0; k < COPIES; ++k) {
        // One mesh is moved and drawn eight times; with pos_x = -7 the copies start at -7, 165, …
        // up to 1197.
        sprite->set_position(pos_x + COPY_PITCH * static_cast<float>(k), pos_y, 0.0f);
        sprite->draw();
    }
}

}  // namespace game
