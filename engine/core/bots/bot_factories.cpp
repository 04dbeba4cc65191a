/*
 * Builds behaviours on the heap with new and returns the raw pointer. Most factories pass their
 * arguments straight through in order, but three do more. The chart boost is built empty and then
 * filled through set. The upward loop derives both its end points from the target. The zoom
 * supplies its last two constructor arguments itself.
 */
#include "engine/core/bots/bot_factories.h"

namespace KIX {

// Unlike the blob or colour factories, this one takes the finish callback directly, at
// construction.
KC_BOT_SLEEP* bot_create_sleep(int* target, KS_CALLBACK* on_finish, float seconds, int value)
{
    return new KC_BOT_SLEEP(target, on_finish, seconds, value);
}

// total, time and rate go in as given; the constructor fills a zero time or rate from total
// through bot_settle_time.
KC_BOT_CHANGE_FLOAT* bot_create_change_float(float* target, float total, float time, float rate, float delay)
{
    return new KC_BOT_CHANGE_FLOAT(target, total, time, rate, delay);
}

KC_BOT_CHART_BOOST* bot_create_chart_boost(const char* a, const char* b, int number)
{
    // The number that set returns is dropped; the object itself is the result.
    auto* boost = new KC_BOT_CHART_BOOST();
    boost->set(a, b, number);
    return boost;
}

KC_BOT_MOVE* bot_create_move(KS_TRANSFORM3* target, float duration, float speed, float x, float y, float z, float delay)
{
    return new KC_BOT_MOVE(target, duration, speed, x, y, z, delay);
}

KC_BOT_MOVE_ON* bot_create_move_on(KS_TRANSFORM3* target, float duration, float speed, float dx, float dy,
                                   float unused_a, float unused_b)
{
    return new KC_BOT_MOVE_ON(target, duration, speed, dx, dy, unused_a, unused_b);
}

KC_BOT_MOVE_LOOP* bot_create_move_loop_up(KS_TRANSFORM3* target, float duration, float speed, float distance,
                                          float delay)
{
    // This is the only factory that checks its target, because it reads the target's rotation and
    // position before constructing.
    if (target == nullptr)
        return nullptr;
    // up is what point_rotated gives for 0, 0, 0, -1 and rotation.z. The target's z position is
    // ignored, and both ends get z 0.
    const KS_VECTOR2 up = point_rotated(0.0f, 0.0f, 0.0f, -1.0f, target->rotation.z);
    const float ax = target->pos.x;
    const float ay = target->pos.y;
    // End B is A plus distance along up. With up (0, -1), distance 10 and position (5, 5), A is
    // (5, 5, 0) and B is (5, -5, 0).
    return new KC_BOT_MOVE_LOOP(target, duration, speed, ax, ay, 0.0f, ax + distance * up.x, ay + distance * up.y, 0.0f,
                                delay);
}

KC_BOT_MOVE_LOOP* bot_create_move_loop(KS_TRANSFORM3* target, float duration, float speed, float ax, float ay, float az,
                                       float bx, float by, float bz, float delay)
{
    return new KC_BOT_MOVE_LOOP(target, duration, speed, ax, ay, az, bx, by, bz, delay);
}

KC_BOT_FOLLOW* bot_create_follow(KS_TRANSFORM3* follower, KS_TRANSFORM3* leader, float speed, float duration,
                                 bool stop_when_close, float delay)
{
    return new KC_BOT_FOLLOW(follower, leader, speed, duration, stop_when_close, delay);
}

KC_BOT_MOVE_BEZIER* bot_create_move_bezier(KS_TRANSFORM3* target, const std::vector<KS_VECTOR3>& points,
                                           const KS_VECTOR3& end, float duration, float speed, float delay)
{
    return new KC_BOT_MOVE_BEZIER(target, points, end, duration, speed, delay);
}

KC_BOT_MOVE_CUBEBEZIER* bot_create_move_cubebezier(KS_TRANSFORM3* target, const KS_VECTOR3& control_1,
                                                   const KS_VECTOR3& control_2, const KS_VECTOR3& end, float duration,
                                                   float speed, float delay)
{
    return new KC_BOT_MOVE_CUBEBEZIER(target, control_1, control_2, end, duration, speed, delay);
}

KC_BOT_MOVE_QUADBEZIER* bot_create_move_quadbezier(KS_TRANSFORM3* target, const KS_VECTOR3& control,
                                                   const KS_VECTOR3& end, float duration, float speed, float delay)
{
    return new KC_BOT_MOVE_QUADBEZIER(target, control, end, duration, speed, delay);
}

KC_BOT_DISTANCE_JOINT* bot_create_distance_joint(KS_TRANSFORM3* moved, KS_TRANSFORM3* anchor, float duration,
                                                 float delay)
{
    return new KC_BOT_DISTANCE_JOINT(moved, anchor, duration, delay);
}

KC_BOT_RIGID_JOINT* bot_create_rigid_joint(KS_TRANSFORM3* moved, KS_TRANSFORM3* anchor, float duration, float delay)
{
    return new KC_BOT_RIGID_JOINT(moved, anchor, duration, delay);
}

KC_BOT_ROTATE_ON* bot_create_rotate_on(KS_TRANSFORM3* target, float duration, float speed, float ax, float ay, float az,
                                       float delay)
{
    return new KC_BOT_ROTATE_ON(target, duration, speed, ax, ay, az, delay);
}

KC_BOT_ROTATE_TO* bot_create_rotate_to(KS_TRANSFORM3* target, float duration, float speed, float ax, float ay, float az,
                                       float delay)
{
    return new KC_BOT_ROTATE_TO(target, duration, speed, ax, ay, az, delay);
}

KC_BOT_SCALE* bot_create_scale(KS_TRANSFORM3* target, float duration, float speed, float sx, float sy, float sz,
                               float delay)
{
    return new KC_BOT_SCALE(target, duration, speed, sx, sy, sz, delay);
}

KC_BOT_TRANSFORM* bot_create_transform(KS_TRANSFORM3* target, KS_TRANSFORM3 end, float duration, float delay)
{
    return new KC_BOT_TRANSFORM(target, end, duration, delay);
}

KC_BOT_SWITCH* bot_create_switch(KS_TRANSFORM3* target, float duration, KS_TRANSFORM3 state_a, KS_TRANSFORM3 state_b,
                                 float delay)
{
    return new KC_BOT_SWITCH(target, duration, state_a, state_b, delay);
}

KC_BOT_ZOOM_INTO* bot_create_zoom_into(KS_TRANSFORM3* root, float point_x, float point_y, float duration)
{
    // The two floats are packed into a KS_VECTOR2, and nullptr and 0.0f fill the constructor's
    // last two arguments.
    return new KC_BOT_ZOOM_INTO(root, KS_VECTOR2(point_x, point_y), duration, nullptr, 0.0f);
}

KC_BOT_BLOB* bot_create_blob(KS_TRANSFORM3* target, float duration, float amplitude, float frequency, float damping,
                             float base_scale, float peak_scale, float pause, bool loop)
{
    // The blob constructor already sets the target's scale to the base scale, so this call changes
    // the target at once, before any tick.
    return new KC_BOT_BLOB(target, duration, amplitude, frequency, damping, base_scale, peak_scale, pause, loop);
}

KC_BOT_SWING* bot_create_swing(float* target, float amplitude, float phase, float time_scale, float delay)
{
    return new KC_BOT_SWING(target, amplitude, phase, time_scale, delay);
}

KC_BOT_COLOR* bot_create_color(KS_VERTEX_ARRAY* target, float duration, KS_COLOR end, float delay)
{
    return new KC_BOT_COLOR(target, duration, end, delay);
}

KC_BOT_COLOR_JS* bot_create_color_js(u32* target, float duration, KS_COLOR end, float delay)
{
    return new KC_BOT_COLOR_JS(target, duration, end, delay);
}

KC_BOT_BLINK_ANALOG* bot_create_blink_analog(KS_VERTEX_ARRAY* target, int alpha_low, int alpha_high, float segment_low,
                                             float segment_high, int bursts, float pause, bool endless,
                                             float total_time, float delay)
{
    return new KC_BOT_BLINK_ANALOG(target, alpha_low, alpha_high, segment_low, segment_high, bursts, pause, endless,
                                   total_time, delay);
}

KC_BOT_BLINK_PULSE* bot_create_blink_pulse(KS_VERTEX_ARRAY* target, int alpha_low, int alpha_high, float segment_low,
                                           float segment_high, int bursts, float pause, bool endless, float total_time,
                                           float delay)
{
    // The pulse never fires on_finish and ignores MSG_FINISH_NOW. With bursts 0, gate never
    // returns RC_FINISHED, so the pulse never ends by itself.
    return new KC_BOT_BLINK_PULSE(target, alpha_low, alpha_high, segment_low, segment_high, bursts, pause, endless,
                                  total_time, delay);
}

KC_BOT_LAZY_BLINKER* bot_create_lazy_blinker(KS_VERTEX_ARRAY* target, int direction, float transition_time,
                                             float hold_time, float unused)
{
    return new KC_BOT_LAZY_BLINKER(target, direction, transition_time, hold_time, unused);
}

}  // namespace KIX
