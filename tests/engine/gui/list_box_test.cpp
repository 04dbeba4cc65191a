// The list box: scrolling with the keys, the scroll bar shown only with
// more items than rows, selection by click, the item operations and what
// it hands to the renderer; the list box and the line box loaded by name
// from a real repository.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "engine/PRIMITIVES/FONT/font.h"
#include "engine/gui/hit_zone.h"
#include "engine/gui/line_box.h"
#include "engine/gui/list_box.h"
#include "engine/gui/panel.h"
#include "engine/gui/slider13.h"
#include "engine/platform/renderer.h"
#include "gui_test_support.h"

using namespace KIX;
using namespace gui_test;

namespace {

// Glyphs 8 wide, lines 20 high.
std::string font_xml()
{
    std::string xml = "<font><common lineHeight=\"20\"/><chars>";
    for (const char* c = "AEIOUnam%"; *c; ++c)
        xml += "<char id=\"" + std::to_string(static_cast<int>(*c)) +
               "\" x=\"0\" y=\"0\" width=\"8\" height=\"16\" xoffset=\"0\" yoffset=\"0\" xadvance=\"8\"/>";
    return xml + "</chars></font>";
}

// A list box 200 x 90 (three rows of 30) at (400, 300), loaded on the
// recording device's default texture and then sized.
struct ListBox : RecordingFixture
{
    KS_TEXTURE glyphs = texture_of(128, 128);
    pugi::xml_document font_doc;
    KC_GUI_LISTBOX* list = new KC_GUI_LISTBOX(7, "sel", "panel", "bar", "glyphs", "font", 1.5f);

    void SetUp() override
    {
        RecordingFixture::SetUp();
        ASSERT_TRUE(font_doc.load_string(font_xml().c_str()));
        list->set_position(400, 300, 0);
        screen.root.add(list);
        screen.root.load_resources();
        ASSERT_TRUE(list->loaded);
        delete list->font;  // no description in the repository: use ours
        list->font = new KC_FONT(font_doc.child("font"), &glyphs, 0);
        list->set_size(200, 90);
    }

    void add(std::initializer_list<const wchar_t*> names)
    {
        for (const wchar_t* n : names)
            list->add_item(n);
    }
    float value() const { return list->scroll_bar->get_value(); }
    KS_VECTOR2 range() const { return {list->scroll_bar->min, list->scroll_bar->max}; }
    // The whole tree drawn, as boxes.
    std::vector<Box> drawn()
    {
        screen.root.draw();
        return RecordingFixture::drawn();
    }
};

TEST_F(ListBox, FiveNamesScrollWithDownAndBackWithUp)
{
    add({L"Ann", L"Ben", L"Cid", L"Dee", L"Eve"});
    EXPECT_EQ(range().y, 2.0f);
    screen.move(400, 300);
    ASSERT_TRUE(list->focused);
    const struct
    {
        int key;
        int selected;
        float value;
    } steps[] = {
        {KEY_DOWN, 1, 0}, {KEY_DOWN, 2, 0}, {KEY_DOWN, 3, 1},  // the fourth scrolls by one row
        {KEY_DOWN, 4, 2}, {KEY_DOWN, 4, 2},                    // the last stays
        {KEY_UP, 3, 2},   {KEY_UP, 2, 2},   {KEY_UP, 1, 1},    // back above the first row shown
        {KEY_UP, 0, 0},   {KEY_UP, 0, 0},                      // the first stays
    };
    for (const auto& s : steps) {
        EXPECT_EQ(screen.release(s.key), nullptr);  // the keys report nothing
        EXPECT_EQ(list->selected, s.selected);
        EXPECT_FLOAT_EQ(value(), s.value);
    }
    // Not focused: the keys do nothing.
    screen.move(10, 10);
    EXPECT_FALSE(list->focused);
    screen.release(KEY_DOWN);
    EXPECT_EQ(list->selected, 0);
}

TEST_F(ListBox, ScrollBarShowsFromTheFourthItem)
{
    add({L"Ann", L"Ena", L"Ima"});
    EXPECT_EQ(range().y, 0.0f);
    const size_t three = drawn().size();
    EXPECT_EQ(three, 1u + 1u + 9u);  // panel, selection, nine glyphs
    add({L"Oma"});
    EXPECT_EQ(range().y, 1.0f);
    const size_t four = drawn().size();
    EXPECT_EQ(four, three + 6u);  // the bar's caps, fill, buttons and knob
    list->clear();
    EXPECT_EQ(range().y, 0.0f);
    EXPECT_EQ(list->selected, -1);
    EXPECT_EQ(list->get_selected_item(), nullptr);
    EXPECT_EQ(drawn().size(), 1u);
}

TEST_F(ListBox, DrawsPanelSelectionAndPlainTextRows)
{
    add({L"A%n", L"Ena", L"Ima", L"Oma"});
    list->selected = 1;
    list->set_left_margin(3);
    std::vector<Box> quads = drawn();
    ASSERT_GE(quads.size(), 1u + 3u + 1u + 3u + 3u);
    // The panel round (400, 300).
    EXPECT_FLOAT_EQ(quads[0].left, 300);
    EXPECT_FLOAT_EQ(quads[0].top, 255);
    EXPECT_FLOAT_EQ(quads[0].right, 500);
    EXPECT_FLOAT_EQ(quads[0].bottom, 345);
    // "A%n" with its percent sign as a glyph, 8 apart from x 300 + 10 + 3.
    for (int g = 0; g < 3; ++g)
        EXPECT_FLOAT_EQ(quads[1 + static_cast<size_t>(g)].left, 313.0f + 8.0f * static_cast<float>(g));
    // The selection picture behind the second row: 200 x 20 round y 300.
    EXPECT_FLOAT_EQ(quads[4].left, 300);
    EXPECT_FLOAT_EQ(quads[4].right, 500);
    EXPECT_FLOAT_EQ(quads[4].top, 290);
    EXPECT_FLOAT_EQ(quads[4].bottom, 310);
    // Rows 30 apart.
    EXPECT_FLOAT_EQ(quads[5].top - quads[1].top, 30);
}

TEST_F(ListBox, PressSelectsTheRowUnderTheMouse)
{
    add({L"Ann", L"Ben"});
    struct Case
    {
        int y;
        int selected;
    } const cases[] = {{260, 0}, {284, 0}, {286, 1}, {314, 1}, {340, 1}};  // below the last: the last
    for (const Case& c : cases) {
        screen.move(400, c.y);
        EXPECT_EQ(screen.press(), nullptr);
        EXPECT_EQ(list->get_event_code(), EVT_PRESS);
        screen.release();
        EXPECT_EQ(list->selected, c.selected) << c.y;
    }
    EXPECT_EQ(std::wstring(list->get_selected_item()), L"Ben");
    // Scrolled by one row, the same place picks one item later.
    add({L"Cid", L"Dee", L"Eve"});
    list->scroll_bar->set_value(1);
    screen.move(400, 260);
    screen.press();
    screen.release();
    EXPECT_EQ(list->selected, 1);
    list->clear();
    screen.press();
    EXPECT_EQ(list->selected, -1);
}

// The scroll bar's knob dragged along the bar scrolls the list; a hand
// that strays off the bar, over the rows, lets the knob go where the list
// stands, and neither those moves nor the release pick a row.
TEST_F(ListBox, ScrollBarKnobFollowsADragAlongTheBar)
{
    add({L"Ann", L"Ben", L"Cid", L"Dee", L"Eve", L"Ima", L"Oma", L"Una", L"Ena", L"Ina"});
    ASSERT_EQ(range().y, 7.0f);
    list->selected = 0;
    list->scroll_bar->set_value(3);
    const KS_TRANSFORM3 knob = list->scroll_bar->knob_transform->world();
    const int x = static_cast<int>(knob.pos.x);
    const int y = static_cast<int>(knob.pos.y);
    screen.move(x, y - 2);
    screen.move(x, y);
    screen.press();
    ASSERT_EQ(list->scroll_bar->knob_state, SLIDER_PART_PRESSED);
    const struct
    {
        int dy;
        float value;
    } moves[] = {{5, 3}, {15, 4}, {34, 5}, {-20, 1}, {-23, 0}, {15, 4}};
    for (const auto& m : moves) {
        KS_GUI_EVENT* e = screen.move(x, y + m.dy);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->id, 7);
        EXPECT_EQ(e->code, EVT_CHANGED);
        EXPECT_FLOAT_EQ(value(), m.value) << m.dy;
    }
    KS_GUI_EVENT* e = screen.move(x - 120, y + 20);  // off the bar, over a row
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->id, 7);
    EXPECT_EQ(e->code, EVT_CHANGED);
    EXPECT_FALSE(list->scroll_bar->dragging);
    screen.move(x - 120, y + 60);
    EXPECT_FLOAT_EQ(value(), 4);
    screen.release();
    EXPECT_FLOAT_EQ(value(), 4);
    EXPECT_EQ(list->selected, 0);
}

TEST_F(ListBox, ItemOperationsKeepToTheirBounds)
{
    list->max_count = 3;
    add({L"Ann", L"Ben", L"Ann", L"Dee"});
    EXPECT_EQ(list->get_item_count(), 3);
    EXPECT_EQ(list->get_item(-1), L"");
    EXPECT_EQ(list->get_item(3), L"");
    list->select_item(L"Ann");
    EXPECT_EQ(list->selected, 2);  // the later of two equal items
    list->select_item(L"Zed");
    EXPECT_EQ(list->selected, 2);
    list->remove_item(7);
    list->remove_item(0);
    EXPECT_EQ(list->get_item(0), L"Ben");
    list->remove_last_item();
    list->remove_last_item();
    list->remove_last_item();
    EXPECT_EQ(list->get_item_count(), 0);
    EXPECT_EQ(list->get_selected_item(), nullptr);
    list->add_item_utf8("Zo\xc3\xab");
    EXPECT_EQ(list->get_item(0), L"Zo\u00eb");
    // No rows at all would divide by zero; one row is used instead.
    list->set_visible_count(0);
    EXPECT_EQ(list->row_height, 90);
}

TEST(ListBoxUnloaded, InertUntilLoaded)
{
    Screen screen;
    KC_GUI_LISTBOX list(3, "sel", "panel", "bar", "glyphs", "font", 1.5f);
    list.add_item(L"Ann");
    list.set_size(100, 100);
    list.set_slider_distance(5);
    list.draw();
    screen.input.on_mouse_move(0, 0);
    EXPECT_EQ(list.on_mouse_move(), nullptr);
    EXPECT_EQ(list.on_key_down(), nullptr);
    EXPECT_EQ(list.scroll_bar, nullptr);
    EXPECT_EQ(list.get_item(0), L"Ann");
}

// The pack "ui": the pictures as white PNG files of the given sizes, and
// the font description.
struct LoadedByName : RepositoryFixture
{
    LoadedByName() : RepositoryFixture("ui") {}
    void fill() override
    {
        const struct
        {
            const char* name;
            int w, h;
        } pictures[] = {{"panel.png", 300, 90},
                        {"sel.png", 280, 30},
                        {"bar.png", 416, 32},
                        {"glyphs.png", 64, 64},
                        {"frame.png", 200, 40}};
        for (const auto& p : pictures)
            put(p.name, white_png(p.w, p.h));
        put("font.xml", font_xml());
    }
};

TEST_F(LoadedByName, ListBoxBuildsFromItsNamesAndCountsItsUses)
{
    KC_GUI_LISTBOX list(7, "ui sel.png", "ui panel.png", "ui bar.png", "ui glyphs.png", "ui font.xml", 1.5f);
    for (const wchar_t* n : {L"Ann", L"Ena", L"Ima", L"Oma", L"Una"})
        list.add_item(n);  // before the load, as the window builder adds them
    list.load_resources();
    ASSERT_TRUE(list.loaded);
    EXPECT_FLOAT_EQ(list.panel->get_width(), 300);
    EXPECT_EQ(list.row_height, 30);
    EXPECT_EQ(list.font->get_line_height(), 20);
    EXPECT_FLOAT_EQ(list.scroll_bar->max, 2);  // the early items count for the bar
    EXPECT_FLOAT_EQ(list.hit_zone->width, 300);
    const char* names[] = {"ui sel.png", "ui panel.png", "ui bar.png", "ui glyphs.png"};
    for (const char* n : names)
        EXPECT_EQ(uses(n), 1) << n;
    list.unload_resources();
    for (const char* n : names)
        EXPECT_EQ(uses(n), 0) << n;
    KC_GUI_SLIDER13* bar = list.scroll_bar;
    list.load_resources();  // swaps textures in, builds nothing again
    EXPECT_EQ(list.scroll_bar, bar);
    for (const char* n : names)
        EXPECT_EQ(uses(n), 1) << n;
}

TEST_F(LoadedByName, LineBoxKeepsOnlyItsMarginsFromBeforeTheBuild)
{
    KC_GUI_LINEBOX box(5, "ui frame.png", "ui glyphs.png", "ui font.xml");
    box.set_input_area(10, 4, 10, 4);
    box.set_text(L"Ann");
    box.set_alignment(ANCHOR_RIGHT);
    box.load_resources();
    ASSERT_TRUE(box.loaded);
    EXPECT_TRUE(box.is_empty());
    EXPECT_EQ(box.get_alignment(), ANCHOR_LEFT);
    EXPECT_FLOAT_EQ(box.get_width(), 200);
    EXPECT_FLOAT_EQ(box.input_zone->width, 180);
    EXPECT_EQ(box.font->line_width_w(L"Ann"), 24);
    EXPECT_EQ(uses("ui frame.png"), 1);
    EXPECT_EQ(uses("ui glyphs.png"), 1);
    box.unload_resources();
    EXPECT_EQ(uses("ui frame.png"), 0);
    EXPECT_EQ(uses("ui glyphs.png"), 0);
    box.load_resources();
    EXPECT_EQ(uses("ui frame.png"), 1);
    EXPECT_FLOAT_EQ(box.input_zone->width, 180);
}

}  // namespace
