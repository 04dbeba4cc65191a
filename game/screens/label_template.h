// Filling a label whose text is a template with one %i: the HUD counters
// (money, the press's cool-down) write numbers into the text their
// description's key gave them.
// Depends on the wide label and the text functions.
#pragma once

#include <string>

namespace KIX {
class KC_GUI_ROOT;
}

namespace game {

// The wide label `id` of the tree gets its template with %i replaced by the
// number. The template is the text the label held when its font was loaded
// (else its text at the first call), remembered in `memo` so that a label
// written before its font loads still keeps its template. Nothing happens
// when the label is missing or of another class.
void fill_label_template(KIX::KC_GUI_ROOT* gui, int id, std::wstring& memo, int number);
// The same label emptied (its template is kept).
void clear_label_template(KIX::KC_GUI_ROOT* gui, int id, std::wstring& memo);

}  // namespace game
