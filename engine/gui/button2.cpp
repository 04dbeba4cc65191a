/*
 * Builds a sprite showing one cell of a two-cell texture and a rectangle hit zone the size of one
 * cell. A two-state machine then runs in update. A left press inside the rectangle shows cell 1
 * and reports a press. A release, or the pointer leaving the rectangle, shows cell 0, fires on_up
 * and reports a click. load_resources swaps a texture into a built sprite, or builds the button if
 * it is not built yet.
 */
#include "engine/gui/button2.h"

#include "engine/PRIMITIVES/mesh.h"
#include "engine/gui/control_parts.h"
#include "engine/gui/gui_services.h"
#include "engine/gui/hit_zone.h"

namespace KIX {

namespace {
constexpr int kCells = 2;
constexpr int kIdle = 0;
constexpr int kPressed = 2;
}  // namespace

KC_GUI_BUTTON2::KC_GUI_BUTTON2(int id, const std::string& name) : KC_GUI_OBJECT(id), texture_name(name)
{
    type = GUI_TYPE_BUTTON;
}

KC_GUI_BUTTON2::KC_GUI_BUTTON2(int id, KS_TEXTURE* texture) : KC_GUI_OBJECT(id)
{
    type = GUI_TYPE_BUTTON;
    build(texture);
}

KC_GUI_BUTTON2::~KC_GUI_BUTTON2()
{
    delete sprite;
    delete hit_zone;
}

void KC_GUI_BUTTON2::build(KS_TEXTURE* texture)
{
    // Builds at most once; a null texture leaves the button without a sprite or hit zone.
    if (loaded || !texture)
        return;
    loaded = true;
    sprite = new KC_MESH(texture, transform);
    // The cells sit side by side, so each is half the texture's width.
    sprite->set_size(gui::texture_width(texture) / kCells, gui::texture_height(texture));
    sprite->set_anchor(ANCHOR_CENTER, 0.0f, 0.0f);
    gui::show_cell(sprite, kCells, 0);
    hit_zone = new KS_HIT_ZONE(HIT_RECT, transform, gui::quad_width(sprite), gui::quad_height(sprite), 0.0f, 0.0f);
}

KS_GUI_EVENT* KC_GUI_BUTTON2::update()
{
    event.code = EVT_NONE;
    if (state == kIdle) {
        if (mouse_in(hit_zone) && gui::key_pressed(gui::KEY_LEFT_BUTTON)) {
            state = kPressed;
            fire(on_down);
            gui::show_cell(sprite, kCells, 1);
            event.code = EVT_PRESS;
        }
    } else if (state == kPressed) {
        // Either way of ending a press reports a click, so dragging a held button off its
        // rectangle clicks without any release.
        if (!mouse_in(hit_zone) || gui::key_released(gui::KEY_LEFT_BUTTON)) {
            state = kIdle;
            fire(on_up);
            gui::show_cell(sprite, kCells, 0);
            event.code = EVT_CLICK;
        }
    }
    return reported();
}

void KC_GUI_BUTTON2::draw() { gui::draw_world(sprite); }
float KC_GUI_BUTTON2::get_width() { return gui::quad_width(sprite); }
float KC_GUI_BUTTON2::get_height() { return gui::quad_height(sprite); }

void KC_GUI_BUTTON2::load_resources()
{
    KS_TEXTURE* texture = gui::get_texture(texture_name);
    if (loaded)
        gui::swap_texture_in(sprite, texture);
    else
        build(texture);
}

void KC_GUI_BUTTON2::unload_resources() { gui::give_back_texture(sprite); }

}  // namespace KIX
