/*
 * Builds a window from its description and runs its open and close transitions as behaviours in
 * its own list. The constructor reads the attributes, the background and the controls, then the
 * position, and only then the placements, since the position depends on the placement mode. open
 * and close first drop the behaviours of the earlier transition, then start the background fade,
 * the movement of the live transform and a timer. When the timer runs out it calls open_done or
 * close_done, which sets the final state. update ticks the list each frame and returns 0 once a
 * close has finished.
 */
#include "framework/window.h"

#include <cstring>

#include "engine/core/bots/color.h"
#include "engine/core/bots/move.h"
#include "engine/core/bots/sleep.h"
#include "engine/core/frame_time.h"
#include "engine/gui/gui_root.h"
#include "framework/game_resolution.h"
#include "framework/gui_builder.h"
#include "framework/sprite.h"
#include "framework/xml_values.h"

namespace KIX_GF {

using namespace KIX;

namespace {

// Marks the behaviours a window adds for its transitions.
constexpr u32 kTransitionBot = fourcc("gwin");

// The speed the movement uses only when it has no duration.
constexpr float kMoveSpeed = 50.0f;

}  // namespace

// The index into kNames equals the SH_ value of that name; a null or unknown keyword gives
// SH_OTHER.
int window_effect_by_name(const char* keyword)
{
    static constexpr const char* kNames[] = {"SH_MOMENTAL",  "SH_FADE",      "SH_MOVE_UP",
                                             "SH_MOVE_DOWN", "SH_MOVE_LEFT", "SH_MOVE_RIGHT"};
    for (int i = 0; i < 6; ++i)
        if (keyword && std::strcmp(keyword, kNames[i]) == 0)
            return i;
    return SH_OTHER;
}

int window_placement_by_name(const char* keyword)
{
    if (keyword && std::strcmp(keyword, "POS_MIDDLE_SCREEN") == 0)
        return POS_MIDDLE_SCREEN;
    if (keyword && std::strcmp(keyword, "POS_IN_PIX") == 0)
        return POS_IN_PIX;
    // A null or unknown keyword counts as fractions.
    return POS_FRACTION;
}

G_WINDOW::G_WINDOW(pugi::xml_node d) : gui(new KC_GUI_ROOT()), live(new gAutoTransform())
{
    // The controls hang from the live transform, so every movement of live moves all of them. The
    // background does not hang from it.
    gui->object->transform->parent = live;
    if (pugi::xml_attribute a = d.attribute("_name"))
        name = a.value();
    if (pugi::xml_attribute a = d.attribute("_typeOpen"))
        type_open = window_effect_by_name(a.value());
    if (pugi::xml_attribute a = d.attribute("_typeClose"))
        type_close = window_effect_by_name(a.value());
    if (pugi::xml_attribute a = d.attribute("_typePos"))
        type_pos = window_placement_by_name(a.value());
    if (pugi::xml_attribute a = d.attribute("_timeShow"))
        time_show = xml_float(a);
    modal = xml_bool(d.attribute("_modal"));
    layer = xml_uint(d.attribute("layer"));
    read_background(d.child("background"));
    // Controls are built only when a GUI child exists.
    if (pugi::xml_node controls = d.child("GUI"))
        gui_fill_root(gui, controls);
    // Must follow the _typePos read, because read_position branches on type_pos.
    read_position(d);
    init_transforms();
}

G_WINDOW::~G_WINDOW()
{
    // The behaviours go first, since movers and faders point into live and the background.
    bots.delete_all();
    delete gui;
    delete background;
    delete live;
}

void G_WINDOW::read_background(pugi::xml_node element)
{
    if (!element)
        return;
    // A second read replaces the earlier background.
    delete background;
    background = new G_SPRITE(std::string(element.child_value()));
    xml_read_color(element.attribute("START_COLOR").value(), start_color);
    xml_read_color(element.attribute("END_COLOR").value(), end_color);
    int size[2];
    // SIZE applies only when both numbers were read.
    if (xml_read_ints(element.attribute("SIZE").value(), size, 2))
        background->set_size(static_cast<float>(size[0]), static_cast<float>(size[1]));
    background->set_color(start_color);
    background->set_hot_spot(HS_MID);
    const KS_VECTOR2I resolution = game_resolution();
    // Centred on the screen by its middle hot spot, with integer halving (1023 gives 511).
    background->set_position(static_cast<float>(resolution.x / 2), static_cast<float>(resolution.y / 2), 0.0f);
}

void G_WINDOW::read_position(pugi::xml_node d)
{
    float xy[2];
    // A middle-screen window ignores _position; a missing or unreadable _position leaves the
    // target as it was.
    if (type_pos == POS_MIDDLE_SCREEN || !xml_read_floats(d.attribute("_position").value(), xy, 2))
        return;
    if (type_pos == POS_IN_PIX)
        target.set_position(xy[0], xy[1], target.pos.z);
    else
        target.set_relative(xy[0], xy[1]);
}

// --- transitions -----------------------------------------------------------

void G_WINDOW::add_transition_bot(KC_BASE* bot)
{
    // The tag lets end_transition and retarget_transition touch only these behaviours and leave
    // the others in the list alone.
    bot->id = kTransitionBot;
    bots.add(bot);
}

// The list may be in the middle of a tick (a timer's hook opening or closing
// the window again), so nothing is removed here: the old behaviours lose
// their target and their callback and run out harmlessly.
void G_WINDOW::end_transition()
{
    for (KC_BASE* bot : bots.get_items()) {
        if (bot->id != kTransitionBot)
            continue;
        // A cancelled timer loses its callback, so a stale open_done or close_done never fires.
        if (auto* timer = dynamic_cast<KC_BOT_SLEEP*>(bot))
            timer->on_finish = nullptr;
        else if (auto* mover = dynamic_cast<KC_BOT_MOVE*>(bot))
            mover->target = nullptr;
        else if (auto* fader = dynamic_cast<KC_BOT_COLOR*>(bot))
            fader->target = nullptr;
        // Untagged, it is skipped by later ends and retargets.
        bot->id = 0;
    }
}

void G_WINDOW::retarget_transition()
{
    // While opening or open the movement aims at the target; while closing it aims at the end.
    // Only movers that still have a target are changed.
    const gAutoTransform& goal = open_flag ? target : end;
    for (KC_BASE* bot : bots.get_items())
        if (auto* mover = dynamic_cast<KC_BOT_MOVE*>(bot); mover && bot->id == kTransitionBot && mover->target)
            mover->end = KS_VECTOR3(goal.pos.x, goal.pos.y, 0.0f);
}

void G_WINDOW::fade_background(KS_COLOR from, KS_COLOR to)
{
    // With no background, or with equal colours, the colour is left untouched.
    if (!background || start_color == end_color)
        return;
    background->set_color(from);
    add_transition_bot(new KC_BOT_COLOR(&background->array, time_show, to, 0.0f));
}

void G_WINDOW::place_live_at(const gAutoTransform& placement)
{
    // Pixel mode copies the coordinates; the other modes go by the placement's fractions.
    if (type_pos == POS_IN_PIX) {
        live->pos.x = placement.pos.x;
        live->pos.y = placement.pos.y;
    } else {
        live->set_relative(placement.auto_x, placement.auto_y);
    }
}

void G_WINDOW::move_live_to(const gAutoTransform& placement)
{
    if (time_show <= 0.0f) {
        live->set_position(placement.pos.x, placement.pos.y, 0.0f);
        return;
    }
    add_transition_bot(new KC_BOT_MOVE(live, time_show, kMoveSpeed, placement.pos.x, placement.pos.y, 0.0f, 0.0f));
}

void G_WINDOW::open()
{
    // A second open while open is ignored.
    if (open_flag)
        return;
    // Drops a close still running, so its timer cannot mark the window closed.
    end_transition();
    state = WS_OPENING;
    on_open_begin();
    // Cleared so update returns 2 again.
    closed = false;
    open_flag = true;
    fade_background(start_color, end_color);
    // In pixel mode live starts from the start placement. In the other modes live is still where
    // on_close_finished put it.
    if (type_pos == POS_IN_PIX) {
        live->pos.x = start.pos.x;
        live->pos.y = start.pos.y;
    }
    // SH_MOMENTAL jumps, SH_FADE leaves live where it is, and every other effect moves it.
    if (type_open == SH_MOMENTAL)
        place_live_at(target);
    else if (type_open != SH_FADE)
        move_live_to(target);
    // The window counts as opened only when this timer runs out, whatever the effect.
    auto* timer = new KC_BOT_SLEEP(nullptr, &open_done, time_show, 0);
    add_transition_bot(timer);
    on_open_started();
}

void G_WINDOW::close()
{
    if (!open_flag)
        return;
    end_transition();
    state = WS_CLOSING;
    on_close_begin();
    open_flag = false;
    fade_background(end_color, start_color);
    if (type_close == SH_MOMENTAL)
        place_live_at(end);
    else if (type_close != SH_FADE)
        move_live_to(end);
    // The same kind of timer as in open, ending in close_done.
    add_transition_bot(new KC_BOT_SLEEP(nullptr, &close_done, time_show, 0));
    on_close_started();
}

int G_WINDOW::open_done_hook(void* window, void*)
{
    static_cast<G_WINDOW*>(window)->on_open_finished();
    return 1;
}

int G_WINDOW::close_done_hook(void* window, void*)
{
    static_cast<G_WINDOW*>(window)->on_close_finished();
    return 1;
}

void G_WINDOW::on_open_finished()
{
    state = WS_OPENED;
    on_opened();
}

void G_WINDOW::on_close_finished()
{
    // With closed set, the next update returns 0. live goes back to the start so the next opening
    // begins there.
    state = WS_IDLE;
    closed = true;
    place_live_at(start);
    on_closed();
}

void G_WINDOW::slide(float distance, float duration)
{
    slide_distance = distance;
    slide_duration = duration;
    // The start time is taken on the next update_slide, not here.
    slide_start_taken = false;
    state = WS_SLIDING;
}

void G_WINDOW::move_to_target()
{
    live->pos.x = target.pos.x;
    live->pos.y = target.pos.y;
}

// --- frame -----------------------------------------------------------------

void G_WINDOW::update_slide()
{
    // E.g. distance 40 over 0.5 s: after 0.25 s the fraction is 0.5 and y is target.y + 20. Past
    // 0.5 s the state turns idle with a fraction of 1, so the slide ends exactly 40 below the
    // target.
    slide_clock += g_frame_time;
    if (!slide_start_taken) {
        slide_start = slide_clock;
        slide_start_taken = true;
    }
    const float elapsed = slide_clock - slide_start;
    float fraction = 1.0f;
    // A slide of no duration ends at its first update instead of dividing by 0.
    if (elapsed > slide_duration || slide_duration <= 0.0f)
        state = WS_IDLE;
    else
        fraction = elapsed / slide_duration;
    // Only y changes, and it is measured from the target, not from the current position.
    live->pos.y = target.pos.y + slide_distance * fraction;
}

int G_WINDOW::update()
{
    // The behaviours tick first, so a close that finishes in this tick is reported by this frame's
    // return value.
    bots.tick_all();
    gui->update();
    if (state == WS_SLIDING)
        update_slide();
    return closed ? 0 : 2;
}

void G_WINDOW::draw()
{
    if (!visible)
        return;
    // Calls the KC_MESH version of draw by name, not the sprite's own draw.
    if (background)
        background->KC_MESH::draw();
    gui->draw();
}

KS_GUI_EVENT* G_WINDOW::on_key_down(int) { return last_event = gui->on_key_down(); }

// The key code is ignored; on_click runs only on a release that a control reported.
KS_GUI_EVENT* G_WINDOW::on_key_up(int)
{
    last_event = gui->on_key_up();
    if (last_event)
        on_click(last_event->id);
    return last_event;
}

KS_GUI_EVENT* G_WINDOW::on_mouse_move() { return last_event = gui->on_mouse_move(); }

// --- resources and input ---------------------------------------------------

void G_WINDOW::load_resources()
{
    // The loaded flag makes repeated loads and unloads do nothing.
    if (loaded)
        return;
    loaded = true;
    gui->load_resources();
    if (background)
        background->load_texture();
    on_resources_loaded();
}

void G_WINDOW::unload_resources()
{
    if (!loaded)
        return;
    loaded = false;
    gui->unload_resources();
    if (background)
        background->release_texture();
    on_resources_unloaded();
}

void G_WINDOW::enable_input()
{
    input_enabled = true;
    // Passes the pointer to the controls at once, without waiting for it to move.
    on_mouse_move();
    on_input_enabled();
}

void G_WINDOW::disable_input()
{
    input_enabled = false;
    on_input_disabled();
}

}  // namespace KIX_GF
