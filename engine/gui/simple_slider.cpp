/*
 * Combines a progress bar, parented to the slider, with a knob mesh parented to the bar.
 * load_resources loads the bar, then on the first call that finds a knob texture it makes the
 * knob, a rectangular hit zone and the size records, and places the knob at start_value. A press
 * on the knob starts a drag, each mouse move while dragging passes the mouse x to set_knob_x, and
 * the release ends the drag; these report press, drag and click. set_knob_x clamps the x between
 * the knob's end positions and turns it into the bar's percentage.
 */
#include "engine/gui/simple_slider.h"

#include "engine/PRIMITIVES/mesh.h"
#include "engine/core/held_int.h"
#include "engine/gui/control_parts.h"
#include "engine/gui/gui_services.h"
#include "engine/gui/hit_zone.h"

namespace KIX {

KC_GUI_SIMPLE_SLIDER::KC_GUI_SIMPLE_SLIDER(int id, const std::string& bar_name, const std::string& knob_name)
    : KC_GUI_OBJECT(id), bar(id, bar_name), knob_texture_name(knob_name)
{
    bar.transform->parent = transform;
}

KC_GUI_SIMPLE_SLIDER::~KC_GUI_SIMPLE_SLIDER()
{
    // Gives the textures back before the knob mesh is deleted.
    unload_resources();
    delete knob_zone;
    delete knob;
}

void KC_GUI_SIMPLE_SLIDER::load_resources()
{
    bar.load_resources_tree();
    KS_TEXTURE* texture = gui::get_texture(knob_texture_name);
    // Once the knob is built, a reload only swaps the texture into it; the zone keeps its size.
    if (knob && knob_zone) {
        gui::swap_texture_in(knob, texture);
        return;
    }
    // Without a texture nothing is built, and the next load_resources tries again.
    if (!texture)
        return;
    delete knob;
    delete knob_zone;
    knob = new KC_MESH(texture, nullptr);
    knob->get_transform()->parent = bar.transform;
    knob->set_anchor(ANCHOR_CENTER, 0.0f, 0.0f);
    knob_size = KS_VECTOR2(knob->width(), knob->height());
    knob_zone = new KS_HIT_ZONE(HIT_RECT, knob->get_transform(), knob_size.x, knob_size.y, 0.0f, 0.0f);
    // Read after the bar's load so the sizes match the built bar.
    bar_size = KS_VECTOR2(static_cast<float>(bar.cell_width), static_cast<float>(bar.cell_height));
    // set_value reads its argument as a percentage, so 0.5 places the knob bar width × 0.005 past
    // the left end.
    set_value(start_value);
}

void KC_GUI_SIMPLE_SLIDER::unload_resources()
{
    bar.unload_resources_tree();
    gui::give_back_texture(knob);
}

void KC_GUI_SIMPLE_SLIDER::draw()
{
    bar.draw_tree();
    gui::draw_world(knob);
}

KS_GUI_EVENT* KC_GUI_SIMPLE_SLIDER::on_key_down()
{
    event.code = EVT_NONE;
    if (!mouse_in(knob_zone))
        return nullptr;
    dragging = true;
    return report(EVT_PRESS);
}

KS_GUI_EVENT* KC_GUI_SIMPLE_SLIDER::on_key_up()
{
    event.code = EVT_NONE;
    if (!dragging)
        return nullptr;
    dragging = false;
    return report(EVT_CLICK);
}

KS_GUI_EVENT* KC_GUI_SIMPLE_SLIDER::on_mouse_move()
{
    event.code = EVT_NONE;
    if (!dragging)
        return nullptr;
    set_knob_x(*mouse_x);
    return report(EVT_DRAG);
}

int KC_GUI_SIMPLE_SLIDER::left_end() const
{
    // The leftmost screen x for the knob's centre: with the bar centred at 400, a bar 200 wide and
    // a knob 20 wide, 400 − 100 + 10 = 310.
    const float c = bar.transform->world(false, false, false).pos.x;
    return held_int(c - bar_size.x / 2.0f + knob_size.x / 2.0f);
}

void KC_GUI_SIMPLE_SLIDER::set_knob_x(int x)
{
    const float c = bar.transform->world(false, false, false).pos.x;
    const float d = bar_size.x;
    const int left = left_end();
    const int right = held_int(c + d / 2.0f - knob_size.x / 2.0f);
    // In the same example right is 490, so x = 600 clamps to 490 and gives 100 percent, and x =
    // 310 gives 0.
    int a = x < left ? left : x;
    if (a > right)
        a = right;
    float percent = 0.0f;
    if (a == right)
        percent = 100.0f;
    else if (a != left)
        percent = static_cast<float>(a - left) / d * 100.0f;  // a strictly inside: d > 0
    // x = 400 gives (400 − 310) / 200 × 100 = 45 percent.
    bar.set_percent(percent);
    // The knob is parented to the bar, so its x is kept relative to the bar's centre: 400 − 400 =
    // 0 for a knob at the centre.
    if (knob)
        knob->get_transform()->pos.x = static_cast<float>(held_int(static_cast<float>(a) - c));
}

void KC_GUI_SIMPLE_SLIDER::set_value(float percent)
{
    // Maps the percentage to an x past left_end, then lets set_knob_x clamp it and set the bar.
    set_knob_x(held_int(bar_size.x * percent / 100.0f + static_cast<float>(left_end())));
}

}  // namespace KIX
