/*
 * Label setters go through hud_control, so a missing label, or one that is not a wide label, is
 * left alone. hud_screen_point adds the window's remaining travel, target minus live position, to
 * a control's world position. For example, a window live at x 300 and heading to 100 moves a
 * control at 350 to 150.
 */
#include "game/screens/hud_controls.h"

#include "engine/gui/wide_label.h"
#include "game/model/text_functions.h"

namespace game {

void hud_set_label(const KIX_GF::G_WINDOW& window, int id, const std::wstring& text)
{
    if (auto* label = hud_control<KIX::KC_GUI_WLABEL>(window, id))
        label->set_text(text);
}

void hud_set_label_number(const KIX_GF::G_WINDOW& window, int id, int n)
{
    hud_set_label(window, id, int_to_wstring(n));
}

KIX::KS_VECTOR2 hud_screen_point(const KIX_GF::G_WINDOW& window, const KIX::KC_GUI_OBJECT& control)
{
    if (!control.transform)
        return {0.0f, 0.0f};
    const KIX::KS_TRANSFORM3 world = control.transform->world();
    KIX::KS_VECTOR2 point{world.pos.x, world.pos.y};
    if (window.live) {
        point.x += window.target.pos.x - window.live->pos.x;
        point.y += window.target.pos.y - window.live->pos.y;
    }
    return point;
}

bool hud_centred_hit(float px, float py, float cx, float cy, float w, float h)
{
    return cx - 0.5f * w <= px && px <= cx + 0.5f * w && cy - 0.5f * h <= py && py <= cy + 0.5f * h;
}

}  // namespace game
