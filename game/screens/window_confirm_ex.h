// game::SG_WINDOW_CONFIRM_EX: the yes/no window that asks about one named
// thing (the players window's delete question). Its question label (2) is a
// template with a "%s" where the name goes; every question is built afresh
// from that template, the name put in as plain text, so the template is
// never consumed and a name is never read as a format. It also keeps an
// extra text with a place and the font named by its description's
// SETTINGS font_extra_text, for questions that want them.
//
// Depends on G_WINDOW_CONFIRM (answers 3 and 4), the font and sound
// libraries.
#pragma once

#include <string>

#include "engine/core/vector2.h"
#include "framework/window_confirm.h"

namespace KIX {
class KC_FONT;
}

namespace game {

// A copy of the text with the first occurrence of the pattern replaced
// (every: each occurrence, the search going on after what was put in). An
// empty pattern changes nothing.
std::wstring replace_text(const std::wstring& text, const std::wstring& pattern, const std::wstring& replacement,
                          bool every);

class SG_WINDOW_CONFIRM_EX : public KIX_GF::G_WINDOW_CONFIRM
{
public:
    explicit SG_WINDOW_CONFIRM_EX(pugi::xml_node description);

    void on_open_begin() override;
    void on_resources_loaded() override;

    // The question: the template with its first "%s" replaced by the name.
    void set_name(const std::wstring& name);
    void set_extra_text(const std::wstring& text) { extra_text = text; }
    void set_extra_text_position(int x, int y);

    std::wstring extra_text;
    KIX::KS_VECTOR2 extra_text_position{0.0f, 0.0f};
    std::string extra_font_name;
    KIX::KC_FONT* extra_font = nullptr;  // the font library's
};

}  // namespace game
