// game::SG_WINDOW_TITLE_TOP: a greeting strip for the title. It greets the
// current player by name in a big font ("label_hello_player_with_name", or
// "label_hello_player" without a profile). Under the greeting lies a hover
// zone the size of the text of "label_change_player" in a medium font: the
// strip's current colour lights up while the pointer is over it, and a left
// release there reports a click with id 2. The strip hangs on its control
// 1; colours, fonts and a shift of the greeting come from the SETTINGS
// element of its description.
//
// Depends on the framework window, the font library, the string table and
// the players registry. The game never opens it, and the window factory
// does not make it: whoever wants one makes it from its description and
// decides what a click on it leads to.
#pragma once

#include <string>

#include "engine/core/types.h"
#include "engine/gui/gui_event.h"
#include "framework/window.h"

namespace KIX {
class KC_FONT;
struct KS_TRANSFORM3;
}  // namespace KIX

namespace game {

class SG_WINDOW_TITLE_TOP : public KIX_GF::G_WINDOW
{
public:
    static constexpr int CHANGE_PLAYER_CLICK = 2;

    explicit SG_WINDOW_TITLE_TOP(pugi::xml_node description);

    void draw() override;
    KIX::KS_GUI_EVENT* on_key_up(int code) override;
    KIX::KS_GUI_EVENT* on_mouse_move() override;
    void on_input_disabled() override;
    void on_refresh() override;
    void on_resources_loaded() override;
    void on_click(int) override {}

    // The greeting as drawn: the format with the name put in as plain text.
    std::wstring greeting() const;
    // The hover zone (left, top, right, bottom), whole pixels.
    void hover_zone(int& left, int& top, int& right, int& bottom) const;

    KIX::u32 text_color = 0xFFFFFFFFu;
    KIX::u32 highlight_color = 0xFFFF0000u;
    KIX::u32 current_color = 0xFFFFFFFFu;
    std::string font_big_name;
    std::string font_med_name;
    KIX::KC_FONT* font_big = nullptr;  // the font library's
    KIX::KC_FONT* font_med = nullptr;
    KIX::KS_TRANSFORM3* anchor = nullptr;  // control 1's transform
    std::wstring format;
    std::wstring name;
    std::wstring change_player;
    int half_width = 0;
    int half_height = 0;
    int shift_x = 0;
    int shift_y = 0;
    // For checking the layout, never in play: the hover zone's edges drawn
    // over the strip as one-pixel opaque red lines.
    bool outline_hover_zone = false;

private:
    KIX::KS_GUI_EVENT click{CHANGE_PLAYER_CLICK, KIX::EVT_CLICK};
};

}  // namespace game
