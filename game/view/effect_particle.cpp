// Particle start values and motion.
#include "game/view/effect_particle.h"

#include "engine/core/frame_time.h"
#include "engine/core/random_source.h"

#include <algorithm>
#include <cstdlib>

namespace game {

void gEffect_Particle::init(int index_, int kind_, float x_, float y_, float life_)
{
    KIX::KC_RANDOM_SOURCE& random = KIX::KC_RANDOM_SOURCE::game();
    index = index_;
    kind = kind_;
    startX = x_;
    startY = y_;
    x = x_ + static_cast<float>(random.next() % 10 - 5);
    y = y_ + static_cast<float>(random.next() % 10 - 5);
    // The scale falls between 0.76 and 1.00.
    scale = static_cast<float>(100 - random.next() % 25) / 100.0f;
    // A value of 0 marks both times as unset; step fills them in.
    startMs = firstSeenMs = 0;
    // Indices 1..4 drift left, 5 goes straight up, 6 and above drift right; nine particles split
    // four, one, four.
    driftDir = index_ <= 4 ? -1 : (index_ == 5 ? 0 : 1);
    driftSpeed = static_cast<float>(random.next() % 20 + 10);
    vy = static_cast<float>(-100 - random.next() % 60);
    // The start delay is 0..249 ms.
    delayMs = random.next() % 250;
    started = false;
    life = life_;
}

bool gEffect_Particle::step(int now)
{
    // The first step stamps the time the particle was first seen, and the delay counts from that
    // time.
    if (firstSeenMs == 0)
        firstSeenMs = now;
    int elapsed = 0;
    if (startMs == 0) {
        // The particle starts only once now is strictly past first seen plus delay; first seen at
        // 1000 with delay 120 starts at 1121 or later.
        if (!(firstSeenMs + delayMs < now))
            return false;
        // A clock reading of 0 cannot start a particle, because startMs 0 means not started.
        if (now == 0)
            return false;
        startMs = now;
        started = true;
    } else {
        // elapsed stays 0 on the step that starts the particle.
        elapsed = now - startMs;
    }
    // A particle without a life is over as soon as it starts (no division by 0).
    if (life <= 0.0f)
        return true;
    // p is the fraction of the life used; 500 ms into a 1 s life gives 0.5.
    const float p = static_cast<float>(elapsed) / 1000.0f / life;
    const float dt = KIX::g_frame_time;
    if (driftDir < 0)
        x -= driftSpeed * dt;
    else if (driftDir > 0)
        x += driftSpeed * dt;
    y += vy * dt;
    vy += GRAVITY * dt;
    int alpha = 255;
    if (p >= 0.5f)
        alpha = static_cast<int>((p - 0.5f) * 2.0f * -255.0f + 255.0f);
    alpha = std::clamp(alpha, 0, 255);  // only the step that ends the life goes past 0
    color = KIX::KS_COLOR((color.argb() & 0x00FFFFFFu) | (static_cast<KIX::u32>(alpha) << 24));
    // The life ends when now reaches startMs + life * 1000, for example 1121 + 1000 = 2121.
    return static_cast<float>(now) >= static_cast<float>(startMs) + life * 1000.0f;
}

}  // namespace game
