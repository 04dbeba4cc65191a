// KC_FADE_ANIMATION: set-up, the frame sequence, the text form and the
// cross-fading draw.
#include "engine/PRIMITIVES/fade_animation.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/string_utils.h"
#include "engine/platform/message_box.h"
#include "engine/platform/timer.h"

namespace KIX {

namespace {

// Bounds the frames skipped in one update, so that a huge frame step cannot
// overflow the count or spin for long; far more than any cycle of frames.
constexpr float MAX_FRAMES_PER_UPDATE = 65536.0f;

}  // namespace

KC_FADE_ANIMATION::KC_FADE_ANIMATION() = default;

KC_FADE_ANIMATION::KC_FADE_ANIMATION(KS_TEXTURE* tex, KS_TRANSFORM3* t, int c, int r, int f, int l, float fps,
                                     bool forward, bool lp, bool pp, bool mx)
    : KC_MESH(tex, t)
{
    setup(c, r, f, l, fps, forward, lp, pp, mx);
}

KC_FADE_ANIMATION::KC_FADE_ANIMATION(KS_TEXTURE* tex, KS_TRANSFORM3* t, int c, int r, int l, float fps, bool forward,
                                     bool lp, bool pp, bool mx)
    : KC_MESH(tex, t)
{
    setup(c, r, 1, l, fps, forward, lp, pp, mx);
}

KC_FADE_ANIMATION::KC_FADE_ANIMATION(KS_TEXTURE* tex, KS_TRANSFORM3* t) : KC_MESH(tex, t) {}

KC_FADE_ANIMATION::KC_FADE_ANIMATION(const KS_MESH_DESC* desc, KS_TRANSFORM3* t) { build(desc, t); }

int KC_FADE_ANIMATION::setup(int c, int r, int f, int l, float fps, bool forward, bool lp, bool pp, bool mx)
{
    loop = lp;
    ping_pong = pp;
    mirror_x = mx;
    mirror_y = cross_fade = playing = false;
    columns = c > 0 ? c : 1;
    rows = r > 0 ? r : 1;
    first = f;
    last = l;
    direction = forward ? 1 : -1;
    start = forward ? first : last;
    end = forward ? last : first;
    // A rate that is not positive leaves the animation on its first frame.
    duration = fps > 0.0f ? 1.0f / fps : 0.0f;
    time_left = duration;
    end_pause = pause_left = 0.0f;
    set_size(static_cast<int>(width() / static_cast<float>(columns)),
             static_cast<int>(height() / static_cast<float>(rows)));
    current = start;
    step = direction;
    last_shown = -1;  // a new grid must be applied even on the same frame number
    next = next_frame(current);
    playing = false;
    return next;
}

int KC_FADE_ANIMATION::setup(int c, int r, int l, float fps, bool forward, bool lp, bool pp, bool mx)
{
    return setup(c, r, 1, l, fps, forward, lp, pp, mx);
}

int KC_FADE_ANIMATION::next_frame(int frame)
{
    const int r = frame + step;
    if (first <= r && r <= last)
        return r;
    if (ping_pong) {
        step = static_cast<signed char>(-step);
        if (loop || current != start) {
            const int back = frame + step;
            // A range of one frame has nowhere to turn to: stay on it.
            return (first <= back && back <= last) ? back : frame;
        }
    } else if (loop) {
        return start;
    }
    playing = false;
    return frame;
}

void KC_FADE_ANIMATION::set_frame_uv(int frame)
{
    if (columns <= 0 || rows <= 0)
        return;
    const int c = (frame - 1) % columns;
    const int r = (frame - 1) / columns;
    const float fc = 1.0f / static_cast<float>(columns);
    const float fr = 1.0f / static_cast<float>(rows);
    float left = static_cast<float>(c) * fc, right = static_cast<float>(c + 1) * fc;
    float top = static_cast<float>(r) * fr, bottom = static_cast<float>(r + 1) * fr;
    if (mirror_x)
        std::swap(left, right);
    if (mirror_y)
        std::swap(top, bottom);
    set_uv_rect(left, top, right, bottom);
}

int KC_FADE_ANIMATION::update()
{
    if (!playing || duration <= 0.0f)
        return 0;
    if (pause_left > 0.0f) {
        pause_left -= g_frame_time;
        return 0;
    }
    if (time_left > 0.0f) {
        time_left -= g_frame_time;
        return 0;
    }
    // One frame when just due, more when whole frames were overshot.
    float frames = 1.0f - std::ceil(time_left / duration);
    if (!(frames <= MAX_FRAMES_PER_UPDATE))
        frames = MAX_FRAMES_PER_UPDATE;
    const int k = static_cast<int>(frames);
    time_left = duration;
    for (int i = 0; i < k; ++i) {
        current = next;
        next = next_frame(next);
    }
    if (loop) {
        const bool at_turn = ping_pong ? current == start : (current == first || current == last) && current != start;
        if (at_turn)
            pause_left = end_pause;
    }
    return FADE_FRAME_CHANGED;
}

template <typename DRAW>
void KC_FADE_ANIMATION::draw_frames(DRAW draw_once)
{
    if (cross_fade) {
        const float share = duration > 0.0f ? time_left / duration * 255.0f : 255.0f;
        // The low byte of the truncated share, taken without converting a value
        // past int's range (an overshot frame step can leave time_left far below 0).
        float low = std::fmod(std::trunc(share), 256.0f);
        if (low < 0.0f)
            low += 256.0f;
        const u32 f = low >= 0.0f && low < 256.0f ? static_cast<u32>(low) : 0u;
        set_frame_uv(next);
        set_color(((255u - f) << 24) | 0x00ffffffu);
        draw_once();
        set_frame_uv(current);
        set_color((f << 24) | 0x00ffffffu);
    } else if (columns != 0 && rows != 0 && current != last_shown) {
        set_frame_uv(current);
        last_shown = current;
    }
    draw_once();
}

void KC_FADE_ANIMATION::draw_world()
{
    draw_frames([this] { KC_MESH::draw_world(); });
}

void KC_FADE_ANIMATION::draw()
{
    draw_frames([this] { KC_MESH::draw(); });
}

const char* KC_FADE_ANIMATION::to_str() const
{
    static char buffer[256];
    const double fps = duration > 0.0f ? 1.0 / static_cast<double>(duration) : 0.0;
    std::snprintf(buffer, sizeof buffer, "%i %i %i %i %i %i %i %f", direction == 1 ? 1 : 0, ping_pong ? 1 : 0,
                  loop ? 1 : 0, mirror_x ? 1 : 0, columns, rows, last, fps);
    return buffer;
}

void KC_FADE_ANIMATION::by_str(const char* text)
{
    const std::vector<std::string> v = string_split(text != nullptr ? text : "", ' ', true);
    if (v.size() < 8) {
        show_message_box("Error in KC_FADE_ANIMATION::by_str: Count params must be 8", "");
        return;
    }
    auto num = [&](int i) { return std::atoi(v[i].c_str()); };
    setup(num(4), num(5), 1, num(6), static_cast<float>(std::atof(v[7].c_str())), num(0) != 0, num(2) != 0, num(1) != 0,
          num(3) != 0);
}

}  // namespace KIX
