// game::gEffect: one short-lived effect at a screen point: a burst of nine
// coins or nine stars (particles drawn through one shared quad) or a
// nine-frame explosion cut from the game elements atlas. Particles start and
// end by the game clock (ms) passed to update; they move by the frame step.
// Depends on KC_MESH, the repository, the atlas description and the
// configuration ("explosionAnimationFrameTime"). Owned by gEffects_Manager.
#pragma once

#include "engine/PRIMITIVES/mesh.h"
#include "game/view/effect_particle.h"

#include <map>
#include <memory>

namespace game {

enum : int
{
    EFFECT_COIN_BURST = 0,
    EFFECT_STAR_BURST = 1,
    EFFECT_EXPLOSION = 2,
};

inline constexpr const char* COIN_TEXTURE = "graphics/main/interface coin.png";
inline constexpr const char* STAR_TEXTURE = "graphics/main/interface star.png";
inline constexpr int EFFECT_PARTICLES = 9;
inline constexpr int EXPLOSION_FRAMES = 9;

class gEffect
{
public:
    gEffect() = default;
    ~gEffect();
    gEffect(const gEffect&) = delete;
    gEffect& operator=(const gEffect&) = delete;

    void build(int kind, float x, float y);
    // True once the effect has finished (a burst's last particle ended, the
    // explosion's ninth frame ran out). An unknown kind never finishes.
    bool update(int now_ms);
    void draw();
    // Particles (started or not) and explosion frames move; x, y stay.
    void move(float dx, float dy);

    KIX::KC_MESH* mesh = nullptr;  // the shared quad of a burst; owned
    float x = 0.0f, y = 0.0f;
    int particleCount = EFFECT_PARTICLES;
    int kind = 0;
    std::map<int, std::unique_ptr<gEffect_Particle>> particles;
    std::map<int, std::unique_ptr<KIX::KC_MESH>> frames;
    float frameTime = 0.0f;
    int frame = 0;
    int nextFrameMs = 0;

private:
    void release();
};

}  // namespace game
