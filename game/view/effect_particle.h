// game::gEffect_Particle: one coin or star of a burst. It waits a random
// delay after the burst's first update, then drifts sideways, rises and
// falls under gravity for its life and fades out over its second half.
// Start and life follow the game clock (ms); motion follows the frame step.
// Depends on the core colour and the frame step; draws nothing itself (the
// burst draws every particle through one shared quad).
#pragma once

#include "engine/core/color.h"

namespace game {

class gEffect_Particle
{
public:
    // Jitter, scale, drift, speed and delay from the game's random source
    // (KC_RANDOM_SOURCE); life in seconds.
    void init(int index, int kind, float x, float y, float life);
    // Advances to the game-clock time now_ms; true once the life is over.
    bool step(int now_ms);
    void move(float dx, float dy)
    {
        x += dx;
        y += dy;
    }

    int index = 0;
    int kind = 0;
    float startX = 0.0f, startY = 0.0f;
    float x = 0.0f, y = 0.0f;
    KIX::KS_COLOR color{0xFFFFFFFFu};
    float life = 1.0f;
    int startMs = 0;
    int firstSeenMs = 0;
    float scale = 1.0f;
    float driftSpeed = 0.0f;
    float vy = 0.0f;
    int driftDir = 0;
    int delayMs = 0;
    bool started = false;

    static constexpr float GRAVITY = 180.0f;  // px/s2, downwards
};

}  // namespace game
