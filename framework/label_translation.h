// Translating a window's labels: every wide label of a control tree shows
// the string-table text keyed by the text it has (a window description
// writes keys, not texts); the text becomes the label's template too.
// 8-bit labels are left alone: they carry names and numbers, not texts for
// the player.
// Depends on the control tree and KC_STRING_TABLE. Changes only label texts
// and templates.
#pragma once

namespace KIX {
class KC_GUI_OBJECT;
class KC_STRING_TABLE;
}  // namespace KIX

namespace KIX_GF {

// Depth first, each control before its children; a null control does
// nothing. A key the table lacks gives the table's "etwas".
void translate_labels(KIX::KC_GUI_OBJECT* control, const KIX::KC_STRING_TABLE& table);

}  // namespace KIX_GF
