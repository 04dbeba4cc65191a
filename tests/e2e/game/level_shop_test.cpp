// The shop inside a level, in the real game at both layouts, through clicks
// made as a pointer tool makes them: one jump of the pointer straight onto
// the target, then press and release; a second click on the same spot comes
// with no move at all. Level 3 is entered from the levels page with no
// bonus left; the shop is opened from the marker an open end offers and
// from the marker a rock offers. In each: two purchases of the item's one-
// bonus refill, a turn to the second page, and Resume; the level then runs
// on with both bonuses in hand.
// Pictures in build/level-shop-<width>: the worlds page, the shop after the
// purchases and the page turn, and the level resumed. Headless the wide ones
// hold only their left 1024 columns; under Xvfb they are whole:
//   xvfb-run -s "-screen 0 1366x768x24" env SDL_VIDEODRIVER=x11
//     tests/e2e/game/test_e2e_game --gtest_filter='Widths/LevelShop*'
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "e2e/game/game_script.h"
#include "e2e/game/screen_width.h"
#include "engine/gui/gui_root.h"
#include "engine/gui/wide_label.h"
#include "engine/platform/hooks.h"
#include "engine/platform/input.h"
#include "engine/platform/main_window.h"
#include "engine/platform/sdl_events.h"
#include "framework/window.h"
#include "game/app/application.h"
#include "game/app/game_hooks.h"
#include "game/model/game_globals.h"
#include "game/model/player_flumo.h"
#include "game/model/players.h"
#include "game/play/field.h"
#include "game/play/scene_level.h"
#include "game/screens/hud_button_destruction.h"
#include "game/screens/window_shop.h"
#include "support/post_click.h"
#include "support/temp_folder.h"

namespace {

constexpr int MONEY = 200;  // two one-bonus refills of either kind, and some left
constexpr int LEVEL = 3;

game::gPlayer_Flumo* profile() { return game::fGetPlayers()->current; }

game::CScene_Level* level_scene() { return dynamic_cast<game::CScene_Level*>(game::fGetApplication()->level_scene()); }

KIX::KS_VECTOR2 shop_marker()
{
    game::CScene_Level* scene = level_scene();
    auto* markers = scene ? dynamic_cast<game::HUD_BUTTON_DESTRUCTION*>(scene->hud().find("HUD_DESTRUCTION")) : nullptr;
    return markers ? markers->get_marker_position(game::HUD_BUTTON_DESTRUCTION::SHOP_MARKER)
                   : KIX::KS_VECTOR2(-200.0f, -200.0f);
}

// A click as a pointer tool makes it: one move onto the point, press, release.
void jump_and_click(int x, int y) { kix_test::post_click(x, y); }

// A second click where the pointer already stands: no move at all.
void click_in_place()
{
    const KIX::KS_VECTOR2I at = KIX::KC_INPUT::current ? KIX::KC_INPUT::current->mouse : KIX::KS_VECTOR2I{};
    KIX::platform_post_mouse_button(KIX::KEY_LBUTTON, true, at.x, at.y);
    KIX::platform_post_mouse_button(KIX::KEY_LBUTTON, false, at.x, at.y);
}

void jump_and_click_control(const std::string& window, int id)
{
    KIX_GF::G_WINDOW* w = e2e::open_window(window);
    int x = 0, y = 0;
    if (w && e2e::control_centre(w->get_gui()->find_by_id(id), x, y))
        jump_and_click(x, y);
    else
        ADD_FAILURE() << "no control " << id << " in " << window;
}

bool open_end(game::gField& field, int x, int y) { return field.connection_key_at(x, y) != 0; }
bool rock(game::gField& field, int x, int y) { return field.is_destructible_at(x, y); }

int shop_page()
{
    auto* shop = dynamic_cast<game::SG_WINDOW_SHOP*>(e2e::open_window("WINDOW_SHOP"));
    return shop ? shop->page : 0;
}

std::wstring hud_label(const char* window, int id)
{
    KIX_GF::G_WINDOW* w = e2e::open_window(window);
    auto* label = w ? dynamic_cast<KIX::KC_GUI_WLABEL*>(w->get_gui()->find_by_id(id)) : nullptr;
    return label ? label->get_text() : L"(none)";
}

struct Way
{
    const char* name;
    bool (*cell)(game::gField&, int, int);  // the cell whose marker offers the shop
    int item;                               // the one-bonus refill of that kind
    int game::gPlayer_Flumo::*bonuses;
    const char* hud_window;  // where the level shows that count
    int hud_label;
};

const Way kWays[] = {
    {"an open end", &open_end, 3, &game::gPlayer_Flumo::completion_bonuses, "HUD_COMPLETION", 11},
    {"a rock", &rock, 1, &game::gPlayer_Flumo::destruction_bonuses, "HUD_DESTRUCTION", 12},
};

// Into the shop by the way's marker, two purchases, the page turn, Resume,
// and the level running on with the two bonuses.
void shop_visit(e2e::GameScript& run, const Way& way, int width)
{
    auto money = std::make_shared<int>(0);
    auto clock = std::make_shared<int>(0);
    const std::string name = way.name;
    const int buy = 100 * way.item + 4;
    run.act("no bonus left, money to spend",
            [way] {
                profile()->*way.bonuses = 0;
                profile()->money = MONEY;
                if (game::CScene_Level* scene = level_scene())
                    scene->refresh_hud_counters();
            })
        .check("click " + name, [way] { return e2e::click_field_cell(way.cell); })
        .wait_until("the shop marker beside " + name, [] { return shop_marker().x > 0.0f; })
        .frames(2)
        .act("click the shop marker",
             [] {
                 const KIX::KS_VECTOR2 at = shop_marker();
                 jump_and_click(static_cast<int>(at.x), static_cast<int>(at.y));
             })
        .wait_open("WINDOW_SHOP")
        .frames(4)
        .check("the shop pauses the level", [] { return level_scene() && level_scene()->paused; })
        .act("note the money", [money] { *money = profile()->money; })
        .act("buy one", [buy] { jump_and_click_control("WINDOW_SHOP", buy); })
        .frames(4)
        .check("the first purchase is made", [way] { return profile()->*way.bonuses == 1; })
        .act("buy one more, the pointer standing still", [] { click_in_place(); })
        .frames(4)
        .check("the second purchase is made", [way] { return profile()->*way.bonuses == 2; })
        .check("both are paid", [money] { return profile()->money < *money && profile()->money > 0; })
        .act("turn the page", [] { jump_and_click_control("WINDOW_SHOP", game::PAGE_NEXT); })
        .frames(4)
        .check("the page turns", [] { return shop_page() == 2; })
        .shot(std::to_string(width) + "-shop-" + (way.item == 3 ? "open-end" : "rock"),
              "the shop opened beside " + name + ": two purchases and a turn of the page")
        .act("Resume", [] { jump_and_click_control("WINDOW_SHOP", game::SHOP_CLOSE); })
        .wait_closed("WINDOW_SHOP")
        .act("note the level clock", [clock] { *clock = level_scene() ? level_scene()->clockMs : 0; })
        .frames(30)
        .check("the level runs on",
               [clock] { return level_scene() && !level_scene()->paused && level_scene()->clockMs > *clock; })
        .check("with both bonuses in hand",
               [way] { return profile()->*way.bonuses == 2 && hud_label(way.hud_window, way.hud_label) == L"2"; })
        .shot(std::to_string(width) + "-resumed-" + (way.item == 3 ? "open-end" : "rock"),
              "the level resumed with two bonuses bought beside " + name);
}

struct LevelShop : ::testing::TestWithParam<int>
{
    kix_test::TempFolder user;
    void SetUp() override { setenv("XDG_DATA_HOME", user.path.c_str(), 1); }
    void TearDown() override { KIX::window_set_desktop_size(1024, 768); }
};

TEST_P(LevelShop, BoughtTwiceThePageTurnedAndResumedThroughPlainClicks)
{
    ASSERT_NE(KIX::g_on_main, nullptr) << "the game registers its routine before main";
    const int width = GetParam();
    const std::string shots = std::string(KIX_BUILD_DIR) + "/level-shop-" + std::to_string(width);
    e2e::GameScript run(shots);
    run.draw_every = 4;
    run.act("the layout at " + std::to_string(width), [width] { e2e::use_width(width); })
        .wait_open("Players_EditBox")
        .type("Ann")
        .click("Players_EditBox", 3)
        .wait_open("WINDOW_COMICS1")
        .act("the player's full-screen wish", [width] { e2e::use_width(width); })
        .act("levels 1 and 2 won",
             [] {
                 for (int n = 1; n < LEVEL; ++n) {
                     game::g_current_level = n;
                     profile()->record_level_result(100, 1, false, false);
                 }
             })
        .click("WINDOW_COMICS1", 20)
        .wait_open("WINDOW_WORLDS")
        .frames(4)
        .shot(std::to_string(width) + "-worlds", "the worlds page")
        .click("WINDOW_WORLDS", 1)
        .wait_open("WINDOW_LEVELS")
        .click("WINDOW_LEVELS", LEVEL)
        .wait_until("level 3 plays", [] { return level_scene() && level_scene()->phase != game::SCENE_PHASE_INTRO; })
        .frames(10);
    for (const Way& way : kWays)
        shop_visit(run, way, width);
    run.close_game();
    EXPECT_EQ(run.play(), game::GAME_EXIT_CODE);
    EXPECT_FALSE(run.stuck()) << run.stuck_message();
    for (const std::string& failure : run.failures())
        ADD_FAILURE() << failure;
}

INSTANTIATE_TEST_SUITE_P(Widths, LevelShop, ::testing::Values(1024, 1366));

}  // namespace
