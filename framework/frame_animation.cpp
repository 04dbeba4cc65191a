// G_ANIMATION: frame grid, frame choice and the end rules of each play mode
// (see the header).
#include "framework/frame_animation.h"

#include "engine/core/frame_time.h"
#include "engine/platform/render_state.h"
#include "engine/platform/texture.h"
#include "framework/xml_values.h"

namespace KIX_GF {

using namespace KIX;

G_ANIMATION::G_ANIMATION() { reset(); }

G_ANIMATION::G_ANIMATION(const std::string& file) : G_SPRITE(file) { reset(); }

G_ANIMATION::G_ANIMATION(pugi::xml_node description) : G_SPRITE(description)
{
    reset();
    read_xml(description);
}

G_ANIMATION::G_ANIMATION(const G_ANIMATION& other) : G_SPRITE(other)
{
    copy_fields(other);
    // A copy does not inherit a pending start delay.
    delay = 0.0f;
}

G_ANIMATION& G_ANIMATION::operator=(const G_ANIMATION& other)
{
    if (this == &other)
        return *this;
    G_SPRITE::operator=(other);
    // The target's pending delay is saved around copy_fields, which would otherwise overwrite it.
    const float own_delay = delay;
    copy_fields(other);
    delay = own_delay;
    return *this;
}

void G_ANIMATION::copy_fields(const G_ANIMATION& other)
{
    reverese = other.reverese;
    ping_pong = other.ping_pong;
    loop = other.loop;
    flip = other.flip;
    playing = other.playing;
    grid = other.grid;
    current = other.current;
    frames = other.frames;
    step = other.step;
    fps = other.fps;
    accumulator = other.accumulator;
    delay = other.delay;
    inv_cols = other.inv_cols;
    inv_rows = other.inv_rows;
}

void G_ANIMATION::reset()
{
    reverese = true;
    ping_pong = false;
    loop = true;
    flip = false;
    playing = false;
    current = 0;
    frames = 1;
    step = 1;
    fps = 1.0f;
    accumulator = 0.0f;
    delay = 0.0f;
    state.set_address(ADDRESS_WRAP);
    // The grid is set before the frame because set_frame divides by grid.x and uses inv_cols and
    // inv_rows.
    set_grid(KS_VECTOR2I(1, 1));
    set_frame(0);
}

void G_ANIMATION::load_texture()
{
    G_SPRITE::load_texture();
    // The cell size needs the real texture size, known only after loading; for example, 256 x 128
    // with a 4 x 2 grid gives 64 x 64 cells.
    set_grid(grid);
}

void G_ANIMATION::read_xml(pugi::xml_node description)
{
    G_SPRITE::read_xml(description);
    pugi::xml_node element = description.child("ANIMATION");
    if (!element)
        return;
    if (pugi::xml_attribute a = element.attribute("loop"))
        loop = xml_bool(a);
    if (pugi::xml_attribute a = element.attribute("flip"))
        flip = xml_bool(a);
    if (pugi::xml_attribute a = element.attribute("ping_pong"))
        ping_pong = xml_bool(a);
    if (pugi::xml_attribute a = element.attribute("reverese"))
        reverese = xml_bool(a);
    if (pugi::xml_attribute a = element.attribute("grid")) {
        // The grid is read into a copy so that a refused grid (below 1 x 1) leaves the old one in
        // place.
        KS_VECTOR2I read = grid;
        read.by_str(a.value());
        set_grid(read);
    }
    // The frame count divides every index: fewer than one frame is refused.
    if (pugi::xml_attribute a = element.attribute("frames"); a && xml_int(a) >= 1)
        frames = xml_int(a);
    if (pugi::xml_attribute a = element.attribute("fps"))
        fps = static_cast<float>(xml_int(a));
    // Shows the current frame again so the texture rectangle matches the new grid, frame count and
    // flip.
    set_frame(current);
}

void G_ANIMATION::set_grid(const KS_VECTOR2I& value)
{
    // The cell counts divide the texture and the texture rectangle.
    if (value.x < 1 || value.y < 1)
        return;
    grid = value;
    inv_cols = 1.0f / static_cast<float>(grid.x);
    inv_rows = 1.0f / static_cast<float>(grid.y);
    if (texture != nullptr)
        set_size(static_cast<float>(texture->size.x / grid.x), static_cast<float>(texture->size.y / grid.y));
}

void G_ANIMATION::set_frame(int index)
{
    // Wrapped into 0 .. frames - 1 also for a negative index, so a frame
    // always names a cell of the grid's rows from the top.
    index %= frames;
    // The C++ remainder keeps the sign, so with 4 frames, index -1 stays -1 and becomes 3 here;
    // index 5 becomes 1.
    if (index < 0)
        index += frames;
    current = index;
    accumulator = 0.0f;
    // Cells run left to right, then down: with a 4 x 2 grid, index 6 is column 2, row 1, so left
    // 0.5 and top 0.5.
    const float left = inv_cols * static_cast<float>(index % grid.x);
    const float top = inv_rows * static_cast<float>(index / grid.x);
    const float right = left + inv_cols;
    const float bottom = top + inv_rows;
    if (flip)
        set_uv(right, top, left, bottom);
    else
        set_uv(left, top, right, bottom);
}

void G_ANIMATION::play(float start_delay)
{
    playing = true;
    delay = start_delay;
    // A backwards play steps down from the last frame, which the end rules
    // of a backwards play are written for.
    step = reverese ? 1 : -1;
    current = reverese ? 0 : frames - 1;
    set_frame(current);
}

void G_ANIMATION::turn()
{
    step = -step;
    // Example: 4 frames forwards, frame 3 shown, current is 4; turning gives step -1 and current
    // 2, so frame 3 is not shown twice.
    current += 2 * step;
}

int G_ANIMATION::update()
{
    const float dt = g_frame_time;
    // A frame with no elapsed time counts as no step.
    if (!playing || dt == 0.0f)
        return 0;
    if (delay > 0.0f) {
        // Time left over after the delay ends is not carried into the frame progress.
        delay -= dt;
        if (delay > 0.0f)
            return 0;
    }
    accumulator += dt * fps;
    // The progress must pass 1.0. At 10 fps and 0.016 s per frame, that takes 7 updates, because
    // set_frame drops the remainder to 0.
    if (accumulator <= 1.0f)
        return 0;
    // Shows the frame current names, then advances, so current always holds the next frame to
    // show.
    set_frame(current);
    current += step;
    const int n = frames;

    // Past the last frame (or, backwards, below the first by more than n - 1).
    if (current > n - 1 || current < -(n - 1)) {
        if (loop && ping_pong) {
            turn();
        } else if (loop) {
            // A forwards loop wraps to frame 0 and skips the checks for a negative frame below.
            if (reverese) {
                current = 0;
                return 1;
            }
        } else if (ping_pong) {
            // Without a loop, a forwards ping-pong turns at the top. A backwards one stops there,
            // having already come back up from frame 0.
            if (reverese)
                turn();
            else
                playing = false;
        } else if (reverese) {
            playing = false;
        }
    }
    // Any frame from 0 upward is in range; only a step below frame 0 needs the rules that follow.
    if (current >= 0)
        return 1;

    if (loop && ping_pong) {
        step = -step;
        // After frame 0, the next frame is 1, so frame 0 is not shown twice at the turn.
        current = 1;
    } else if (loop) {
        if (!reverese)
            current = n - 1;
    } else if (ping_pong) {
        if (reverese) {
            // Frame 0 reached going down is the end of the return trip.
            if (step == -1)
                playing = false;
        } else {
            turn();
        }
    } else if (!reverese) {
        // A single backwards play ends after frame 0.
        playing = false;
    }
    return 1;
}

}  // namespace KIX_GF
