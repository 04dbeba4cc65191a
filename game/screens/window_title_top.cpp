// The greeting strip: fonts and texts, the greeting drawn, the hover zone
// of its "change player" line and the click it reports.
#include "game/screens/window_title_top.h"

#include <cmath>

#include "engine/PRIMITIVES/FONT/font.h"
#include "engine/PRIMITIVES/mesh.h"
#include "engine/SERVICE/string_table.h"
#include "engine/core/color.h"
#include "engine/core/transform.h"
#include "engine/gui/gui_object.h"
#include "engine/gui/gui_root.h"
#include "engine/platform/input.h"
#include "engine/platform/renderer.h"
#include "framework/font_manager.h"
#include "framework/strings.h"
#include "game/model/players.h"
#include "game/screens/window_confirm_ex.h"

namespace game {

namespace {

// A string table entry by key; empty when there is no string table, which draw_centred then skips.
std::wstring text_of(const char* key)
{
    KIX::KC_STRING_TABLE* strings = KIX_GF::fGetStrings();
    return strings ? strings->get_w(key) : std::wstring();
}

// Draws a text as it stands, centred on (x, y), in a colour.
void draw_centred(KIX::KC_FONT* font, int x, int y, KIX::u32 color, const std::wstring& text)
{
    if (!font || text.empty())
        return;
    // The alignment belongs to the shared font, so it is put back after the centred print.
    const unsigned saved = font->alignment;
    font->alignment = KIX::ANCHOR_CENTER;
    font->set_color(color);
    // The text goes in through %s, so percent signs in it are printed and not read as a format.
    font->print_w(x, y, L"%s", text.c_str());
    font->alignment = saved;
}

}  // namespace

SG_WINDOW_TITLE_TOP::SG_WINDOW_TITLE_TOP(pugi::xml_node description) : G_WINDOW(description)
{
    // Control 1's transform is borrowed as the anchor; without a GUI or control 1 the hover zone
    // stays all zeros.
    if (KIX::KC_GUI_OBJECT* control = gui ? gui->find_by_id(1) : nullptr)
        anchor = control->transform;
    const pugi::xml_node settings = description.child("SETTINGS");
    // Colours missing from SETTINGS keep their defaults; missing fonts give empty names and
    // missing shifts read 0.
    if (pugi::xml_attribute a = settings.attribute("text_color"))
        text_color = KIX::color_from_hex(a.value()).value;
    if (pugi::xml_attribute a = settings.attribute("text_color_highlight"))
        highlight_color = KIX::color_from_hex(a.value()).value;
    font_big_name = settings.attribute("font_big").value();
    font_med_name = settings.attribute("font_med").value();
    shift_x = settings.attribute("shift_x").as_int();
    shift_y = settings.attribute("shift_y").as_int();
    current_color = text_color;
}

void SG_WINDOW_TITLE_TOP::on_resources_loaded()
{
    // The fonts exist only once resources are loaded, so the constructor keeps the names and the
    // lookup happens here.
    font_big = KIX_GF::fGetFonts()->find(font_big_name);
    font_med = KIX_GF::fGetFonts()->find(font_med_name);
    change_player = text_of("label_change_player");
    // The zone is measured in the medium font, the line it is drawn in.
    if (font_big && font_med) {
        // Half sizes, since the zone is centred on the anchor: a 200-pixel line in a 30-pixel-high
        // font gives 100 and 15.
        half_width = font_med->line_width_w(change_player.c_str()) / 2;
        half_height = font_med->get_line_height() / 2;
    }
    // Sets the greeting now, so the first draw already has it.
    on_refresh();
}

void SG_WINDOW_TITLE_TOP::on_refresh()
{
    if (const gPlayer_Flumo* profile = fGetPlayers()->current) {
        format = text_of("label_hello_player_with_name");
        name = profile->get_name();
    } else {
        format = text_of("label_hello_player");
        name.clear();
    }
}

std::wstring SG_WINDOW_TITLE_TOP::greeting() const
{
    // The name goes in as plain text: neither it nor the table's text is
    // ever read as a format.
    return replace_text(format, L"%s", name, false);
}

void SG_WINDOW_TITLE_TOP::hover_zone(int& left, int& top, int& right, int& bottom) const
{
    left = top = right = bottom = 0;
    if (!anchor)
        return;
    const KIX::KS_TRANSFORM3 world = anchor->world();
    const float x = world.pos.x;
    // The zone's middle lies 0.7 of a half line below the anchor and one big-font line lower
    // still. With the anchor at (512, 40), halves of 100 and 15 and a 40-pixel big line, y0 is
    // 50.5 and the zone spans 412 to 612 across and 75 to 105 down.
    const float y0 = world.pos.y + 0.7f * static_cast<float>(half_height);
    const float line = font_big ? static_cast<float>(font_big->get_line_height()) : 0.0f;
    left = static_cast<int>(x - static_cast<float>(half_width));
    right = static_cast<int>(x + static_cast<float>(half_width));
    top = static_cast<int>(y0 - static_cast<float>(half_height) + line);
    bottom = static_cast<int>(y0 + static_cast<float>(half_height) + line);
}

void SG_WINDOW_TITLE_TOP::draw()
{
    G_WINDOW::draw();
    if (!visible || !live)
        return;
    // The greeting is centred on the live position moved by the SETTINGS shift.
    const int x = static_cast<int>(live->pos.x) + shift_x;
    const int y = static_cast<int>(live->pos.y) + shift_y;
    // The big font keeps the colours it was made with.
    draw_centred(font_big, x, y, 0xFFFFFFFFu, greeting());
    if (outline_hover_zone && KIX::g_renderer) {
        int left = 0, top = 0, right = 0, bottom = 0;
        hover_zone(left, top, right, bottom);
        const KIX::KS_COLOR red(0xFFFF0000u);
        KIX::g_renderer->draw_line(left, top, right, top, red);
        KIX::g_renderer->draw_line(right, top, right, bottom, red);
        KIX::g_renderer->draw_line(right, bottom, left, bottom, red);
        KIX::g_renderer->draw_line(left, bottom, left, top, red);
    }
}

KIX::KS_GUI_EVENT* SG_WINDOW_TITLE_TOP::on_mouse_move()
{
    KIX::KS_GUI_EVENT* event = G_WINDOW::on_mouse_move();
    if (!KIX::g_mouse_pos)
        return event;
    int left = 0, top = 0, right = 0, bottom = 0;
    hover_zone(left, top, right, bottom);
    const int mx = KIX::g_mouse_pos->x, my = KIX::g_mouse_pos->y;
    // The comparisons are strict, so a pointer exactly on an edge counts as outside; an all-zero
    // zone never matches.
    const bool over = mx > left && mx < right && my > top && my < bottom;
    current_color = over ? highlight_color : text_color;
    return event;
}

KIX::KS_GUI_EVENT* SG_WINDOW_TITLE_TOP::on_key_up(int code)
{
    KIX::KS_GUI_EVENT* event = G_WINDOW::on_key_up(code);
    // The highlight colour serves as the hover state, so a release counts only when the last move
    // left the pointer over the zone; if both colours are equal, every left release counts.
    if (code != KIX::KEY_LBUTTON || current_color != highlight_color)
        return event;
    on_click(CHANGE_PLAYER_CLICK);
    // The strip's own click event is returned and kept as last_event.
    return last_event = &click;
}

// Unlit on disabling, so a release after input returns does not count until the pointer moves over
// the zone again.
void SG_WINDOW_TITLE_TOP::on_input_disabled() { current_color = text_color; }

}  // namespace game
