// KC_BOT_MOVE: carries a transform's position in a straight line to a point,
// in a given time or at a given speed, and ends exactly on the point. Slides
// windows and check-box knobs. Depends on bot_support.h and the curves.
// Owns neither the transform nor the callback; forgets the target when done.
#pragma once

#include "engine/core/bots/bot_support.h"
#include "engine/core/transform.h"

namespace KIX {

class KC_BOT_MOVE : public KC_BASE
{
public:
    // A non-zero duration wins over the speed; a speed alone sets the duration
    // from the distance when the move begins; neither gives one second.
    KC_BOT_MOVE(KS_TRANSFORM3* target, float duration, float speed, float x, float y, float z, float delay);

    int message(int msg, int a, int b, int c, void* data) override;
    int tick();
    void finish();
    void capture_start();

    KS_TRANSFORM3* target;
    KS_VECTOR3 start;
    KS_VECTOR3 end;
    float delay;
    float progress = 0.0f;
    float duration;
    float inv_duration = 0.0f;
    float speed;
    KS_CALLBACK* on_finish = nullptr;
};

}  // namespace KIX
