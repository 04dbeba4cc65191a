// KC_BOT_ZOOM_INTO: zooms a root transform toward a point of the screen
// (scale from 1 up, sliding toward the point) over a time, then puts the
// root back as it was. Keeps the base defaults of KC_BASE (no type name,
// priority 0). Depends on bot_support.h. Owns neither the root nor the
// callback. The logical screen size comes from a replaceable source, so the
// core does not depend on the game service.
#pragma once

#include "engine/core/bots/bot_support.h"
#include "engine/core/transform.h"
#include "engine/core/vector2.h"
#include "engine/core/vector2i.h"

namespace KIX {

// True while a zoom behaviour exists. Nothing in the engine reads it.
extern bool g_zoom_active;

// Where the zoom reads the logical screen size (the game service's
// resolution). Null restores the default source, 1024 x 768.
using KS_SCREEN_SIZE_SOURCE = KS_VECTOR2I (*)();
void bot_set_screen_size_source(KS_SCREEN_SIZE_SOURCE source);
KS_VECTOR2I bot_screen_size();

class KC_BOT_ZOOM_INTO : public KC_BASE
{
public:
    // root may be null: the zoom then only counts its time.
    KC_BOT_ZOOM_INTO(KS_TRANSFORM3* root, KS_VECTOR2 point, float duration, KS_CALLBACK* on_finish, float delay);
    ~KC_BOT_ZOOM_INTO() override;

    int message(int msg, int a, int b, int c, void* data) override;
    int tick();
    // Full zoom, then the root restored; the callback fires after that.
    void finish();
    void capture_start();

    float duration, delay, elapsed = 0.0f;
    float zoom = 0.0f;     // the scale runs from 1 to 1 + zoom
    float shift_x = 0.0f;  // displacement reached at the end
    float shift_y = 0.0f;
    KS_TRANSFORM3 work;
    KS_TRANSFORM3* root;
    KS_TRANSFORM3 saved;
    KS_VECTOR2 point;
    KS_CALLBACK* on_finish;
    bool captured = false;  // a finish during the delay has nothing to restore

private:
    float reached(float full) const;
    void apply();
};

}  // namespace KIX
