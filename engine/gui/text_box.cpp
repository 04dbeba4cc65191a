/*
 * Implements a single-line text box. The constructors build a frame quad centred on the box's
 * transform, a hit rectangle the same size, and a character limit worked out from the frame width,
 * the font's line height and the letter space. Each update advances the caret blink and checks
 * mouse presses against the hit zone to take or drop focus and place the caret. While the box has
 * focus, update then applies the editing keys and one typed character. draw paints the frame and
 * then the glyphs one by one from the left margin, with a bar at the caret. set_size,
 * set_letter_space and set_font recompute max_length after their change.
 */
#include "engine/gui/text_box.h"

#include <cmath>
#include <cstdlib>
#include <memory>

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
// Glyph count passed to the font the box builds for itself; it is fixed and does not follow
// max_length or the text.
constexpr int kGlyphBuffer = 600;
// Seconds per half blink: the caret shows while the timer is under 0.5, hides until 1.0, then the
// timer restarts.
constexpr float kHalfBlink = 0.5f;
}  // namespace

// The font built here belongs to the box (owns_font), so the destructor deletes it.
KC_GUI_TEXTBOX::KC_GUI_TEXTBOX(int id, const pugi::xml_node& node, KS_TEXTURE* font_texture, KS_TEXTURE* frame_texture)
    : KC_GUI_OBJECT(id), font(new KC_FONT(node, font_texture, kGlyphBuffer)), owns_font(true)
{
    type = GUI_TYPE_TEXTBOX;
    // build comes after the font is made because it reads the font's line height for char_cell.
    build(frame_texture);
}

// The font stays the caller's. With a null font, build is skipped: frame and hit_zone stay null
// and max_length stays 0, so insert_char refuses every character.
KC_GUI_TEXTBOX::KC_GUI_TEXTBOX(int id, KC_FONT* ready_font, KS_TEXTURE* frame_texture)
    : KC_GUI_OBJECT(id), font(ready_font)
{
    type = GUI_TYPE_TEXTBOX;
    if (font)
        build(frame_texture);
}

KC_GUI_TEXTBOX::~KC_GUI_TEXTBOX()
{
    if (owns_font)
        delete font;
    delete frame;
    delete hit_zone;
}

// The box's size comes from the frame texture's quad, not from the caller; the hit rectangle
// copies that size with zero offsets on the same transform.
void KC_GUI_TEXTBOX::build(KS_TEXTURE* frame_texture)
{
    frame = new KC_MESH(frame_texture, transform);
    frame->set_anchor(ANCHOR_CENTER, 0.0f, 0.0f);
    width = static_cast<int>(gui::quad_width(frame));
    height = static_cast<int>(gui::quad_height(frame));
    char_cell = font->get_line_height();
    compute_max_length();
    hit_zone = new KS_HIT_ZONE(HIT_RECT, transform, static_cast<float>(width), static_cast<float>(height), 0.0f, 0.0f);
}

// A zero cell or divisor would divide by zero: no margin, and no room.
void KC_GUI_TEXTBOX::compute_max_length()
{
    // Example: width 200 and divisor 20 give a margin of 10; line height 16 plus letter space 4
    // gives a cell of 20, so max_length = (200 - 20) / 20 = 9.
    const int margin = margin_divisor != 0 ? width / margin_divisor : 0;
    max_length = cell() > 0 ? (width - 2 * margin) / cell() : 0;
    // A negative room, such as divisor 1 giving margin = width and room = -width, is clamped so
    // the limit never goes below zero.
    if (max_length < 0)
        max_length = 0;
}

void KC_GUI_TEXTBOX::set_size(int w, int h)
{
    // Negative sizes are taken as given; only zero keeps the old side.
    width = w != 0 ? w : width;
    height = h != 0 ? h : height;
    compute_max_length();
    if (frame) {
        frame->set_size(width, height);
        // Anchoring again after the resize keeps the resized quad centred on the transform.
        frame->set_anchor(ANCHOR_CENTER, 0.0f, 0.0f);
    }
}

// Width and height are measured from the frame quad, not read from the width and height fields.
float KC_GUI_TEXTBOX::get_width() { return gui::quad_width(frame); }
float KC_GUI_TEXTBOX::get_height() { return gui::quad_height(frame); }

void KC_GUI_TEXTBOX::set_letter_space(int s)
{
    letter_space = s;
    compute_max_length();
}

void KC_GUI_TEXTBOX::set_font(KC_FONT* value)
{
    // A font the box made itself would otherwise be lost.
    if (owns_font && font != value)
        delete font;
    // From here on the box never deletes its font, whichever font this was.
    owns_font = false;
    font = value;
    // A null font gives a zero cell, so compute_max_length sets the limit to 0 and no characters
    // are accepted.
    char_cell = font ? font->get_line_height() : 0;
    compute_max_length();
}

void KC_GUI_TEXTBOX::set_font_scale(float s)
{
    if (font && font->sprite)
        font->sprite->set_scale(s, s, s);
}

// Appending is inserting at the end, so the same length limit applies.
int KC_GUI_TEXTBOX::append_char(wchar_t c) { return insert_char(c, static_cast<int>(text.size())); }

int KC_GUI_TEXTBOX::insert_char(wchar_t c, int position)
{
    const int length = static_cast<int>(text.size());
    // The limit is checked before the position; this method never moves the caret.
    if (length >= max_length)
        return 1;
    // A position outside the text appends rather than writing past its end.
    if (position < 0 || position > length)
        position = length;
    text.insert(static_cast<size_t>(position), 1, c);
    return 0;
}

// With before set it works like Backspace, removing the character left of the caret and moving the
// caret back. Otherwise it works like Delete, removing the character at the caret. Example: with
// "abc" and caret 1, before removes 'a' and leaves caret 0; otherwise 'b' goes and caret stays 1.
int KC_GUI_TEXTBOX::erase_char(bool before)
{
    const int length = static_cast<int>(text.size());
    if (before) {
        if (caret <= 0 || caret > length)
            return 1;
        --caret;
    } else if (length == 0 || caret < 0 || caret >= length) {
        return 1;
    }
    text.erase(static_cast<size_t>(caret), 1);
    return 0;
}

void KC_GUI_TEXTBOX::clear_text()
{
    text.clear();
    caret = 0;
}

void KC_GUI_TEXTBOX::trim_trailing_spaces()
{
    while (!text.empty() && text.back() == L' ')
        text.pop_back();
    // The caret is pulled back so it never points past the shortened text.
    if (caret > static_cast<int>(text.size()))
        caret = static_cast<int>(text.size());
}

void KC_GUI_TEXTBOX::set_text_narrow(const char* value)
{
    text.clear();
    // Each byte becomes one wchar_t of value 0 to 255; neither max_length nor the caret is
    // touched.
    for (const char* p = value; p && *p; ++p)
        text.push_back(static_cast<wchar_t>(static_cast<unsigned char>(*p)));
}

const char* KC_GUI_TEXTBOX::get_text_narrow() const
{
    // One buffer for every text box: a text lives until the next call.
    static std::string buffer;
    buffer.clear();
    // With a null destination, wcstombs returns the byte count needed, without the terminator, or
    // (size_t)-1 on a character it cannot convert.
    const size_t size = text.empty() ? 0 : std::wcstombs(nullptr, text.c_str(), 0);
    // A character the locale cannot write would leave only part of the
    // text: none is given instead.
    if (size == 0 || size == static_cast<size_t>(-1))
        return nullptr;
    // std::string keeps a zero after its size, so c_str stays terminated even though wcstombs
    // writes exactly size bytes and no terminator.
    buffer.resize(size);
    std::wcstombs(buffer.data(), text.c_str(), size);
    return buffer.c_str();
}

std::wstring* KC_GUI_TEXTBOX::get_text_copy() const
{
    // One slot for every text box: a copy lives until the next call.
    static std::unique_ptr<std::wstring> slot;
    // Each call frees the previous copy, including one handed out for another box.
    slot.reset(text.empty() ? nullptr : new std::wstring(text));
    return slot.get();
}

KS_GUI_EVENT* KC_GUI_TEXTBOX::update()
{
    // Only a press or a release inside the hit zone returns the event; every other path returns
    // null.
    event.code = EVT_NONE;
    blink_timer += g_frame_time;
    if (blink_timer < kHalfBlink) {
        caret_visible = true;
    } else if (blink_timer < 2.0f * kHalfBlink) {
        caret_visible = false;
    } else {
        blink_timer = 0.0f;
        caret_visible = false;
    }
    // Read once so that the inside and outside branches see the same press.
    const bool pressed = gui::key_pressed(gui::KEY_LEFT_BUTTON);
    if (mouse_in(hit_zone)) {
        if (pressed) {
            focused = true;
            const int x = static_cast<int>(std::trunc(transform->world().pos.x));
            // The box's left edge is x - width / 2, so this counts whole cells from that edge.
            // Example: centre 300, width 200, cell 20, mouse at 250 gives (100 + 250 - 300) / 20 =
            // 2. The result is then clamped to 0..length.
            const int at = cell() > 0 ? (width / 2 + *mouse_x - x) / cell() : 0;
            const int length = static_cast<int>(text.size());
            caret = at < 0 ? 0 : (at > length ? length : at);
            return report(EVT_PRESS);
        }
        // A release reports a click only when the box already has focus.
        if (gui::key_released(gui::KEY_LEFT_BUTTON))
            return focused ? report(EVT_CLICK) : nullptr;
    } else if (pressed) {
        // A press outside drops focus and ends the update, so no keys are handled in that frame.
        focused = false;
        return nullptr;
    }
    if (!focused)
        return nullptr;
    // Editing keys run before the typed character, so a Backspace and a new letter in the same
    // frame act in that order.
    edit_keys();
    type_character();
    return nullptr;
}

// Only the frame in which a key went down counts: holding it acts once.
void KC_GUI_TEXTBOX::edit_keys()
{
    const int length = static_cast<int>(text.size());
    // Right stops at both the text end and max_length; length is read once, before any erase
    // below.
    if (gui::key_pressed(KEY_RIGHT) && caret < length && caret < max_length)
        ++caret;
    if (gui::key_pressed(KEY_LEFT) && caret > 0)
        --caret;
    // Backspace and Delete pressed in the same frame both apply, one after the other.
    if (gui::key_pressed(KEY_BACK))
        erase_char(true);
    if (gui::key_pressed(KEY_DELETE))
        erase_char(false);
}

void KC_GUI_TEXTBOX::type_character()
{
    const KC_INPUT* input = KC_INPUT::current;
    // Takes at most one character per frame, and only when the text is under max_length and the
    // last key is not a control key.
    if (!input || static_cast<int>(text.size()) >= max_length || input->last_key == 0 ||
        KC_INPUT::is_control_key(static_cast<unsigned>(input->last_key)))
        return;
    // The text in the input state belongs to an earlier press of this frame.
    if (input->last_key != input->typed_key)
        return;
    // A mouse button going down in this frame suppresses typing.
    if (gui::key_pressed(KEY_LBUTTON) || gui::key_pressed(KEY_RBUTTON))
        return;
    // Every character counts, Tab, Escape and the control characters too.
    const wchar_t c = input->typed[0];
    // A zero in the typed text means nothing was typed.
    if (c == 0)
        return;
    if (caret < 0 || caret > static_cast<int>(text.size()))
        caret = static_cast<int>(text.size());
    // Unlike insert_char, this path moves the caret past the new character.
    text.insert(static_cast<size_t>(caret), 1, c);
    ++caret;
}

void KC_GUI_TEXTBOX::draw()
{
    // The frame is drawn even when there is no font.
    gui::draw_world(frame);
    if (!font)
        return;
    const KS_TRANSFORM3 world = transform->world();
    // Same margin as compute_max_length. Example: centre 300, width 200, divisor 20 gives x0 = 300
    // - (100 - 10) = 210.
    const int margin = margin_divisor != 0 ? width / margin_divisor : 0;
    const int x0 = static_cast<int>(world.pos.x) - (width / 2 - margin);
    const int y = static_cast<int>(std::trunc(world.pos.y));
    const unsigned saved = font->alignment;
    // The font's alignment is switched to top-left for this call and restored after it, so the
    // font's own setting is unchanged.
    font->alignment = ANCHOR_TOP_LEFT;
    const int length = static_cast<int>(text.size());
    int pen = 0;
    // The loop runs length + 1 times, so a caret at the end (caret == length) still gets its bar.
    for (int i = 0; i <= length; ++i) {
        const bool at_caret = focused && caret_visible && i == caret;
        if (i < length)
            font->draw_glyph(static_cast<int>(text[static_cast<size_t>(i)]), x0 + pen, y);
        if (at_caret)
            font->print(x0 + pen - 5, y, "%s", "|");
        if (i < length)
            pen += font->glyph_advance(static_cast<int>(text[static_cast<size_t>(i)])) + letter_space;
    }
    font->alignment = saved;
}

}  // namespace KIX
