// Damaged descriptions of the game's own menu windows: seeded truncations,
// byte flips and extreme numbers of the generated window files, each made
// into a window by the game's window factory on the real data. A description
// that does not parse or lost its class makes no window; a window that is
// made loads its pictures, opens, takes the mouse and the keys, and closes
// without a fault, whatever controls it lost or gained. A description that
// repeats its controls thousands of times keeps a bounded window.
#include "tests/game/screens/menu_fixture.h"

#include "engine/gui/gui_root.h"

#include "support/mutation.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct GameWindowMutation : menu_test::MenuFixture
{};

TEST_F(GameWindowMutation, DamagedMenuDescriptionsMakeAWindowOrNoneWithoutAFault)
{
    const char* files[] = {"title.xml",   "main_panel.xml", "worlds.xml", "levels.xml",
                           "players.xml", "options.xml",    "shop.xml",   "trophies.xml",
                           "help.xml",    "finish.xml",     "pause.xml",  "players_editbox.xml"};
    int made = 0;
    int refused = 0;
    uint32_t seed = 900u;
    for (const char* file : files) {
        const std::string good = kix_test::read_text_file(std::string(FLUMO_RESOURCES_DIR) + "/xml/Windows/" + file);
        ASSERT_FALSE(good.empty()) << file;
        for (const kix_test::MUTANT& mutant : kix_test::make_mutants(good, ++seed, {6, 8, 12})) {
            SCOPED_TRACE(std::string(file) + ": " + mutant.what);
            pugi::xml_document d;
            const bool parses = d.load_buffer(mutant.bytes.data(), mutant.bytes.size());
            std::unique_ptr<KIX_GF::G_WINDOW> w(parses ? game::create_game_window(&d) : nullptr);
            const pugi::xml_node root = d.document_element();
            if (parses && (!root.attribute("_type") || !root.attribute("_name"))) {
                EXPECT_EQ(w, nullptr) << "a description without its class or name made a window";
            }
            if (!w) {
                ++refused;
                continue;
            }
            ++made;
            w->load_resources();
            w->open();
            for (int i = 0; i < 4; ++i) {
                game::g_game_time_ms += 100;
                w->update();
            }
            menu_test::world().input.on_mouse_move(512, 400);
            w->on_mouse_move();
            w->on_key_down(13);
            w->on_key_up(13);
            w->draw();
            w->close();
            for (int i = 0; i < 6; ++i) {
                game::g_game_time_ms += 100;
                w->update();
            }
            w->unload_resources();
        }
    }
    RecordProperty("made", made);
    RecordProperty("refused", refused);
    EXPECT_GT(made, 50);
    EXPECT_GT(refused, 50);
}

size_t tree_size(const KIX::KC_GUI_OBJECT* control)
{
    size_t count = 1;
    for (const KIX::KC_GUI_OBJECT* child : control->children)
        count += tree_size(child);
    return count;
}

// The options window (and the largest, the trophies) with every control of
// its description copied until there are 100000: the window keeps no more
// than a window may hold, and loads, opens, takes input and closes.
TEST_F(GameWindowMutation, DescriptionsWithRepeatedControlsMakeABoundedWindow)
{
    for (const char* file : {"options.xml", "trophies.xml"}) {
        SCOPED_TRACE(file);
        pugi::xml_document d;
        ASSERT_TRUE(d.load_file((std::string(FLUMO_RESOURCES_DIR) + "/xml/Windows/" + file).c_str()));
        pugi::xml_node gui = d.document_element().child("GUI");
        std::vector<pugi::xml_node> originals(gui.children().begin(), gui.children().end());
        ASSERT_FALSE(originals.empty());
        for (size_t made = originals.size(); made < 100000;)
            for (const pugi::xml_node control : originals) {
                gui.append_copy(control);
                ++made;
            }
        std::unique_ptr<KIX_GF::G_WINDOW> w(game::create_game_window(&d));
        ASSERT_NE(w, nullptr);
        EXPECT_LE(tree_size(w->get_gui()->object), 1025u);
        w->load_resources();
        w->open();
        for (int i = 0; i < 4; ++i) {
            game::g_game_time_ms += 100;
            w->update();
        }
        menu_test::world().input.on_mouse_move(512, 400);
        w->on_mouse_move();
        w->draw();
        w->close();
        for (int i = 0; i < 6; ++i) {
            game::g_game_time_ms += 100;
            w->update();
        }
        w->unload_resources();
    }
}

}  // namespace
