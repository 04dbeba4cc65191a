// The game's window factory: which descriptions give which window, and the
// translation of wide labels through the string table.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <memory>
#include <string>

#include "engine/SERVICE/string_table.h"
#include "engine/gui/gui_root.h"
#include "engine/gui/label.h"
#include "engine/gui/wide_label.h"
#include "framework/strings.h"
#include "framework/window_confirm.h"
#include "framework/window_editbox.h"
#include "framework/window_manager.h"
#include "game/screens/game_window_factory.h"

using namespace KIX;
using namespace KIX_GF;

namespace {

// Builds one spreadsheet row: the key in the first cell, two empty cells, then the text in the
// fourth, the layout the loader is given through the two column constants.
std::string row(const char* key, const char* text)
{
    return std::string("<Row><Cell><Data>") + key + "</Data></Cell><Cell/><Cell/><Cell><Data>" + text +
           "</Data></Cell></Row>";
}

struct Factory : ::testing::Test
{
    void SetUp() override
    {
        // Cleared first, so entries left by other tests cannot answer a lookup here.
        fGetStrings()->clear();
        // Besides two plain keys, the table holds a key given twice and a row with an empty key,
        // for the first-row and empty-text cases below.
        const std::string book = "<Workbook><Worksheet><Table>" + row("title_play", "Play") +
                                 row("title_quit", "Quit") + row("dup", "first") + row("dup", "second") +
                                 row("", "empty key") + "</Table></Worksheet></Workbook>";
        pugi::xml_document d;
        ASSERT_TRUE(d.load_string(book.c_str()));
        fGetStrings()->load_xml(d, STRINGS_KEY_COLUMN, STRINGS_TEXT_COLUMN);
    }
    // Cleared again, so this table does not leak into later tests.
    void TearDown() override { fGetStrings()->clear(); }

    std::unique_ptr<G_WINDOW> make(const std::string& xml)
    {
        pugi::xml_document d;
        EXPECT_TRUE(d.load_string(xml.c_str()));
        // The factory's raw result is owned here. A description that yields no window gives a null
        // pointer, and so an empty unique_ptr.
        return std::unique_ptr<G_WINDOW>(game::create_game_window(&d));
    }
    static std::wstring text_of(G_WINDOW& w, int id)
    {
        auto* label = dynamic_cast<KC_GUI_WLABEL*>(w.get_gui()->find_by_id(id));
        // A missing id, or a control that is not a wide label, reads as (none), so a mismatch
        // fails with a readable value instead of a null dereference.
        return label ? label->get_text() : L"(none)";
    }
};

TEST_F(Factory, BuildsTheClassItsTypeNames)
{
    EXPECT_NE(dynamic_cast<G_WINDOW_CONFIRM*>(make(R"(<w _type="G_WINDOW_CONFIRM" _name="c"/>)").get()), nullptr);
    EXPECT_NE(dynamic_cast<G_WINDOW_EDITBOX*>(make(R"(<w _type="G_WINDOW_EDITBOX" _name="e"/>)").get()), nullptr);
    auto simple = make(R"(<w _type="G_WINDOW_SIMPLE" _name="Logo"/>)");
    ASSERT_NE(dynamic_cast<G_WINDOW_SIMPLE*>(simple.get()), nullptr);
    EXPECT_EQ(simple->get_name(), "Logo");
}

TEST_F(Factory, UnknownOrMissingTypeOrNameGivesNoWindow)
{
    // Type names must match exactly: a case difference or a trailing blank gives no window, and so
    // does a missing _type or _name.
    for (const char* xml : {
             R"(<w _name="x"/>)",                            // no _type
             R"(<w _type="G_WINDOW_SIMPLE"/>)",              // no _name
             R"(<w _type="g_window_simple" _name="x"/>)",    // case differs
             R"(<w _type="G_WINDOW_SIMPLE " _name="x"/>)",   // trailing blank
             R"(<w _type="SG_WINDOW_NOTHING" _name="x"/>)",  // unknown class
             // The greeting strip is never opened by the game, and not made
             // from a window list.
             R"(<w _type="SG_WINDOW_TITLE_TOP" _name="x"/>)",
         })
        EXPECT_EQ(make(xml), nullptr) << xml;
    // A null document also gives no window.
    EXPECT_EQ(game::create_game_window(nullptr), nullptr);
}

TEST_F(Factory, TranslatesNestedWideLabelsButNotNarrowOnes)
{
    auto w = make(R"(<w _type="G_WINDOW_SIMPLE" _name="t"><GUI>
        <WLABEL ID="1" FONT="f" FONT_TEXTURE="t" TEXT="title_play"><CONTEXT>
          <WLABEL ID="2" FONT="f" FONT_TEXTURE="t" TEXT="title_quit"/></CONTEXT></WLABEL>
        <PANEL ID="3" TEXTURE="p"><CONTEXT>
          <WLABEL ID="4" FONT="f" FONT_TEXTURE="t" TEXT="title_play"/>
          <LABEL ID="5" FONT="f" TEXTURE="t" TEXT="title_play"/></CONTEXT></PANEL>
        <WLABEL ID="6" FONT="f" FONT_TEXTURE="t" TEXT="dup"/>
        <WLABEL ID="7" FONT="f" FONT_TEXTURE="t" TEXT="no_such_key"/>
        <WLABEL ID="8" FONT="f" FONT_TEXTURE="t"/>
      </GUI></w>)");
    ASSERT_NE(w, nullptr);
    // Wide labels at any depth have their key replaced by the table's text, while the narrow LABEL
    // at id 5 keeps its key as it stands.
    EXPECT_EQ(text_of(*w, 1), L"Play");
    EXPECT_EQ(text_of(*w, 2), L"Quit");  // inside a wide label
    EXPECT_EQ(text_of(*w, 4), L"Play");  // inside a panel; the same key, the same text
    auto* narrow = dynamic_cast<KC_GUI_LABEL*>(w->get_gui()->find_by_id(5));
    ASSERT_NE(narrow, nullptr);
    EXPECT_STREQ(narrow->text, "title_play");
    EXPECT_EQ(text_of(*w, 6), L"first");  // the first row of a key
    EXPECT_EQ(text_of(*w, 7), L"etwas");
    EXPECT_EQ(text_of(*w, 8), L"empty key");  // an empty text is a key like any other
    // The translated text is the label's template, not the key.
    auto* play = dynamic_cast<KC_GUI_WLABEL*>(w->get_gui()->find_by_id(1));
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->get_template(), L"Play");
    // A null root is expected to be ignored.
    game::localize_labels(nullptr);
}

TEST_F(Factory, TheGlobalManagerIsBuiltWithTheGamesFactory)
{
    // fGetWindows returns the same manager on every call, and its factory is create_game_window.
    EXPECT_EQ(fGetWindows()->get_factory(), &game::create_game_window);
    EXPECT_EQ(fGetWindows(), fGetWindows());
}

}  // namespace
