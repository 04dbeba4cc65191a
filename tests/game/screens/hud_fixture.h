// HUD windows built by the scene's factory from short descriptions over a
// data root with button and gauge pictures of known sizes, a configuration
// and string table the test picks, and a listener that logs what the
// windows' clicks ask of the scene.
#pragma once

#include "tests/framework/media_fixture.h"

#include "engine/SERVICE/string_table.h"
#include "engine/gui/wide_label.h"
#include "framework/screen_size.h"
#include "framework/strings.h"
#include "game/model/config.h"
#include "game/model/level_phases.h"
#include "game/screens/hud_controls.h"
#include "game/screens/hud_factory.h"

#include <pugixml.hpp>

#include <memory>
#include <string>
#include <vector>

namespace hud_test {

// Each override appends one string in call order, so a test compares the whole sequence with one
// vector equality; use_bonus adds its type after a space, so use_bonus(2) logs "use_bonus 2".
struct LogListener : game::gHud_Listener
{
    std::vector<std::string> calls;
    void use_bonus(int type) override { calls.push_back("use_bonus " + std::to_string(type)); }
    void disarm_completion() override { calls.push_back("disarm_completion"); }
    void apply_completion() override { calls.push_back("apply_completion"); }
    void open_shop() override { calls.push_back("open_shop"); }
    void pause_level() override { calls.push_back("pause_level"); }
    void end_tutorial() override { calls.push_back("end_tutorial"); }
};

// Builds one worksheet row with the key in the first cell and the text in the fourth, two empty
// cells between; these places must agree with the column constants SetUp passes to load_xml. Key
// and text are pasted in raw, so they must hold no XML markup.
inline std::string string_row(const char* key, const char* text)
{
    return std::string("<Row><Cell><Data>") + key + "</Data></Cell><Cell/><Cell/><Cell><Data>" + text +
           "</Data></Cell></Row>";
}

// A wide label; its font is never loaded by these tests.
inline std::string wlabel(int id, const char* text = "", const char* position = "0 0")
{
    // Text and position go straight into a single-quoted attribute and an element, so the text
    // must hold no single quote and the position is "x y" in window coordinates.
    return "<WLABEL ID='" + std::to_string(id) + "' FONT='media none.xml' FONT_TEXTURE='media none.png' TEXT='" + text +
           "'><POSITION>" + position + "</POSITION></WLABEL>";
}

inline std::string button(int id, const char* position = "0 0")
{
    // All buttons share button.png, which fill() makes 200 by 40, that is five cells of 40 by 40.
    return "<BUTTON5 ID='" + std::to_string(id) + "' TEXTURE='media button.png'><POSITION>" + position +
           "</POSITION></BUTTON5>";
}

inline std::string image(int id, const char* texture, const char* position = "0 0")
{
    // The texture name gets the same "media " prefix under which fill() stores its files, so
    // "needle.png" names the 10 by 60 picture.
    return "<IMAGE ID='" + std::to_string(id) + "' TEXTURE='media " + texture + "'><POSITION>" + position +
           "</POSITION></IMAGE>";
}

struct HudFixture : framework_test::MediaFixture
{
    // The configuration gives trophy 8 three ranks with conditions 10, 50 and 200 and a rank-2
    // reward of 75, trophy 1 one rank, and trophy 9 nine ranks; the panel tests read their
    // expected texts and badges from these numbers.
    void fill() override
    {
        put("button.png", gui_test::white_png(200, 40));  // five cells of 40 x 40
        put("gauge.png", gui_test::white_png(130, 130));
        put("needle.png", gui_test::white_png(10, 60));
        put("config.xml", "<config><totalWaterInscriptionFlyTime text='3'/>"
                          "<waterInscriptionDelayTimeInCenter text='1'/><timeOfShowingTrophyWindow text='2'/>"
                          "<trophy_8_numberOfRanks text='3'/><trophy_8_rank1_condition text='10'/>"
                          "<trophy_8_rank2_condition text='50'/><trophy_8_rank3_condition text='200'/>"
                          "<trophy_8_rank2_reward text='75'/>"
                          "<trophy_1_numberOfRanks text='1'/><trophy_1_rank1_condition text='3'/>"
                          "<trophy_9_numberOfRanks text='9'/><trophy_9_rank3_condition text='30'/></config>");
    }

    void SetUp() override
    {
        MediaFixture::SetUp();
        // The configuration must be loaded before any window reads it; if it fails, the test stops
        // here.
        ASSERT_TRUE(game::fGetConfig()->load("media config.xml"));
        KIX_GF::screen_reset();
        // At 1024 by 768 the screen centre is 512, 384, the origin for the screen points the water
        // tests expect.
        KIX_GF::screen_set_size(1024, 768);
        // Cleared first so that strings from an earlier test cannot answer a lookup.
        KIX_GF::fGetStrings()->clear();
        const std::string book =
            "<Workbook><Worksheet><Table>" + string_row("hud_water_inscription", "Water is flowing!") +
            string_row("equipment_connect", "Pump: -%i s") + string_row("hurry_warning", "Hurry up!") +
            string_row("trophy_item8_title", "Pipe layer") + string_row("trophy_item8_description", "Place %i pipes") +
            string_row("trophy_item8_progress", "%i of %i") + string_row("trophy_item8_reward", "Reward: %i") +
            "</Table></Worksheet></Workbook>";
        pugi::xml_document d;
        ASSERT_TRUE(d.load_string(book.c_str()));
        KIX_GF::fGetStrings()->load_xml(d, KIX_GF::STRINGS_KEY_COLUMN, KIX_GF::STRINGS_TEXT_COLUMN);
        // With the flag off, the factory builds no tutorial panel unless a test turns it on.
        game::g_tutorial_running = false;
    }
    // Undoes SetUp in reverse order, so the next test starts with the flag off, no strings and the
    // default screen.
    void TearDown() override
    {
        game::g_tutorial_running = false;
        KIX_GF::fGetStrings()->clear();
        game::fGetConfig()->load(nullptr);
        KIX_GF::screen_reset();
        MediaFixture::TearDown();
    }

    // A HUD window of that type from its controls, resources loaded.
    template <class WINDOW>
    std::unique_ptr<WINDOW> make(const char* type, const std::string& controls, const std::string& attributes = "")
    {
        pugi::xml_document d;
        // The window gets the name 'w', because a window without a name is not built. The extra
        // attributes are pasted in as raw attribute text.
        const std::string xml = std::string("<window _type='") + type + "' _name='w' " + attributes + "><GUI>" +
                                controls + "</GUI></window>";
        EXPECT_TRUE(d.load_string(xml.c_str()));
        KIX_GF::G_WINDOW* made = game::create_hud_window(&d);
        // EXPECT is used rather than ASSERT because this function returns a value. On a type
        // mismatch the built window is deleted, so nothing leaks, and null is returned.
        auto* window = dynamic_cast<WINDOW*>(made);
        EXPECT_NE(window, nullptr) << type;
        if (!window) {
            delete made;
            return nullptr;
        }
        // Resources are loaded before the window is handed out, so controls have their picture
        // sizes when a test reads them.
        window->load_resources();
        return std::unique_ptr<WINDOW>(window);
    }

    static std::wstring text_of(const KIX_GF::G_WINDOW& w, int id)
    {
        auto* label = game::hud_control<KIX::KC_GUI_WLABEL>(w, id);
        // A missing label gives "(none)", so a wrong id fails the comparison instead of
        // dereferencing null.
        return label ? label->get_text() : L"(none)";
    }
};

}  // namespace hud_test
