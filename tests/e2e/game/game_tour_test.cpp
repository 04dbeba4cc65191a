// A tour of the whole game played through its real input path from an
// empty per-user folder: the loading pictures, the title, a first player,
// the opening comic, the worlds and levels pages, level 1 with its tutorial,
// the pause menu with a restart and a leave, level 1 played with its
// tutorial to its finish, the shop between levels with a purchase, the
// trophies, level 5 with the shop opened and used inside it and its
// close-up, the options changed and cancelled, and a second player added
// and deleted. Each step checks what it should have changed and leaves a
// picture in build/tour with an index.html to look through.
//
// The levels are played by kix_test::gLevel_Player from their solutions,
// on belts seeded by the tour, so that every run brings the same pieces.
// Levels 2 to 4 are recorded as won through the profile rather than
// played, and the purse is topped up before the shop, to keep the tour
// to about a minute.
//
// CTest runs it in a real window under xvfb-run on a 1366 x 768 screen when
// that is installed (tests/e2e/game/CMakeLists.txt), offscreen otherwise;
// both give the pictures from the GL back buffer.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "e2e/game/game_script.h"
#include "engine/core/callback.h"
#include "engine/gui/gui_root.h"
#include "engine/gui/wide_label.h"
#include "engine/platform/hooks.h"
#include "framework/window.h"
#include "framework/window_manager.h"
#include "game/app/application.h"
#include "game/app/game_hooks.h"
#include "game/app/scene_hooks.h"
#include "game/model/game_globals.h"
#include "game/model/player_flumo.h"
#include "game/model/players.h"
#include "game/model/shop_rules.h"
#include "game/play/field.h"
#include "game/play/scene_level.h"
#include "game/play/tape.h"
#include "game/screens/hud_button_destruction.h"
#include "game/screens/window_options.h"
#include "game/screens/window_players.h"
#include "game/screens/window_shop.h"
#include "game/screens/window_trophies.h"
#include "support/level_player.h"
#include "support/post_click.h"
#include "support/temp_folder.h"

namespace {

// Seeds whose belts let the levels end well before their water starts.
constexpr unsigned LEVEL_1_SEED = 2;
constexpr unsigned LEVEL_5_SEED = 6;
constexpr int TOP_UP = 1000;
// Frames drawn: one in DRAW_EVERY while the tour looks around, one in
// PLAY_DRAW_EVERY while a level is played out (drawing on the software
// renderer costs far more than the rules).
constexpr int DRAW_EVERY = 4;
constexpr int PLAY_DRAW_EVERY = 30;

game::gPlayer_Flumo* profile() { return game::fGetPlayers()->current; }

game::CScene_Level* level_scene() { return dynamic_cast<game::CScene_Level*>(game::fGetApplication()->level_scene()); }

bool playing() { return level_scene() && level_scene()->phase != game::SCENE_PHASE_INTRO; }

// The belt draws its pieces from the calendar time; the tour seeds it
// while the level's intro runs (the same seed and reset a restart does), so
// every run brings the same pieces.
void seed_belt(unsigned seed)
{
    game::CScene_Level* scene = level_scene();
    if (!scene || scene->phase != game::SCENE_PHASE_INTRO)
        return;
    scene->get_tape()->seed(seed);
    scene->get_tape()->reset();
}

// Level 1's tutorial waits for a right click at its second step; the level
// player knows nothing of the tutorial, so the tour gives it.
bool steer_tutorial(game::CScene_Level& scene, int frame)
{
    if (!game::g_tutorial_running || scene.get_tutorial().step() != 2)
        return false;
    if (frame % 10 == 0)
        kix_test::post_click(600, 300, KIX::KEY_RBUTTON);
    return true;
}

// The shop marker of the level's bonus markers; off the screen while hidden.
KIX::KS_VECTOR2 shop_marker()
{
    game::CScene_Level* scene = level_scene();
    auto* markers = scene ? dynamic_cast<game::HUD_BUTTON_DESTRUCTION*>(scene->hud().find("HUD_DESTRUCTION")) : nullptr;
    return markers ? markers->get_marker_position(game::HUD_BUTTON_DESTRUCTION::SHOP_MARKER)
                   : KIX::KS_VECTOR2(-200.0f, -200.0f);
}

// Clicks the first open connection on the screen: with no completion bonus
// left, the scene offers the shop there.
void mark_open_connection()
{
    e2e::click_field_cell([](game::gField& field, int x, int y) { return field.connection_key_at(x, y) != 0; });
}

// One level played through the mouse by its solution, across several
// steps of the tour; a move that cannot be played is kept in problem.
struct Level_Run
{
    explicit Level_Run(int n) : level(n) {}
    int level;
    std::unique_ptr<kix_test::gLevel_Player> player;
    std::string problem;
};

// Plays on until `until` holds with the player between two actions (or the
// finish panel is open); false while playing.
e2e::GameScript::Condition play_until(std::shared_ptr<Level_Run> run, std::function<bool(game::CScene_Level&)> until)
{
    return [run, until] {
        game::CScene_Level* scene = level_scene();
        if (KIX_GF::fGetWindows()->is_open("WINDOW_FINISH") ||
            (scene && run->player && run->player->idle() && !scene->dragging && until(*scene)))
            return true;
        if (!scene || !run->problem.empty())
            return false;
        if (!run->player) {
            const std::string path =
                std::string(KIX_BUILD_DIR) + "/level_solutions/level_" + std::to_string(run->level) + ".txt";
            run->player = std::make_unique<kix_test::gLevel_Player>(kix_test::load_solution(path, &run->problem),
                                                                    kix_test::posted_input());
            kix_test::gLevel_Player* p = run->player.get();
            p->before_action = [p](game::CScene_Level& s) { return steer_tutorial(s, p->frames); };
        }
        run->player->step(*scene);
        run->problem = run->player->problem();
        return false;
    };
}

bool to_the_finish_panel(game::CScene_Level&) { return false; }

// The main panel's page buttons.
constexpr int PANEL_WORLDS = 5;
constexpr int PANEL_TROPHIES = 6;
constexpr int PANEL_SHOP = 7;
constexpr int PANEL_BACK = 8;
// The title's buttons.
constexpr int TITLE_OPTIONS = 2;
constexpr int TITLE_PLAYERS = 3;
// The finish panel's buttons.
constexpr int FINISH_MENU = 1;
// The pause menu's buttons.
constexpr int PAUSE_RESTART = 1;
constexpr int PAUSE_LEAVE = 4;
// The options window's controls.
constexpr int OPTIONS_FULL_SCREEN = 7;
constexpr int OPTIONS_SOUND = 9;

// The text of the main panel's money counter.
std::wstring main_panel_money()
{
    KIX_GF::G_WINDOW* panel = e2e::open_window("WINDOW_MAIN_PANEL");
    auto* label = panel ? dynamic_cast<KIX::KC_GUI_WLABEL*>(panel->get_gui()->find_by_id(1)) : nullptr;
    return label ? label->get_text() : L"";
}

// The shop's buy button of an item.
int buy_button(int item) { return 100 * item + 4; }

struct Kept
{
    int money = 0;
    int clock_ms = 0;
    float sound = 0.0f;
    bool full_screen = false;
    int buy_item = 0;
    int price = 0;
    int item_level = 0;
    int completions = 0;
    int destructions = 0;

    // The cheapest item on the shop's page that the money buys.
    void pick_cheapest()
    {
        money = profile()->money;
        buy_item = 0;
        KIX_GF::G_WINDOW* shop = e2e::open_window("WINDOW_SHOP");
        for (int item = 1; shop && item <= game::SHOP_ITEMS; ++item) {
            const std::optional<int> shown = game::shop_shown_price(*profile(), item);
            int x = 0, y = 0;
            if (e2e::control_centre(shop->get_gui()->find_by_id(buy_button(item)), x, y) &&
                game::shop_can_buy(*profile(), item) && shown && (buy_item == 0 || *shown < price)) {
                buy_item = item;
                price = *shown;
            }
        }
        item_level = buy_item ? game::shop_item_level(*profile(), buy_item) : 0;
        completions = profile()->completion_bonuses;
        destructions = profile()->destruction_bonuses;
    }
    // The price is paid, and the item's level or the bonus stock it fills rose.
    bool bought() const
    {
        const game::gPlayer_Flumo& p = *profile();
        return buy_item != 0 && p.money == money - price &&
               (game::shop_item_level(p, buy_item) == item_level + 1 || p.completion_bonuses > completions ||
                p.destruction_bonuses > destructions);
    }
};

struct GameTour : ::testing::Test
{
    kix_test::TempFolder user;
    void SetUp() override { setenv("XDG_DATA_HOME", user.path.c_str(), 1); }
};

TEST_F(GameTour, PlaysTheGameFromAnEmptyFolder)
{
    ASSERT_NE(KIX::g_on_main, nullptr) << "the game registers its routine before main";
    const std::string shots = std::string(KIX_BUILD_DIR) + "/tour";
    e2e::GameScript tour(shots);
    tour.draw_every = DRAW_EVERY;
    tour.step_frame_limit = 60 * 240;  // a level played to its end takes minutes of game time  // a level played to its
                                       // end takes a while of game time
    Kept kept;
    auto level1 = std::make_shared<Level_Run>(1);
    auto level5 = std::make_shared<Level_Run>(5);

    tour.loading_shot("01-loading", "the loading pictures")
        .wait_open("Players_EditBox")
        .check("the title lies under the name box of a first run",
               [] { return e2e::window_settled("Title") && game::fGetPlayers()->profiles.empty(); })
        .type("Ann")
        .frames(4)
        .shot("02-first-player", "the title asks for the first player's name; \"Ann\" typed")
        .click("Players_EditBox", 3)
        .wait_open("WINDOW_COMICS1")
        .check("Ann is the current player", [] { return profile() && profile()->get_name() == L"Ann"; })
        .click_at(512, 300)
        .frames(4)
        .shot("03-comic-1", "the opening comic, shown whole by a click")
        .click("WINDOW_COMICS1", 20)
        .wait_open("WINDOW_WORLDS")
        .frames(4)
        .shot("04-worlds", "the worlds page of the main panel")
        .click("WINDOW_WORLDS", 1)
        .wait_open("WINDOW_LEVELS")
        .check("world 1 is chosen", [] { return game::g_current_world == 1; })
        .check("level 1 is open and level 2 locked",
               [] { return !profile()->is_level_locked(1) && profile()->is_level_locked(2); })
        .frames(4)
        .shot("05-levels", "the levels page of world 1")

        // Level 1 and its tutorial.
        .click("WINDOW_LEVELS", 1)
        .wait_open("HUD_TUTORIAL")
        .check("level 1 runs", [] { return level_scene() && game::g_current_level == 1; })
        .frames(30)
        .shot("06-level-1-tutorial", "level 1 with the tutorial's first hint")

        // Pause, restart, pause again and leave.
        .wait_until("the level plays", &playing)
        .frames(60)
        .act("note the level clock", [&] { kept.clock_ms = level_scene()->clockMs; })
        .check("the level clock runs", [&] { return kept.clock_ms > 0; })
        .click("HUD_PAUSE", 1)
        .wait_open("WINDOW_PAUSE")
        .check("the level is paused", [] { return level_scene()->paused; })
        .shot("07-pause", "the pause menu over level 1")
        .click("WINDOW_PAUSE", PAUSE_RESTART)
        .wait_closed("WINDOW_PAUSE")
        .frames(2)
        .check("the restart sets the level clock back",
               [&] { return level_scene() && level_scene()->clockMs < kept.clock_ms; })
        .wait_until("the level plays again", &playing)
        .frames(10)
        .shot("08-restarted", "level 1 started again")
        .click("HUD_PAUSE", 1)
        .wait_open("WINDOW_PAUSE")
        .shot("09-pause-again", "the pause menu once more, to leave")
        .click("WINDOW_PAUSE", PAUSE_LEAVE)
        .wait_open("WINDOW_LEVELS")
        .check("leaving ends the level", [] { return level_scene() == nullptr; })
        .frames(4)
        .shot("10-left", "back on the levels page after leaving the level")

        // Level 1 played to its finish with the tutorial's guidance.
        .click("WINDOW_LEVELS", 1)
        .wait_open("HUD_TUTORIAL")
        .act("seed the belt", [] { seed_belt(LEVEL_1_SEED); })
        .act("note the money", [&] { kept.money = profile()->money; })
        .act("draw seldom while the level is played", [&] { tour.draw_every = PLAY_DRAW_EVERY; })
        .wait_until("level 1 is played to its finish panel", play_until(level1, &to_the_finish_panel))
        .check("level 1's solution plays without a problem", [&] { return level1->problem.empty(); })
        .wait_open("WINDOW_FINISH")
        .act("draw often again", [&] { tour.draw_every = DRAW_EVERY; })
        .check("level 1's tutorial steps were all passed on the way",
               [] {
                   for (int step : {1, 2, 3, 4, 6, 7})
                       if (!level_scene()->get_tutorial().is_step_done(step))
                           return false;
                   return true;
               })
        .check("level 1 is won with stars and money",
               [&] { return profile()->level_stars(1) >= 1 && profile()->money > kept.money; })
        .check("level 2 is open now", [] { return !profile()->is_level_locked(2); })
        .check("a first clear shows the best before it: none yet",
               [] {
                   KIX_GF::G_WINDOW* finish = e2e::open_window("WINDOW_FINISH");
                   auto* best = finish ? dynamic_cast<KIX::KC_GUI_WLABEL*>(finish->get_gui()->find_by_id(7)) : nullptr;
                   return best && profile()->level_score(1) > 0 && best->get_text() == L"Previous best: 0";
               })
        .frames(8)
        .shot("11-level-1-finished", "level 1 played to its finish panel")
        .click("WINDOW_FINISH", FINISH_MENU)
        .wait_open("WINDOW_LEVELS")
        .frames(4)
        .shot("12-levels-after-1", "the levels page with level 1 won and level 2 open")

        // The shop between levels. One level pays less than the cheapest
        // item, so Ann's purse is topped up through her profile first.
        .act("top up Ann's money",
             [] {
                 profile()->money += TOP_UP;
                 if (KIX_GF::G_WINDOW* panel = e2e::open_window("WINDOW_MAIN_PANEL"))
                     if (game::menu_hooks().main_panel_refresh_money)
                         game::menu_hooks().main_panel_refresh_money(panel);
             })
        .check("the main panel shows the money", [] { return main_panel_money() == std::to_wstring(profile()->money); })
        .click("WINDOW_MAIN_PANEL", PANEL_SHOP)
        .wait_open("WINDOW_SHOP")
        .act("note the money and pick the cheapest item on the page", [&] { kept.pick_cheapest(); })
        .check("the money buys an item", [&] { return kept.buy_item != 0; })
        .frames(4)
        .shot("13-shop", "the shop between levels, before buying")
        .click("WINDOW_SHOP", [&] { return buy_button(kept.buy_item); })
        .frames(6)
        .check("the purchase takes its price and raises the item's level", [&] { return kept.bought(); })
        .check("the main panel shows what is left",
               [] { return main_panel_money() == std::to_wstring(profile()->money); })
        .shot("14-shop-bought", "the shop after a purchase")
        .click("WINDOW_MAIN_PANEL", PANEL_TROPHIES)
        .wait_open("WINDOW_TROPHIES")
        .check("the shop page has closed", [] { return e2e::open_window("WINDOW_SHOP") == nullptr; })
        .frames(4)
        .shot("15-trophies", "the trophies page")
        .click("WINDOW_TROPHIES", game::PAGE_NEXT)
        .frames(4)
        .check("the trophies page turned",
               [] {
                   auto* page = dynamic_cast<game::SG_WINDOW_TROPHIES*>(e2e::open_window("WINDOW_TROPHIES"));
                   return page && page->page == 2;
               })
        .shot("15b-trophies-page-2", "the trophies page turned to its second page")

        // Level 5, reached by recording levels 2 to 4 as won in Ann's
        // profile, played to its close-up; the shop opened inside it.
        .act("record levels 2 to 4 as won",
             [] {
                 for (int n = 2; n <= 4; ++n) {
                     game::g_current_level = n;
                     profile()->record_level_result(100, 1, false, false);
                 }
             })
        .click("WINDOW_MAIN_PANEL", PANEL_WORLDS)
        .wait_open("WINDOW_WORLDS")
        .click("WINDOW_WORLDS", 1)
        .wait_open("WINDOW_LEVELS")
        .check("level 5 is open", [] { return !profile()->is_level_locked(5); })
        .frames(4)
        .click("WINDOW_LEVELS", 5)
        .wait_until("level 5 is in its intro", [] { return level_scene() && game::g_current_level == 5; })
        .act("seed the belt", [] { seed_belt(LEVEL_5_SEED); })
        .act("draw seldom while the level is played", [&] { tour.draw_every = PLAY_DRAW_EVERY; })
        .wait_until("level 5 has its first pipes",
                    play_until(level5, [&](game::CScene_Level&) { return level5->player->placed >= 3; }))
        .act("mark an open connection with no completion bonus left",
             [] {
                 profile()->completion_bonuses = 0;  // a trophy on the way may have given one
                 mark_open_connection();
             })
        .act("draw often again", [&] { tour.draw_every = DRAW_EVERY; })
        .frames(6)
        .check("the shop marker shows", [] { return shop_marker().x > 0.0f; })
        .shot("16-level-5-shop-marker", "level 5: an open connection marked with no completion bonus")
        .act("click the shop marker",
             [] {
                 const KIX::KS_VECTOR2 at = shop_marker();
                 kix_test::post_click(static_cast<int>(at.x), static_cast<int>(at.y));
             })
        .wait_open("WINDOW_SHOP")
        .check("the shop pauses the level", [] { return level_scene() && level_scene()->paused; })
        .act("note the money and pick the cheapest item on the page", [&] { kept.pick_cheapest(); })
        .frames(4)
        .shot("17-level-5-shop", "the shop opened inside level 5")
        .click("WINDOW_SHOP", [&] { return buy_button(kept.buy_item); })
        .frames(6)
        .check("the purchase inside the level takes its price", [&] { return kept.bought(); })
        .click("WINDOW_SHOP", game::SHOP_CLOSE)
        .wait_closed("WINDOW_SHOP")
        .check("closing the shop resumes the level", [] { return level_scene() && !level_scene()->paused; })
        .act("draw seldom while the level is played", [&] { tour.draw_every = PLAY_DRAW_EVERY; })
        .wait_until(
            "level 5 reaches its close-up",
            play_until(level5, [](game::CScene_Level& scene) { return scene.phase == game::SCENE_PHASE_CLOSE_UP; }))
        .check("level 5's solution plays without a problem", [&] { return level5->problem.empty(); })
        .act("draw often again", [&] { tour.draw_every = DRAW_EVERY; })
        .frames(90)
        .shot("18-level-5-close-up", "level 5 solved: the close-up")
        .wait_until("level 5 reaches its finish panel", play_until(level5, &to_the_finish_panel))
        .wait_open("WINDOW_FINISH")
        .check("level 5 is won", [] { return profile()->level_stars(5) >= 1 && !profile()->is_level_locked(6); })
        .frames(8)
        .shot("19-level-5-finished", "level 5's finish panel")
        .click("WINDOW_FINISH", FINISH_MENU)
        .wait_open("WINDOW_LEVELS")
        .click("WINDOW_MAIN_PANEL", PANEL_WORLDS)
        .wait_open("WINDOW_WORLDS")

        // The options, changed and cancelled.
        .click("WINDOW_MAIN_PANEL", PANEL_BACK)
        .wait_open("Title")
        .click("Title", TITLE_OPTIONS)
        .wait_open("Options")
        .act("note the settings",
             [&] {
                 kept.sound = profile()->get_sound_volume();
                 kept.full_screen = profile()->full_screen;
             })
        .click("Options", OPTIONS_FULL_SCREEN)
        .click("Options", OPTIONS_SOUND, e2e::SLIDER_PLUS)
        .click("Options", OPTIONS_SOUND, e2e::SLIDER_PLUS)
        .frames(4)
        .check("full screen is switched at once", [&] { return profile()->full_screen != kept.full_screen; })
        .check("the sound volume follows the slider", [&] { return profile()->get_sound_volume() != kept.sound; })
        .shot("20-options-changed", "the options with full screen and the sound volume changed")
        .click("Options", game::OPTIONS_CANCEL)
        .wait_closed("Options")
        .check(
            "cancel puts the settings back",
            [&] { return profile()->full_screen == kept.full_screen && profile()->get_sound_volume() == kept.sound; })
        .frames(4)
        .shot("21-options-cancelled", "the title after the options were cancelled")

        // A second player added and deleted.
        .click("Title", TITLE_PLAYERS)
        .wait_open("Players")
        .click("Players", game::PLAYERS_NEW)
        .wait_open("Players_EditBox")
        .type("Bob")
        .click("Players_EditBox", 3)
        .wait_closed("Players_EditBox")
        .check("Bob is added", [] { return game::fGetPlayers()->find(L"Bob") != nullptr; })
        .frames(4)
        .shot("22-players-two", "the players with a second player, Bob")
        .click("Players", game::PLAYERS_DELETE_FIRST + 1)
        .wait_open("Players_Confirm_Del")
        .shot("23-delete-question", "the question before Bob is deleted")
        .click("Players_Confirm_Del", 3)
        .wait_closed("Players_Confirm_Del")
        .check("Bob is gone and Ann stays",
               [] { return game::fGetPlayers()->find(L"Bob") == nullptr && game::fGetPlayers()->find(L"Ann"); })
        .frames(4)
        .shot("24-players-one", "the players after the delete")
        .click("Players", game::PLAYERS_CHOOSE)
        .wait_closed("Players")
        .close_game();

    EXPECT_EQ(tour.play(), game::GAME_EXIT_CODE);
    EXPECT_FALSE(tour.stuck()) << tour.stuck_message();
    for (const std::string& failure : tour.failures())
        ADD_FAILURE() << failure;
    EXPECT_TRUE(tour.saw_loading_screen());
    std::printf("tour: %d pictures, %d frames, index %s\n", tour.shots_taken(), tour.frames_run(),
                tour.index_path().c_str());
    const std::string saved = kix_test::read_text_file(user / "Kestrix/Flumorama/players.xml");
    EXPECT_EQ(saved.find("Bob"), std::string::npos) << saved;
}

}  // namespace
