// KC_FRAME_ANIMATION: a mesh that steps through the cells of a columns x rows
// grid laid over its texture window, forwards or backwards, once, looping or
// ping-pong, optionally mirrored. It advances by the global frame step while
// its owner keeps `playing` set. Depends on KC_MESH and g_frame_time. It does
// not cross-fade (see KC_FADE_ANIMATION) and never starts itself.
#pragma once

#include "engine/PRIMITIVES/mesh.h"

namespace KIX {

class KC_FRAME_ANIMATION : public KC_MESH
{
public:
    enum : u8
    {
        FLAG_FORWARD = 1,  // start at frame 0 stepping +1; clear: last frame, -1
        FLAG_PING_PONG = 2,
        FLAG_LOOP = 4,
        FLAG_MIRROR = 8,  // cells drawn mirrored left to right
    };

    KC_FRAME_ANIMATION() = default;
    KC_FRAME_ANIMATION(KS_TEXTURE* texture, KS_TRANSFORM3* transform, int columns, int rows, int count, float speed,
                       bool forward, bool loop, bool ping_pong, bool mirror);
    // Built from a description; the quad then takes the description's size.
    KC_FRAME_ANIMATION(const KS_MESH_DESC* desc, KS_TRANSFORM3* transform, int columns, int rows, int count,
                       float speed, bool forward, bool loop, bool ping_pong, bool mirror);

    // Grid of at least one cell each way; the quad becomes one cell, centred.
    void set_grid(int columns, int rows);
    void setup(int columns, int rows, int count, float speed, bool forward, bool loop, bool ping_pong, bool mirror);
    void set_flags(u8 flags);
    void restart();
    void show_frame(int index);
    // 1 when a frame was shown, 0 when nothing changed.
    int update();
    void draw() { KC_MESH::draw(); }
    // "forward ping-pong loop mirror columns rows count speed"; text with fewer
    // than eight values changes nothing.
    void by_str(const char* text);

    u8 flags = FLAG_FORWARD;
    int columns = 1, rows = 1;
    int current = 0;
    int count = 1;
    int step = 1;
    float speed = 0.0f;        // frames per second
    float accumulator = 0.0f;  // frame fraction gathered since the last change
    bool playing = false;      // set by the owner; cleared when a one-shot run ends
    float cell_width = 1.0f, cell_height = 1.0f;

private:
    static u8 make_flags(bool forward, bool loop, bool ping_pong, bool mirror);
    bool has(u8 flag) const { return (flags & flag) != 0; }
    void stop_on_first();
};

}  // namespace KIX
