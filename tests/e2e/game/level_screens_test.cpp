// The level screen in the real game at the narrow (1024) and the wide (1366)
// layout:
// - every level the build makes, started in turn, shows at the end of its
//   scroll-in its starting pipe, its pump and the collar round the start
//   and (when on the screen) its final pipe whole, and every HUD and
//   bottom-panel window whole, none of them over another or over those
//   cells; on its last screen (the far end of its scroll) no window lies
//   over its final pipe or whatever of the start still shows; on both
//   screens no window lies over a cell a player must see or lay (a cell of
//   its routes, a pipe the level lays, a money cell, a pump or bonus
//   equipment);
// - every level's two routes laid move by move: wherever the field's follow
//   scroll comes to rest, no HUD window lies over such a cell;
// - pictures in build/level-screens-<width>: level 1 at its first tutorial
//   step and levels 1 and 2 on their last screen, levels 2, 31, 45 and 16
//   at the end of their intro, level 16's belt
//   filled to its end (a two-cell piece across it), a piece held over a
//   rock and beside it (where it does not fit and where it does), and level
//   31 as its final pipe comes into view and on its last screen; on the way
//   the belt runs on under a moving pointer and the gauge stays whole under
//   the pointer and a held piece.
// Headless the wide pictures hold only their left 1024 columns; under Xvfb
// with SDL_VIDEODRIVER=x11 on a 1366x768 screen they are whole:
//   xvfb-run -s "-screen 0 1366x768x24" env SDL_VIDEODRIVER=x11
//     tests/e2e/game/test_e2e_game --gtest_filter='Widths/LevelScreens*'
// The routes of a few levels at one width (/0: 1024, /1: 1366):
//   FLUMO_REST_VIEW_LEVELS=2,31 tests/e2e/game/test_e2e_game
//     --gtest_filter='Widths/LevelScreens.EveryViewTheRoutesRest*/0'
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "e2e/game/game_script.h"
#include "e2e/game/level_layout.h"
#include "e2e/game/screen_width.h"
#include "engine/PRIMITIVES/mesh.h"
#include "engine/SERVICE/game.h"
#include "engine/core/frame_time.h"
#include "engine/gui/gui_root.h"
#include "engine/gui/image.h"
#include "engine/platform/hooks.h"
#include "engine/platform/input.h"
#include "engine/platform/main_window.h"
#include "engine/platform/sdl_events.h"
#include "framework/window.h"
#include "framework/window_manager.h"
#include "game/app/application.h"
#include "game/app/game_hooks.h"
#include "game/app/startup_files.h"
#include "game/model/game_globals.h"
#include "game/model/level_data.h"
#include "game/model/pipe_rules.h"
#include "game/model/player_flumo.h"
#include "game/model/players.h"
#include "game/play/field.h"
#include "game/play/level_solution.h"
#include "game/play/pipe_piece.h"
#include "game/play/scene_level.h"
#include "game/play/tape.h"
#include "support/post_click.h"
#include "support/temp_folder.h"

namespace {

game::CScene_Level* level_scene() { return dynamic_cast<game::CScene_Level*>(game::fGetApplication()->level_scene()); }

using e2e::use_width;

// The levels the build made (their solutions lie beside them).
int level_count()
{
    int n = 0;
    while (std::filesystem::exists(std::string(KIX_BUILD_DIR) + "/level_solutions/level_" + std::to_string(n + 1) +
                                   ".txt"))
        ++n;
    return n;
}

// The level's two routes: the shortest solution levelgen found and the
// route it designed.
struct Route_Kind
{
    const char* file;  // after level_<n>
    const char* name;
};
constexpr Route_Kind ROUTE_KINDS[] = {{".designed.txt", "designed"}, {".txt", "shortest"}};

game::gLevel_Solution route(int n, const Route_Kind& kind)
{
    std::ifstream file(std::string(KIX_BUILD_DIR) + "/level_solutions/level_" + std::to_string(n) + kind.file);
    std::stringstream text;
    text << file.rdbuf();
    game::gLevel_Solution moves;
    EXPECT_TRUE(moves.parse(text.str())) << "level " << n << kind.file;
    EXPECT_FALSE(moves.moves.empty()) << "level " << n << kind.file;
    return moves;
}

// The cells the level's routes lay, each two-cell piece by both its cells.
std::vector<std::pair<int, int>> route_cells(int n)
{
    std::vector<std::pair<int, int>> cells;
    for (const Route_Kind& kind : ROUTE_KINDS) {
        for (const game::gSolution_Move& m : route(n, kind).moves) {
            if (m.kind == game::MOVE_DESTROY)
                continue;
            cells.push_back({m.x, m.y});
            if (m.kind == game::MOVE_PLACE && game::pipe_cell_count(m.type) == 2) {
                const auto other = game::pipe_two_cell_part_position(m.type, m.angle, 0, static_cast<float>(m.x),
                                                                     static_cast<float>(m.y), 1);
                cells.push_back({static_cast<int>(other.first), static_cast<int>(other.second)});
            }
        }
    }
    return cells;
}

void start_level(int n)
{
    // Levels 1 and 2 carry the tutorial; past them it is ended as its
    // button would end it, so it holds no belt of a later level.
    if (game::CScene_Level* scene = level_scene(); scene && game::g_tutorial_running && n > 2)
        scene->end_tutorial();
    game::g_current_level = n;
    game::g_current_world = (n - 1) / 15 + 1;
    game::fGetApplication()->start_level();
}

// Moves the field straight to where its follow scroll can take it at the
// far end (its intro's start, the last screen of the level), or back to
// the end of its intro: one step of the field's own scroll.
void scroll_field_to(game::gField& field, bool far_end)
{
    const auto target = far_end ? field.intro_start() : field.intro_end();
    const float dx = target.first - field.origin_x(), dy = target.second - field.origin_y();
    const float step = KIX::g_frame_time > 0.0f ? KIX::g_frame_time : 1.0f / 60.0f;
    if (dx != 0.0f)
        field.scroll_step(dx > 0.0f ? game::SIDE_RIGHT : game::SIDE_LEFT, std::fabs(dx) / step);
    if (dy != 0.0f)
        field.scroll_step(dy > 0.0f ? game::SIDE_DOWN : game::SIDE_UP, std::fabs(dy) / step);
}

// What the level's last screen shows of the start, its pump and its collar
// and of the final pipe ("" when all of it is clear of every window).
std::string last_screen_faults(game::CScene_Level& scene, int width)
{
    std::string out;
    const auto windows = e2e::window_boxes(scene);
    for (const e2e::Screen_Box& f : e2e::field_boxes(scene)) {
        if (!f.inside(static_cast<float>(width), 650.0f))
            continue;  // scrolled away (the final pipe is listed only on the screen)
        for (const e2e::Screen_Box& w : windows)
            if (w.overlaps(f))
                out += w.text() + " over " + f.text() + " on the last screen; ";
    }
    return out;
}

// The level has scrolled in and its windows stand where they belong.
bool level_settled(int n)
{
    game::CScene_Level* scene = level_scene();
    if (!scene || game::g_current_level != n || scene->phase == game::SCENE_PHASE_INTRO)
        return false;
    for (const char* name : {"HUD_PAUSE", "HUD_COMPLETION", "HUD_MONEY", "HUD_WATER_INDICATOR"})
        if (!e2e::window_settled(name))
            return false;
    return true;
}

// The common way in: a first player at the width, the opening comic, level 1.
void enter_level_1(e2e::GameScript& run, int width)
{
    run.act("the layout at " + std::to_string(width), [width] { use_width(width); })
        .wait_open("Players_EditBox")
        .type("Ann")
        .click("Players_EditBox", 3)
        .wait_open("WINDOW_COMICS1")
        .act("the player's full-screen wish", [width] { use_width(width); })
        .click("WINDOW_COMICS1", 20)
        .wait_open("WINDOW_WORLDS")
        .click("WINDOW_WORLDS", 1)
        .wait_open("WINDOW_LEVELS")
        .click("WINDOW_LEVELS", 1)
        .wait_until("level 1 in play", [] { return level_settled(1); });
}

struct LevelScreens : ::testing::TestWithParam<int>
{
    kix_test::TempFolder user;
    void SetUp() override { setenv("XDG_DATA_HOME", user.path.c_str(), 1); }
    void TearDown() override { KIX::window_set_desktop_size(1024, 768); }
};

TEST_P(LevelScreens, EveryLevelStartShowsItsCellsAndControlsWhole)
{
    ASSERT_NE(KIX::g_on_main, nullptr);
    const int width = GetParam();
    const int levels = level_count();
    ASSERT_GE(levels, 1) << "the build makes the levels and their solutions";
    e2e::GameScript run;
    run.draw_every = 8;
    enter_level_1(run, width);
    std::string faults;
    for (int n = 1; n <= levels; ++n) {
        run.act("start level " + std::to_string(n), [n] { start_level(n); })
            .wait_until("level " + std::to_string(n) + " in play", [n] { return level_settled(n); })
            .frames(8)
            .act("lay out level " + std::to_string(n), [n, width, &faults] {
                game::CScene_Level* scene = level_scene();
                ASSERT_NE(scene, nullptr);
                ASSERT_EQ(game::g_screen_width, width);
                const std::string found = e2e::layout_faults(*scene, width, 768);
                if (!found.empty())
                    faults += "level " + std::to_string(n) + ": " + found + "\n";
                // No window hides a cell the player must see or lay.
                const auto routes = route_cells(n);
                const std::string first_covered = e2e::covered_cells(*scene, routes);
                if (!first_covered.empty())
                    faults += "level " + std::to_string(n) + " first screen: " + first_covered + "\n";
                // The last screen of the level, where its final pipe comes.
                scroll_field_to(*scene->get_field(), true);
                const std::string last = last_screen_faults(*scene, width) + e2e::covered_cells(*scene, routes);
                if (!last.empty())
                    faults += "level " + std::to_string(n) + " last screen: " + last + "\n";
                scroll_field_to(*scene->get_field(), false);
                // The tape's frame and the press are among the windows.
                int bottom = 0;
                for (const e2e::Screen_Box& b : e2e::window_boxes(*scene))
                    bottom += b.name == "HUD_TAPE" || b.name == "HUD_PRESS";
                EXPECT_EQ(bottom, 2) << "level " << n;
            });
    }
    // Full screen turned on and off again (or off and on) during the last
    // level: the screen comes back as it was laid out.
    const int other = width == 1024 ? 1366 : 1024;
    run.act("the other width", [other] { use_width(other); })
        .frames(30)
        .act("back to the width", [width] { use_width(width); })
        .frames(60)
        .act("lay out the last level again", [width, levels, &faults] {
            game::CScene_Level* scene = level_scene();
            ASSERT_NE(scene, nullptr);
            const std::string found = e2e::layout_faults(*scene, width, 768);
            if (!found.empty())
                faults += "level " + std::to_string(levels) + " after a width switch and back: " + found + "\n";
        });
    run.close_game();
    EXPECT_EQ(run.play(), game::GAME_EXIT_CODE);
    EXPECT_FALSE(run.stuck()) << run.stuck_message();
    for (const std::string& failure : run.failures())
        ADD_FAILURE() << failure;
    EXPECT_EQ(faults, "");
}

// A rock (a one-cell obstacle other than a wall) on the screen with an
// empty neighbour where a one-cell piece of `type` fits at some turn: the
// rock, the neighbour and the turn; the rock's column is -1 when none.
struct Rock_Fit
{
    std::pair<int, int> rock{-1, -1}, free{-1, -1};
    int angle = 0;
};

Rock_Fit rock_with_fitting_neighbour(game::CScene_Level& scene, int type)
{
    game::gField& field = *scene.get_field();
    const game::gLevel_Data& data = *field.level_data();
    for (int y = 0; y < data.fieldHeight; ++y)
        for (int x = 0; x < data.fieldWidth; ++x) {
            const game::gLevel_Cell* cell = data.cell(x, y);
            if (!cell || cell->contentType != game::CONTENT_OBSTACLE || cell->obstacleType == game::OBSTACLE_3 ||
                game::obstacle_cell_count(cell->obstacleType) != 1)
                continue;
            const auto [cx, cy] = field.cell_centre(x, y);
            if (cx < 50.0f || cx > game::g_screen_width - 50.0f || cy < 160.0f || cy > 580.0f)
                continue;
            for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                const game::gLevel_Cell* next = data.cell(x + dx, y + dy);
                if (!next || next->contentType != game::CONTENT_EMPTY)
                    continue;
                const auto [nx, ny] = field.cell_centre(x + dx, y + dy);
                for (int angle = 0; angle < 360; angle += 90)
                    if (field.can_place({type, angle}, nx, ny))
                        return {{x, y}, {x + dx, y + dy}, angle};
            }
        }
    return {};
}

// A one-cell piece on the belt with a rock that has room for it beside it:
// the piece's key (0: none) and the rock.
std::pair<int, Rock_Fit> piece_for_a_rock(game::CScene_Level& scene)
{
    for (const auto& [key, piece] : scene.get_tape()->pieces())
        if (piece && game::pipe_cell_count(piece->type()) == 1)
            if (const Rock_Fit fit = rock_with_fitting_neighbour(scene, piece->type()); fit.rock.first != -1)
                return {key, fit};
    return {0, {}};
}

// The middle of the tape panel's call button.
KIX::KS_VECTOR2 call_button(game::CScene_Level& scene)
{
    auto* panel = scene.bottom().find("HUD_TAPE");
    auto* image =
        panel && panel->get_gui() ? dynamic_cast<KIX::KC_GUI_IMAGE*>(panel->get_gui()->find_by_id(1)) : nullptr;
    if (!image || !image->transform)
        return {-1.0f, -1.0f};
    const KIX::KS_VECTOR3 at = image->transform->world().pos;
    return {at.x + image->get_width() / 2 - 47.0f + 22.0f, at.y};
}

void point_at_cell(int x, int y)
{
    const auto [cx, cy] = level_scene()->get_field()->cell_centre(x, y);
    KIX::platform_post_mouse_move(static_cast<int>(cx), static_cast<int>(cy));
}

// The held piece's look: dimmed (grey, alpha 150) where it cannot be laid.
bool held_dim()
{
    const game::gPipe_Piece* held = level_scene()->held_pipe();
    return held && held->saved_color().argb() == 0x96646464u;
}

bool held_normal()
{
    const game::gPipe_Piece* held = level_scene()->held_pipe();
    return held && held->saved_color().argb() == 0xFFFFFFFFu;
}

// Every picture of the gauge drawn whole (not faded).
bool gauge_whole()
{
    KIX_GF::G_WINDOW* gauge = level_scene()->hud().find("HUD_WATER_INDICATOR");
    if (!gauge || !gauge->get_gui())
        return false;
    for (int id : {1, 3, 4, 6}) {
        auto* image = dynamic_cast<KIX::KC_GUI_IMAGE*>(gauge->get_gui()->find_by_id(id));
        if (!image || !image->sprite || (image->sprite->get_vertex_color(0) >> 24) != 0xFFu)
            return false;
    }
    return true;
}

KIX::KS_VECTOR2 gauge_centre()
{
    auto* gauge = level_scene()->hud().find("HUD_WATER_INDICATOR");
    auto* dial =
        gauge && gauge->get_gui() ? dynamic_cast<KIX::KC_GUI_IMAGE*>(gauge->get_gui()->find_by_id(1)) : nullptr;
    if (!dial || !dial->transform)
        return {-1.0f, -1.0f};
    const KIX::KS_VECTOR3 at = dial->transform->world().pos;
    return {at.x, at.y};
}

TEST_P(LevelScreens, PicturesOfTheLevelScreen)
{
    ASSERT_NE(KIX::g_on_main, nullptr);
    const int width = GetParam();
    const std::string shots = std::string(KIX_BUILD_DIR) + "/level-screens-" + std::to_string(width);
    e2e::GameScript run(shots);
    run.draw_every = 4;
    enter_level_1(run, width);
    run.wait_until("level 1's first piece", [] { return level_scene()->get_tape()->piece(1) != nullptr; })
        .frames(30)
        .shot("01-level-1-step-1", "level 1 at its first tutorial step");
    // A level's last screen (the far end of its scroll), then back.
    auto last_screen = [&run](int n) {
        run.act("level " + std::to_string(n) + "'s last screen",
                [] { scroll_field_to(*level_scene()->get_field(), true); })
            .frames(4)
            .shot("level-" + std::to_string(n) + "-last", "level " + std::to_string(n) + " on its last screen")
            .act("back to the first screen", [] { scroll_field_to(*level_scene()->get_field(), false); })
            .frames(4);
    };
    last_screen(1);
    for (int n : {2, 31, 45, 16}) {
        run.act("start level " + std::to_string(n), [n] { start_level(n); })
            .wait_until("level " + std::to_string(n) + " in play", [n] { return level_settled(n); })
            .frames(8)
            .shot("level-" + std::to_string(n), "level " + std::to_string(n) + " at the end of its intro");
        if (n == 2)
            last_screen(n);
    }

    // Level 16: the belt runs on under a pointer that moves over it, and
    // the gauge stays whole under the pointer.
    struct Belt
    {
        float first_x = 0.0f;
        int frames = 0;
    };
    auto belt = std::make_shared<Belt>();
    run.wait_until("a piece on its way along the belt",
                   [belt] {
                       game::gTape* tape = level_scene()->get_tape();
                       if (!tape->piece(1) || tape->piece(1)->position().x > tape->get_spawn_x() - 100.0f)
                           return false;
                       belt->first_x = tape->piece(1)->position().x;
                       return true;
                   })
        .wait_until("the pointer moving over the piece for a second",
                    [belt] {
                        const KIX::KS_VECTOR2 p = level_scene()->get_tape()->piece(1)->position();
                        KIX::platform_post_mouse_move(static_cast<int>(p.x) + (belt->frames % 2),
                                                      static_cast<int>(p.y));
                        return ++belt->frames >= 60;
                    })
        .check("the belt ran on under the pointer",
               [belt] { return level_scene()->get_tape()->piece(1)->position().x < belt->first_x - 30.0f; })
        .act("the pointer over the gauge",
             [] {
                 const KIX::KS_VECTOR2 g = gauge_centre();
                 KIX::platform_post_mouse_move(static_cast<int>(g.x), static_cast<int>(g.y));
             })
        .frames(8)
        .check("the gauge stays whole under the pointer", [] { return gauge_whole(); });

    // The belt filled to its end, a two-cell piece lying across it, the
    // pointer away.
    run.act("the pointer off the belt", [] { KIX::platform_post_mouse_move(500, 300); })
        .wait_until("a full belt with a two-cell piece",
                    [] {
                        game::CScene_Level* scene = level_scene();
                        game::gTape* tape = scene->get_tape();
                        if (tape->piece_count() >= 12) {
                            for (const auto& [key, piece] : tape->pieces())
                                if (game::pipe_cell_count(piece->type()) == 2)
                                    return true;
                            // Level 16's tape brings one two-cell kind among
                            // the rest: the belt's first piece makes room.
                            tape->take(tape->pieces().begin()->first);
                        }
                        const KIX::KS_VECTOR2 button = call_button(*scene);
                        tape->click_call_button_at(scene->clockMs, button.x, button.y);
                        return false;
                    })
        .frames(120)
        .check("every piece whole on the belt's picture and apart from its neighbours",
               [] {
                   game::CScene_Level* scene = level_scene();
                   const std::string found = e2e::belt_faults(*scene);
                   if (!found.empty())
                       ADD_FAILURE() << found;
                   return found.empty();
               })
        .check("a two-cell piece lies across the belt",
               [] {
                   for (const auto& [key, piece] : level_scene()->get_tape()->pieces())
                       if (game::pipe_cell_count(piece->type()) == 2)
                           return true;
                   return false;
               })
        .shot("full-tape", "the belt filled to its end, a two-cell piece across it: every piece whole and apart");

    // A piece in the hand over a rock and beside it.
    auto held = std::make_shared<Rock_Fit>();
    struct Scroll
    {
        std::pair<float, float> before;
        int stale_frames = 0;
    };
    auto scroll = std::make_shared<Scroll>();
    run.act("take a one-cell piece that fits beside a rock",
            [held] {
                game::CScene_Level* scene = level_scene();
                const auto [key, fit] = piece_for_a_rock(*scene);
                ASSERT_NE(key, 0) << "level 16 has a rock on the screen with room for a piece of the belt";
                *held = fit;
                const KIX::KS_VECTOR2 p = scene->get_tape()->piece(key)->position();
                kix_test::post_click(static_cast<int>(p.x), static_cast<int>(p.y));
            })
        .wait_until("a piece in the hand", [] { return level_scene()->dragging; })
        .act("over the rock", [held] { point_at_cell(held->rock.first, held->rock.second); })
        .frames(8)
        .check("it does not fit on the rock: dimmed", [] { return held_dim(); })
        .shot("held-on-rock", "a held piece over a rock where it does not fit: dimmed")
        .act("beside the rock, turned to fit",
             [held] {
                 level_scene()->held_pipe()->set_angle(static_cast<float>(held->angle));
                 point_at_cell(held->free.first, held->free.second);
             })
        .frames(8)
        .check("it fits beside the rock: its own look", [] { return held_normal(); })
        .shot("held-beside-rock", "the held piece beside the rock, where it fits")
        .act("the field scrolls under the still pointer",
             [scroll] {
                 game::gField* field = level_scene()->get_field();
                 scroll->before = field->cell_centre(0, 0);
                 field->scroll_to_furthest_connection();
             })
        .wait_until("the scroll ends, the look of the piece right for the cell under it in every frame",
                    [scroll] {
                        game::CScene_Level* scene = level_scene();
                        game::gField* field = scene->get_field();
                        const float x = static_cast<float>(KIX::g_mouse_pos->x);
                        const float y = static_cast<float>(KIX::g_mouse_pos->y);
                        const bool fits = field->can_place(game::shape_of(scene->held_pipe()), x, y);
                        if (fits != held_normal())
                            ++scroll->stale_frames;
                        return field->scroll_mode() == game::SCROLL_NONE;
                    })
        .check("the field moved", [scroll] { return level_scene()->get_field()->cell_centre(0, 0) != scroll->before; })
        .check("the look kept to the cell under the pointer", [scroll] { return scroll->stale_frames == 0; })
        .act("over the gauge with the piece",
             [] {
                 const KIX::KS_VECTOR2 g = gauge_centre();
                 KIX::platform_post_mouse_move(static_cast<int>(g.x), static_cast<int>(g.y));
             })
        .frames(8)
        .check("the gauge stays whole under a held piece", [] { return gauge_whole(); });

    // Level 31 scrolls up to its final pipe: the moment it comes whole into
    // view at the top, and the last screen.
    run.act("start level 31, the pointer away",
            [] {
                KIX::platform_post_mouse_move(300, 400);
                start_level(31);
            })
        .wait_until("level 31 in play", [] { return level_settled(31); })
        .wait_until("the field scrolled down until the final pipe is whole on the screen",
                    [] {
                        game::gField* field = level_scene()->get_field();
                        const auto final_cell = field->final_cell();
                        if (field->cell_centre(final_cell.first, final_cell.second).second >= 25.0f)
                            return true;
                        field->scroll_step(game::SIDE_DOWN, 600.0f);
                        return false;
                    })
        .frames(4)
        .shot("final-in-view", "level 31: the final pipe comes into view at the top, beside the gauge")
        .act("the last screen", [] { scroll_field_to(*level_scene()->get_field(), true); })
        .frames(4)
        .shot("final-last-screen", "level 31 on its last screen: the final pipe below the gauge")
        .close_game();

    EXPECT_EQ(run.play(), game::GAME_EXIT_CODE);
    EXPECT_FALSE(run.stuck()) << run.stuck_message();
    for (const std::string& failure : run.failures())
        ADD_FAILURE() << failure;
    std::printf("level screens at %d: %d pictures, index %s\n", width, run.shots_taken(), run.index_path().c_str());
}

// Ends the level's intro at once: its own scroll, stepped to the end.
void end_intro(game::gField& field)
{
    for (int step = 0; step < 100000; ++step)
        if (field.intro_scroll() == game::SCROLL_NONE)
            return;
}

// Lets the field's follow scroll come to rest: straight to its target, then
// the field's own update ends the scroll there.
void settle_follow(game::CScene_Level& scene)
{
    game::gField& field = *scene.get_field();
    if (field.scroll_mode() != game::SCROLL_FOLLOW)
        return;
    const int side = field.follow_direction();
    const bool vertical = side == game::SIDE_UP || side == game::SIDE_DOWN;
    const float ahead =
        vertical ? field.follow_target().second - field.origin_y() : field.follow_target().first - field.origin_x();
    const bool forward = side == game::SIDE_DOWN || side == game::SIDE_RIGHT ? ahead > 0.0f : ahead < 0.0f;
    if (forward)
        field.scroll_step(side, std::fabs(ahead) / KIX::g_frame_time);
    for (int step = 0; step < 100000 && field.scroll_mode() == game::SCROLL_FOLLOW; ++step)
        field.update(scene.clockMs);
}

// Plays one move of a route on the field, a placement by its cell (the
// point a pointer would name on a cell's centre is ambiguous for a two-cell
// piece while the field stands between whole pixels); "" when it is laid.
std::string lay(game::gField& field, const game::gSolution_Move& m)
{
    if (m.kind != game::MOVE_PLACE)
        return game::gLevel_Solution::play(field, m);
    const game::gPiece_Shape piece{m.type, m.angle};
    if (!field.can_place_at(piece, m.x, m.y) || !field.place_at(piece, m.x, m.y))
        return "it does not fit";
    field.check_equipment();
    return "";
}

// The levels whose routes are laid: every level, or those
// FLUMO_REST_VIEW_LEVELS names ("2,31": a quick look at a few).
std::vector<int> chosen_levels()
{
    std::vector<int> chosen;
    const char* wanted = std::getenv("FLUMO_REST_VIEW_LEVELS");
    const std::string list = wanted ? "," + std::string(wanted) + "," : "";
    for (int n = 1; n <= level_count(); ++n)
        if (list.empty() || list.find("," + std::to_string(n) + ",") != std::string::npos)
            chosen.push_back(n);
    return chosen;
}

// Each level is started afresh for each of its routes (the one it was
// designed round and its shortest solution), its intro ended at once, and
// the route's moves are laid in order straight onto the field by the
// game's own placement, completion and destruction: the tape, the pointer
// and the tutorial's gates on levels 1 and 2 play no part (the tutorial
// never moves the field, so the views are a player's). After each move the
// field's follow scroll comes to rest where it takes a player. At the first
// screen and at every such rest no HUD window (pause, gauge, money counter,
// the bonus buttons and markers while shown) lies over a cell the player
// must see or lay. One line per window and cell in the failure:
//   level N at WIDTH, KIND route, after move I (MOVE): WINDOW [box] over CELL [box]
TEST_P(LevelScreens, EveryViewTheRoutesRestOnLeavesTheNeededCellsClear)
{
    ASSERT_NE(KIX::g_on_main, nullptr);
    const int width = GetParam();
    const std::vector<int> levels = chosen_levels();
    ASSERT_FALSE(levels.empty()) << "the build makes the levels and their solutions; FLUMO_REST_VIEW_LEVELS names some";
    e2e::GameScript run;
    run.draw_every = 8;
    enter_level_1(run, width);
    std::string problems;
    std::vector<std::string> faults;
    for (int n : levels) {
        const auto routes = route_cells(n);
        for (const Route_Kind& kind : ROUTE_KINDS) {
            const std::string view =
                "level " + std::to_string(n) + " at " + std::to_string(width) + ", " + kind.name + " route, ";
            run.act("start level " + std::to_string(n) + " for its " + kind.name + " route",
                    [n] {
                        start_level(n);
                        end_intro(*level_scene()->get_field());
                    })
                .wait_until("level " + std::to_string(n) + " in play", [n] { return level_settled(n); })
                .act("lay level " + std::to_string(n) + "'s " + kind.name + " route",
                     [n, kind, view, routes, &faults, &problems] {
                         game::CScene_Level* scene = level_scene();
                         ASSERT_NE(scene, nullptr);
                         ASSERT_GT(KIX::g_frame_time, 0.0f);
                         game::gField& field = *scene->get_field();
                         // Not the bottom panel: the follow scroll's rule
                         // brings the rows past the furthest open connection
                         // down to its edge.
                         auto look = [&](const std::string& when) {
                             for (const std::string& fault : e2e::covered_cell_list(*scene, routes, false))
                                 faults.push_back(view + when + ": " + fault);
                         };
                         look("at the first screen");
                         const game::gLevel_Solution moves = route(n, kind);
                         for (size_t i = 0; i < moves.moves.size(); ++i) {
                             const game::gSolution_Move& m = moves.moves[i];
                             const std::string when = "after move " + std::to_string(i + 1) + " (" +
                                                      game::gLevel_Solution::move_text(m) + ")";
                             if (const std::string refused = lay(field, m); !refused.empty()) {
                                 problems += view + when + ": " + refused + "\n";
                                 return;
                             }
                             // A destruction leaves the scroll to the scene,
                             // which follows the open connections after it
                             // as after a placement.
                             field.scroll_to_furthest_connection();
                             settle_follow(*scene);
                             look(when);
                         }
                         if (!field.is_complete())
                             problems += view + "the level is not complete after its last move\n";
                     });
        }
    }
    run.close_game();
    EXPECT_EQ(run.play(), game::GAME_EXIT_CODE);
    EXPECT_FALSE(run.stuck()) << run.stuck_message();
    for (const std::string& failure : run.failures())
        ADD_FAILURE() << failure;
    EXPECT_EQ(problems, "");
    if (!faults.empty()) {
        std::string lines;
        for (const std::string& fault : faults)
            lines += fault + "\n";
        ADD_FAILURE() << faults.size() << " windows over needed cells where the view rests:\n" << lines;
    }
}

// Pictures of views play rests on, in build/level-rest-views-<width>: at
// 1024 level 1 with its left column laid up to (6,7) and level 2 after its
// first placement and after its corner at (6,18); at 1366 level 31 a
// quarter and half way up its designed route. Headless the wide pictures
// hold only their left 1024 columns (see the top of this file for Xvfb).
TEST_P(LevelScreens, PicturesOfViewsPlayRestsOn)
{
    ASSERT_NE(KIX::g_on_main, nullptr);
    const int width = GetParam();
    e2e::GameScript run(std::string(KIX_BUILD_DIR) + "/level-rest-views-" + std::to_string(width));
    run.draw_every = 4;
    enter_level_1(run, width);
    // Lays level n's designed route up to the move that `last` picks
    // (its index among the moves, -1 for none) and pictures the view.
    auto view = [&run](int n, const std::string& name, std::function<int(const game::gLevel_Solution&)> last) {
        run.act("start level " + std::to_string(n),
                [n] {
                    start_level(n);
                    end_intro(*level_scene()->get_field());
                })
            .wait_until("level " + std::to_string(n) + " in play", [n] { return level_settled(n); })
            .act("lay level " + std::to_string(n) + " to " + name,
                 [n, last] {
                     game::CScene_Level* scene = level_scene();
                     const game::gLevel_Solution moves = route(n, ROUTE_KINDS[0]);
                     const int upto = last(moves);
                     ASSERT_GE(upto, 0) << "level " << n;
                     for (int i = 0; i <= upto; ++i) {
                         ASSERT_EQ(lay(*scene->get_field(), moves.moves[static_cast<size_t>(i)]), "");
                         scene->get_field()->scroll_to_furthest_connection();
                         settle_follow(*scene);
                     }
                 })
            .frames(6)
            .shot(name, "level " + std::to_string(n) + ": " + name);
    };
    auto at = [](int x, int y) {
        return [x, y](const game::gLevel_Solution& s) {
            for (size_t i = 0; i < s.moves.size(); ++i)
                if (s.moves[i].x == x && s.moves[i].y == y)
                    return static_cast<int>(i);
            return -1;
        };
    };
    if (width == 1024) {
        view(1, "level-1-left-column-to-6-7", at(6, 7));
        view(2, "level-2-first-placement", [](const game::gLevel_Solution&) { return 0; });
        view(2, "level-2-corner-at-6-18", at(6, 18));
    } else {
        view(31, "level-31-quarter-way", [](const game::gLevel_Solution& s) { return int(s.moves.size()) / 4; });
        view(31, "level-31-half-way", [](const game::gLevel_Solution& s) { return int(s.moves.size()) / 2; });
    }
    run.close_game();
    EXPECT_EQ(run.play(), game::GAME_EXIT_CODE);
    EXPECT_FALSE(run.stuck()) << run.stuck_message();
    for (const std::string& failure : run.failures())
        ADD_FAILURE() << failure;
}

INSTANTIATE_TEST_SUITE_P(Widths, LevelScreens, ::testing::Values(1024, 1366));

}  // namespace
