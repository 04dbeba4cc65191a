#include "game/screens/hud_controls.h"

#include "engine/gui/wide_label.h"
#include "game/app/text_functions.h"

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

bool hud_centred_hit(float px, float py, float cx, float cy, float w, float h)
{
    return cx - 0.5f * w <= px && px <= cx + 0.5f * w && cy - 0.5f * h <= py && py <= cy + 0.5f * h;
}

}  // namespace game
