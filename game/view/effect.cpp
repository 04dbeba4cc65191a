// Bursts and explosions.
#include "game/view/effect.h"

#include "engine/PRIMITIVES/mesh.h"
#include "engine/SERVICE/repository.h"
#include "framework/xml_values.h"
#include "game/model/config.h"
#include "game/view/atlas_cut.h"

#include <string>

namespace game {

namespace {

// With no repository the texture is null, and build hands that null to the new mesh as it is.
KIX::KS_TEXTURE* take_texture(const char* name)
{
    return KIX::g_repository ? KIX::g_repository->get_texture(name) : nullptr;
}

// Returns the texture use taken by take_texture; meshes with no texture, or with no repository,
// are skipped.
void give_back(KIX::KC_MESH* mesh)
{
    if (KIX::g_repository && mesh && mesh->get_texture())
        KIX::g_repository->release_texture(mesh->get_texture());
}

// A broken frame time (NaN, or a sum past the int range) gives a frame due
// now or at the clock's far end instead of an undefined cast.
int frame_due(float frame_time, int now)
{
    // The due time is now plus frame_time seconds in ms; for example, 0.08 s at now 5000 gives
    // 5080.
    return KIX_GF::float_to_int(frame_time * 1000.0f + static_cast<float>(now), now);
}

}  // namespace

gEffect::~gEffect() { release(); }

void gEffect::release()
{
    // Particles hold no textures. The frame quads and the shared quad must give back their texture
    // use before they are destroyed, so give_back runs before frames.clear() and before delete.
    particles.clear();
    for (auto& [key, quad] : frames)
        give_back(quad.get());
    frames.clear();
    if (mesh) {
        give_back(mesh);
        delete mesh;
        mesh = nullptr;
    }
}

void gEffect::build(int kind_, float x_, float y_)
{
    // build may run again on a live effect; release drops the previous particles, frames and quad
    // first.
    release();
    kind = kind_;
    x = x_;
    y = y_;
    if (kind == EFFECT_COIN_BURST || kind == EFFECT_STAR_BURST) {
        mesh = new KIX::KC_MESH(take_texture(kind == EFFECT_COIN_BURST ? COIN_TEXTURE : STAR_TEXTURE), nullptr);
        mesh->set_anchor(KIX::ANCHOR_CENTER, 0.0f, 0.0f);
        // Particle keys run 1..particleCount, and init uses the key as the index that picks the
        // drift direction.
        for (int i = 1; i <= particleCount; ++i) {
            auto particle = std::make_unique<gEffect_Particle>();
            // Each burst particle gets a life of 1 s.
            particle->init(i, kind, x, y, 1.0f);
            particles[i] = std::move(particle);
        }
    } else if (kind == EFFECT_EXPLOSION) {
        for (int i = 1; i <= EXPLOSION_FRAMES; ++i) {
            auto quad = std::make_unique<KIX::KC_MESH>(take_texture(GAME_ELEMENTS_ATLAS_TEXTURE), nullptr);
            atlas_cut(atlas_image(("main_animations_explosion_" + std::to_string(i)).c_str()), quad.get());
            quad->set_position(x, y, 0.0f);
            // Every frame starts white with alpha 0; afterwards only the current frame is made
            // opaque.
            quad->set_color(0x00FFFFFFu);
            frames[i] = std::move(quad);
        }
        frameTime = fGetConfig()->get_float("explosionAnimationFrameTime");
        frame = 1;
        frames[1]->set_color(0xFFFFFFFFu);
        // A value of 0 marks the next frame as not yet scheduled, so the first update schedules it
        // from its own now.
        nextFrameMs = 0;
    }
}

bool gEffect::update(int now)
{
    if (kind == EFFECT_COIN_BURST || kind == EFFECT_STAR_BURST) {
        for (auto it = particles.begin(); it != particles.end();) {
            // step returns true once a particle's life is over; the particle is erased at once so
            // draw never sees it.
            if (it->second->step(now))
                it = particles.erase(it);
            else
                ++it;
        }
        // A burst ends when its map is empty; with particleCount 0 it ends at the first update.
        return particles.empty();
    }
    if (kind != EFFECT_EXPLOSION)
        return false;
    // A frame time of 0 (missing from the data) shows one frame per update.
    if (nextFrameMs == 0)
        nextFrameMs = frame_due(frameTime, now);
    if (now < nextFrameMs)
        return false;
    ++frame;
    // The advance past frame 9 reports the effect finished; frame is then 10, which has no quad in
    // frames.
    if (frame > EXPLOSION_FRAMES)
        return true;
    // frame - 1 is at least 1 here because frame starts at 1 and has just been incremented.
    frames[frame - 1]->set_color(0x00FFFFFFu);
    frames[frame]->set_color(0xFFFFFFFFu);
    nextFrameMs = frame_due(frameTime, now);
    return false;
}

void gEffect::draw()
{
    if (kind == EFFECT_COIN_BURST || kind == EFFECT_STAR_BURST) {
        if (!mesh)
            return;
        for (const auto& [key, p] : particles) {
            // Particles still in their delay are skipped. The one shared quad is re-placed,
            // recoloured and rescaled for each particle before it is drawn.
            if (!p->started)
                continue;
            mesh->set_position(p->x, p->y, 0.0f);
            mesh->set_color(p->color.argb());
            mesh->set_scale(p->scale, p->scale, 1.0f);
            mesh->draw();
        }
    } else if (kind == EFFECT_EXPLOSION) {
        const auto it = frames.find(frame);
        if (it != frames.end())
            it->second->draw();
    }
}

void gEffect::move(float dx, float dy)
{
    if (kind == EFFECT_COIN_BURST || kind == EFFECT_STAR_BURST) {
        for (auto& [key, p] : particles)
            p->move(dx, dy);
    } else if (kind == EFFECT_EXPLOSION) {
        for (auto& [key, quad] : frames) {
            // Frames without a transform stay where they are.
            const KIX::KS_TRANSFORM3* t = quad->get_transform();
            if (t)
                quad->set_position(t->pos.x + dx, t->pos.y + dy, 0.0f);
        }
    }
}

}  // namespace game
