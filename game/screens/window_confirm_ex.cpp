// The named yes/no question.
#include "game/screens/window_confirm_ex.h"

#include "engine/gui/wide_label.h"
#include "framework/font_manager.h"
#include "game/screens/menu_window.h"

namespace game {

std::wstring replace_text(const std::wstring& text, const std::wstring& pattern, const std::wstring& replacement,
                          bool every)
{
    if (pattern.empty())
        return text;
    std::wstring out = text;
    size_t at = out.find(pattern);
    // With every, the search goes on after the inserted text, so a replacement that holds the
    // pattern is not replaced again: pattern "a" with replacement "aa" on "ab" gives "aab".
    while (at != std::wstring::npos) {
        out.replace(at, pattern.size(), replacement);
        if (!every)
            break;
        at = out.find(pattern, at + replacement.size());
    }
    return out;
}

SG_WINDOW_CONFIRM_EX::SG_WINDOW_CONFIRM_EX(pugi::xml_node description) : G_WINDOW_CONFIRM(description)
{
    // A missing SETTINGS node or attribute gives an empty font name.
    extra_font_name = description.child("SETTINGS").attribute("font_extra_text").value();
}

void SG_WINDOW_CONFIRM_EX::on_open_begin() { play_window_sound(); }

// The font is looked up only once the resources are loaded, by the name read at construction.
void SG_WINDOW_CONFIRM_EX::on_resources_loaded() { extra_font = KIX_GF::fGetFonts()->find(extra_font_name); }

void SG_WINDOW_CONFIRM_EX::set_extra_text_position(int x, int y)
{
    extra_text_position = KIX::KS_VECTOR2(static_cast<float>(x), static_cast<float>(y));
}

void SG_WINDOW_CONFIRM_EX::set_name(const std::wstring& name)
{
    // Control 2 is the question label; without it, or when it is no wide label, nothing changes.
    auto* label = find_control<KIX::KC_GUI_WLABEL>(*this, 2);
    if (!label)
        return;
    // The label's own template: a question shown before never becomes it.
    label->set_text(replace_text(label->get_template(), L"%s", name, false));
}

}  // namespace game
