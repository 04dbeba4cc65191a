// The text box: length from the width, caret placed by a click, keys acting
// once per press, typing (and what it refuses), and the text operations.
#include <gtest/gtest.h>

#include <clocale>
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "engine/PRIMITIVES/FONT/font.h"
#include "engine/gui/text_box.h"
#include "engine/platform/timer.h"
#include "gui_test_support.h"

using namespace KIX;
using namespace gui_test;

namespace {

const char* const kFont = R"(<font><common lineHeight="20"/><chars>
    <char id="97" x="0" y="0" width="12" height="16" xoffset="0" yoffset="0" xadvance="12"/>
    <char id="98" x="12" y="0" width="12" height="16" xoffset="0" yoffset="0" xadvance="12"/>
  </chars></font>)";

// A box 200 x 40 at (300, 200) with a font of line height 20.
struct TextBox : ::testing::Test
{
    Screen screen;
    KS_TEXTURE frame_picture = texture_of(200, 40);
    KS_TEXTURE glyphs = texture_of(64, 64);
    pugi::xml_document font_doc;
    KC_GUI_TEXTBOX* box = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(font_doc.load_string(kFont));
        box = new KC_GUI_TEXTBOX(4, font_doc.child("font"), &glyphs, &frame_picture);
        box->set_position(300, 200, 0);
        screen.root.add(box);
    }
    void TearDown() override { g_frame_time = 0.0f; }

    // One frame: the key goes down, the update walk runs.
    KS_GUI_EVENT* key(unsigned code)
    {
        screen.input.on_key_down(code);
        KS_GUI_EVENT* result = screen.root.update();
        screen.input.end_frame();
        return result;
    }
    KS_GUI_EVENT* click_at(int x)
    {
        screen.input.on_mouse_move(x, 200);
        KS_GUI_EVENT* down = key(KEY_LBUTTON);
        screen.input.on_key_up(KEY_LBUTTON);
        screen.root.update();
        screen.input.end_frame();
        return down;
    }
};

TEST_F(TextBox, LengthFollowsTheWidth)
{
    EXPECT_EQ(box->max_length, 9);  // (200 - 2 x 10) / 20
    box->set_letter_space(10);
    EXPECT_EQ(box->max_length, 6);
    box->set_size(0, 0);  // keeps both sides
    EXPECT_EQ(box->width, 200);
    box->set_margin_divisor(0);
    box->set_size(300, 0);
    EXPECT_EQ(box->max_length, 10);  // no margin instead of a division by zero
    box->set_letter_space(-20);
    EXPECT_EQ(box->max_length, 0);  // no cell width: no room
    EXPECT_EQ(box->append_char(L'a'), 1);
}

TEST_F(TextBox, ClickPlacesTheCaretAndTypingFillsToTheLimit)
{
    ASSERT_NE(click_at(300), nullptr);
    EXPECT_TRUE(box->focused);
    EXPECT_EQ(box->get_event_code(), EVT_CLICK);  // the press, then the click on release
    for (int i = 0; i < 12; ++i)
        key('A');
    EXPECT_EQ(box->get_text(), L"aaaaaaaaa");
    box->set_text_narrow("abab");
    struct Case
    {
        int x;
        int caret;
    } const cases[] = {{201, 0}, {245, 2}, {255, 2}, {261, 3}, {390, 4}};  // right of the text: its end
    for (const Case& c : cases) {
        click_at(c.x);
        EXPECT_EQ(box->caret, c.caret) << c.x;
    }
    click_at(410);  // outside: loses the focus
    EXPECT_FALSE(box->focused);
    key('A');
    EXPECT_EQ(box->get_text(), L"abab");
}

TEST_F(TextBox, KeysActOncePerPressAndRefuseNonText)
{
    click_at(201);
    box->set_text_narrow("abab");
    key(KEY_RIGHT);
    EXPECT_EQ(box->caret, 1);
    screen.root.update();  // still held: no second step
    screen.input.end_frame();
    screen.root.update();
    EXPECT_EQ(box->caret, 1);
    key(KEY_BACK);
    EXPECT_EQ(box->get_text(), L"bab");
    key(KEY_DELETE);
    EXPECT_EQ(box->get_text(), L"ab");
    key(KEY_RETURN);
    key(KEY_HOME);
    EXPECT_EQ(box->get_text(), L"ab");
    // The caret stops at the length limit even with a longer text.
    box->set_text_narrow("aaaaaaaaaaaa");
    box->caret = 9;
    key(KEY_RIGHT);
    EXPECT_EQ(box->caret, 9);
}

// Unlike the line box, the text box refuses no character: Tab and Escape
// type their own, and control characters that reach the input state some
// other way land too.
TEST_F(TextBox, TypesEveryCharacterItIsGiven)
{
    click_at(201);
    const struct
    {
        unsigned key;
        wchar_t given;  // put in the input state in place of the key's own; 0: the key's own
    } cases[] = {{KEY_TAB, 0}, {KEY_ESCAPE, 0}, {'Z', L'\x01'}, {'Z', L'\x1f'}, {'Z', L'\x7f'}, {'A', 0}};
    for (const auto& c : cases) {
        screen.input.on_key_down(c.key);
        if (c.given) {
            screen.input.typed[0] = c.given;
            screen.input.typed_key = static_cast<int>(c.key);
        }
        screen.root.update();
        screen.input.end_frame();
    }
    EXPECT_EQ(box->get_text(), std::wstring(L"\t\x1b\x01\x1f\x7f") + L"a");
    EXPECT_EQ(box->caret, 6);
}

TEST_F(TextBox, TextOperationsKeepToTheText)
{
    EXPECT_EQ(box->erase_char(true), 1);
    EXPECT_EQ(box->erase_char(false), 1);
    EXPECT_EQ(box->insert_char(L'b', 0), 0);
    EXPECT_EQ(box->insert_char(L'a', 99), 0);  // past the end: appended
    EXPECT_EQ(box->get_text(), L"ba");
    box->caret = 2;
    EXPECT_EQ(box->erase_char(false), 1);
    EXPECT_EQ(box->erase_char(true), 0);
    EXPECT_EQ(box->get_text(), L"b");
    box->set_text_narrow("ab  ");
    box->trim_trailing_spaces();
    EXPECT_EQ(box->get_text(), L"ab");
    EXPECT_STREQ(box->get_text_narrow(), "ab");
    box->clear_text();
    EXPECT_EQ(box->get_text_narrow(), nullptr);
    // Blink: half a second on, half off.
    g_frame_time = 0.25f;
    const bool shown[] = {true, false, false, false, true};
    for (bool want : shown) {
        box->update();
        EXPECT_EQ(box->caret_visible, want);
    }
}

TEST_F(TextBox, TextCopiesShareOneSlotFreedAtTheNextCall)
{
    EXPECT_EQ(box->get_text_copy(), nullptr);  // an empty text has none
    box->set_text_narrow("ab");
    std::wstring* copy = box->get_text_copy();
    ASSERT_NE(copy, nullptr);
    box->set_text_narrow("b");
    EXPECT_EQ(*copy, L"ab");  // a copy: editing the box leaves it alone
    KC_GUI_TEXTBOX other(5, box->font, &frame_picture);
    other.set_text_narrow("ba");
    copy = other.get_text_copy();  // frees the first box's copy
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(*copy, L"ba");
    EXPECT_EQ(*box->get_text_copy(), L"b");
    other.clear_text();
    EXPECT_EQ(other.get_text_copy(), nullptr);  // and the last copy is freed
}

TEST_F(TextBox, NarrowTextsShareOneBufferReplacedAtTheNextCall)
{
    EXPECT_EQ(box->get_text_narrow(), nullptr);  // an empty text has none
    box->set_text_narrow("ab");
    const char* first = box->get_text_narrow();
    ASSERT_STREQ(first, "ab");
    KC_GUI_TEXTBOX other(5, box->font, &frame_picture);
    other.set_text_narrow("ba");
    ASSERT_EQ(other.get_text_narrow(), first);  // one buffer for every box
    EXPECT_STREQ(first, "ba");                  // the earlier text is gone
    // A character the locale cannot write gives no text rather than a part.
    const std::string locale = std::setlocale(LC_CTYPE, nullptr);
    std::setlocale(LC_CTYPE, "C");
    other.insert_char(L'\x20ac', 1);
    EXPECT_EQ(other.get_text_narrow(), nullptr);
    std::setlocale(LC_CTYPE, locale.c_str());
    other.clear_text();
    EXPECT_EQ(other.get_text_narrow(), nullptr);
}

TEST(TextBoxWithoutFont, BuildsNothing)
{
    Screen screen;
    KS_TEXTURE frame_picture = texture_of(200, 40);
    KC_GUI_TEXTBOX box(1, nullptr, &frame_picture);
    EXPECT_EQ(box.frame, nullptr);
    EXPECT_FLOAT_EQ(box.get_width(), 0);
    EXPECT_EQ(box.update(), nullptr);
    box.draw();
}

}  // namespace
