// The control builder on fixture XML: every control element with its
// attributes, the common part, nested controls, scripts, the case rules and
// the elements it drops.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <memory>
#include <string>

#include "engine/PRIMITIVES/FONT/font.h"
#include "engine/gui/button.h"
#include "engine/gui/button2.h"
#include "engine/gui/checkbox.h"
#include "engine/gui/checkbox_switch.h"
#include "engine/gui/gui_test_support.h"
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
#include "framework/screen_size.h"

using namespace KIX;
using namespace KIX_GF;

namespace {

// The smallest font description used here: line height 20 and one glyph, code 65.
const char* const kFont = R"(<font><common lineHeight="20"/><chars>
    <char id="65" x="0" y="0" width="10" height="16" xoffset="0" yoffset="0" xadvance="10"/>
  </chars></font>)";

// One of each control element, every optional attribute written.
const char* const kEveryKind = R"(<GUI>
  <LABEL ID="1" TEXTURE="ui glyphs.png" FONT="ui font.xml" TEXT="narrow" FONT_COLOR="255 10 20 30"/>
  <WLABEL ID="2" FONT_TEXTURE="ui glyphs.png" FONT="ui font.xml" TEXT="grüße" TEXT_ID="77" LETTER_SPACE="3"
          MID_DIV="5" LINE_SPACE="6" HOT_SPOT="7" FONT_COLOR="0x80FF0000"/>
  <IMAGE ID="3" TEXTURE="ui pic.png"/>
  <BUTTON5 ID="4" TEXTURE="ui strip.png" ENABLE="0"/>
  <BUTTON2 ID="5" TEXTURE="ui strip.png" VISIBLE="false"/>
  <PANEL ID="6" TEXTURE="ui pic.png" MOVABLE="1"><SCRIPTS><S EVENT="GRAB">grabbed</S><S EVENT="GRAB"></S></SCRIPTS></PANEL>
  <PANEL9 ID="7" TX_1_1="a" TX_2_2="centre" TX_3_3="z" MOVABLE="yes">
    <SCRIPTS><S EVENT="grab">g9</S><S EVENT="ENTER">in9</S></SCRIPTS></PANEL9>
  <CHECKBOX ID="8" TEXTURE="ui strip.png"/>
  <CHECKBOX_IOS ID="9" TX_PANEL="ui switch.png" TX_BTN="ui knob.png"/>
  <LINEBOX ID="10" TEXTURE="ui pic.png" FONT="ui font.xml" FONT_TEXTURE="ui glyphs.png" MAXLEN="12"
           CARRY_BLINK_TIME="0.25" FONT_COLOR="255 1 2 3" ALIGNMENT="CENTER"><INPUT_AREA>1 2 3 4</INPUT_AREA></LINEBOX>
  <LISTBOX ID="11" LIST_TEXTURE="l" PANEL_TEXTURE="p" SLIDER12_TEXTURE="s" FONT="f" FONT_TEXTURE="ft"
           SLIDER_BTN_DIST="2.5" VISIBLE_COUNT="4" LEFT_MARGIN="7" UPPER_MARGIN="8" FONT_COLOR="255 9 9 9"
           SLIDER_DISTANCE="11"><ITEMS><I>one</I><I>zwei</I></ITEMS></LISTBOX>
  <PROGRESS_BAR ID="12" TEXTURE="ui bar.png"><SCRIPTS><S EVENT="filled">full</S></SCRIPTS></PROGRESS_BAR>
  <SLIDER12 ID="13" TEXTURE="ui strip.png" START="0 0" END="200 0" MIN="10" MAX="20" STEP="2" VALUE="15"/>
  <SLIDER13 ID="14" TEXTURE="ui strip.png" START="0 0" END="200 0" RADIUS="9" BTN_DISTANCE="2" MIN="1" MAX="5">
    <SCRIPTS><S EVENT="VALUE_CHANGED">moved</S><S EVENT="value_changed">ignored</S><S EVENT="down">pressed</S></SCRIPTS>
  </SLIDER13>
</GUI>)";

struct Builder : gui_test::RepositoryFixture
{
    Builder() : RepositoryFixture("ui") {}
    void fill() override
    {
        put("font.xml", kFont);
        put("glyphs.png", gui_test::white_png(64, 32));
        put("pic.png", gui_test::white_png(40, 20));
        put("strip.png", gui_test::white_png(500, 60));
        put("bar.png", gui_test::white_png(200, 20));
    }

    // doc holds the XML read by fill_from, and root receives the controls built from it.
    pugi::xml_document doc;
    KC_GUI_ROOT root;

    void fill_from(const char* xml)
    {
        ASSERT_TRUE(doc.load_string(xml));
        gui_fill_root(&root, doc.first_child());
    }
    template <class T>
    T* find(int id)
    {
        // Null when no control has the id or when the control is of another class.
        return dynamic_cast<T*>(root.find_by_id(id));
    }
    // One control from one element, owned by the test.
    std::unique_ptr<KC_GUI_OBJECT> build(const char* xml)
    {
        pugi::xml_document one;
        EXPECT_TRUE(one.load_string(xml));
        // gui_create_control returns null for a dropped element. Otherwise the caller owns the
        // control, here through the unique_ptr; the document is local and gone on return.
        return std::unique_ptr<KC_GUI_OBJECT>(gui_create_control(one.first_child()));
    }
};

TEST_F(Builder, BuildsEveryControlKindWithItsAttributes)
{
    fill_from(kEveryKind);
    // One child per top-level element; controls nested in a CONTEXT hang below their parent and
    // are not counted here.
    ASSERT_EQ(root.object->children.size(), 14u);

    auto* label = find<KC_GUI_LABEL>(1);
    ASSERT_NE(label, nullptr);
    EXPECT_STREQ(label->text, "narrow");
    ASSERT_NE(label->font, nullptr);  // built at once from the description
    // FONT_COLOR "255 10 20 30" gives alpha, red, green and blue in decimal: FF, 0A, 14 and 1E
    // make 0xFF0A141E.
    EXPECT_EQ(label->font->sprite->get_vertex_color(0), 0xFF0A141Eu);
    // The glyph picture stays in use, while the description is read and then given back.
    EXPECT_EQ(uses("ui glyphs.png"), 1);
    EXPECT_EQ(uses("ui font.xml"), 0);  // read and given back

    auto* wide = find<KC_GUI_WLABEL>(2);
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(wide->text, L"grüße");
    EXPECT_EQ(wide->font_xml_name, "ui font.xml");
    EXPECT_EQ(wide->font_texture_name, "ui glyphs.png");
    EXPECT_EQ(wide->text_id, 77);
    EXPECT_EQ(wide->letter_space, 3);
    EXPECT_EQ(wide->mid_div, 5);
    EXPECT_TRUE(wide->mid_div_set);
    EXPECT_EQ(wide->line_space, 6);
    // HOT_SPOT is stored as its number.
    EXPECT_EQ(wide->get_hot_spot(), 7);
    EXPECT_EQ(wide->font_color.argb(), 0x80FF0000u);

    auto* image = find<KC_GUI_IMAGE>(3);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->texture_name, "ui pic.png");

    auto* button = find<KC_GUI_BUTTON5>(4);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->enabled);
    // ENABLE="0" leaves the button disabled.
    EXPECT_EQ(button->get_state(), BUTTON_DISABLED);

    auto* button2 = find<KC_GUI_BUTTON2>(5);
    ASSERT_NE(button2, nullptr);
    EXPECT_FALSE(button2->visible);

    auto* panel = find<KC_GUI_PANEL>(6);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->movable);
    ASSERT_NE(panel->on_grab, nullptr);  // the second GRAB has no text and is passed over
    EXPECT_EQ(panel->on_grab->name, "grabbed");
    EXPECT_EQ(panel->on_grab->sender, panel);
    // Scripts are bound by name only; no function is attached while building.
    EXPECT_EQ(panel->on_grab->function, nullptr);

    auto* panel9 = find<KC_GUI_PANEL9>(7);
    ASSERT_NE(panel9, nullptr);
    EXPECT_TRUE(panel9->movable);
    EXPECT_EQ(panel9->piece_names[KC_GUI_PANEL9::TOP_LEFT], "a");
    // Pieces are named TX_row_column: 1_1 is top left, 2_2 the centre and 3_3 bottom right. A
    // piece without its attribute gets an empty name.
    EXPECT_EQ(panel9->piece_names[KC_GUI_PANEL9::TOP], "");
    EXPECT_EQ(panel9->piece_names[KC_GUI_PANEL9::CENTRE], "centre");
    EXPECT_EQ(panel9->piece_names[KC_GUI_PANEL9::BOTTOM_RIGHT], "z");
    ASSERT_NE(panel9->on_grab, nullptr);
    // "grab" in lower case binds the same event as "GRAB".
    EXPECT_EQ(panel9->on_grab->name, "g9");
    ASSERT_NE(panel9->on_enter, nullptr);
    EXPECT_EQ(panel9->on_enter->name, "in9");

    EXPECT_NE(find<KC_GUI_CHECKBOX5>(8), nullptr);
    auto* ios = find<KC_GUI_CHECKBOX_IOS>(9);
    ASSERT_NE(ios, nullptr);
    EXPECT_EQ(ios->background_name, "ui switch.png");
    EXPECT_EQ(ios->knob_name, "ui knob.png");

    auto* line = find<KC_GUI_LINEBOX>(10);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->max_length, 12);
    EXPECT_FLOAT_EQ(line->blink_time, 0.25f);
    EXPECT_EQ(line->font_color.argb(), 0xFF010203u);
    // INPUT_AREA gives left, top, right and bottom.
    EXPECT_FLOAT_EQ(line->area_left, 1.0f);
    EXPECT_FLOAT_EQ(line->area_top, 2.0f);
    EXPECT_FLOAT_EQ(line->area_right, 3.0f);
    EXPECT_FLOAT_EQ(line->area_bottom, 4.0f);
    EXPECT_EQ(line->frame_texture_name, "ui pic.png");
    EXPECT_EQ(line->font_name, "ui font.xml");

    auto* list = find<KC_GUI_LISTBOX>(11);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->items, (std::vector<std::wstring>{L"one", L"zwei"}));
    EXPECT_EQ(list->left_margin, 7);
    EXPECT_EQ(list->upper_margin, 8);
    // The list box keeps its colour as a plain ARGB value: "255 9 9 9" gives 0xFF090909.
    EXPECT_EQ(list->font_color, 0xFF090909u);
    EXPECT_EQ(list->panel_texture_name, "p");
    EXPECT_EQ(list->font_name, "f");

    auto* bar = find<KC_GUI_PROGRESS_BAR>(12);
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->on_filled, nullptr);
    EXPECT_EQ(bar->on_filled->name, "full");

    auto* s12 = find<KC_GUI_SLIDER12>(13);
    ASSERT_NE(s12, nullptr);
    EXPECT_FLOAT_EQ(s12->min, 10.0f);
    EXPECT_FLOAT_EQ(s12->max, 20.0f);
    // VALUE 15 lies between MIN 10 and MAX 20 and is kept as given.
    EXPECT_FLOAT_EQ(s12->get_value(), 15.0f);
    EXPECT_EQ(uses("ui strip.png"), 1);  // the twelve-cell slider takes its texture at once

    auto* s13 = find<KC_GUI_SLIDER13>(14);
    ASSERT_NE(s13, nullptr);
    EXPECT_FLOAT_EQ(s13->min, 1.0f);
    EXPECT_FLOAT_EQ(s13->max, 5.0f);
    EXPECT_FLOAT_EQ(s13->get_radius(), 9.0f);
    ASSERT_NE(s13->on_value_changed, nullptr);
    EXPECT_EQ(s13->on_value_changed->name, "moved");  // "value_changed" differs in case: not bound
    ASSERT_NE(s13->on_down, nullptr);
    EXPECT_EQ(s13->on_down->name, "pressed");  // common events ignore case
}

TEST_F(Builder, ElementNamesIgnoreCaseAttributeNamesDoNot)
{
    // Element names match in any case. Attribute names must match exactly, so a lower-case id or
    // texture counts as missing and the element is dropped; an unknown element name is dropped
    // too.
    auto lower = build(R"(<button5 ID="3" TEXTURE="ui strip.png"/>)");
    EXPECT_NE(dynamic_cast<KC_GUI_BUTTON5*>(lower.get()), nullptr);
    auto mixed = build(R"(<Wlabel ID="3" FONT="f" FONT_TEXTURE="t"/>)");
    EXPECT_NE(dynamic_cast<KC_GUI_WLABEL*>(mixed.get()), nullptr);
    EXPECT_EQ(build(R"(<BUTTON5 id="3" TEXTURE="ui strip.png"/>)"), nullptr);
    EXPECT_EQ(build(R"(<BUTTON5 ID="3" texture="ui strip.png"/>)"), nullptr);
    EXPECT_EQ(build(R"(<BUTTON6 ID="3" TEXTURE="ui strip.png"/>)"), nullptr);
}

TEST_F(Builder, DropsElementsWithoutARequiredAttributeAlsoWhenNested)
{
    // Dropped here: the images without ID, at the top and nested, the unknown element, the line
    // box without FONT_TEXTURE and the slider without END. When a parent's children are dropped,
    // the parent is still kept.
    fill_from(R"(<GUI>
      <IMAGE TEXTURE="ui pic.png"/>
      <IMAGE ID="1" TEXTURE="ui pic.png"><CONTEXT>
        <IMAGE TEXTURE="ui pic.png"/>
        <UNKNOWN ID="5"/>
        <IMAGE ID="2" TEXTURE=""/>
        <LINEBOX ID="4" TEXTURE="x" FONT="y"/>
      </CONTEXT></IMAGE>
      <SLIDER13 ID="3" TEXTURE="ui strip.png" START="0 0"/>
    </GUI>)");
    // Only the image with ID 1 survives at the top.
    ASSERT_EQ(root.object->children.size(), 1u);
    KC_GUI_OBJECT* image = root.object->children[0];
    EXPECT_EQ(image->get_id(), 1);
    ASSERT_EQ(image->children.size(), 1u);  // an empty TEXTURE counts as present
    EXPECT_EQ(image->children[0]->get_id(), 2);
}

TEST_F(Builder, NestedControlsHangFromTheirParent)
{
    fill_from(R"(<GUI><IMAGE ID="1" TEXTURE="ui pic.png"><POSITION>100 50</POSITION><CONTEXT>
        <IMAGE ID="2" TEXTURE="ui pic.png"><POSITION>10 5</POSITION></IMAGE></CONTEXT></IMAGE></GUI>)");
    KC_GUI_OBJECT* child = root.find_by_id(2);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->parent, root.find_by_id(1));
    KS_TRANSFORM3 world = child->transform->world();
    // Positions are relative to the parent: 100 + 10 = 110 and 50 + 5 = 55. After the parent moves
    // to (200, 0), the child follows to 210 and 5.
    EXPECT_FLOAT_EQ(world.pos.x, 110.0f);
    EXPECT_FLOAT_EQ(world.pos.y, 55.0f);
    root.find_by_id(1)->set_position(200, 0, 0);
    world = child->transform->world();
    EXPECT_FLOAT_EQ(world.pos.x, 210.0f);
    EXPECT_FLOAT_EQ(world.pos.y, 5.0f);
}

TEST_F(Builder, TransformsAreStoredForBothWidthsAndAppliedWhenComplete)
{
    // Twelve numbers in groups of three: position (10, 20, 0), pivot (1, 2, 0), rotation (0, 0,
    // 0.5) and scale (2, 2, 1).
    auto c = build(R"(<IMAGE ID="1" TEXTURE="t">
        <TRANSFORM>10 20 0 1 2 0 0 0 0.5 2 2 1</TRANSFORM><SIZE>30 40</SIZE></IMAGE>)");
    ASSERT_NE(c, nullptr);
    EXPECT_FLOAT_EQ(c->transform->pos.x, 10.0f);
    EXPECT_FLOAT_EQ(c->transform->pos.y, 20.0f);
    EXPECT_FLOAT_EQ(c->transform->pivot.x, 1.0f);
    EXPECT_FLOAT_EQ(c->transform->rotation.z, 0.5f);
    EXPECT_FLOAT_EQ(c->transform->scale.x, 2.0f);
    EXPECT_EQ(c->transforms_1366, c->transforms_1024);  // no TRANSFORM_1366: one placement for both

    auto both = build(R"(<IMAGE ID="1" TEXTURE="t"><TRANSFORM>10 20 0 1 2 0 0 0 0 1 1 1</TRANSFORM>
        <TRANSFORM_1366>181 20 0 3 4 0 0 0 0 1 1 1</TRANSFORM_1366></IMAGE>)");
    EXPECT_FLOAT_EQ(both->transform->pos.x, 10.0f);  // built at 1024: the wide placement waits
    EXPECT_EQ(both->transforms_1366.size(), 12u);
    // Switching to the wide layout applies the stored wide values: position x becomes 181 and
    // pivot x becomes 1 + 3 = 4.
    both->apply_layout(1366);
    EXPECT_FLOAT_EQ(both->transform->pos.x, 181.0f);
    EXPECT_FLOAT_EQ(both->transform->pivot.x, 4.0f);  // pivots add up

    // Three numbers are too few for a transform, so POSITION places the control instead.
    auto shortened = build(R"(<IMAGE ID="1" TEXTURE="t"><TRANSFORM>10 20 0</TRANSFORM>
        <POSITION>7 8</POSITION></IMAGE>)");
    EXPECT_EQ(shortened->transforms_1024.size(), 3u);  // kept, not applied
    EXPECT_FLOAT_EQ(shortened->transform->pos.x, 7.0f);
    EXPECT_FLOAT_EQ(shortened->transform->pos.y, 8.0f);
}

TEST_F(Builder, AWideScreenAppliesTheWidePlacementAtOnce)
{
    // The screen width at build time chooses the placement. It is reset before the checks so that
    // later tests build at the default size.
    screen_set_size(1366, 768);
    auto both = build(R"(<IMAGE ID="1" TEXTURE="t"><TRANSFORM>10 20 0 1 2 0 0 0 0 1 1 1</TRANSFORM>
        <TRANSFORM_1366>181 20 0 3 4 0 0 0 0 1 1 1</TRANSFORM_1366></IMAGE>)");
    screen_reset();
    EXPECT_FLOAT_EQ(both->transform->pos.x, 181.0f);
    EXPECT_FLOAT_EQ(both->transform->pivot.x, 4.0f);  // both pivot parts
    // In y the pivot adds up to 2 + 4 = 6, just as x gives 1 + 3 = 4.
    EXPECT_FLOAT_EQ(both->transform->pivot.y, 6.0f);
}

// Values with too few numbers keep what the control had before.
TEST_F(Builder, ShortValuesKeepTheEarlierValue)
{
    // The colour and the area each get three numbers where four are read.
    auto line = build(R"(<LINEBOX ID="1" TEXTURE="a" FONT="b" FONT_TEXTURE="c" FONT_COLOR="255 1 2">
        <INPUT_AREA>1 2 3</INPUT_AREA></LINEBOX>)");
    auto* box = dynamic_cast<KC_GUI_LINEBOX*>(line.get());
    ASSERT_NE(box, nullptr);
    // A line box built directly supplies the defaults to compare with.
    const KC_GUI_LINEBOX fresh(2, "a", "c", "b");
    EXPECT_EQ(box->font_color.argb(), fresh.font_color.argb());
    EXPECT_FLOAT_EQ(box->area_left, fresh.area_left);
    EXPECT_FLOAT_EQ(box->area_bottom, fresh.area_bottom);

    auto list = build(R"(<LISTBOX ID="1" LIST_TEXTURE="l" PANEL_TEXTURE="p" SLIDER12_TEXTURE="s" FONT="f"
        FONT_TEXTURE="t" FONT_COLOR="9"/>)");
    // With a single number the default colour stays.
    EXPECT_EQ(dynamic_cast<KC_GUI_LISTBOX*>(list.get())->font_color, KC_GUI_LISTBOX(2).font_color);

    // With one number each for START and END, the points come out the same as with "0 0".
    auto cut = build(R"(<SLIDER13 ID="1" TEXTURE="s" START="30" END="200"/>)");
    auto whole = build(R"(<SLIDER13 ID="1" TEXTURE="s" START="0 0" END="0 0"/>)");
    auto* a = dynamic_cast<KC_GUI_SLIDER13*>(cut.get());
    auto* b = dynamic_cast<KC_GUI_SLIDER13*>(whole.get());
    ASSERT_TRUE(a && b);
    EXPECT_FLOAT_EQ(a->start_point.x, b->start_point.x);
    EXPECT_FLOAT_EQ(a->end_point.x, b->end_point.x);

    auto sized = build(R"(<PANEL ID="1" TEXTURE="t"><SIZE>50 60</SIZE><SIZE>9</SIZE><POSITION>4</POSITION></PANEL>)");
    auto* panel = dynamic_cast<KC_GUI_PANEL*>(sized.get());
    EXPECT_EQ(panel->width, 50);  // the first SIZE child is the one read
    // A POSITION with one number leaves x at 0.
    EXPECT_FLOAT_EQ(panel->transform->pos.x, 0.0f);
}

// Track ends past what an int holds, infinite or NaN (a damaged window
// description), and a step past it: every number a slider turns into an
// int stays inside the int range. The re-centred track's middle stays in
// the hit box, the track and the fill are never negative, and a drag still
// lets the knob go at the start of its travel.
TEST_F(Builder, SliderNumbersPastTheIntRangeStayInsideIt)
{
    // Just past the int range, far past it in either direction, infinite, and not a number.
    const char* const values[] = {"2147483648", "1e30", "-1e30", "inf", "nan"};
    // The mesh whose height is checked: the track of a twelve-cell slider and the fill of the
    // other kind.
    const auto strip = [](KC_GUI_OBJECT* control) -> const KC_MESH* {
        if (auto* s12 = dynamic_cast<KC_GUI_SLIDER12*>(control))
            return s12->track;
        return dynamic_cast<KC_GUI_SLIDER13*>(control)->fill;
    };
    for (const std::string kind : {"SLIDER12", "SLIDER13"}) {
        for (const std::string end : {"START", "END"}) {
            for (int coordinate = 0; coordinate < 2; ++coordinate) {
                for (const char* value : values) {
                    // The track runs from (100, 300) to (300, 300). One coordinate of one end is
                    // replaced by a bad value, giving 2 kinds x 2 ends x 2 coordinates x 5 values
                    // = 40 sliders.
                    std::string start_at[] = {"100", "300"};
                    std::string end_at[] = {"300", "300"};
                    (end == "START" ? start_at : end_at)[coordinate] = value;
                    const std::string xml = "<" + kind + R"( ID="1" TEXTURE="ui strip.png" RADIUS="14" START=")" +
                                            start_at[0] + " " + start_at[1] + R"(" END=")" + end_at[0] + " " +
                                            end_at[1] + R"("/>)";
                    SCOPED_TRACE(xml);
                    auto control = build(xml.c_str());
                    auto* slider = dynamic_cast<KC_BASESLIDER*>(control.get());
                    ASSERT_NE(slider, nullptr);
                    // Loading resources builds the meshes that the checks read.
                    control->load_resources();
                    // At both ends of the value range the hit box still holds the origin, and the
                    // strip's height stays between 0 and 2^31.
                    for (float v : {0.0f, 100.0f}) {
                        slider->set_value(v);
                        EXPECT_LE(slider->box_min.x, 0);
                        EXPECT_LE(slider->box_min.y, 0);
                        EXPECT_GE(slider->box_max.x, 0);
                        EXPECT_GE(slider->box_max.y, 0);
                        ASSERT_NE(strip(control.get()), nullptr);
                        EXPECT_GE(strip(control.get())->height(), 0.0f);
                        EXPECT_LE(strip(control.get())->height(), 2147483648.0f);
                    }
                }
            }
        }
        // A step of 3e9 is itself past the int range.
        const std::string xml =
            "<" + kind + R"( ID="1" TEXTURE="ui strip.png" START="100 300" END="300 300" STEP="3e9"/>)";
        SCOPED_TRACE(xml);
        gui_test::Screen screen;
        // Released from the unique_ptr and handed to the screen's root.
        auto* slider = dynamic_cast<KC_BASESLIDER*>(build(xml.c_str()).release());
        ASSERT_NE(slider, nullptr);
        screen.root.add(slider);
        slider->load_resources();
        slider->set_value(50);
        // The knob's world x as an int; a press there grabs the knob.
        const int knob_x = static_cast<int>(slider->knob_transform->world().pos.x);
        screen.move(knob_x, 300);
        screen.press();
        ASSERT_EQ(slider->knob_state, SLIDER_PART_PRESSED);
        // Moving 20 to the right reports a change, yet the value stays 0 and the knob sits at the
        // start of its travel: minus_transform's x plus knob_offset.
        EXPECT_EQ(screen.move(knob_x + 20, 300)->code, EVT_CHANGED);
        EXPECT_FLOAT_EQ(slider->get_value(), 0.0f);
        EXPECT_FLOAT_EQ(slider->knob_transform->pos.x, slider->minus_transform->pos.x + slider->knob_offset);
        screen.release();
        EXPECT_FLOAT_EQ(slider->get_value(), 0.0f);
    }
}

TEST_F(Builder, WideLabelSpacingRules)
{
    auto plain = build(R"(<WLABEL ID="1" FONT="f" FONT_TEXTURE="t" LETTER_SPACE="4"/>)");
    auto* label = dynamic_cast<KC_GUI_WLABEL*>(plain.get());
    EXPECT_EQ(label->letter_space, 4);
    EXPECT_FALSE(label->mid_div_set);  // the font keeps its own divisor
    EXPECT_EQ(label->line_space, 0);   // no LINE_SPACE: 0
}

TEST_F(Builder, ScriptsNamedTwiceReplaceTheEarlierCallback)
{
    auto c = build(R"(<IMAGE ID="1" TEXTURE="t"><SCRIPTS><S EVENT="UP">first</S><S EVENT="Up">second</S>
        <S EVENT="LEAVE">out</S><S EVENT="GRAB">nothing</S></SCRIPTS></IMAGE>)");
    // UP and Up name the same event, so the later script replaces the earlier one; GRAB sets none
    // of the events checked here.
    ASSERT_NE(c->on_up, nullptr);
    EXPECT_EQ(c->on_up->name, "second");
    ASSERT_NE(c->on_leave, nullptr);
    EXPECT_EQ(c->on_down, nullptr);
    EXPECT_EQ(c->on_enter, nullptr);
}

TEST_F(Builder, FillRootEmptiesTheRootAndCanPickANamedGroup)
{
    fill_from(R"(<GUI><IMAGE ID="1" TEXTURE="t"/></GUI>)");
    pugi::xml_document groups;
    ASSERT_TRUE(groups.load_string(R"(<LIST>
        <G NAME="first"><IMAGE ID="10" TEXTURE="t"/></G>
        <G NAME="Second"><IMAGE ID="20" TEXTURE="t"/><IMAGE ID="21" TEXTURE="t"/></G></LIST>)"));
    // Group names match in any case, and filling again first removes the earlier controls.
    gui_fill_root(&root, groups.first_child(), "SECOND");
    ASSERT_EQ(root.object->children.size(), 2u);
    EXPECT_EQ(root.find_by_id(1), nullptr);
    EXPECT_NE(root.find_by_id(21), nullptr);
    // When no group has that name, the first group is used.
    gui_fill_root(&root, groups.first_child(), "none");
    ASSERT_EQ(root.object->children.size(), 1u);
    EXPECT_NE(root.find_by_id(10), nullptr);
}

}  // namespace
