// KC_BOT_LAZY_BLINKER: fades the alpha of a vertex array between opaque and
// transparent a number of times (or for ever), holding after each fade.
// Built idle; one of the start operations sets it going. Never finishes by
// itself: its owner deletes it. Depends on bot_support.h and the float
// colour. Owns nothing.
#pragma once

#include "engine/core/bots/bot_support.h"
#include "engine/core/color.h"

namespace KIX {

class KC_BOT_LAZY_BLINKER : public KC_BASE
{
public:
    // direction 0 fades toward opaque, any other value toward transparent.
    // The last float has no effect.
    KC_BOT_LAZY_BLINKER(KS_VERTEX_ARRAY* target, int direction, float transition_time, float hold_time, float);

    // Runs `count` fades, alternating direction; 0 alternates for ever.
    void start(int count, float delay);
    void start_in_direction(int direction, float delay);
    // Inverts the direction, then runs one fade.
    void toggle(float delay);
    void start_once(float delay);

    // MSG_TICK only.
    int message(int msg, int a, int b, int c, void* data) override;
    int tick();
    void capture_start();

    KS_VERTEX_ARRAY* target;
    float transition_time, hold_time;
    int direction;
    float transition_left, hold_left;
    // Idle until started (count 0, no delay, not endless).
    int count = 0;
    float delay = 0.0f;
    bool endless = false;
    KS_COLORF from_color, delta_color;
};

}  // namespace KIX
