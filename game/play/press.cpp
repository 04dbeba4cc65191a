// The press: its cycle of flight, crushing, cooling and return.
#include "game/play/press.h"

#include "engine/PRIMITIVES/mesh.h"
#include "engine/core/frame_time.h"
#include "framework/sound_manager.h"
#include "framework/window_manager.h"
#include "game/model/config.h"
#include "game/model/shop_level.h"
#include "game/model/shop_rules.h"
#include "game/play/pipe_piece.h"
#include "game/screens/hud_panel_press.h"

#include <string>

namespace game {

gPress::gPress() = default;
gPress::~gPress() = default;

HUD_PANEL_PRESS* gPress::panel() const
{
    // The panel is looked up by name on every call; the result is null without a window manager or
    // when the window is not a HUD_PANEL_PRESS.
    return windows ? dynamic_cast<HUD_PANEL_PRESS*>(windows->find("HUD_PRESS")) : nullptr;
}

void gPress::read_rectangle(HUD_PANEL_PRESS* found)
{
    // The panel is measured first so that the rectangle matches its current layout.
    found->measure();
    rect_position = found->get_press_position();
    rect_size = found->get_press_size();
}

void gPress::init()
{
    HUD_PANEL_PRESS* found = panel();
    if (found)
        read_rectangle(found);
    // Without a panel the centre comes from the previous rectangle; a position of (100, 500) and a
    // size of (80, 60) give (140, 530).
    centre = {rect_position.x + rect_size.x / 2, rect_position.y + rect_size.y / 2};
    compute_cool_down();
    if (found)
        found->reset();
    const gConfig& config = *fGetConfig();
    moving_time = config.get_float("pressMovingTime");
    // The press lasts five frame times: a frame time of 0.1 s gives 0.5 s.
    press_duration = config.get_float("pressAnimationFrameTime") * PRESS_FRAMES;
    if (found && current_shop_level(SHOP_ITEM_PRESS) > 0)
        found->set_upgraded(true);
    // Any piece still flying is deleted, and the press starts idle.
    piece.reset();
    current_state = PRESS_IDLE;
}

void gPress::compute_cool_down()
{
    const gConfig& config = *fGetConfig();
    int seconds = config.get_int("baseSpeedOfCoolDownOfPressInSeconds");
    const int level_bought = current_shop_level(SHOP_ITEM_PRESS);
    // The bought level picks the config key: level 2 subtracts shop_9_upgrade2_value, so a base of
    // 30 with a value of 10 gives 20 s.
    if (level_bought > 0)
        seconds -= config.get_int("shop_9_upgrade" + std::to_string(level_bought) + "_value");
    cool_down = static_cast<float>(seconds);
}

bool gPress::take_pipe(std::unique_ptr<gPipe_Piece>& held)
{
    if (!held || current_state != PRESS_IDLE)
        return false;
    KIX_GF::fGetSounds()->play("sound_tube_box", false);
    // Ownership moves to the press, which leaves the caller's pointer null.
    piece = std::move(held);
    // The flight runs from wherever the piece is now to the press centre, over FLIGHT_SECONDS.
    const KIX::KS_VECTOR2 from = piece->position();
    piece->set_flight_end(centre.x, centre.y);
    piece->set_flight_start(from.x, from.y);
    piece->set_flight_elapsed(0.0f);
    piece->set_flight_duration(FLIGHT_SECONDS);
    current_state = PRESS_FLYING_IN;
    return true;
}

bool gPress::update()
{
    const float dt = KIX::g_frame_time;
    HUD_PANEL_PRESS* found = panel();

    // Cooling, pressing, returning in this order: one frame may pass from
    // cooling to returning, never from pressing on to returning.
    if (current_state == PRESS_COOLING) {
        // The shown count is truncated to whole seconds and taken before this frame's step is
        // added.
        if (found)
            found->set_cooldown_seconds(static_cast<int>(cool_down - cooling_elapsed));
        cooling_elapsed += dt;
        // The crushed press slides out only during the first moving_time seconds of cooling, as a
        // fraction from 0 to 1.
        if (found && cooling_elapsed < moving_time)
            found->slide_press_out(cooling_elapsed / moving_time);
        // With cool_down 20 the state turns to RETURNING on the frame elapsed reaches 20, and the
        // separate if below advances the return in that same frame.
        if (cooling_elapsed >= cool_down) {
            current_state = PRESS_RETURNING;
            if (found)
                found->reset();
            returning_elapsed = 0.0f;
        }
    } else if (current_state == PRESS_PRESSING) {
        pressing_elapsed += dt;
        // A press of no duration is done at once instead of dividing by zero.
        const float progress = press_duration > 0.0f ? pressing_elapsed / press_duration : 1.0f;
        if (found)
            found->set_press_progress(progress);
        if (pressing_elapsed >= press_duration) {
            current_state = PRESS_COOLING;
            cooling_elapsed = 0.0f;
            if (found)
                found->show_cooling();
        }
    }
    if (current_state == PRESS_RETURNING) {
        returning_elapsed += dt;
        if (returning_elapsed < moving_time) {
            if (found)
                found->slide_press_in(returning_elapsed / moving_time);
        } else {
            if (found)
                found->slide_press_in(1.0f);
            // The last slide at 1 leaves the press fully in place, whatever the final step
            // overshot.
            current_state = PRESS_IDLE;
        }
    }

    // The flight advances whatever the state; a piece exists only between take_pipe and its
    // arrival.
    if (piece) {
        piece->set_flight_elapsed(piece->flight_elapsed() + dt);
        const float t = piece->flight_fraction();
        // On arrival the piece is deleted and the press goes to PRESSING; this is the one frame
        // that returns true.
        if (t >= 1.0f) {
            piece.reset();
            current_state = PRESS_PRESSING;
            pressing_elapsed = 0.0f;
            if (found)
                found->start_pressing();
            return true;
        }
        const KIX::KS_VECTOR2 from = piece->flight_start();
        const KIX::KS_VECTOR2 to = piece->flight_end();
        // The flight is linear: at t = 0.5 from (0, 0) to (140, 530) the piece sits at (70, 265).
        piece->set_position(from.x + t * (to.x - from.x), from.y + t * (to.y - from.y));
    }
    return false;
}

void gPress::draw()
{
    if (piece)
        piece->draw();
}

void gPress::reset()
{
    piece.reset();
    // The cool-down is recomputed because the shop level may have changed since init.
    compute_cool_down();
    if (HUD_PANEL_PRESS* found = panel()) {
        found->reset();
        found->slide_press_in(1.0f);
    }
    // The timers are not zeroed here; each one is zeroed when its state is entered.
    current_state = PRESS_IDLE;
}

void gPress::on_screen_width_changed()
{
    if (HUD_PANEL_PRESS* found = panel())
        read_rectangle(found);
    centre = {rect_position.x + rect_size.x / 2, rect_position.y + rect_size.y / 2};
}

std::unique_ptr<gPipe_Piece> gPress::take_piece() { return std::move(piece); }

bool gPress::contains(float x, float y) const
{
    return rect_position.x <= x && x <= rect_position.x + rect_size.x && rect_position.y <= y &&
           y <= rect_position.y + rect_size.y;
}

int gPress::seconds_left() const { return static_cast<int>(cool_down - cooling_elapsed); }

bool gPress::point_in_centred_rect(float x, float y, float cx, float cy, float w, float h)
{
    // The edges are included: a centre of (10, 10) with w 4 and h 2 accepts x from 8 to 12 and y
    // from 9 to 11.
    return cx - w / 2 <= x && x <= cx + w / 2 && cy - h / 2 <= y && y <= cy + h / 2;
}

}  // namespace game
