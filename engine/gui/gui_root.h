// KC_GUI_ROOT: the holder of one control tree (each window owns one). It
// forwards the walks to its root object and remembers the last result.
// Depends on: gui_object.h. Does not know windows or XML.
#pragma once

#include "engine/gui/gui_object.h"

namespace KIX {

class KC_GUI_ROOT
{
public:
    KC_GUI_ROOT();
    ~KC_GUI_ROOT();

    KC_GUI_ROOT(const KC_GUI_ROOT&) = delete;
    KC_GUI_ROOT& operator=(const KC_GUI_ROOT&) = delete;

    void add(KC_GUI_OBJECT* control) { object->add_child(control); }
    KC_GUI_OBJECT* find_by_id(int id) { return object->find_by_id(id); }
    // Removing controls also forgets the last result when its control went
    // with them, so last_event never points into a deleted control.
    void clear();
    void remove(KC_GUI_OBJECT* control);
    void remove_by_id(int id);
    int get_event_code_by_id(int id) { return object->get_event_code_by_id(id); }
    void set_visible(bool value) { object->set_visible(value); }
    void set_enabled(bool value) { object->set_enabled(value); }
    bool is_enabled() const { return object->enabled; }
    void set_position(float x, float y, float z) { object->set_position(x, y, z); }
    void set_size(int width, int height) { object->set_size(width, height); }
    KS_VECTOR2 get_position() const;
    void move_by(float dx, float dy);

    void draw() { object->draw_tree(); }
    KS_GUI_EVENT* on_mouse_move() { return last_event = object->dispatch_mouse_move(); }
    KS_GUI_EVENT* on_key_down() { return last_event = object->dispatch_key_down(); }
    KS_GUI_EVENT* on_key_up() { return last_event = object->dispatch_key_up(); }
    KS_GUI_EVENT* update() { return last_event = object->dispatch_update(); }
    void load_resources() { object->load_resources_tree(); }
    void unload_resources() { object->unload_resources_tree(); }

    // 0 also when the reporting control has left the tree since, whichever
    // node removed it.
    int last_event_id() const;
    int last_event_code() const;

    KS_GUI_EVENT* last_event = nullptr;
    int reserved = 0;
    KC_GUI_OBJECT* object = nullptr;

private:
    // The last result while its control is still in the tree, else null.
    const KS_GUI_EVENT* live_event() const;
    void forget_lost_event()
    {
        if (!live_event())
            last_event = nullptr;
    }
};

}  // namespace KIX
