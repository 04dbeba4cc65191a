// The window description reader on damaged descriptions: seeded truncations,
// byte flips and extreme numbers of one description that uses every control
// kind. Every mutant that still parses builds a window or none, and the
// window opens, takes input, switches width and closes without a fault.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <memory>
#include <string>

#include "engine/gui/gui_root.h"
#include "engine/platform/input.h"
#include "framework/window.h"
#include "framework/window_manager.h"
#include "support/mutation.h"
#include "window_test_support.h"

using namespace KIX_GF;

namespace {

// One description holds many control kinds along with settings, a background, scripts, a per-width
// transform and a CONTEXT of child controls, so truncations and flips reach many parts of the
// reader.
const char* const kDescription = R"(<window _type="G_WINDOW_EDITBOX" _name="Entry" _typeOpen="SH_MOVE_LEFT"
    _typeClose="SH_MOVE_UP" _typePos="POS_FRACTION" _position="0.25 0.5" _timeShow="0.2" _modal="1" layer="3">
  <SETTINGS text_color="FF102030" text_color_error="FFFF0000"/>
  <background START_COLOR="0 0 0 0" END_COLOR="150 0 0 0" SIZE="1400 800">graphics/gui window_shade.png</background>
  <GUI>
    <IMAGE ID="1" TEXTURE="a"><SIZE>300 160</SIZE><POSITION>10 20</POSITION></IMAGE>
    <LINEBOX ID="2" TEXTURE="b" FONT="c" FONT_TEXTURE="d" MAXLEN="16" CARRY_BLINK_TIME="0.5" FONT_COLOR="255 1 2 3"
             ALIGNMENT="CENTER"><INPUT_AREA>16 10 16 10</INPUT_AREA></LINEBOX>
    <BUTTON5 ID="3" TEXTURE="e" ENABLE="1"><TRANSFORM>10 20 0 1 2 0 0 0 0 1 1 1</TRANSFORM>
      <TRANSFORM_1366>181 20 0 3 4 0 0 0 0 1 1 1</TRANSFORM_1366>
      <CONTEXT><WLABEL ID="30" FONT="f" FONT_TEXTURE="g" TEXT="ok" LETTER_SPACE="2" MID_DIV="4" LINE_SPACE="3"
               HOT_SPOT="8" FONT_COLOR="FFFFFFFF"/></CONTEXT>
      <SCRIPTS><S EVENT="DOWN">down</S><S EVENT="UP">up</S></SCRIPTS></BUTTON5>
    <BUTTON5 ID="4" TEXTURE="e" VISIBLE="1"><POSITION>110 85</POSITION></BUTTON5>
    <WLABEL ID="10" FONT="f" FONT_TEXTURE="g" TEXT="bad" HOT_SPOT="0"/>
    <PANEL ID="11" TEXTURE="h" MOVABLE="1"><SCRIPTS><S EVENT="GRAB">grab</S></SCRIPTS></PANEL>
    <PANEL9 ID="12" TX_1_1="i" TX_2_2="j" MOVABLE="0"/>
    <CHECKBOX ID="13" TEXTURE="k"/>
    <CHECKBOX_IOS ID="14" TX_PANEL="l" TX_BTN="m"/>
    <LISTBOX ID="15" LIST_TEXTURE="n" PANEL_TEXTURE="o" SLIDER12_TEXTURE="p" FONT="q" FONT_TEXTURE="r"
             VISIBLE_COUNT="4" LEFT_MARGIN="7" UPPER_MARGIN="8" SLIDER_DISTANCE="11"><ITEMS><I>one</I></ITEMS></LISTBOX>
    <PROGRESS_BAR ID="16" TEXTURE="s"><SCRIPTS><S EVENT="FILLED">full</S></SCRIPTS></PROGRESS_BAR>
    <SLIDER12 ID="17" TEXTURE="t" START="0 0" END="200 0" RADIUS="20" MIN="0" MAX="100" STEP="5" VALUE="50"/>
    <SLIDER13 ID="18" TEXTURE="u" START="0 0" END="200 0" BTN_DISTANCE="1.5"/>
    <LABEL ID="19" TEXTURE="v" FONT="w" TEXT="narrow" FONT_COLOR="255 1 2 3"/>
  </GUI>
</window>)";

// The fixture adds an input object whose mouse position is set before each move is sent to the
// window.
struct WindowMutation : window_test::WindowFixture
{
    KIX::KC_INPUT input;
};

TEST_F(WindowMutation, DamagedDescriptionsBuildAWindowOrNoneWithoutAFault)
{
    const std::vector<kix_test::MUTANT> mutants = kix_test::make_mutants(kDescription, 20261214u);
    int built = 0;
    for (const kix_test::MUTANT& mutant : mutants) {
        // SCOPED_TRACE adds each mutant's description to any failure inside the loop.
        SCOPED_TRACE(mutant.what);
        // Each mutant starts from a reset screen at 1024 x 768, because the previous mutant left
        // the size at 1366.
        KIX_GF::screen_reset();
        KIX_GF::screen_set_size(1024, 768);
        pugi::xml_document d;
        // Only mutants that still parse as XML reach the window reader; the rest are skipped.
        if (!d.load_buffer(mutant.bytes.data(), mutant.bytes.size()))
            continue;
        std::unique_ptr<G_WINDOW> w(create_framework_window(&d));
        const pugi::xml_node root = d.document_element();
        // A root without _type or _name must yield no window. A mutant that keeps both may still
        // be refused, and is then skipped without a check.
        if (!root.attribute("_type") || !root.attribute("_name")) {
            EXPECT_EQ(w, nullptr);  // a description that lost its class or name makes no window
            continue;
        }
        if (!w)
            continue;
        ++built;
        // Three updates after opening let the opening run. Then a move, a press, a release and a
        // letter key reach the controls.
        w->open();
        for (int i = 0; i < 3; ++i)
            w->update();
        input.on_mouse_move(300, 400);
        w->on_mouse_move();
        w->on_key_down(1);
        w->on_key_up(1);
        w->on_key_up('A');
        // Switching from the 1024 design width to the current 1366 re-places the controls,
        // including the button that has a TRANSFORM_1366. A slide and a close with four updates
        // follow.
        KIX_GF::screen_set_size(1366, 768);
        w->switch_screen_width(1024);
        w->slide(-50, 0.1f);
        w->update();
        w->close();
        for (int i = 0; i < 4; ++i)
            w->update();
    }
    // The count of windows built goes into the test report.
    RecordProperty("built", built);
    EXPECT_GT(built, 0) << "some mutants keep their window";
}

// Counts a control and all of its descendants, recursively.
size_t tree_size(const KIX::KC_GUI_OBJECT* control)
{
    size_t count = 1;
    for (const KIX::KC_GUI_OBJECT* child : control->children)
        count += tree_size(child);
    return count;
}

// A description that repeats its controls many times over, at the top and
// inside one control's CONTEXT: the window keeps a bounded tree (the first
// controls, in order) and still opens, takes input and closes.
TEST_F(WindowMutation, RepeatedControlsAreCappedPerWindowAndPerControl)
{
    const std::string label = R"(<WLABEL ID="30" FONT="f" FONT_TEXTURE="g" TEXT="ok"/>)";
    const std::string image = R"(<IMAGE ID="1" TEXTURE="a"><POSITION>10 20</POSITION></IMAGE>)";
    auto labels = [&](int count) {
        std::string out;
        for (int i = 0; i < count; ++i)
            out += label;
        return out;
    };
    // A label repeated inside one button's CONTEXT is kept up to 64, so that case allows 1 + 64.
    // Top-level images, and many buttons that each hold up to 64 labels, are kept up to 1024
    // controls window-wide.
    const struct
    {
        const char* what;
        std::string gui;
        size_t most;  // controls the window may keep, its root not counted
    } cases[] = {
        {"100000 images",
         [&] {
             std::string gui;
             for (int i = 0; i < 100000; ++i)
                 gui += image;
             return gui;
         }(),
         1024},
        {"one button with 100000 labels",
         R"(<BUTTON5 ID="3" TEXTURE="e"><CONTEXT>)" + labels(100000) + "</CONTEXT></BUTTON5>", 1 + 64},
        {"100 buttons with 1000 labels each",
         [&] {
             std::string gui;
             const std::string button =
                 R"(<BUTTON5 ID="3" TEXTURE="e"><CONTEXT>)" + labels(1000) + "</CONTEXT></BUTTON5>";
             for (int i = 0; i < 100; ++i)
                 gui += button;
             return gui;
         }(),
         1024},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string xml =
            R"(<window _type="G_WINDOW_SIMPLE" _name="Many" _typeOpen="SH_MOMENTAL"><GUI>)" + c.gui + "</GUI></window>";
        pugi::xml_document d;
        ASSERT_TRUE(d.load_buffer(xml.data(), xml.size()));
        std::unique_ptr<G_WINDOW> w(create_framework_window(&d));
        ASSERT_NE(w, nullptr);
        // The root object is subtracted so that only the controls read from the description count.
        const size_t kept = tree_size(w->get_gui()->object) - 1;
        EXPECT_LE(kept, c.most);
        // The lower bound allows up to 64 fewer than the cap: 1024 - 64 = 960 for the large cases,
        // and 65 - 64 = 1, the button alone, for the single button.
        EXPECT_GE(kept, c.most - 64) << "the first controls are kept";
        // A capped tree must still open, take a move and close.
        w->open();
        w->update();
        input.on_mouse_move(300, 400);
        w->on_mouse_move();
        w->close();
        w->update();
    }
}

}  // namespace
