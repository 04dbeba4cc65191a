// Template labels of the HUD counters.
#include "game/screens/label_template.h"

#include "engine/gui/gui_root.h"
#include "engine/gui/wide_label.h"
#include "game/model/text_functions.h"

namespace game {

namespace {

// Finds wide label id and stores its template only while memo is empty: the font-load copy when
// the label is loaded and that copy is non-empty, else its current text.
KIX::KC_GUI_WLABEL* template_label(KIX::KC_GUI_ROOT* gui, int id, std::wstring& memo)
{
    if (!gui)
        return nullptr;
    auto* label = dynamic_cast<KIX::KC_GUI_WLABEL*>(gui->find_by_id(id));
    if (label && memo.empty())
        memo = label->loaded && !label->text_copy.empty() ? label->text_copy : label->get_text();
    return label;
}

}  // namespace

void fill_label_template(KIX::KC_GUI_ROOT* gui, int id, std::wstring& memo, int number)
{
    // The number replaces %i in the memo, not in the label's current text, so repeated fills keep
    // working.
    if (KIX::KC_GUI_WLABEL* label = template_label(gui, id, memo))
        label->set_text(wstring_format_ints(memo, {number}));
}

void clear_label_template(KIX::KC_GUI_ROOT* gui, int id, std::wstring& memo)
{
    if (KIX::KC_GUI_WLABEL* label = template_label(gui, id, memo))
        label->set_text(L"");
}

}  // namespace game
