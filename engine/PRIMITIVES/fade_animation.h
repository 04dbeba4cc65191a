// KC_FADE_ANIMATION: a mesh that plays the frames first..last (1-based) of a
// columns x rows grid over its texture window, forwards or backwards, once,
// looping or ping-pong, mirrored on either axis, and can cross-fade each
// frame into the next over the frame's duration. It may pause at an end of a
// looping run. It advances by the global frame step while its owner keeps
// `playing` set. Depends on KC_MESH and g_frame_time. It never starts itself.
#pragma once

#include "engine/PRIMITIVES/mesh.h"

namespace KIX {

// update() result when the shown frame changed.
constexpr int FADE_FRAME_CHANGED = -105;

class KC_FADE_ANIMATION : public KC_MESH
{
public:
    // Fields zeroed, a 1x1 grid, nothing shown yet.
    KC_FADE_ANIMATION();
    KC_FADE_ANIMATION(KS_TEXTURE* texture, KS_TRANSFORM3* transform, int columns, int rows, int first, int last,
                      float fps, bool forward, bool loop, bool ping_pong, bool mirror_x);
    KC_FADE_ANIMATION(KS_TEXTURE* texture, KS_TRANSFORM3* transform, int columns, int rows, int last, float fps,
                      bool forward, bool loop, bool ping_pong, bool mirror_x);
    // Only the mesh part; setup follows later.
    KC_FADE_ANIMATION(KS_TEXTURE* texture, KS_TRANSFORM3* transform);
    KC_FADE_ANIMATION(const KS_MESH_DESC* desc, KS_TRANSFORM3* transform);

    // Returns the frame that follows the first one.
    int setup(int columns, int rows, int first, int last, float fps, bool forward, bool loop, bool ping_pong,
              bool mirror_x);
    int setup(int columns, int rows, int last, float fps, bool forward, bool loop, bool ping_pong, bool mirror_x);
    // The frame after `frame` in the running direction; turns at the ends with
    // ping-pong, wraps with loop, otherwise stops playing and stays.
    int next_frame(int frame);
    void set_frame_uv(int frame);
    // FADE_FRAME_CHANGED when the frame changed, else 0.
    int update();
    void draw_world();
    void draw();
    // "forward ping-pong loop mirror columns rows last fps" into one buffer
    // shared by all instances.
    const char* to_str() const;
    // The same text form; fewer than eight values show a message and change nothing.
    void by_str(const char* text);

    bool loop = false, ping_pong = false, mirror_x = false, mirror_y = false;
    bool cross_fade = false, playing = false;
    int columns = 1, rows = 1;
    int first = 0, last = 0;
    int start = 0, end = 0;
    signed char direction = 0;
    int current = 0, next = 0;
    signed char step = 0;
    int last_shown = -1;
    float duration = 0.0f;  // seconds per frame; 0 when the rate was not positive
    float time_left = 0.0f;
    float end_pause = 0.0f;
    float pause_left = 0.0f;

private:
    template <typename DRAW>
    void draw_frames(DRAW draw_once);
};

}  // namespace KIX
