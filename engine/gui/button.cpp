#include "engine/gui/button.h"

#include "engine/PRIMITIVES/mesh.h"
#include "engine/gui/control_parts.h"
#include "engine/gui/gui_services.h"
#include "engine/gui/hit_zone.h"

namespace KIX {

namespace {
constexpr int kCells = 5;
}

KC_GUI_BUTTON5::KC_GUI_BUTTON5(int id, const std::string& name) : KC_GUI_OBJECT(id), texture_name(name)
{
    type = GUI_TYPE_BUTTON;
}

KC_GUI_BUTTON5::KC_GUI_BUTTON5(int id, KS_TEXTURE* texture) : KC_GUI_OBJECT(id)
{
    type = GUI_TYPE_BUTTON;
    build(texture);
}

KC_GUI_BUTTON5::KC_GUI_BUTTON5(int id) : KC_GUI_OBJECT(id) { type = GUI_TYPE_BUTTON; }

KC_GUI_BUTTON5::~KC_GUI_BUTTON5()
{
    delete sprite;
    delete hit_zone;
}

void KC_GUI_BUTTON5::build(KS_TEXTURE* texture)
{
    if (loaded || !texture)
        return;
    loaded = true;
    gui::build_five_cell(texture, transform, sprite, hit_zone);
    show_cell(state);
}

void KC_GUI_BUTTON5::show_cell(int cell) { gui::show_cell(sprite, kCells, cell); }

void KC_GUI_BUTTON5::set_state(int value)
{
    state = value;
    show_cell(state);
}

KS_GUI_EVENT* KC_GUI_BUTTON5::on_mouse_move()
{
    event.code = EVT_NONE;
    const bool inside = mouse_in(hit_zone);
    if (inside && state == BUTTON_NORMAL) {
        state = BUTTON_HOVER;
        fire(on_enter);
        event.code = EVT_ENTER;
        focused = true;
    } else if (!inside && (state == BUTTON_HOVER || state == BUTTON_PRESSED)) {
        state = BUTTON_NORMAL;
        pressed = false;
        skip_click = false;
        fire(on_leave);
        event.code = EVT_LEAVE;
        focused = false;
    }
    show_cell(state);
    return reported();
}

KS_GUI_EVENT* KC_GUI_BUTTON5::on_key_down()
{
    event.code = EVT_NONE;
    const bool left_down = gui::key_pressed(gui::KEY_LEFT_BUTTON);
    // The pointer may rest on a normal button without its hover: the move
    // that brought it there ended at a sibling's leave, or a reset (a
    // window's refresh) forgot the hover while the pointer stood still. And
    // a button may keep a hover from before its window last saw the pointer
    // (the window closed under a click on it, and a closed window is told of
    // no moves). A press looks at the pointer itself, so every click on a
    // button acts and a click elsewhere never does.
    if (left_down) {
        const bool inside = mouse_in(hit_zone);
        if (state == BUTTON_NORMAL && inside) {
            state = BUTTON_HOVER;
            fire(on_enter);
            focused = true;
        } else if (state == BUTTON_HOVER && !inside) {
            state = BUTTON_NORMAL;
            fire(on_leave);
            focused = false;
        }
    }
    if (focused && state == BUTTON_HOVER && left_down) {
        pressed = true;
        state = BUTTON_PRESSED;
        fire(on_down);
        event.code = EVT_PRESS;
    }
    show_cell(state);
    return reported();
}

KS_GUI_EVENT* KC_GUI_BUTTON5::on_key_up()
{
    event.code = EVT_NONE;
    if (!focused || state != BUTTON_PRESSED || !pressed)
        return nullptr;
    if (!gui::key_released(gui::KEY_LEFT_BUTTON))
        return nullptr;
    pressed = false;
    state = BUTTON_NORMAL;
    show_cell(0);
    // Still over it: hovered at once, though the cell waits for a mouse move.
    if (mouse_in(hit_zone))
        state = BUTTON_HOVER;
    if (skip_click)
        return nullptr;
    fire(on_up);
    return report(EVT_CLICK);
}

void KC_GUI_BUTTON5::draw() { gui::draw_world(sprite); }

float KC_GUI_BUTTON5::get_width() { return gui::quad_width(sprite); }
float KC_GUI_BUTTON5::get_height() { return gui::quad_height(sprite); }

void KC_GUI_BUTTON5::load_resources()
{
    KS_TEXTURE* texture = gui::get_texture(texture_name);
    if (loaded)
        gui::swap_texture_in(sprite, texture);
    else
        build(texture);
}

void KC_GUI_BUTTON5::unload_resources() { gui::give_back_texture(sprite); }

}  // namespace KIX
