/*
 * Turns XML control elements into engine GUI controls, one reader per element kind. Each reader
 * checks its required attributes through gui_has_attributes and returns null before allocating
 * anything if one is absent. Otherwise it builds the control with new, applies optional attributes
 * and calls gui_read_common. For some kinds it also binds event scripts from the element's SCRIPTS
 * child through gui_scripts. Texture and font names go to the constructors as strings, except for
 * the 8-bit label and slider12, which receive resources fetched through gui services. Most
 * optional attributes are tested for presence first, so an absent one leaves the control's own
 * default.
 */
#include "framework/gui_control_readers.h"

#include <array>
#include <string>

#include "engine/PRIMITIVES/FONT/font.h"
#include "engine/PRIMITIVES/mesh.h"
#include "engine/core/string_utils.h"
#include "engine/gui/button.h"
#include "engine/gui/button2.h"
#include "engine/gui/checkbox.h"
#include "engine/gui/checkbox_switch.h"
#include "engine/gui/gui_services.h"
#include "engine/gui/image.h"
#include "engine/gui/label.h"
#include "engine/gui/line_box.h"
#include "engine/gui/list_box.h"
#include "engine/gui/panel.h"
#include "engine/gui/panel9.h"
#include "engine/gui/progress_bar.h"
#include "engine/gui/slider12.h"
#include "engine/gui/slider13.h"
#include "engine/gui/wide_label.h"
#include "framework/gui_builder.h"
#include "framework/gui_scripts.h"
#include "framework/xml_values.h"

namespace KIX_GF {

using namespace KIX;

namespace {

// pugixml gives an empty string, never null, for a missing attribute, so the result can be stored
// or compared without a check.
const char* text_of(pugi::xml_node e, const char* name) { return e.attribute(name).value(); }
std::string name_of(pugi::xml_node e, const char* name) { return e.attribute(name).value(); }
int id_of(pugi::xml_node e) { return xml_int(e.attribute("ID")); }

// Each byte one character, as the line box stores typed keys.
std::wstring bytes_to_wide(const char* text)
{
    std::wstring out;
    // Going through unsigned char keeps bytes from 0x80 up positive, so byte 0xE9 becomes U+00E9.
    // A UTF-8 sequence is not decoded and yields one character per byte.
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
        out.push_back(static_cast<wchar_t>(*p));
    return out;
}

// The slider values every slider element shares, with the builder's defaults.
struct SliderValues
{
    // START and END have no fallback here; both slider readers require these attributes before
    // building this.
    KS_VECTOR2 start, end;
    float radius = 20.0f, distance = 1.5f, min = 0.0f, max = 100.0f, step = 5.0f, value = 0.0f;

    explicit SliderValues(pugi::xml_node e)
    {
        xml_read_vector2(text_of(e, "START"), start);
        xml_read_vector2(text_of(e, "END"), end);
        read(e, "RADIUS", radius);
        read(e, "BTN_DISTANCE", distance);
        read(e, "MIN", min);
        read(e, "MAX", max);
        read(e, "STEP", step);
        read(e, "VALUE", value);
    }
    // Overwrites only when the attribute is present, so an absent one keeps the default above.
    static void read(pugi::xml_node e, const char* name, float& out)
    {
        if (pugi::xml_attribute a = e.attribute(name))
            out = xml_float(a);
    }
};

// Controls built from one texture name and the common part, nothing more.
template <class Control>
KC_GUI_OBJECT* read_textured(pugi::xml_node e)
{
    // Control needs a constructor taking the id and the texture name; the common part is applied
    // only after construction.
    if (!gui_has_attributes(e, {"ID", "TEXTURE"}))
        return nullptr;
    auto* control = new Control(id_of(e), name_of(e, "TEXTURE"));
    gui_read_common(control, e);
    return control;
}

void read_movable(KC_GUI_DRAGGABLE* panel, pugi::xml_node e)
{
    // An element without MOVABLE leaves the panel's own setting untouched.
    if (pugi::xml_attribute a = e.attribute("MOVABLE"))
        panel->movable = xml_bool(a);
}

}  // namespace

KC_GUI_OBJECT* gui_read_label(pugi::xml_node e)
{
    if (!gui_has_attributes(e, {"ID", "TEXTURE", "FONT"}))
        return nullptr;
    // The font description is fetched by name and may be null; a null document gives the label an
    // empty node.
    pugi::xml_document* document = gui::get_xml(name_of(e, "FONT"));
    const pugi::xml_node font_node = document ? document->child("font") : pugi::xml_node();
    auto* label = new KC_GUI_LABEL(id_of(e), font_node, gui::get_texture(name_of(e, "TEXTURE")), text_of(e, "TEXT"));
    // The node belongs to the document, so the label is constructed before the document is
    // released.
    gui::release_xml(document);
    KS_COLOR color;
    // The colour is set only when the label ended up with a font and FONT_COLOR parses. The font
    // check comes first, so a label without a font never parses the colour.
    if (label->font && xml_read_color(text_of(e, "FONT_COLOR"), color))
        label->font->set_color(color.argb());
    gui_read_common(label, e);
    return label;
}

KC_GUI_OBJECT* gui_read_wlabel(pugi::xml_node e)
{
    if (!gui_has_attributes(e, {"ID", "FONT_TEXTURE", "FONT"}))
        return nullptr;
    auto* label =
        new KC_GUI_WLABEL(id_of(e), name_of(e, "FONT"), name_of(e, "FONT_TEXTURE"), utf8_to_wide(text_of(e, "TEXT")));
    if (pugi::xml_attribute a = e.attribute("TEXT_ID"))
        label->text_id = xml_int(a);
    const pugi::xml_attribute letter = e.attribute("LETTER_SPACE");
    const pugi::xml_attribute divisor = e.attribute("MID_DIV");
    // MID_DIV counts only together with LETTER_SPACE: alone it is ignored. mid_div_set is raised
    // only when both were applied, letter space first.
    if (letter && divisor) {
        label->set_letter_space(xml_int(letter));
        label->set_mid_div(xml_int(divisor));
        label->mid_div_set = true;
    } else if (letter) {
        label->set_letter_space(xml_int(letter));
    }
    if (pugi::xml_attribute a = e.attribute("HOT_SPOT"))
        label->set_hot_spot(xml_int(a));
    if (pugi::xml_attribute a = e.attribute("FONT_COLOR"))
        label->set_font_color(color_from_hex(a.value()));
    gui_read_common(label, e);
    // Applied after the common part and without a presence test, so this call runs for every wide
    // label.
    label->set_line_space(xml_int(e.attribute("LINE_SPACE")));
    return label;
}

// These three need only an ID and a TEXTURE.
KC_GUI_OBJECT* gui_read_image(pugi::xml_node e) { return read_textured<KC_GUI_IMAGE>(e); }
KC_GUI_OBJECT* gui_read_button2(pugi::xml_node e) { return read_textured<KC_GUI_BUTTON2>(e); }
KC_GUI_OBJECT* gui_read_checkbox(pugi::xml_node e) { return read_textured<KC_GUI_CHECKBOX5>(e); }

KC_GUI_OBJECT* gui_read_button5(pugi::xml_node e)
{
    // The cast holds because read_textured either builds a KC_GUI_BUTTON5 or returns null.
    auto* button = static_cast<KC_GUI_BUTTON5*>(read_textured<KC_GUI_BUTTON5>(e));
    if (!button)
        return nullptr;
    // Only a written ENABLE: a button without one stays as built.
    if (pugi::xml_attribute a = e.attribute("ENABLE"); a && !xml_bool(a))
        button->set_disabled();
    return button;
}

KC_GUI_OBJECT* gui_read_panel(pugi::xml_node e)
{
    if (!gui_has_attributes(e, {"ID", "TEXTURE"}))
        return nullptr;
    auto* panel = new KC_GUI_PANEL(id_of(e), name_of(e, "TEXTURE"));
    read_movable(panel, e);
    gui_read_common(panel, e);
    // GRAB is matched with case ignored, and scripts with empty text are skipped.
    scripts_read_event(panel->on_grab, panel, e.child("SCRIPTS"), "GRAB", false, true);
    return panel;
}

KC_GUI_OBJECT* gui_read_panel9(pugi::xml_node e)
{
    // Only ID is required: a missing cell attribute passes an empty name to the constructor.
    if (!gui_has_attributes(e, {"ID"}))
        return nullptr;
    // Row-major order TX_row_col, so n[0] to n[2] is the top row and n[8] the bottom-right cell.
    static constexpr std::array<const char*, 9> kCells = {"TX_1_1", "TX_1_2", "TX_1_3", "TX_2_1", "TX_2_2",
                                                          "TX_2_3", "TX_3_1", "TX_3_2", "TX_3_3"};
    std::array<std::string, 9> n;
    for (size_t i = 0; i < kCells.size(); ++i)
        n[i] = name_of(e, kCells[i]);
    auto* panel = new KC_GUI_PANEL9(id_of(e), n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7], n[8]);
    read_movable(panel, e);
    gui_read_common(panel, e);
    const pugi::xml_node scripts = e.child("SCRIPTS");
    scripts_read_event(panel->on_grab, panel, scripts, "GRAB", false, true);
    // Besides GRAB, named DOWN, UP, ENTER and LEAVE scripts bind to the panel's common slots.
    scripts_read_common(panel, scripts, true);
    return panel;
}

KC_GUI_OBJECT* gui_read_checkbox_ios(pugi::xml_node e)
{
    if (!gui_has_attributes(e, {"ID", "TX_PANEL", "TX_BTN"}))
        return nullptr;
    auto* box = new KC_GUI_CHECKBOX_IOS(id_of(e), name_of(e, "TX_PANEL"), name_of(e, "TX_BTN"));
    gui_read_common(box, e);
    return box;
}

KC_GUI_OBJECT* gui_read_linebox(pugi::xml_node e)
{
    if (!gui_has_attributes(e, {"ID", "TEXTURE", "FONT", "FONT_TEXTURE"}))
        return nullptr;
    auto* box = new KC_GUI_LINEBOX(id_of(e), name_of(e, "TEXTURE"), name_of(e, "FONT_TEXTURE"), name_of(e, "FONT"));
    gui_read_common(box, e);
    if (pugi::xml_attribute a = e.attribute("MAXLEN"))
        box->set_max_length(xml_uint(a));
    // TEXT is widened byte by byte, unlike the wide label's TEXT, which is decoded as UTF-8.
    if (pugi::xml_attribute a = e.attribute("TEXT"))
        box->set_text(bytes_to_wide(a.value()));
    if (pugi::xml_attribute a = e.attribute("CARRY_BLINK_TIME"))
        box->set_caret_blink_time(xml_float(a));
    // FONT_COLOR is parsed straight into the box's font_color field, without a setter.
    xml_read_color(text_of(e, "FONT_COLOR"), box->font_color);
    if (pugi::xml_attribute a = e.attribute("ALIGNMENT")) {
        const std::string align = a.value();
        // Matching is exact: RIGHT and CENTER are recognised, and anything else, including
        // lower-case "center", gives ANCHOR_LEFT.
        box->set_alignment(align == "RIGHT" ? ANCHOR_RIGHT : align == "CENTER" ? ANCHOR_CENTER : ANCHOR_LEFT);
    }
    float area[4];
    // INPUT_AREA is a child element whose text holds four numbers; the area is set only when
    // xml_read_floats reports success.
    if (xml_read_floats(e.child("INPUT_AREA").child_value(), area, 4))
        box->set_input_area(area[0], area[1], area[2], area[3]);
    return box;
}

KC_GUI_OBJECT* gui_read_listbox(pugi::xml_node e)
{
    if (!gui_has_attributes(e, {"ID", "LIST_TEXTURE", "PANEL_TEXTURE", "SLIDER12_TEXTURE", "FONT", "FONT_TEXTURE"}))
        return nullptr;
    // Same default as the sliders' BTN_DISTANCE.
    float distance = 1.5f;
    if (pugi::xml_attribute a = e.attribute("SLIDER_BTN_DIST"))
        distance = xml_float(a);
    auto* list =
        new KC_GUI_LISTBOX(id_of(e), name_of(e, "LIST_TEXTURE"), name_of(e, "PANEL_TEXTURE"),
                           name_of(e, "SLIDER12_TEXTURE"), name_of(e, "FONT_TEXTURE"), name_of(e, "FONT"), distance);
    gui_read_common(list, e);
    // Each element child of ITEMS adds one item from its UTF-8 text, in document order; text and
    // comment nodes are skipped.
    for (pugi::xml_node item : e.child("ITEMS").children())
        if (item.type() == pugi::node_element)
            list->add_item_utf8(item.child_value());
    if (pugi::xml_attribute a = e.attribute("VISIBLE_COUNT"))
        list->set_visible_count(static_cast<int>(xml_uint(a)));
    if (pugi::xml_attribute a = e.attribute("LEFT_MARGIN"))
        list->set_left_margin(xml_int(a));
    if (pugi::xml_attribute a = e.attribute("UPPER_MARGIN"))
        list->set_upper_margin(xml_int(a));
    // The colour starts as the list's current one, and set_font_color runs only when FONT_COLOR
    // parses.
    if (KS_COLOR color(list->font_color); xml_read_color(text_of(e, "FONT_COLOR"), color))
        list->set_font_color(color.argb());
    if (pugi::xml_attribute a = e.attribute("SLIDER_DISTANCE"))
        list->set_slider_distance(xml_int(a));
    return list;
}

KC_GUI_OBJECT* gui_read_progress_bar(pugi::xml_node e)
{
    auto* bar = static_cast<KC_GUI_PROGRESS_BAR*>(read_textured<KC_GUI_PROGRESS_BAR>(e));
    // FILLED is matched with case ignored, and scripts with empty text still bind.
    if (bar)
        scripts_read_event(bar->on_filled, bar, e.child("SCRIPTS"), "FILLED", false, false);
    return bar;
}

KC_GUI_OBJECT* gui_read_slider12(pugi::xml_node e)
{
    if (!gui_has_attributes(e, {"ID", "TEXTURE", "START", "END"}))
        return nullptr;
    const SliderValues v(e);
    // Unlike slider13, slider12 is handed the texture resource fetched by name, not the name
    // itself.
    auto* slider = new KC_GUI_SLIDER12(id_of(e), gui::get_texture(name_of(e, "TEXTURE")), v.start, v.end, v.radius,
                                       v.distance, v.min, v.max, v.step, v.value);
    gui_read_common(slider, e);
    return slider;
}

KC_GUI_OBJECT* gui_read_slider13(pugi::xml_node e)
{
    if (!gui_has_attributes(e, {"ID", "TEXTURE", "START", "END"}))
        return nullptr;
    const SliderValues v(e);
    auto* slider = new KC_GUI_SLIDER13(id_of(e), name_of(e, "TEXTURE"), v.start, v.end, v.radius, v.distance, v.min,
                                       v.max, v.step, v.value);
    gui_read_common(slider, e);
    // VALUE_CHANGED must match case and all; scripts with empty text also bind.
    scripts_read_event(slider->on_value_changed, slider, e.child("SCRIPTS"), "VALUE_CHANGED", true, false);
    return slider;
}

}  // namespace KIX_GF
