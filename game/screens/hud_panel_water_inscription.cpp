/*
 * Moves label 1 across the screen in three timed phases. start shows the text at start_x and sets
 * phase 1. update, fed the scene clock, takes its first clock value while phase_start_ms is 0,
 * flies the label to the middle, holds it for rest_time, then flies it past the right edge and
 * hides it. hide stops a flight at once.
 */
#include "game/screens/hud_panel_water_inscription.h"

#include "engine/SERVICE/string_table.h"
#include "engine/gui/wide_label.h"
#include "framework/screen_size.h"
#include "framework/strings.h"
#include "game/model/config.h"
#include "game/model/text_functions.h"
#include "game/screens/hud_controls.h"

namespace game {

namespace {

// Share of a stretch gone after `elapsed_ms`; a stretch of no length is over.
float share(int elapsed_ms, float seconds)
{
    // A zero or negative length makes share return 1, so that phase ends on its first update.
    if (seconds <= 0.0f)
        return 1.0f;
    return (static_cast<float>(elapsed_ms) / 1000.0f) / seconds;
}

}  // namespace

HUD_PANEL_WATER_INSCRIPTION::HUD_PANEL_WATER_INSCRIPTION(pugi::xml_node description) : G_WINDOW(description)
{
    fly_time = static_cast<float>(fGetConfig()->get_int("totalWaterInscriptionFlyTime"));
    rest_time = static_cast<float>(fGetConfig()->get_int("waterInscriptionDelayTimeInCenter"));
}

void HUD_PANEL_WATER_INSCRIPTION::show_water_started() { start(KIX_GF::fGetStrings()->get_w("hud_water_inscription")); }

void HUD_PANEL_WATER_INSCRIPTION::show_equipment_bonus(int ms)
{
    start(wstring_format_ints(KIX_GF::fGetStrings()->get_w("equipment_connect"), {ms / 1000}));
}

void HUD_PANEL_WATER_INSCRIPTION::show_hurry_warning() { start(KIX_GF::fGetStrings()->get_w("hurry_warning")); }

void HUD_PANEL_WATER_INSCRIPTION::hide()
{
    phase = 0;
    // -1 rather than 0, so update takes no new clock for it.
    phase_start_ms = -1;
    if (auto* label = hud_control<KIX::KC_GUI_WLABEL>(*this, 1))
        label->set_visible(false);
}

void HUD_PANEL_WATER_INSCRIPTION::start(const std::wstring& text)
{
    phase = 1;
    // Read again at each start, so end_x and the middle follow the current screen width.
    screen_width = KIX_GF::screen_width();
    start_x = -150.0f;
    end_x = static_cast<float>(screen_width) + 150.0f;
    phase_start_ms = 0;
    if (auto* label = hud_control<KIX::KC_GUI_WLABEL>(*this, 1)) {
        label->set_visible(true);
        place_label(start_x);
        label->set_text(text);
    }
}

void HUD_PANEL_WATER_INSCRIPTION::place_label(float x)
{
    auto* label = hud_control<KIX::KC_GUI_WLABEL>(*this, 1);
    if (label && label->transform)
        label->set_position(x, label->transform->pos.y, 0.0f);
}

void HUD_PANEL_WATER_INSCRIPTION::update(int now_ms)
{
    if (phase_start_ms == 0)
        phase_start_ms = now_ms;
    auto* label = hud_control<KIX::KC_GUI_WLABEL>(*this, 1);
    if (!label)
        return;
    // Each flight gets half of the fly time left after the rest: fly 4 and rest 2 give 1 s in, 2 s
    // still and 1 s out.
    const float half = (fly_time - rest_time) * 0.5f;
    const float middle = static_cast<float>(screen_width / 2);
    if (phase == 1) {
        float e = share(now_ms - phase_start_ms, half);
        // A finished phase falls through to the next check in this same update, so the next phase
        // starts at once.
        if (e >= 1.0f) {
            e = 1.0f;
            phase = 2;
            phase_start_ms = now_ms;
        }
        // Linear from start_x to the middle: with a width of 1024 and e = 0.5, the label is at x =
        // 181.
        place_label((middle - start_x) * e + start_x);
    }
    if (phase == 2) {
        if (share(now_ms - phase_start_ms, rest_time) >= 1.0f) {
            phase = 3;
            phase_start_ms = now_ms;
        } else {
            place_label(middle);
        }
    }
    if (phase == 3) {
        float e = share(now_ms - phase_start_ms, half);
        if (e >= 1.0f) {
            e = 1.0f;
            phase = 0;
            label->set_visible(false);
        }
        place_label((end_x - middle) * e + middle);
    }
}

}  // namespace game
