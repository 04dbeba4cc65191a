/*
 * Keeps the items as wide strings and shows a window of visible_count rows over a panel, with a
 * slider whose value is the index of the top row shown. The constructor makes the panel. The first
 * load_resources loads the panel, then calls build to make the font, row and selection pictures,
 * scroll bar and hit zone; later loads only swap textures. Every item edit calls
 * update_scroll_range, so the slider's range follows the count. draw, the mouse press and the
 * Up/Down keys all read the slider value, so scrolling and selection stay in step.
 */
#include "engine/gui/list_box.h"

#include <cmath>

#include <pugixml.hpp>

#include "engine/PRIMITIVES/FONT/font.h"
#include "engine/PRIMITIVES/mesh.h"
#include "engine/core/wide_string.h"
#include "engine/gui/control_parts.h"
#include "engine/gui/gui_services.h"
#include "engine/gui/hit_zone.h"
#include "engine/gui/panel.h"
#include "engine/gui/slider13.h"
#include "engine/platform/input.h"

namespace KIX {

namespace {
constexpr int kPanelId = 1;
constexpr int kScrollBarId = 2;
constexpr int kGlyphBuffer = 600;
}  // namespace

KC_GUI_LISTBOX::KC_GUI_LISTBOX(int id, const std::string& selection_texture, const std::string& panel_texture,
                               const std::string& slider_texture, const std::string& font_texture,
                               const std::string& description_name, float factor)
    : KC_GUI_OBJECT(id), selection_texture_name(selection_texture), font_texture_name(font_texture),
      slider_texture_name(slider_texture), panel_texture_name(panel_texture), font_name(description_name),
      bar_factor(factor)
{
    type = GUI_TYPE_LISTBOX;
    // make_panel runs in the body, after the member initializers, so panel_texture_name is already
    // set when the panel takes it.
    make_panel();
}

KC_GUI_LISTBOX::KC_GUI_LISTBOX(int id) : KC_GUI_OBJECT(id)
{
    type = GUI_TYPE_LISTBOX;
    make_panel();
    // Here slider_texture_name is still empty and bar_factor is 0, but the bar exists before any
    // load, so update_scroll_range works for items added early.
    scroll_bar = new KC_GUI_SLIDER13(kScrollBarId, slider_texture_name, KS_VECTOR2(0.0f, 0.0f), KS_VECTOR2(0.0f, 0.0f),
                                     1.0f, bar_factor, 0.0f, 0.0f, 1.0f, 0.0f);
    scroll_bar->transform->parent = transform;
}

KC_GUI_LISTBOX::~KC_GUI_LISTBOX()
{
    delete hit_zone;
    delete selection_image;
    delete row_image;
    // The scroll bar's and the panel's transforms name ours as parent; they
    // go before the base deletes it.
    delete scroll_bar;
    delete panel;
    delete font;
}

void KC_GUI_LISTBOX::make_panel()
{
    panel = new KC_GUI_PANEL(kPanelId, panel_texture_name);
    panel->movable = false;
    panel->transform->parent = transform;
}

// Before build, the full constructor has no bar, so the top row counts as item 0.
float KC_GUI_LISTBOX::scroll_value() const { return scroll_bar ? scroll_bar->get_value() : 0.0f; }

void KC_GUI_LISTBOX::add_item(const wchar_t* text)
{
    // With max_count 0 every item is refused; any negative value becomes a huge unsigned, so
    // nothing is refused.
    if (items.size() >= static_cast<unsigned>(max_count))
        return;
    // A null text is stored as an empty item rather than skipped.
    items.emplace_back(text ? text : L"");
    update_scroll_range();
}

// Converts from UTF-8 through KC_WSTRING; null gives an empty item.
void KC_GUI_LISTBOX::add_item_utf8(const char* text) { add_item(KC_WSTRING(text ? text : "").c_str()); }

void KC_GUI_LISTBOX::clear()
{
    items.clear();
    // -1 makes get_selected_item return null and hides the highlight; a new list instead starts at
    // 0.
    selected = -1;
    update_scroll_range();
}

void KC_GUI_LISTBOX::remove_item(int index)
{
    if (index < 0 || index >= get_item_count())
        return;
    // selected is left as is, so it names the item that moved into its place, or lies past the
    // end, where get_selected_item gives null.
    items.erase(items.begin() + index);
    update_scroll_range();
}

void KC_GUI_LISTBOX::remove_last_item()
{
    if (!items.empty())
        items.pop_back();
    update_scroll_range();
}

std::wstring KC_GUI_LISTBOX::get_item(int index) const
{
    if (index < 0 || index >= get_item_count())
        return std::wstring();
    return items[static_cast<size_t>(index)];
}

const wchar_t* KC_GUI_LISTBOX::get_selected_item() const
{
    if (selected < 0 || selected >= get_item_count())
        return nullptr;
    return items[static_cast<size_t>(selected)].c_str();
}

void KC_GUI_LISTBOX::select_item(const std::wstring& text)
{
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i] == text)
            selected = static_cast<int>(i);
}

void KC_GUI_LISTBOX::set_visible_count(int n)
{
    visible_count = n;
    // Panel height over rows, for example 120 high and n = 4 gives 30; before the panel loads,
    // build sets it instead.
    if (panel && panel->loaded)
        row_height = static_cast<int>(panel->get_height() / static_cast<float>(rows()));
    update_scroll_range();
}

void KC_GUI_LISTBOX::set_font_color(u32 argb)
{
    font_color = argb;
    if (font)
        font->set_color(argb);
}

void KC_GUI_LISTBOX::set_slider_distance(int d)
{
    if (!scroll_bar || !panel)
        return;
    // Panel 200 wide, bar 16 wide, d = 4: 100 + 8 + 4 puts the bar's position at x = 112 from the
    // list's origin.
    const float x = panel->get_width() * 0.5f + scroll_bar->get_width() * 0.5f + static_cast<float>(d);
    scroll_bar->set_position(x, 0.0f, 0.0f);
}

float KC_GUI_LISTBOX::get_slider_distance() const
{
    if (!scroll_bar || !panel)
        return 0.0f;
    // Undoes set_slider_distance, so the 112 above reads back as 4.
    return scroll_bar->transform->pos.x - (panel->get_width() * 0.5f + scroll_bar->get_width() * 0.5f);
}

void KC_GUI_LISTBOX::update_scroll_range()
{
    if (!scroll_bar)
        return;
    const int count = get_item_count();
    // 10 items with 3 visible give range 0..7; value 7 shows items 7, 8 and 9. With equal ranges
    // draw hides the bar.
    if (count > visible_count)
        scroll_bar->set_range(0.0f, static_cast<float>(count - visible_count));
    else
        scroll_bar->set_range(0.0f, 0.0f);
}

void KC_GUI_LISTBOX::set_row_texture(const std::string& name, int n)
{
    row_texture_name = name;
    // Zero means all items show at once. build then takes the row height from the row picture, not
    // from the panel split into 99999 rows.
    visible_count = n != 0 ? n : 99999;
}

KC_MESH* KC_GUI_LISTBOX::make_row_picture(KS_TEXTURE* texture)
{
    auto* mesh = new KC_MESH(texture, nullptr);
    // Parented to the list and anchored on its centre, so draw's set_position puts the picture's
    // centre on a row's centre.
    mesh->get_transform()->parent = transform;
    mesh->set_anchor(ANCHOR_CENTER, 0.0f, 0.0f);
    return mesh;
}

void KC_GUI_LISTBOX::build(KS_TEXTURE* selection_texture, KS_TEXTURE* row_texture, const pugi::xml_node& node,
                           KS_TEXTURE* glyph_texture)
{
    // Runs once; load_resources calls it only while loaded is false.
    if (loaded)
        return;
    loaded = true;
    const float w = panel->get_width();
    const float h = panel->get_height();
    row_height = static_cast<int>(h / static_cast<float>(rows()));
    font = new KC_FONT(node, glyph_texture, kGlyphBuffer);
    font->set_color(font_color);
    // A row picture overrides the panel-based row height with its own height.
    if (!row_image && !row_texture_name.empty()) {
        row_image = make_row_picture(row_texture);
        row_height = static_cast<int>(row_image->height());
        update_scroll_range();
    }
    selection_image = make_row_picture(selection_texture);

    // The slider texture is fetched only to read its width, then given back at once.
    KS_TEXTURE* bar_texture = gui::get_texture(slider_texture_name);
    const int tw = gui::texture_width(bar_texture);
    gui::release_texture(bar_texture);
    // h 120 and tw 52 give 60 + 52/26 = 62, so the track runs from y = -62 to 62.
    const float reach = h * 0.5f + static_cast<float>(tw / 26);
    // From top to bottom: value 0 puts the knob at the top.
    scroll_bar = new KC_GUI_SLIDER13(kScrollBarId, slider_texture_name, KS_VECTOR2(w / 1.8f, -reach),
                                     KS_VECTOR2(w / 1.8f, reach), w / static_cast<float>(divisor()), 0.5f, 0.0f, 0.0f,
                                     1.0f, 0.0f);
    scroll_bar->transform->parent = transform;
    hit_zone = new KS_HIT_ZONE(HIT_RECT, panel->transform, w, h, 0.0f, 0.0f);
    // Replaces the x of w/1.8 given above with a position from the panel and bar widths.
    set_slider_distance(0);
}

void KC_GUI_LISTBOX::load_resources()
{
    KS_TEXTURE* selection_texture = gui::get_texture(selection_texture_name);
    KS_TEXTURE* row_texture = gui::get_texture(row_texture_name);
    KS_TEXTURE* glyph_texture = gui::get_texture(font_texture_name);
    // The panel loads first because build reads its width and height.
    panel->load_resources_tree();
    if (loaded) {
        gui::swap_texture_in(selection_image, selection_texture);
        gui::swap_texture_in(row_image, row_texture);
        if (font)
            gui::swap_texture_in(font->sprite.get(), glyph_texture);
    } else {
        pugi::xml_document* document = gui::get_xml(font_name);
        // A missing description still gives a font: one without glyphs.
        build(selection_texture, row_texture, document ? document->child("font") : pugi::xml_node(), glyph_texture);
        // Released right after build, so the font node is read only while the document is held.
        gui::release_xml(document);
    }
    // A texture no picture took is given back at once.
    if (!row_image)
        gui::release_texture(row_texture);
    if (scroll_bar) {
        scroll_bar->load_resources_tree();
        // Items added before the first load (by the builder) count too.
        update_scroll_range();
    }
}

void KC_GUI_LISTBOX::unload_resources()
{
    // Each picture and the font sprite hand their textures back. The panel and bar unload their
    // own, so a later load_resources swaps them in again.
    gui::give_back_texture(selection_image);
    gui::give_back_texture(row_image);
    if (font)
        gui::give_back_texture(font->sprite.get());
    panel->unload_resources_tree();
    if (scroll_bar)
        scroll_bar->unload_resources_tree();
}

void KC_GUI_LISTBOX::set_size(int w, int h)
{
    // Does nothing before the first load, because the hit zone, bar and font are made in build.
    if (!loaded)
        return;
    const int d = divisor();
    hit_zone->set_width(static_cast<float>(w));
    hit_zone->set_height(static_cast<float>(h));
    // Integer division: h = 100 over 3 rows gives 33.
    row_height = h / rows();
    panel->set_size(w, h);
    scroll_bar->set_radius(static_cast<float>(w / d));
    // w 200 and divisor 20 give radius 10 and x = 100 - 10 = 90. h 120 gives a reach of 60 - 6 =
    // 54.
    const float x = static_cast<float>(w) * 0.5f - static_cast<float>(w / d);
    const float reach = static_cast<float>(h) * 0.5f - static_cast<float>(h / d);
    scroll_bar->relayout(KS_VECTOR2(x, -reach), KS_VECTOR2(x, reach));
    if (font) {
        // Row and selection pictures take the new width and the font's line height.
        for (KC_MESH* picture : {selection_image, row_image})
            if (picture)
                picture->set_size(w, font->get_line_height());
    }
    // Re-anchored after the resize so they stay centred on their rows.
    for (KC_MESH* picture : {selection_image, row_image})
        if (picture)
            picture->set_anchor(ANCHOR_CENTER, 0.0f, 0.0f);
    update_scroll_range();
}

void KC_GUI_LISTBOX::draw()
{
    if (!loaded)
        return;
    panel->draw();
    const float pw = panel->get_width();
    const float ph = panel->get_height();
    const KS_TRANSFORM3 world = panel->transform->world();
    float x0 = world.pos.x;
    float y0 = world.pos.y;
    if (font) {
        // World x 300, panel 200 wide, divisor 20: 300 - 100 + 10 = 210 is the text's left edge.
        x0 = world.pos.x - pw * 0.5f + static_cast<float>(static_cast<int>(pw) / divisor());
        // ph 120, row height 40, line height 20: y0 = y - (60 - 20 + 10) = y - 50.
        y0 = world.pos.y - static_cast<float>(static_cast<int>(ph) / 2 - row_height / 2 + font->get_line_height() / 2);
    }
    const float v = scroll_value();
    // A fractional value scrolls smoothly. With v = 2.5 and 3 rows, items 2 to 4 are drawn at rows
    // -0.5, 0.5 and 1.5; end is int(5.5) = 5, clamped to the count.
    const int first = static_cast<int>(v);
    int end = static_cast<int>(v + static_cast<float>(visible_count));
    if (end > get_item_count())
        end = get_item_count();
    for (int i = first < 0 ? 0 : first; i < end; ++i) {
        const float row = static_cast<float>(i) - v;
        // Row centre relative to the list: ph 120, row height 40, row 0 gives -60 + 0 + 20 = -40.
        const float ry = ph * -0.5f + row * static_cast<float>(row_height) + static_cast<float>(row_height / 2);
        if (row_image) {
            row_image->set_position(0.0f, ry, 0.0f);
            row_image->draw_world();
        }
        // The highlight is drawn after the row picture and before the text, so it lies between
        // them.
        if (i == selected && selection_image) {
            selection_image->set_position(0.0f, ry, 0.0f);
            selection_image->draw_world();
        }
        if (font) {
            // Drawn as it stands: no character of an item is a directive.
            font->draw_text_w(static_cast<int>(x0) + left_margin,
                              static_cast<int>(row * static_cast<float>(row_height) + y0) + upper_margin,
                              items[static_cast<size_t>(i)].c_str());
        }
    }
    // The bar is hidden while the range is empty, i.e. while every item fits.
    if (scroll_bar && scroll_bar->min != scroll_bar->max)
        scroll_bar->draw();
}

KS_GUI_EVENT* KC_GUI_LISTBOX::on_mouse_move()
{
    event.code = EVT_NONE;
    if (!scroll_bar)
        return nullptr;
    // The bar sees the move first; its event code becomes the list's.
    if (KS_GUI_EVENT* result = scroll_bar->on_mouse_move())
        event.code = result->code;
    // Focus follows the mouse over the list's area, or the bar's own focus, and gates both key
    // handlers.
    focused = mouse_in(hit_zone) || scroll_bar->focused;
    return reported();
}

KS_GUI_EVENT* KC_GUI_LISTBOX::on_key_down()
{
    event.code = EVT_NONE;
    if (!focused || !scroll_bar)
        return nullptr;
    // If the bar takes the key, the selection is left alone.
    if (KS_GUI_EVENT* result = scroll_bar->on_key_down())
        return report(result->code);
    if (!gui::key_pressed(gui::KEY_LEFT_BUTTON) || !mouse_in(hit_zone) || row_height <= 0)
        return nullptr;
    const float y = transform->world().pos.y;
    const float ph = panel->get_height();
    const int count = get_item_count();
    // ph 120, list y 200, mouse y 175, row height 40, scroll 2: (60 - 25) / 40 + 2 = 2.875, so
    // item 2.
    const float row = (ph * 0.5f + (mouse_fy() - y)) / static_cast<float>(row_height) + scroll_value();
    selected = static_cast<int>(row);
    // Below the last item (or above the first) picks the last one.
    if (static_cast<unsigned>(selected) >= static_cast<unsigned>(count))
        selected = count - 1;
    return report(EVT_PRESS);
}

void KC_GUI_LISTBOX::move_selection_down()
{
    // On an empty list last is -1, so the selection becomes -1.
    const int last = get_item_count() - 1;
    selected = selected + 1 > last ? last : selected + 1;
    // d is the selection's row within the view; each time it is recomputed from the bar after a
    // step rather than assumed.
    float d = static_cast<float>(selected) - scroll_value();
    if (d >= static_cast<float>(visible_count)) {
        scroll_bar->step(1);
        d = static_cast<float>(selected) - scroll_value();
    }
    // If the selection is above the view (the bar moved away from it), the bar steps back by that
    // many rows. For example, selected 1 with scroll 4 gives step(-3).
    if (d < 0.0f)
        scroll_bar->step(static_cast<int>(d));
}

void KC_GUI_LISTBOX::move_selection_up()
{
    // Also lifts -1 to 0, even when the list is empty.
    selected = selected <= 0 ? 0 : selected - 1;
    float d = static_cast<float>(selected) - scroll_value();
    if (d < 0.0f) {
        scroll_bar->step(-1);
        d = static_cast<float>(selected) - scroll_value();
    }
    // If the selection is below the view, the bar steps forward: selected 8, scroll 2 and 3 rows
    // give d = 6 and step(6).
    if (d > static_cast<float>(visible_count - 1))
        scroll_bar->step(static_cast<int>(d));
}

KS_GUI_EVENT* KC_GUI_LISTBOX::on_key_up()
{
    event.code = EVT_NONE;
    if (!focused || !scroll_bar)
        return nullptr;
    if (KS_GUI_EVENT* result = scroll_bar->on_key_up())
        return report(result->code);
    if (gui::key_released(KEY_DOWN))
        move_selection_down();
    else if (gui::key_released(KEY_UP))
        move_selection_up();
    else
        return nullptr;
    // Redraws the bar's fill for the new value. Key moves of the selection report no event.
    scroll_bar->update_fill();
    return nullptr;
}

}  // namespace KIX
