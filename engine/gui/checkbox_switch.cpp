/*
 * Implements the sliding on/off switch. The first load_resources builds the background and knob
 * meshes. set_checked either places the knob at once or starts a move behaviour in bots. While
 * that move runs, ready is 0 and toggles are refused; update ticks bots, and the move's finish
 * callback on_knob_moved sets ready back to 1. The hit zone covers the whole background.
 */
#include "engine/gui/checkbox_switch.h"

#include "engine/PRIMITIVES/mesh.h"
#include "engine/core/bots/bot_factories.h"
#include "engine/gui/control_parts.h"
#include "engine/gui/gui_services.h"
#include "engine/gui/hit_zone.h"

namespace KIX {

namespace {
constexpr float kSlideSeconds = 0.3f;
}

// The base class is built first, so mouse_x and mouse_y are already set when the switch copies
// them.
KC_GUI_CHECKBOX_IOS::KC_GUI_CHECKBOX_IOS(int id, const std::string& bg, const std::string& kn)
    : KC_GUI_CHECKBOX_INTERFACE(id), switch_mouse_x(mouse_x), switch_mouse_y(mouse_y), background_name(bg),
      knob_name(kn), knob_moved(&KC_GUI_CHECKBOX_IOS::on_knob_moved, nullptr, this)
{
    type = GUI_TYPE_CHECKBOX_IOS;
}

KC_GUI_CHECKBOX_IOS::KC_GUI_CHECKBOX_IOS(int id, KS_TEXTURE* bg, KS_TEXTURE* kn)
    : KC_GUI_CHECKBOX_IOS(id, std::string(), std::string())
{
    build(bg, kn);
}

KC_GUI_CHECKBOX_IOS::KC_GUI_CHECKBOX_IOS(int id) : KC_GUI_CHECKBOX_IOS(id, std::string(), std::string()) {}

KC_GUI_CHECKBOX_IOS::~KC_GUI_CHECKBOX_IOS()
{
    // A running move still points at the knob's transform: it goes first.
    bots.delete_all();
    delete knob;
    delete background;
    delete hit_zone;
}

// Casts object to the switch and marks it ready again; a null object returns 0 and changes
// nothing.
int KC_GUI_CHECKBOX_IOS::on_knob_moved(void* object, void*)
{
    if (!object)
        return 0;
    static_cast<KC_GUI_CHECKBOX_IOS*>(object)->ready = 1;
    return 1;
}

void KC_GUI_CHECKBOX_IOS::build(KS_TEXTURE* background_texture, KS_TEXTURE* knob_texture)
{
    if (loaded || !background_texture || !knob_texture)
        return;
    background = new KC_MESH(background_texture, transform);
    knob = new KC_MESH(knob_texture, nullptr);
    knob->get_transform()->parent = transform;
    const float width = gui::quad_width(background);
    hit_zone = new KS_HIT_ZONE(HIT_RECT, transform, width, gui::quad_height(background), 0.0f, 0.0f);
    // The knob's centre stops half a knob short of the background's edge: a 100-wide background
    // and a 40-wide knob give unchecked_x 30 and checked_x -30.
    unchecked_x = static_cast<int>(0.5f * width - 0.5f * gui::quad_width(knob));
    checked_x = -unchecked_x;
    knob->set_position(static_cast<float>(checked ? checked_x : unchecked_x), 0.0f, 0.0f);
    background->set_anchor(ANCHOR_CENTER, 0.0f, 0.0f);
    knob->set_anchor(ANCHOR_CENTER, 0.0f, 0.0f);
    loaded = true;
}

void KC_GUI_CHECKBOX_IOS::set_checked(bool value, bool immediately)
{
    // Before build the knob is null, so checked keeps its initial true until the switch is loaded.
    if (value == checked || ready == 0 || !knob)
        return;
    checked = value;
    const float target = static_cast<float>(checked ? checked_x : unchecked_x);
    if (immediately) {
        ready = 1;
        knob->set_position(target, 0.0f, 0.0f);
        return;
    }
    // Cleared before the move starts and set back only by the finish callback, so update must keep
    // ticking bots for the switch to accept toggles again.
    ready = 0;
    KC_BASE* move = bot_create_move(knob->get_transform(), kSlideSeconds, 0.0f, target, 0.0f, 0.0f, 0.0f);
    move->message(MSG_SET_FINISH_CALLBACK, 0, 0, 0, &knob_moved);
    bots.add(move);
}

KS_GUI_EVENT* KC_GUI_CHECKBOX_IOS::on_key_down()
{
    event.code = EVT_NONE;
    if (!mouse_in(hit_zone))
        return nullptr;
    // Reported even when a running slide refuses the toggle.
    set_checked(!checked, false);
    return report(EVT_CLICK);
}

KS_GUI_EVENT* KC_GUI_CHECKBOX_IOS::update()
{
    bots.tick_all();
    return nullptr;
}

void KC_GUI_CHECKBOX_IOS::draw()
{
    gui::draw_world(background);
    gui::draw_world(knob);
}

float KC_GUI_CHECKBOX_IOS::get_width() { return gui::quad_width(background); }
float KC_GUI_CHECKBOX_IOS::get_height() { return gui::quad_height(background); }

void KC_GUI_CHECKBOX_IOS::load_resources()
{
    KS_TEXTURE* background_texture = gui::get_texture(background_name);
    KS_TEXTURE* knob_texture = gui::get_texture(knob_name);
    if (!loaded) {
        build(background_texture, knob_texture);
        return;
    }
    // Later loads follow an unload, which left the default texture in place; the repository's
    // textures go back in without rebuilding the meshes or the knob stops.
    gui::swap_texture_in(background, background_texture);
    gui::swap_texture_in(knob, knob_texture);
}

void KC_GUI_CHECKBOX_IOS::unload_resources()
{
    gui::give_back_texture(background);
    gui::give_back_texture(knob);
}

}  // namespace KIX
