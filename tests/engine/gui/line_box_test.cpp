// The line box: typing through the input state's key translation, the
// characters it refuses, the length and width limits, caret movement and the editing keys,
// focus, blinking, alignment and what it hands to the renderer.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include <pugixml.hpp>

#include "engine/PRIMITIVES/FONT/font.h"
#include "engine/gui/hit_zone.h"
#include "engine/gui/line_box.h"
#include "engine/platform/renderer.h"
#include "engine/platform/timer.h"
#include "gui_test_support.h"
#include "support/recording_gpu_device.h"

using namespace KIX;
using namespace gui_test;

namespace {

// Every glyph 10 wide with an advance of 10; lines 20 high.
std::string font_xml()
{
    std::string xml = "<font><common lineHeight=\"20\"/><chars>";
    for (const char* c = "Abcd!|?xyz%"; *c; ++c)
        xml += "<char id=\"" + std::to_string(static_cast<int>(*c)) +
               "\" x=\"0\" y=\"0\" width=\"10\" height=\"16\" xoffset=\"0\" yoffset=\"0\" xadvance=\"10\"/>";
    return xml + "</chars></font>";
}

struct LineBox : ::testing::Test
{
    Screen screen;
    KS_TEXTURE frame_picture = texture_of(200, 40);
    KS_TEXTURE glyphs = texture_of(128, 128);
    pugi::xml_document font_doc;
    std::unique_ptr<KC_FONT> font;
    KC_GUI_LINEBOX* box = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(font_doc.load_string(font_xml().c_str()));
        font = std::make_unique<KC_FONT>(font_doc.child("font"), &glyphs, 0);
        box = new KC_GUI_LINEBOX(5, &frame_picture, font.get());
        box->set_position(300, 200, 0);
        screen.root.add(box);
    }
    void TearDown() override { g_frame_time = 0.0f; }

    void focus()
    {
        screen.move(300, 200);
        screen.press();
        screen.release();
    }
    // One key press walked through the tree, then aged; with shift held
    // round it when asked.
    KS_GUI_EVENT* type(unsigned key, bool shift = false)
    {
        if (shift)
            screen.input.on_key_down(KEY_SHIFT);
        screen.input.on_key_down(key);
        KS_GUI_EVENT* result = screen.root.on_key_down();
        if (shift)
            screen.input.on_key_up(KEY_SHIFT);
        screen.input.end_frame();
        return result;
    }
    int32_t box_code() const { return box->get_event_code(); }
};

TEST_F(LineBox, TakesTypedTextAndReportsEachCharacter)
{
    focus();
    ASSERT_TRUE(box->focused);
    const struct
    {
        unsigned key;
        bool shift;
    } keys[] = {{'A', true}, {'B', false}, {'1', true}, {KEY_SPACE, false}};
    for (const auto& k : keys) {
        type(k.key, k.shift);
        EXPECT_EQ(box_code(), EVT_CHANGED);
    }
    EXPECT_EQ(box->get_text(), L"Ab1 ");
    EXPECT_EQ(box->caret, 4);
}

TEST_F(LineBox, RefusesTabEscapeAndControlCharacters)
{
    focus();
    type('X');
    for (unsigned key : {KEY_TAB, KEY_ESCAPE}) {
        type(key);
        EXPECT_EQ(box_code(), EVT_NONE) << key;
    }
    // Escape (or any key that types nothing) in the same frame as a typed
    // letter finds that letter still in the input state: it must not type
    // it a second time.
    screen.input.on_key_down('Y');
    screen.root.on_key_down();
    for (unsigned key : {KEY_ESCAPE, KEY_RBUTTON, KEY_MBUTTON, KEY_F1}) {
        screen.input.on_key_down(key);
        screen.root.on_key_down();
        EXPECT_EQ(box_code(), EVT_NONE) << key;
    }
    screen.input.end_frame();
    // Control characters that reach the input state some other way.
    for (wchar_t c : {L'\x01', L'\x1b', L'\t', L'\x7f'}) {
        screen.input.on_key_down('Z');
        screen.input.typed[0] = c;
        screen.input.typed_key = 'Z';
        screen.root.on_key_down();
        screen.input.end_frame();
    }
    EXPECT_EQ(box->get_text(), L"xy");
}

TEST_F(LineBox, KeepsToItsLengthLimitForbiddenCharactersAndWidth)
{
    focus();
    box->set_max_length(3);
    for (unsigned key : {'A', 'B', 'C', 'D'})
        type(key);
    EXPECT_EQ(box->get_text(), L"abc");
    EXPECT_EQ(box_code(), EVT_NONE);
    box->set_max_length(0);  // no limit
    box->set_forbidden_chars(L"xz");
    for (unsigned key : {'X', 'Z', 'D'})
        type(key);
    EXPECT_EQ(box->get_text(), L"abcd");
    // Typing zone 192 wide: a 10-wide glyph needs 20 pixels to spare.
    box->clear_text();
    for (int i = 0; i < 30; ++i)
        type('A', true);
    EXPECT_EQ(box->get_text().size(), 18u);  // 170 + 20 < 192 lets the 18th in
    // Keys that never type: Enter, Home, End, Insert and the arrows.
    box->clear_text();
    for (unsigned key : {13u, 36u, 35u, 45u, 38u, 40u}) {
        type(key);
        EXPECT_EQ(box_code(), EVT_NONE);
    }
    EXPECT_TRUE(box->is_empty());
}

TEST_F(LineBox, CaretMovesAndEditingKeysEdit)
{
    box->set_text(L"Abcd");
    EXPECT_EQ(box->caret, 0);
    focus();
    const struct
    {
        unsigned key;
        const wchar_t* text;
        int caret;
    } steps[] = {
        {KEY_BACK, L"Abcd", 0},  // nothing before the caret
        {KEY_LEFT, L"Abcd", 0},  // already at the start
        {KEY_RIGHT, L"Abcd", 1}, {KEY_RIGHT, L"Abcd", 2}, {KEY_BACK, L"Acd", 1},
        {KEY_DELETE, L"Ad", 1},  {KEY_RIGHT, L"Ad", 2},   {KEY_RIGHT, L"Ad", 2},  // already at the end
        {KEY_DELETE, L"Ad", 2},                                                   // nothing after the caret
        {KEY_LEFT, L"Ad", 1},
    };
    for (const auto& s : steps) {
        box->caret_visible = false;
        EXPECT_EQ(type(s.key), nullptr);
        EXPECT_EQ(box->get_text(), s.text) << "key " << s.key;
        EXPECT_EQ(box->caret, s.caret) << "key " << s.key;
        EXPECT_TRUE(box->caret_visible);  // every editing key restarts the blink
    }
    type('X');
    EXPECT_EQ(box->get_text(), L"Axd");
    EXPECT_EQ(box->caret, 2);
    box->set_caret_position(-4);
    EXPECT_EQ(box->caret, 0);
    box->set_caret_position(99);
    EXPECT_EQ(box->caret, 3);
}

TEST_F(LineBox, FocusComesFromAPressInsideTheTypingRectangle)
{
    type('A');  // not focused yet
    EXPECT_TRUE(box->is_empty());
    screen.move(300, 200);
    EXPECT_EQ(screen.press(), nullptr);  // the key-down walk answers null ...
    EXPECT_EQ(box_code(), EVT_PRESS);    // ... the box reported the press
    EXPECT_TRUE(box->focused);
    // The frame is 200 x 40 round (300, 200); the typing rectangle 4 inside.
    screen.release();
    screen.move(398, 200);
    screen.press();
    screen.release();
    EXPECT_FALSE(box->focused);
    type('A');
    EXPECT_TRUE(box->is_empty());
    // Wide margins: the press must land in the typing rectangle itself.
    box->set_input_area(20, 10, 20, 10);  // 160 x 20 round (300, 200)
    const struct
    {
        int x, y;
        bool inside;
    } presses[] = {{300, 200, true},  {222, 192, true},  {378, 208, true}, {218, 200, false},
                   {382, 200, false}, {300, 188, false}, {300, 212, false}};
    for (const auto& p : presses) {
        screen.move(p.x, p.y);
        screen.press();
        screen.release();
        EXPECT_EQ(box->focused, p.inside) << p.x << ", " << p.y;
    }
    // With auto focus any mouse move focuses it.
    box->set_auto_focus(true);
    EXPECT_EQ(screen.move(10, 10), &box->event);
    EXPECT_EQ(box_code(), EVT_FOCUS);
    EXPECT_TRUE(box->focused);
}

TEST_F(LineBox, SetTextKeepsToTheLimits)
{
    box->set_max_length(4);
    box->set_text(L"Abcd");
    EXPECT_EQ(box->get_text(), L"Abcd");
    box->set_caret_position(2);
    box->set_text(L"Abcdx");  // one too many: nothing changes
    EXPECT_EQ(box->get_text(), L"Abcd");
    EXPECT_EQ(box->caret, 2);
    box->set_max_length(0);
    box->set_text(std::wstring(20, L'x'));  // 200 wide, wider than 192
    EXPECT_EQ(box->get_text(), L"Abcd");
    // Before the build a named box ignores texts and alignments.
    KC_GUI_LINEBOX named(6, "frame", "glyphs", "font");
    named.set_text(L"Ab");
    named.set_alignment(ANCHOR_RIGHT);
    EXPECT_TRUE(named.is_empty());
    EXPECT_EQ(named.get_alignment(), 0);
    EXPECT_FLOAT_EQ(named.get_width(), 0.0f);
}

TEST_F(LineBox, CaretBlinksOnlyWhileFocused)
{
    focus();
    box->set_caret_blink_time(0.5f);
    g_frame_time = 0.2f;
    // 0.5 left: 0.3, 0.1, -0.1, then the toggle on the next update.
    const bool shown[] = {true, true, true, false, false, false, false, true};
    for (bool want : shown) {
        box->update();
        EXPECT_EQ(box->caret_visible, want);
    }
    box->set_focused(false);
    box->caret_visible = true;
    box->update();
    EXPECT_FALSE(box->caret_visible);
}

TEST_F(LineBox, AlignmentAndInputAreaPlaceTheText)
{
    struct Case
    {
        int code;
        int alignment;
        float x;
    } const cases[] = {
        // Typing zone 192 wide; half the nominal glyph width is 10.
        {ANCHOR_CENTER, ANCHOR_CENTER, 0},        {ANCHOR_TOP, ANCHOR_CENTER, 0},  {ANCHOR_RIGHT, ANCHOR_RIGHT, 106},
        {ANCHOR_BOTTOM_RIGHT, ANCHOR_RIGHT, 106}, {ANCHOR_LEFT, ANCHOR_LEFT, -86}, {ANCHOR_TOP_LEFT, ANCHOR_LEFT, -86},
    };
    for (const Case& c : cases) {
        box->set_alignment(c.code);
        EXPECT_EQ(box->get_alignment(), c.alignment);
        EXPECT_FLOAT_EQ(box->text_transform->pos.x, c.x) << c.code;
    }
    box->set_alignment(9);  // unknown: unchanged
    EXPECT_EQ(box->get_alignment(), ANCHOR_LEFT);
    box->set_input_area(10, 2, 30, 6);
    EXPECT_FLOAT_EQ(box->input_zone->width, 160);
    EXPECT_FLOAT_EQ(box->input_zone->height, 32);
    const KS_TRANSFORM3 zone = box->input_zone->transform->world();
    EXPECT_FLOAT_EQ(zone.pos.x, 290);
    EXPECT_FLOAT_EQ(zone.pos.y, 198);
    EXPECT_FLOAT_EQ(box->text_transform->pos.x, -70);
}

TEST_F(LineBox, DrawsFrameGlyphsAndTheCaretBetweenThem)
{
    const kix_test::SCOPED_ENGINE_GLOBALS globals;
    KC_RENDERER renderer;
    auto owned = std::make_unique<KC_RECORDING_GPU_DEVICE>();
    KC_RECORDING_GPU_DEVICE* device = owned.get();
    renderer.use_device(std::move(owned));
    ASSERT_EQ(renderer.init(nullptr, 0.1f, 0.0f), 1);
    ASSERT_EQ(renderer.begin_frame(), 1);
    g_renderer = &renderer;
    box->set_text(L"A%b");
    box->set_caret_position(1);
    box->caret_visible = true;
    screen.root.draw();
    renderer.flush();
    // Left edge of every quad drawn, in order.
    std::vector<float> lefts;
    for (const auto& d : device->draws) {
        const size_t n = d.vertices.size() / sizeof(KS_VERTEX);
        for (size_t q = 0; q + 4 <= n; q += 4) {
            KS_VERTEX v;
            std::memcpy(&v, d.vertices.data() + q * sizeof(KS_VERTEX), sizeof(KS_VERTEX));
            lefts.push_back(v.position.x);
        }
    }
    globals.restore();
    // Frame from 200; text origin at 300 - 86 = 214; caret 2 left of "%".
    const std::vector<float> want = {200, 214, 222, 224, 234};
    ASSERT_EQ(lefts.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i)
        EXPECT_NEAR(lefts[i], want[i], 1e-3) << i;
}

}  // namespace
