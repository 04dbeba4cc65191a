/*
 * Runs the close-up picture and frame animation against an absolute millisecond clock.
 * on_open_begin resets the state, reads the timings and re-anchors the frame and picture sprites;
 * on_opened hides the HUD and arms the scaling by setting scale_end_ms to 0. Each update then
 * either grows the picture until its deadline or steps the frames, and next_ms tells which: -1
 * while scaling, 0 to start frame 1, and above 0 the time of the next switch. After the last frame
 * the animation jumps to loop_frame and starts a loop_time deadline; when that passes the window
 * closes, and the close notifies the menu links.
 */
#include "game/screens/close_up_window.h"

#include "engine/PRIMITIVES/mesh.h"
#include "engine/gui/gui_root.h"
#include "engine/gui/image.h"
#include "engine/platform/texture.h"
#include "framework/xml_values.h"
#include "game/model/config.h"
#include "game/screens/menu_links.h"
#include "game/screens/window_controls.h"

namespace game {

namespace {

constexpr int kMostFrames = 15;
constexpr int kPicture = 100;
// The descriptions place the frames and the picture in screen pixels; the
// window stands at the middle of the 1024 x 768 screen.
constexpr float kHalfWidth = 512.0f;
constexpr float kHalfHeight = 384.0f;

KIX::KC_GUI_IMAGE* frame_image(const KIX_GF::G_WINDOW& window, int id)
{
    return id >= 1 && id <= kMostFrames ? window_control<KIX::KC_GUI_IMAGE>(window, id) : nullptr;
}

void move_sprite_by(KIX::KC_MESH& sprite, float dx, float dy)
{
    const KIX::KS_TRANSFORM3* t = sprite.get_transform();
    const float x = t ? t->pos.x : 0.0f;
    const float y = t ? t->pos.y : 0.0f;
    const float z = t ? t->pos.z : 0.0f;
    sprite.set_position(x + dx, y + dy, z);
}

// Turns a duration into an absolute time: 0.25 s at 1000 ms gives 1250.
int ms_after(float seconds, int now) { return KIX_GF::float_to_int(seconds * 1000.0f + static_cast<float>(now), now); }

}  // namespace

int CLOSE_UP_WINDOW::loop_frame() const
{
    switch (pack) {
    case 3:
        return 3;
    case 6:
        return 7;
    case 9:
        return 4;
    default:
        return 5;
    }
}

void CLOSE_UP_WINDOW::on_open_begin()
{
    last_frame = 0;
    frame = 0;
    looping = false;
    end_ms = 0;
    next_ms = -1;
    scale_time = fGetConfig()->get_float("closeUpShowScaleTime");
    frame_time = fGetConfig()->get_float("closeUpAnimationFrameTime");
    loop_time = fGetConfig()->get_float("closeUpAnimationTotalTimeAfterFirstPlay");
    scale_end_ms = -1;
    // last_frame ends as the highest id present, so frames 1 to 8 give 8.
    for (int id = 1; id <= kMostFrames; ++id) {
        KIX::KC_GUI_IMAGE* image = frame_image(*this, id);
        if (!image)
            continue;
        if (image->sprite) {
            image->sprite->set_anchor(KIX::ANCHOR_TOP_LEFT, 0.0f, 0.0f);
            move_sprite_by(*image->sprite, -kHalfWidth, -kHalfHeight);
        }
        last_frame = id;
    }
    auto* picture = window_control<KIX::KC_GUI_IMAGE>(*this, kPicture);
    if (picture && picture->sprite) {
        picture->sprite->set_anchor(KIX::ANCHOR_CENTER, 0.0f, 0.0f);
        // The picture is centre-anchored, so it also moves by half its size to stay in place.
        move_sprite_by(*picture->sprite, -kHalfWidth + picture->get_width() / 2.0f,
                       -kHalfHeight + picture->get_height() / 2.0f);
    }
}

void CLOSE_UP_WINDOW::on_opened()
{
    menu_call(fGetMenuLinks().hide_hud);
    // The next update picks up this 0. Before opening, scale_end_ms stays -1 and update does
    // nothing.
    scale_end_ms = 0;
}

void CLOSE_UP_WINDOW::on_closed() { menu_call(fGetMenuLinks().close_up_finished); }

void CLOSE_UP_WINDOW::grow_picture(float k)
{
    auto* picture = window_control<KIX::KC_GUI_IMAGE>(*this, kPicture);
    if (!picture)
        return;
    picture->set_visible(true);
    if (!picture->sprite)
        return;
    const KIX::KS_TEXTURE* texture = picture->sprite->get_texture();
    const float width = texture ? static_cast<float>(texture->size.x) : 0.0f;
    const float height = texture ? static_cast<float>(texture->size.y) : 0.0f;
    picture->sprite->set_size(static_cast<int>(k * width), static_cast<int>(k * height));
    picture->sprite->set_anchor(KIX::ANCHOR_CENTER, 0.0f, 0.0f);
}

void CLOSE_UP_WINDOW::update(int now_ms)
{
    if (scale_end_ms == 0)
        scale_end_ms = ms_after(scale_time, now_ms);
    if (next_ms == -1) {
        if (scale_end_ms < 1)
            return;
        float k = 1.0f;
        if (now_ms < scale_end_ms && scale_time > 0.0f) {
            // k rises from 0 to 1: with scale_time 0.5 and 250 ms left, k = 1 - 0.25 / 0.5 = 0.5.
            // A zero scale_time shows the picture at full size at once.
            k = 1.0f - static_cast<float>(scale_end_ms - now_ms) / 1000.0f / scale_time;
        } else {
            next_ms = 0;
            if (auto* first = frame_image(*this, 1))
                first->set_visible(true);
        }
        grow_picture(k);
    }
    if (next_ms == 0) {
        frame = 1;
        next_ms = ms_after(frame_time, now_ms);
    }
    if (next_ms <= 0)
        return;
    if (now_ms >= next_ms) {
        const int previous = frame;
        frame = previous + 1;
        next_ms = ms_after(frame_time, now_ms);
        // With 10 frames in pack 6 the order is 1 to 10, then 7 to 10 repeating until end_ms.
        if (frame > last_frame) {
            if (!looping) {
                looping = true;
                end_ms = ms_after(loop_time, now_ms);
            }
            frame = loop_frame();
        }
        if (previous != 0)
            set_control_visible(*this, previous, false);
        if (frame_image(*this, frame))
            set_control_visible(*this, frame, true);
    }
    if (looping && now_ms >= end_ms)
        close();
}

}  // namespace game
