/*
 * Walks a control tree recursively and re-keys each wide label. The label's current text,
 * converted to UTF-8, is looked up in the string table, and the wide form of the result becomes
 * its template.
 */
#include "framework/label_translation.h"

#include <string>

#include "engine/SERVICE/string_table.h"
#include "engine/core/string_utils.h"
#include "engine/core/wide_string.h"
#include "engine/gui/wide_label.h"

namespace KIX_GF {

void translate_labels(KIX::KC_GUI_OBJECT* control, const KIX::KC_STRING_TABLE& table)
{
    if (!control)
        return;
    if (control->type == KIX::GUI_TYPE_WLABEL) {
        auto* label = static_cast<KIX::KC_GUI_WLABEL*>(control);
        const std::string key = KIX::KC_WSTRING(label->get_text().c_str()).to_utf8();
        label->set_template(KIX::utf8_to_wide(table.get(key.c_str())));
    }
    for (KIX::KC_GUI_OBJECT* child : control->children)
        translate_labels(child, table);
}

}  // namespace KIX_GF
