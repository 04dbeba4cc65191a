// KC_GUI_OBJECT: a node of the retained control tree. It owns its children,
// its transform (parented to the parent control's transform) and its four
// event callbacks, and runs the walks that carry mouse moves, key presses,
// key releases, per-frame updates and drawing through the tree.
// Depends on: core transform and callbacks, the input state (through
// gui_services.h). Does not draw or hit-test anything itself: subclasses do.
#pragma once

#include <string>
#include <vector>

#include "engine/core/callback.h"
#include "engine/core/transform.h"
#include "engine/core/vector.h"
#include "engine/gui/gui_event.h"

namespace KIX {

class KC_GUI_ROOT;
struct KS_HIT_ZONE;

class KC_GUI_OBJECT
{
public:
    explicit KC_GUI_OBJECT(int id);
    virtual ~KC_GUI_OBJECT();

    KC_GUI_OBJECT(const KC_GUI_OBJECT&) = delete;
    KC_GUI_OBJECT& operator=(const KC_GUI_OBJECT&) = delete;

    // The control's own reactions; each returns &event when it reported.
    virtual KS_GUI_EVENT* update();
    virtual KS_GUI_EVENT* on_key_up();
    virtual KS_GUI_EVENT* on_key_down();
    virtual KS_GUI_EVENT* on_mouse_move();
    virtual void draw();
    virtual void set_position(float x, float y, float z);
    virtual void set_size(int width, int height);
    virtual float get_width();
    virtual float get_height();
    virtual void load_resources();
    virtual void unload_resources();

    // Tree building. The tree owns a child from the moment it is added.
    void add_child(KC_GUI_OBJECT* child);
    void insert_child(KC_GUI_OBJECT* child, int index);
    int index_of_child(KC_GUI_OBJECT* child) const;
    void remove_child(KC_GUI_OBJECT* child);
    void remove_child_by_id(int id);
    void delete_children();
    KC_GUI_OBJECT* find_by_id(int id);
    int get_event_code_by_id(int id);

    void set_visible(bool value) { visible = value; }
    void set_enabled(bool value) { enabled = value; }
    void set_id(int id) { event.id = id; }
    int get_id() const { return event.id; }
    int get_event_code() const { return event.code; }
    void set_focused(bool value);

    // The walks.
    void draw_tree();
    void load_resources_tree();
    void unload_resources_tree();
    KS_GUI_EVENT* dispatch_mouse_move();
    KS_GUI_EVENT* dispatch_key_down();
    KS_GUI_EVENT* dispatch_key_up();
    KS_GUI_EVENT* dispatch_update();

    // Placement for 1024- or 1366-pixel-wide screens.
    void apply_layout(int screen_width);
    KS_VECTOR2 get_layout_position(bool for_1024) const;

    int type = GUI_TYPE_OBJECT;
    bool visible = true;
    bool enabled = true;
    bool focused = false;
    KS_TRANSFORM3* transform = nullptr;
    const int* mouse_x = nullptr;
    const int* mouse_y = nullptr;
    bool stop_key_walk = false;
    KS_GUI_EVENT event;
    KC_GUI_ROOT* root = nullptr;
    KC_GUI_OBJECT* parent = nullptr;
    std::vector<KC_GUI_OBJECT*> children;
    std::vector<std::string> transforms_1024;
    std::vector<std::string> transforms_1366;
    KS_CALLBACK* on_enter = nullptr;
    KS_CALLBACK* on_leave = nullptr;
    KS_CALLBACK* on_down = nullptr;
    KS_CALLBACK* on_up = nullptr;

protected:
    // Sets the code and returns the record, or null for EVT_NONE.
    KS_GUI_EVENT* report(int32_t code);
    KS_GUI_EVENT* reported() { return event.code != EVT_NONE ? &event : nullptr; }
    // The mouse position as the hit zones take it.
    float mouse_fx() const { return static_cast<float>(*mouse_x); }
    float mouse_fy() const { return static_cast<float>(*mouse_y); }
    // Whether the mouse is over the zone; never over a zone not yet built.
    bool mouse_in(const KS_HIT_ZONE* zone) const;
    void fire(KS_CALLBACK* callback) { callback_invoke(callback, this); }

private:
    enum class Walk
    {
        MouseMove,
        KeyUp,
        Update
    };
    KS_GUI_EVENT* dispatch_first(Walk walk);
    KS_GUI_EVENT* child_turn(size_t i, Walk walk);
    KS_GUI_EVENT* own_slot(Walk walk);
    void take_focus_from(size_t reporter, size_t clear_end);
    bool remove_found(KC_GUI_OBJECT* child);
    void link_child(KC_GUI_OBJECT* child);
};

}  // namespace KIX
