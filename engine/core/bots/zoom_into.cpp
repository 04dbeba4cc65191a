#include "engine/core/bots/zoom_into.h"

#include <algorithm>
#include <cmath>

namespace KIX {

bool g_zoom_active = false;

namespace {

KS_VECTOR2I default_screen_size() { return KS_VECTOR2I(1024, 768); }

KS_SCREEN_SIZE_SOURCE screen_size_source = default_screen_size;

// A zero screen side gives no ratio rather than a division by zero.
float ratio(float shift, int side) { return side > 0 ? std::fabs(shift) / side : 0.0f; }

}  // namespace

void bot_set_screen_size_source(KS_SCREEN_SIZE_SOURCE source)
{
    screen_size_source = source != nullptr ? source : default_screen_size;
}

KS_VECTOR2I bot_screen_size() { return screen_size_source(); }

KC_BOT_ZOOM_INTO::KC_BOT_ZOOM_INTO(KS_TRANSFORM3* root_, KS_VECTOR2 point_, float duration_, KS_CALLBACK* on_finish_,
                                   float delay_)
    : duration(duration_), delay(delay_), root(root_), point(point_), on_finish(on_finish_)
{
    g_zoom_active = true;
    if (delay == 0.0f)
        capture_start();
}

KC_BOT_ZOOM_INTO::~KC_BOT_ZOOM_INTO() { g_zoom_active = false; }

int KC_BOT_ZOOM_INTO::message(int msg, int, int, int, void* data) { return bot_message<true>(*this, msg, data); }

// The zoom is the larger of the two shifts measured against their screen
// side; a point left of or above the centre does not slide on that axis.
void KC_BOT_ZOOM_INTO::capture_start()
{
    captured = true;
    if (root == nullptr)
        return;
    const KS_VECTOR2I screen = bot_screen_size();
    const float half_w = static_cast<float>(screen.x) / 2.0f;
    const float half_h = static_cast<float>(screen.y) / 2.0f;
    saved = *root;
    shift_x = half_w - point.x;
    shift_y = half_h - point.y;
    zoom = std::max(ratio(shift_x, screen.x), ratio(shift_y, screen.y));
    if (point.x <= half_w)
        shift_x = 0.0f;
    if (point.y <= half_h)
        shift_y = 0.0f;
}

// The share of `full` reached at the elapsed time. A zoom without duration
// is at its full extent from the start.
float KC_BOT_ZOOM_INTO::reached(float full) const { return duration > 0.0f ? full * elapsed / duration : full; }

void KC_BOT_ZOOM_INTO::apply()
{
    const float s = reached(zoom) + 1.0f;
    work.set_scale(s, s, 0.0f);
    work.set_position(saved.pos.x + reached(shift_x), saved.pos.y + reached(shift_y), 0.0f);
    if (root == nullptr)
        return;
    root->pos.x = work.pos.x;
    root->pos.y = work.pos.y;
    root->set_scale(s, s, 0.0f);
}

int KC_BOT_ZOOM_INTO::tick()
{
    if (delay > 0.0f) {
        delay -= bot_step();
        if (delay <= 0.0f)
            capture_start();
        return 0;
    }
    if (!(elapsed < duration)) {
        finish();
        return RC_FINISHED;
    }
    apply();
    elapsed += bot_step();
    return 0;
}

void KC_BOT_ZOOM_INTO::finish()
{
    elapsed = duration;
    if (captured && root != nullptr) {
        apply();
        root->pivot.x = saved.pivot.x;
        root->pivot.y = saved.pivot.y;
        root->pos.x = saved.pos.x;
        root->pos.y = saved.pos.y;
        root->set_scale(saved.scale.x, saved.scale.y, 0.0f);
    }
    bot_fire(on_finish);
}

}  // namespace KIX
