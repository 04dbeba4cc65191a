// KC_FRAME_ANIMATION: the grid, the flags, the text form and the stepping.
#include "engine/PRIMITIVES/frame_animation.h"

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/string_utils.h"
#include "engine/platform/timer.h"

namespace KIX {

// Each true argument sets its bit, so all four false give 0.
u8 KC_FRAME_ANIMATION::make_flags(bool forward, bool loop, bool ping_pong, bool mirror)
{
    return static_cast<u8>((forward ? FLAG_FORWARD : 0) | (ping_pong ? FLAG_PING_PONG : 0) | (loop ? FLAG_LOOP : 0) |
                           (mirror ? FLAG_MIRROR : 0));
}

KC_FRAME_ANIMATION::KC_FRAME_ANIMATION(KS_TEXTURE* tex, KS_TRANSFORM3* t, int c, int r, int n, float fps, bool forward,
                                       bool loop, bool ping_pong, bool mirror)
    : KC_MESH(tex, t)
{
    // The grid sets the sprite's size, and restart then shows the starting frame with playing off.
    set_grid(c, r);
    count = n;
    speed = fps;
    flags = make_flags(forward, loop, ping_pong, mirror);
    restart();
}

KC_FRAME_ANIMATION::KC_FRAME_ANIMATION(const KS_MESH_DESC* desc, KS_TRANSFORM3* t, int c, int r, int n, float fps,
                                       bool forward, bool loop, bool ping_pong, bool mirror)
{
    build(desc, t);
    set_grid(c, r);
    if (desc != nullptr) {
        // The description's size replaces the one set_grid derived from the texture.
        set_size(static_cast<int>(desc->width), static_cast<int>(desc->height));
        set_anchor(ANCHOR_CENTER, 0.0f, 0.0f);
    }
    count = n;
    speed = fps;
    flags = make_flags(forward, loop, ping_pong, mirror);
    restart();
}

void KC_FRAME_ANIMATION::set_grid(int c, int r)
{
    // A grid of no cells has no frame to show; one cell keeps the arithmetic sound.
    columns = c > 0 ? c : 1;
    rows = r > 0 ? r : 1;
    cell_width = 1.0f / static_cast<float>(columns);
    cell_height = 1.0f / static_cast<float>(rows);
    if (texture != nullptr) {
        // Cell pixels use integer division: a texture 256 wide in 3 columns gives 85. This is then
        // scaled by the current UV window width.
        set_size(static_cast<int>(uv_width() * static_cast<float>(texture->size.x / columns)),
                 static_cast<int>((uv_max.y - uv_min.y) * static_cast<float>(texture->size.y / rows)));
    }
    set_anchor(ANCHOR_CENTER, 0.0f, 0.0f);
}

// Unlike the constructors, this does not restart: current and step keep their values until
// set_flags or restart.
void KC_FRAME_ANIMATION::setup(int c, int r, int n, float fps, bool forward, bool loop, bool ping_pong, bool mirror)
{
    set_grid(c, r);
    count = n;
    speed = fps;
    flags = make_flags(forward, loop, ping_pong, mirror);
}

void KC_FRAME_ANIMATION::set_flags(u8 f)
{
    flags = f;
    if (has(FLAG_FORWARD)) {
        step = 1;
        current = 0;
    } else {
        step = -1;
        // Backwards play starts from the last frame, count - 1.
        current = count - 1;
    }
}

void KC_FRAME_ANIMATION::restart()
{
    accumulator = 0.0f;
    playing = false;
    set_flags(flags);
    show_frame(current);
}

// The index is 0-based and row-major: frame 5 with 4 columns is column 1, row 1. Showing a frame
// also drops any accumulated fraction.
void KC_FRAME_ANIMATION::show_frame(int index)
{
    current = index;
    accumulator = 0.0f;
    const int c = index % columns;
    const int r = index / columns;
    float left = static_cast<float>(c) * cell_width;
    float right = static_cast<float>(c + 1) * cell_width;
    if (has(FLAG_MIRROR))
        std::swap(left, right);
    set_uv_rect(left, static_cast<float>(r) * cell_height, right, static_cast<float>(r + 1) * cell_height);
}

void KC_FRAME_ANIMATION::stop_on_first()
{
    playing = false;
    show_frame(0);
}

int KC_FRAME_ANIMATION::update()
{
    if (!playing || g_frame_time == 0.0f)
        return 0;
    // The accumulator must pass 1 before the frame steps. Since show_frame zeroes it, the surplus
    // over 1 is lost rather than carried over.
    accumulator += g_frame_time * speed;
    if (!(accumulator > 1.0f))
        return 0;

    // The current frame is shown before current moves, so the stepped value is only shown on the
    // next step.
    show_frame(current);
    const int s = step;
    current += s;
    const bool loop = has(FLAG_LOOP), ping_pong = has(FLAG_PING_PONG), forward = has(FLAG_FORWARD);

    // Squaring catches overshoot on either side: with count 4, a current of 4 gives 16 > 9. A
    // current of -1 only trips this when count is at most 2; otherwise the negative branch below
    // handles it.
    if (current * current > (count - 1) * (count - 1)) {  // past either end
        if (loop && ping_pong) {
            step = -s;
            // Turns back past the end: from 4 with step 1 to 2, so the last frame is not repeated.
            current -= 2 * s;
        } else if (loop) {
            if (forward) {
                current = 0;
                return 1;
            }
        } else if (ping_pong) {
            if (forward) {
                step = -s;
                current -= 2 * s;
            } else {
                stop_on_first();
            }
        } else if (forward) {
            stop_on_first();
        }
    }
    if (current >= 0)
        return 1;

    // Before the first frame.
    if (loop && ping_pong) {
        step = -step;
        // At the front, looping ping-pong resumes at frame 1 in the reversed direction.
        current = 1;
    } else if (loop) {
        if (!forward)
            current = count - 1;
    } else if (ping_pong) {
        if (forward && step == -1) {
            stop_on_first();
        } else if (!forward) {
            const int old = step;
            step = -step;
            current -= 2 * old;
        }
    } else if (!forward) {
        stop_on_first();
    }
    return 1;
}

void KC_FRAME_ANIMATION::by_str(const char* text)
{
    if (text == nullptr)
        return;
    const std::vector<std::string> v = string_split(text, ' ', true);
    if (v.size() < 8)
        return;
    // The order matches the text form: forward, ping-pong, loop, mirror, then columns, rows, count
    // and fps. Fewer than eight values change nothing, and the animation is not restarted.
    auto flag = [&](int i, u8 bit) { return std::atoi(v[i].c_str()) != 0 ? bit : u8{0}; };
    flags =
        static_cast<u8>(flag(0, FLAG_FORWARD) | flag(1, FLAG_PING_PONG) | flag(2, FLAG_LOOP) | flag(3, FLAG_MIRROR));
    count = std::atoi(v[6].c_str());
    speed = static_cast<float>(std::atof(v[7].c_str()));
    set_grid(std::atoi(v[4].c_str()), std::atoi(v[5].c_str()));
}

}  // namespace KIX
