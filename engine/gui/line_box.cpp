/*
 * Single-line text entry built either lazily from texture and font-description names or at once
 * from a ready frame texture and font. Three transforms chain: the control's transform, a parented
 * copy carrying the input zone, and text_transform, which holds the text origin. set_input_area
 * shrinks and moves the zone and then re-aligns the text inside it. update blinks the caret while
 * focused; on_key_down sets focus on a left press, applies the editing keys or inserts a typed
 * character. draw paints the frame, then the text and caret glyph by glyph.
 */
#include "engine/gui/line_box.h"

#include <cmath>

#include <pugixml.hpp>

#include "engine/PRIMITIVES/FONT/font.h"
#include "engine/PRIMITIVES/mesh.h"
#include "engine/gui/control_parts.h"
#include "engine/gui/gui_services.h"
#include "engine/gui/hit_zone.h"
#include "engine/platform/input.h"
#include "engine/platform/timer.h"

namespace KIX {

namespace {
constexpr int kCaretGlyph = '|';
constexpr int kGlyphBuffer = 600;
}  // namespace

KC_GUI_LINEBOX::KC_GUI_LINEBOX(int id, const std::string& frame_name, const std::string& glyph_name,
                               const std::string& description_name)
    : KC_GUI_OBJECT(id), frame_texture_name(frame_name), font_texture_name(glyph_name), font_name(description_name),
      text_transform(new KS_TRANSFORM3())
{
    type = GUI_TYPE_LINEBOX;
}

// loaded is set so later load_resources calls only swap textures. owns_font false keeps the
// destructor away from the lent font.
KC_GUI_LINEBOX::KC_GUI_LINEBOX(int id, KS_TEXTURE* frame_texture, KC_FONT* ready_font)
    : KC_GUI_OBJECT(id), font(ready_font), text_transform(new KS_TRANSFORM3()), owns_font(false)
{
    type = GUI_TYPE_LINEBOX;
    loaded = true;
    build_frame(frame_texture);
}

KC_GUI_LINEBOX::~KC_GUI_LINEBOX()
{
    delete zone_transform;
    delete frame;
    delete input_zone;
    delete text_transform;
    if (owns_font)
        delete font;
}

bool KC_GUI_LINEBOX::is_typing(int key, wchar_t c)
{
    // Control characters are refused before the key is looked at; any other key passes unless
    // KC_INPUT calls it a control key.
    if (c < 32 || c == 127)
        return false;
    switch (key) {
    case KEY_LBUTTON:
    case KEY_RBUTTON:
    case KEY_MBUTTON:
    case KEY_TAB:
    case KEY_ESCAPE:
        return false;
    default:
        return !KC_INPUT::is_control_key(static_cast<unsigned>(key));
    }
}

// Before the build the width is 0, so every width check refuses text.
float KC_GUI_LINEBOX::zone_width() const { return input_zone ? input_zone->width : 0.0f; }

void KC_GUI_LINEBOX::build(KS_TEXTURE* frame_texture, KS_TEXTURE* glyph_texture, const pugi::xml_node& node)
{
    loaded = true;
    font = new KC_FONT(node, glyph_texture, kGlyphBuffer);
    // Colour and letter spacing are read from font_color and letter_space only here, when the font
    // is built.
    font->set_color(font_color.argb());
    font->letter_spacing = letter_space;
    build_frame(frame_texture);
}

void KC_GUI_LINEBOX::build_frame(KS_TEXTURE* frame_texture)
{
    frame = new KC_MESH(frame_texture, transform);
    frame->set_size(gui::texture_width(frame_texture), gui::texture_height(frame_texture));
    frame->set_anchor(ANCHOR_CENTER, 0.0f, 0.0f);
    // The zone sits on a parented copy of the control's transform, so set_input_area can offset
    // the zone without moving the frame.
    zone_transform = new KS_TRANSFORM3(*transform);
    input_zone = new KS_HIT_ZONE(HIT_RECT, zone_transform, gui::quad_width(frame), gui::quad_height(frame), 0.0f, 0.0f);
    zone_transform->parent = transform;
    text_transform->parent = zone_transform;
    set_alignment(ANCHOR_LEFT);
    // This ends with set_alignment again, now using the zone width after the margins.
    set_input_area(area_left, area_top, area_right, area_bottom);
}

void KC_GUI_LINEBOX::load_resources()
{
    KS_TEXTURE* frame_texture = gui::get_texture(frame_texture_name);
    KS_TEXTURE* glyph_texture = gui::get_texture(font_texture_name);
    // Once loaded, only textures are swapped; the font is never rebuilt from its description.
    if (loaded) {
        gui::swap_texture_in(frame, frame_texture);
        if (font)
            gui::swap_texture_in(font->sprite.get(), glyph_texture);
        return;
    }
    pugi::xml_document* document = gui::get_xml(font_name);
    // A missing description still gives a font: one without glyphs.
    build(frame_texture, glyph_texture, document ? document->child("font") : pugi::xml_node());
    gui::release_xml(document);
}

void KC_GUI_LINEBOX::unload_resources()
{
    if (font)
        gui::give_back_texture(font->sprite.get());
    gui::give_back_texture(frame);
}

float KC_GUI_LINEBOX::get_width() { return gui::quad_width(frame); }
float KC_GUI_LINEBOX::get_height() { return gui::quad_height(frame); }

void KC_GUI_LINEBOX::set_text(const std::wstring& value)
{
    if (!font || !input_zone)
        return;
    if (value.size() > static_cast<size_t>(max_length))
        return;
    // The whole text only has to fit the zone here, while typing stops two glyph advances earlier.
    if (static_cast<float>(font->line_width_w(value.c_str())) > zone_width())
        return;
    text = value;
    caret = 0;
}

void KC_GUI_LINEBOX::clear_text()
{
    text.clear();
    caret = 0;
}

void KC_GUI_LINEBOX::set_max_length(unsigned n)
{
    // 0 or anything above INT_MAX lifts the limit; 20 stays 20.
    max_length = n == 0 || n > static_cast<unsigned>(INT_MAX) ? INT_MAX : static_cast<int>(n);
}

void KC_GUI_LINEBOX::set_caret_blink_time(float seconds)
{
    // Both the period and the time left reset, and the caret starts visible.
    blink_time = blink_left = seconds;
    caret_visible = true;
}

void KC_GUI_LINEBOX::restart_blink()
{
    blink_left = blink_time;
    caret_visible = true;
}

void KC_GUI_LINEBOX::set_caret_position(int n)
{
    const int length = static_cast<int>(text.size());
    // With a 5-character text, 9 becomes 5 and -3 becomes 0.
    caret = n < 0 ? 0 : (n < length ? n : length);
}

void KC_GUI_LINEBOX::set_alignment(int code)
{
    if (!font || code < 0 || code > ANCHOR_RIGHT)
        return;
    const float w = zone_width();
    // Integer halving: a nominal width of 9 gives 4. In a 200-wide zone, left puts the origin at
    // -96 and right at 104.
    const float g = static_cast<float>(font->nominal_glyph_width / 2);
    switch (code) {
    case ANCHOR_CENTER:
    case ANCHOR_TOP:
    case ANCHOR_BOTTOM:
        // Top and bottom collapse to centre; only left, centre or right are kept for draw.
        alignment = ANCHOR_CENTER;
        text_transform->set_position(0.0f, 0.0f, 0.0f);
        break;
    case ANCHOR_TOP_RIGHT:
    case ANCHOR_BOTTOM_RIGHT:
    case ANCHOR_RIGHT:
        alignment = ANCHOR_RIGHT;
        text_transform->set_position(w * 0.5f + g, 0.0f, 0.0f);
        break;
    default:
        alignment = ANCHOR_LEFT;
        text_transform->set_position(w * -0.5f + g, 0.0f, 0.0f);
        break;
    }
}

void KC_GUI_LINEBOX::set_input_area(float left, float top, float right, float bottom)
{
    area_left = left;
    area_top = top;
    area_right = right;
    area_bottom = bottom;
    if (!input_zone)
        return;
    // A 200 by 40 frame with margins 10, 4, 4, 4 gives a 186 by 32 zone, shifted by (10 - 4) / 2 =
    // 3 in x.
    input_zone->set_height(gui::quad_height(frame) - top - bottom);
    input_zone->set_width(gui::quad_width(frame) - left - right);
    zone_transform->set_position((left - right) * 0.5f, (top - bottom) * 0.5f, zone_transform->pos.z);
    // The rectangle test measures from the pivot: centred on the typing
    // rectangle itself, not on the frame, a press lands where the text is.
    zone_transform->set_pivot(input_zone->width * 0.5f, input_zone->height * 0.5f, zone_transform->pivot.z);
    set_alignment(alignment);
}

KS_GUI_EVENT* KC_GUI_LINEBOX::update()
{
    event.code = EVT_NONE;
    // Without focus the caret hides and the countdown stops.
    if (!focused) {
        caret_visible = false;
        return nullptr;
    }
    // The caret toggles only on the frame after the countdown has run out, then the countdown
    // refills.
    if (blink_left > 0.0f) {
        blink_left -= g_frame_time;
    } else {
        blink_left = blink_time;
        caret_visible = !caret_visible;
    }
    return nullptr;
}

KS_GUI_EVENT* KC_GUI_LINEBOX::on_mouse_move()
{
    event.code = EVT_NONE;
    // With auto focus any move focuses, wherever the mouse is; nothing here removes focus.
    if (!auto_focus)
        return nullptr;
    focused = true;
    return report(EVT_FOCUS);
}

KS_GUI_EVENT* KC_GUI_LINEBOX::on_key_down()
{
    event.code = EVT_NONE;
    // A left press outside the zone removes focus and reports nothing.
    if (gui::key_pressed(gui::KEY_LEFT_BUTTON)) {
        // A press places the focus only; the caret stays where it was.
        focused = mouse_in(input_zone);
        return focused ? report(EVT_PRESS) : nullptr;
    }
    if (!focused || !KC_INPUT::current)
        return nullptr;
    const int key = KC_INPUT::current->last_key;
    // A key code of 0 skips the blink restart and goes straight to typing.
    if (key == 0)
        return type_character(key);
    restart_blink();
    const int length = static_cast<int>(text.size());
    switch (key) {
    case KEY_BACK:
        // Backspace removes the character before the caret; the editing keys report no change
        // event.
        if (caret > 0 && caret <= length) {
            text.erase(static_cast<size_t>(caret - 1), 1);
            --caret;
        }
        return nullptr;
    case KEY_LEFT:
        if (caret > 0)
            --caret;
        return nullptr;
    case KEY_RIGHT:
        if (caret < length)
            ++caret;
        return nullptr;
    case KEY_DELETE:
        // Delete removes the character under the caret and leaves the caret in place.
        if (caret >= 0 && caret < length)
            text.erase(static_cast<size_t>(caret), 1);
        return nullptr;
    default:
        return type_character(key);
    }
}

KS_GUI_EVENT* KC_GUI_LINEBOX::type_character(int key)
{
    const wchar_t c = KC_INPUT::current->typed[0];
    // typed_key must match the key handled, so a character typed by an earlier press is not
    // inserted again.
    if (c == 0 || key != KC_INPUT::current->typed_key || !is_typing(key, c) || !font || !input_zone)
        return nullptr;
    if (static_cast<int>(text.size()) >= max_length || !is_allowed(c))
        return nullptr;
    // Room for one more glyph of this size always stays free.
    const float needed =
        static_cast<float>(font->line_width_w(text.c_str()) + 2 * (font->glyph_advance(c) + font->letter_spacing));
    if (!(zone_width() > needed))
        return nullptr;
    if (caret < 0 || caret > static_cast<int>(text.size()))
        return nullptr;
    text.insert(static_cast<size_t>(caret), 1, c);
    ++caret;
    // Only an insertion reports EVT_CHANGED.
    return report(EVT_CHANGED);
}

void KC_GUI_LINEBOX::draw()
{
    gui::draw_world(frame);
    if (!font || !font->sprite)
        return;
    KS_TRANSFORM3* own = font->sprite->get_transform();
    // The glyph sprite is parented to a flat copy of the text origin's world transform, so the
    // chain is applied once.
    KS_TRANSFORM3 world = text_transform->world();
    world.parent = nullptr;
    if (own)
        own->parent = &world;
    // The control's alignment applies only during this call; a shared font keeps its own
    // afterwards.
    const unsigned saved = font->alignment;
    font->alignment = static_cast<unsigned>(alignment);
    draw_text();
    font->alignment = saved;
    if (own)
        own->parent = nullptr;
}

// Glyph by glyph, so the caret can sit between them and a "%" in the text
// is just a character.
void KC_GUI_LINEBOX::draw_text()
{
    const int x0 = font->align_offset_x_w(text.c_str());
    // Text and caret sit area_bottom below the text origin.
    const int y = -static_cast<int>(area_bottom);
    const int length = static_cast<int>(text.size());
    int pen = 0;
    // One extra pass lets the caret be drawn after the last glyph; the caret sits 2 units left of
    // the pen.
    for (int i = 0; i <= length; ++i) {
        if (i == caret && caret_visible)
            font->draw_glyph(kCaretGlyph, x0 + pen - 2, y);
        if (i == length)
            break;
        // The pen advances by the glyph's returned width plus the letter spacing.
        pen += font->draw_glyph(static_cast<int>(text[static_cast<size_t>(i)]), x0 + pen, y) + font->letter_spacing;
    }
}

}  // namespace KIX
