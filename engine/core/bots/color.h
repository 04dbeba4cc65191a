// KC_BOT_COLOR: fades every vertex colour of a vertex array from its colour
// when the fade begins to an end colour, written exactly at the end. Fades
// window backgrounds and the loading screen. Depends on the shared fade of
// color_fade.h. Owns neither the array nor the callback.
#pragma once

#include "engine/core/bots/color_fade.h"

namespace KIX {

class KC_BOT_COLOR : public KC_BASE
{
public:
    KC_BOT_COLOR(KS_VERTEX_ARRAY* target, float duration, KS_COLOR end, float delay);

    int message(int msg, int a, int b, int c, void* data) override;
    int tick() { return fade.tick(*this); }
    void finish() { fade.finish(*this); }
    void capture_start() { fade.capture_start(bot_array_color(target)); }
    void write_color(u32 argb);

    KS_VERTEX_ARRAY* target;
    KS_BOT_FADE fade;
    KS_CALLBACK* on_finish = nullptr;
};

}  // namespace KIX
