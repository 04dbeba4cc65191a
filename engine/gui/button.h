// KC_GUI_BUTTON5: the push button of every menu and HUD window. It draws one
// cell of a five-cell strip (normal, hover, pressed, selected, disabled) and
// reports enter, leave, press and click through the mouse-move, key-down and
// key-up walks.
// Depends on: gui_object, hit_zone, mesh, repository (gui_services).
// Does not decide what a click means: its window does.
#pragma once

#include <string>

#include "engine/gui/gui_object.h"

namespace KIX {

class KC_MESH;
struct KS_HIT_ZONE;
struct KS_TEXTURE;

enum : int
{
    BUTTON_NORMAL = 0,
    BUTTON_HOVER = 1,
    BUTTON_PRESSED = 2,
    BUTTON_SELECTED = 3,
    BUTTON_DISABLED = 4,
};

class KC_GUI_BUTTON5 : public KC_GUI_OBJECT
{
public:
    KC_GUI_BUTTON5(int id, const std::string& texture_name);
    KC_GUI_BUTTON5(int id, KS_TEXTURE* texture);
    explicit KC_GUI_BUTTON5(int id);
    ~KC_GUI_BUTTON5() override;

    void set_disabled() { set_state(BUTTON_DISABLED); }
    void set_normal() { set_state(BUTTON_NORMAL); }
    void set_selected() { set_state(BUTTON_SELECTED); }
    int get_state() const { return state; }

    KS_GUI_EVENT* on_key_up() override;
    KS_GUI_EVENT* on_key_down() override;
    KS_GUI_EVENT* on_mouse_move() override;
    void draw() override;
    float get_width() override;
    float get_height() override;
    void load_resources() override;
    void unload_resources() override;

    bool pressed = false;
    bool skip_click = false;
    int state = BUTTON_NORMAL;
    KC_MESH* sprite = nullptr;
    KS_HIT_ZONE* hit_zone = nullptr;
    std::string texture_name;
    int reserved = -1;
    bool loaded = false;

private:
    void build(KS_TEXTURE* texture);
    void set_state(int value);
    void show_cell(int cell);
};

}  // namespace KIX
