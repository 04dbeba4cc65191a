// G_WINDOW: the base of every menu screen, dialog and HUD panel. A window is
// built from its XML description: a control tree (the GUI element, made by
// the control builder), an optional full-screen background that fades
// between two colours, and three placements (start, target, end) that its
// open and close effects move a live transform between. The movements, the
// fade and the show timers are behaviours in the window's own list, ticked
// by update. Game windows override on_click and the transition hooks.
// Depends on the control builder, G_SPRITE, gAutoTransform and the screen
// size, the core behaviours and the game service's resolution. It does not
// decide when it opens or who gets input: its window manager does.
#pragma once

#include <string>

#include <pugixml.hpp>

#include "engine/core/base_list.h"
#include "engine/core/callback.h"
#include "engine/core/color.h"
#include "engine/gui/gui_event.h"
#include "framework/auto_transform.h"

namespace KIX {
class KC_GUI_ROOT;
}

namespace KIX_GF {

class G_SPRITE;

// Transition states, read directly by game windows.
enum : int
{
    WS_IDLE = 0,
    WS_OPENED = 1,
    WS_OPENING = 2,
    WS_CLOSING = 3,
    WS_SLIDING = 4,
};

// Open and close effects (_typeOpen, _typeClose); any other keyword is
// SH_OTHER, a movement from the target to the target.
enum : int
{
    SH_MOMENTAL = 0,
    SH_FADE = 1,
    SH_MOVE_UP = 2,
    SH_MOVE_DOWN = 3,
    SH_MOVE_LEFT = 4,
    SH_MOVE_RIGHT = 5,
    SH_OTHER = 6,
};

// Placement modes (_typePos): the middle of the screen, _position in pixels,
// or (any other keyword) _position as fractions of the screen size.
enum : int
{
    POS_MIDDLE_SCREEN = 0,
    POS_IN_PIX = 1,
    POS_FRACTION = 2,
};

// Keywords are matched exactly, case included.
int window_effect_by_name(const char* keyword);
int window_placement_by_name(const char* keyword);

class G_WINDOW
{
public:
    // A null element gives a window with every default and no controls.
    explicit G_WINDOW(pugi::xml_node description);
    virtual ~G_WINDOW();

    G_WINDOW(const G_WINDOW&) = delete;
    G_WINDOW& operator=(const G_WINDOW&) = delete;

    virtual void draw();
    // 0 once a close has finished (the manager then drops the window), else 2.
    virtual int update();
    // Each returns the event of the control that reacted, null when none did.
    virtual KIX::KS_GUI_EVENT* on_key_down(int code);
    virtual KIX::KS_GUI_EVENT* on_key_up(int code);
    virtual KIX::KS_GUI_EVENT* on_mouse_move();
    // Transition and life hooks for derived windows; empty here.
    virtual void on_open_begin() {}
    virtual void on_open_started() {}
    virtual void on_opened() {}
    virtual void on_close_begin() {}
    virtual void on_close_started() {}
    virtual void on_closed() {}
    virtual void on_input_disabled() {}
    virtual void on_input_enabled() {}
    virtual void on_refresh() {}
    virtual void on_resources_loaded() {}
    virtual void on_resources_unloaded() {}
    virtual void hook_18() {}
    // The id of the control whose release reported an event.
    virtual void on_click(int id) = 0;

    KIX::KC_GUI_ROOT* get_gui() const { return gui; }
    const std::string& get_name() const { return name; }
    bool is_open() const { return open_flag; }
    bool is_closed() const { return closed; }
    bool is_modal() const { return modal; }
    bool is_loaded() const { return loaded; }
    bool is_input_enabled() const { return input_enabled; }
    unsigned get_layer() const { return layer; }
    int get_state() const { return state; }

    // Opening ends a close still running, and closing ends an opening, so a
    // stale timer never reports a transition that was called off.
    void open();
    void close();
    // Moves the open window vertically from its target by `distance` pixels
    // (positive is down) over `duration` seconds; 0 seconds jumps at once.
    void slide(float distance, float duration);
    void move_to_target();

    void load_resources();
    void unload_resources();
    // Only the manager's modality pass calls these two.
    void enable_input();
    void disable_input();

    // Placement (window_placement.cpp): the start, target and end from the
    // effects and the mode, and the re-placement after a width change.
    void init_transforms();
    void switch_screen_width(int old_width);

    // The window record; game windows read the state and the target.
    KIX::KC_GUI_ROOT* gui = nullptr;
    KIX::KS_GUI_EVENT* last_event = nullptr;
    G_SPRITE* background = nullptr;
    std::string name = "gWindow";
    gAutoTransform* live = nullptr;
    gAutoTransform start, target, end;
    KIX::KC_BASE_LIST bots;
    gAutoTransform start_saved, target_saved, end_saved;
    int type_open = SH_MOVE_DOWN;
    int type_close = SH_MOVE_DOWN;
    int type_pos = POS_MIDDLE_SCREEN;
    bool closed = false;
    bool modal = false;
    bool open_flag = false;
    bool loaded = false;
    bool input_enabled = false;
    unsigned layer = 0;
    float time_show = 0.5f;
    KIX::KS_COLOR start_color;
    KIX::KS_COLOR end_color;
    bool visible = true;
    KIX::KS_CALLBACK close_done{&G_WINDOW::close_done_hook, nullptr, this};
    KIX::KS_CALLBACK open_done{&G_WINDOW::open_done_hook, nullptr, this};
    int state = WS_IDLE;
    float slide_distance = 0.0f;
    float slide_duration = 0.0f;
    float slide_start = 0.0f;
    bool slide_start_taken = false;
    float slide_clock = 0.0f;

protected:
    void on_open_finished();
    void on_close_finished();

private:
    static int open_done_hook(void* window, void* argument);
    static int close_done_hook(void* window, void* argument);
    void read_background(pugi::xml_node element);
    void read_position(pugi::xml_node description);
    // Adds a behaviour of the running transition to the list.
    void add_transition_bot(KIX::KC_BASE* bot);
    // Leaves the behaviours of an earlier transition to run out without
    // touching the window or firing its timer.
    void end_transition();
    // Starts the background fade from `from` to `to`, when the two differ.
    void fade_background(KIX::KS_COLOR from, KIX::KS_COLOR to);
    // Moves the live transform to a placement over the show time; a show
    // time of 0 puts it there at once.
    void move_live_to(const gAutoTransform& placement);
    // Puts the live transform on a placement at once: by its fractions, or
    // by its pixels for a window placed in pixels (whose fractions are 0).
    void place_live_at(const gAutoTransform& placement);
    void update_slide();
    // After a width switch: a movement still running goes on to the
    // re-placed target (or end, while closing) instead of the old one.
    void retarget_transition();
};

}  // namespace KIX_GF

// A window that only shows its controls and ignores their clicks.
class G_WINDOW_SIMPLE : public KIX_GF::G_WINDOW
{
public:
    explicit G_WINDOW_SIMPLE(pugi::xml_node description) : G_WINDOW(description) {}
    void on_click(int) override {}
};
