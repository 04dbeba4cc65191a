// The factories of the behaviours: each allocates one behaviour with its
// constructor's arguments unchanged and returns it. The caller adds it to a
// KC_BASE_LIST, which takes ownership, and may then send it
// MSG_SET_FINISH_CALLBACK. Includes every behaviour class.
#pragma once

#include <vector>

#include "engine/core/bots/blink_analog.h"
#include "engine/core/bots/blink_pulse.h"
#include "engine/core/bots/blob.h"
#include "engine/core/bots/change_float.h"
#include "engine/core/bots/chart_boost.h"
#include "engine/core/bots/color.h"
#include "engine/core/bots/color_js.h"
#include "engine/core/bots/distance_joint.h"
#include "engine/core/bots/follow.h"
#include "engine/core/bots/lazy_blinker.h"
#include "engine/core/bots/move.h"
#include "engine/core/bots/move_bezier.h"
#include "engine/core/bots/move_cubebezier.h"
#include "engine/core/bots/move_loop.h"
#include "engine/core/bots/move_on.h"
#include "engine/core/bots/move_quadbezier.h"
#include "engine/core/bots/rigid_joint.h"
#include "engine/core/bots/rotate_on.h"
#include "engine/core/bots/rotate_to.h"
#include "engine/core/bots/scale.h"
#include "engine/core/bots/sleep.h"
#include "engine/core/bots/sleep_template.h"
#include "engine/core/bots/swing.h"
#include "engine/core/bots/transform_switch.h"
#include "engine/core/bots/transform_to.h"
#include "engine/core/bots/zoom_into.h"

namespace KIX {

// Delay and value.
KC_BOT_SLEEP* bot_create_sleep(int* target, KS_CALLBACK* on_finish, float seconds, int value);
// Example: total 10 with time 2 and rate 0 settles the rate to 5. With both time and rate 0, it
// runs one second at rate 10.
KC_BOT_CHANGE_FLOAT* bot_create_change_float(float* target, float total, float time, float rate, float delay);
// Both texts are copied into std::string members before the marker is returned, so the caller's
// buffers need not outlive the call.
KC_BOT_CHART_BOOST* bot_create_chart_boost(const char* a, const char* b, int number);

// Linear movement.
KC_BOT_MOVE* bot_create_move(KS_TRANSFORM3* target, float duration, float speed, float x, float y, float z,
                             float delay);
// Unlike bot_create_move, this takes no delay and only dx and dy; unused_a and unused_b are passed
// on in the last two places.
KC_BOT_MOVE_ON* bot_create_move_on(KS_TRANSFORM3* target, float duration, float speed, float dx, float dy,
                                   float unused_a, float unused_b);
// Bobs between the target's position (z 0) and `distance` "up" turned by
// the target's rotation z. Null for a null target.
KC_BOT_MOVE_LOOP* bot_create_move_loop_up(KS_TRANSFORM3* target, float duration, float speed, float distance,
                                          float delay);
// Both end points are given outright, z included, whereas bot_create_move_loop_up builds them from
// the target.
KC_BOT_MOVE_LOOP* bot_create_move_loop(KS_TRANSFORM3* target, float duration, float speed, float ax, float ay, float az,
                                       float bx, float by, float bz, float delay);
// Note the order: speed comes before duration here, the reverse of the other movement factories.
KC_BOT_FOLLOW* bot_create_follow(KS_TRANSFORM3* follower, KS_TRANSFORM3* leader, float speed, float duration,
                                 bool stop_when_close, float delay);

// Curve movement.
KC_BOT_MOVE_BEZIER* bot_create_move_bezier(KS_TRANSFORM3* target, const std::vector<KS_VECTOR3>& points,
                                           const KS_VECTOR3& end, float duration, float speed, float delay);
// The cubic form takes two control points before the end; the quadratic form below takes one.
KC_BOT_MOVE_CUBEBEZIER* bot_create_move_cubebezier(KS_TRANSFORM3* target, const KS_VECTOR3& control_1,
                                                   const KS_VECTOR3& control_2, const KS_VECTOR3& end, float duration,
                                                   float speed, float delay);
KC_BOT_MOVE_QUADBEZIER* bot_create_move_quadbezier(KS_TRANSFORM3* target, const KS_VECTOR3& control,
                                                   const KS_VECTOR3& end, float duration, float speed, float delay);

// Joints.
KC_BOT_DISTANCE_JOINT* bot_create_distance_joint(KS_TRANSFORM3* moved, KS_TRANSFORM3* anchor, float duration,
                                                 float delay);
// Same argument list as the distance joint: the moved transform first, the anchor second.
KC_BOT_RIGID_JOINT* bot_create_rigid_joint(KS_TRANSFORM3* moved, KS_TRANSFORM3* anchor, float duration, float delay);

// Rotation, scale and transform.
KC_BOT_ROTATE_ON* bot_create_rotate_on(KS_TRANSFORM3* target, float duration, float speed, float ax, float ay, float az,
                                       float delay);
// Same argument list as bot_create_rotate_on; the two differ only in the class they build.
KC_BOT_ROTATE_TO* bot_create_rotate_to(KS_TRANSFORM3* target, float duration, float speed, float ax, float ay, float az,
                                       float delay);
KC_BOT_SCALE* bot_create_scale(KS_TRANSFORM3* target, float duration, float speed, float sx, float sy, float sz,
                               float delay);
// end is a whole transform, taken by value and passed on.
KC_BOT_TRANSFORM* bot_create_transform(KS_TRANSFORM3* target, KS_TRANSFORM3 end, float duration, float delay);
// duration comes second here, before the two states, both of which are taken by value.
KC_BOT_SWITCH* bot_create_switch(KS_TRANSFORM3* target, float duration, KS_TRANSFORM3 state_a, KS_TRANSFORM3 state_b,
                                 float delay);
// Without callback or delay.
KC_BOT_ZOOM_INTO* bot_create_zoom_into(KS_TRANSFORM3* root, float point_x, float point_y, float duration);

// Pulse and swing.
KC_BOT_BLOB* bot_create_blob(KS_TRANSFORM3* target, float duration, float amplitude, float frequency, float damping,
                             float base_scale, float peak_scale, float pause, bool loop);
// Drives a bare float, so no transform or array is needed, and it takes no duration.
KC_BOT_SWING* bot_create_swing(float* target, float amplitude, float phase, float time_scale, float delay);

// Colour.
KC_BOT_COLOR* bot_create_color(KS_VERTEX_ARRAY* target, float duration, KS_COLOR end, float delay);
// Targets a bare u32 colour word rather than a vertex array.
KC_BOT_COLOR_JS* bot_create_color_js(u32* target, float duration, KS_COLOR end, float delay);
// Same arguments as bot_create_blink_pulse, in the same order.
KC_BOT_BLINK_ANALOG* bot_create_blink_analog(KS_VERTEX_ARRAY* target, int alpha_low, int alpha_high, float segment_low,
                                             float segment_high, int bursts, float pause, bool endless,
                                             float total_time, float delay);
// bursts counts jumps per burst. With bursts 0 the pause never starts and the run never finishes.
// on_finish is never fired.
KC_BOT_BLINK_PULSE* bot_create_blink_pulse(KS_VERTEX_ARRAY* target, int alpha_low, int alpha_high, float segment_low,
                                           float segment_high, int bursts, float pause, bool endless, float total_time,
                                           float delay);
// Not started: call one of its start operations before its first tick.
KC_BOT_LAZY_BLINKER* bot_create_lazy_blinker(KS_VERTEX_ARRAY* target, int direction, float transition_time,
                                             float hold_time, float unused);

}  // namespace KIX
