#include "engine/gui/checkbox.h"

#include "engine/PRIMITIVES/mesh.h"
#include "engine/gui/control_parts.h"
#include "engine/gui/gui_services.h"
#include "engine/gui/hit_zone.h"

namespace KIX {

namespace {
constexpr int kCells = 5;
constexpr int kCheckMarkCell = 3;
}  // namespace

KC_GUI_CHECKBOX5::KC_GUI_CHECKBOX5(int id, const std::string& name) : KC_GUI_CHECKBOX_INTERFACE(id), texture_name(name)
{
    type = GUI_TYPE_CHECKBOX;
}

KC_GUI_CHECKBOX5::KC_GUI_CHECKBOX5(int id, KS_TEXTURE* texture) : KC_GUI_CHECKBOX_INTERFACE(id)
{
    type = GUI_TYPE_CHECKBOX;
    build(texture);
}

KC_GUI_CHECKBOX5::KC_GUI_CHECKBOX5(int id) : KC_GUI_CHECKBOX_INTERFACE(id)
{
    type = GUI_TYPE_CHECKBOX;
    build(gui::default_texture());
}

KC_GUI_CHECKBOX5::~KC_GUI_CHECKBOX5()
{
    delete sprite;
    delete hit_zone;
}

void KC_GUI_CHECKBOX5::build(KS_TEXTURE* texture)
{
    if (loaded || !texture)
        return;
    loaded = true;
    gui::build_five_cell(texture, transform, sprite, hit_zone);
    show_cell(state);
}

void KC_GUI_CHECKBOX5::show_cell(int cell) { gui::show_cell(sprite, kCells, cell); }

void KC_GUI_CHECKBOX5::set_checked(bool checked, bool)
{
    state = checked ? CHECKBOX_CHECKED : CHECKBOX_NORMAL;
    show_cell(state);
}

KS_GUI_EVENT* KC_GUI_CHECKBOX5::on_mouse_move()
{
    event.code = EVT_NONE;
    if (mouse_in(hit_zone)) {
        if (state == CHECKBOX_CHECKED)
            hover = true;
        if (state == CHECKBOX_NORMAL) {
            state = CHECKBOX_HOVER;
            fire(on_enter);
            event.code = EVT_ENTER;
            focused = true;
        }
    } else {
        if (state == CHECKBOX_CHECKED) {
            hover = false;
            skip_click = false;
            pressed = false;
        }
        // A box left while pressed stays pressed: the release still checks it.
        if (state == CHECKBOX_HOVER) {
            state = CHECKBOX_NORMAL;
            pressed = false;
            skip_click = false;
            fire(on_leave);
            event.code = EVT_LEAVE;
            focused = false;
        }
    }
    show_cell(state);
    return reported();
}

KS_GUI_EVENT* KC_GUI_CHECKBOX5::on_key_down()
{
    event.code = EVT_NONE;
    // As for the push button, a left press looks at the pointer itself: it
    // may rest on the box though no move reported it (a sibling's leave
    // ended that walk, or set_checked forgot the hover), and a hover may be
    // left over from before the window last saw the pointer or, on a ticked
    // box, from before it was last ticked.
    if (gui::key_pressed(gui::KEY_LEFT_BUTTON)) {
        const bool inside = mouse_in(hit_zone);
        if (state == CHECKBOX_NORMAL && inside) {
            state = CHECKBOX_HOVER;
            fire(on_enter);
            focused = true;
        } else if (state == CHECKBOX_HOVER && !inside) {
            state = CHECKBOX_NORMAL;
            fire(on_leave);
            focused = false;
        } else if (state == CHECKBOX_CHECKED) {
            hover = inside;
        }
    }
    if (state == CHECKBOX_HOVER && focused) {
        pressed = true;
        state = CHECKBOX_PRESSED;
    } else if (state == CHECKBOX_CHECKED && hover) {
        pressed = true;
    } else {
        return nullptr;
    }
    fire(on_down);
    return report(EVT_PRESS);
}

KS_GUI_EVENT* KC_GUI_CHECKBOX5::on_key_up()
{
    event.code = EVT_NONE;
    if (!pressed)
        return nullptr;
    if (state == CHECKBOX_CHECKED) {
        if (skip_click)
            return nullptr;
        pressed = false;
        // Unticked under the pointer (a move away would have let go of the
        // press): hovered as a box the pointer entered, so the next press
        // in place ticks it again.
        state = CHECKBOX_HOVER;
        focused = true;
        show_cell(CHECKBOX_HOVER);
        fire(on_up);
        return report(EVT_CLICK);
    }
    if (state == CHECKBOX_PRESSED) {
        pressed = false;
        state = CHECKBOX_CHECKED;
        show_cell(kCheckMarkCell);
        if (skip_click)
            return nullptr;
        fire(on_up);
        return report(EVT_CLICK);
    }
    return nullptr;
}

void KC_GUI_CHECKBOX5::draw()
{
    if (!sprite)
        return;
    if (state != CHECKBOX_CHECKED) {
        show_cell(state);
        gui::draw_world(sprite);
        return;
    }
    // The box under the check mark still shows hover and press.
    int under = 0;
    if (hover)
        under = (pressed || skip_click) ? CHECKBOX_PRESSED : CHECKBOX_HOVER;
    show_cell(under);
    gui::draw_world(sprite);
    show_cell(kCheckMarkCell);
    gui::draw_world(sprite);
}

void KC_GUI_CHECKBOX5::set_size(int width, int height)
{
    if (sprite) {
        sprite->set_size(width, height);
        sprite->set_anchor(ANCHOR_CENTER, 0.0f, 0.0f);
    }
    if (hit_zone) {
        hit_zone->set_width(static_cast<float>(width));
        hit_zone->set_height(static_cast<float>(height));
    }
}

float KC_GUI_CHECKBOX5::get_width() { return gui::quad_width(sprite); }
float KC_GUI_CHECKBOX5::get_height() { return gui::quad_height(sprite); }

void KC_GUI_CHECKBOX5::load_resources()
{
    KS_TEXTURE* texture = gui::get_texture(texture_name);
    if (loaded)
        gui::swap_texture_in(sprite, texture);
    else
        build(texture);
}

void KC_GUI_CHECKBOX5::unload_resources() { gui::give_back_texture(sprite); }

}  // namespace KIX
