// KC_BOT_MOVE_LOOP: runs a transform back and forth between two points for
// ever through a chain of inner moves (the bobbing pointer arrows). Ends
// only on MSG_FINISH_NOW. Depends on KC_BOT_MOVE. Owns its inner move, not
// the transform nor the callback.
#pragma once

#include <memory>

#include "engine/core/bots/move.h"

namespace KIX {

class KC_BOT_MOVE_LOOP : public KC_BASE
{
public:
    // The first leg goes to point b.
    KC_BOT_MOVE_LOOP(KS_TRANSFORM3* target, float duration, float speed, float ax, float ay, float az, float bx,
                     float by, float bz, float delay);

    int message(int msg, int a, int b, int c, void* data) override;
    int tick();
    // Stops the loop where the target stands; the next tick ends it.
    void finish();

    KS_TRANSFORM3* target;
    std::unique_ptr<KC_BOT_MOVE> inner;
    KS_VECTOR3 point_a;
    KS_VECTOR3 point_b;
    float duration;
    float speed;
    float delay;
    KS_CALLBACK* on_finish = nullptr;
};

}  // namespace KIX
