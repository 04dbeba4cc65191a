// KC_BOT_COLOR_JS: the colour fade of KC_BOT_COLOR applied to one 32-bit
// colour word instead of a vertex array. Depends on color_fade.h. Owns
// neither the word nor the callback.
#pragma once

#include "engine/core/bots/color_fade.h"

namespace KIX {

class KC_BOT_COLOR_JS : public KC_BASE
{
public:
    KC_BOT_COLOR_JS(u32* target, float duration, KS_COLOR end, float delay);

    int message(int msg, int a, int b, int c, void* data) override;
    int tick() { return fade.tick(*this); }
    void finish() { fade.finish(*this); }
    void capture_start() { fade.capture_start(target != nullptr ? *target : 0xFFFFFFFFu); }
    void write_color(u32 argb)
    {
        if (target != nullptr)
            *target = argb;
    }

    u32* target;
    KS_BOT_FADE fade;
    KS_CALLBACK* on_finish = nullptr;
};

}  // namespace KIX
