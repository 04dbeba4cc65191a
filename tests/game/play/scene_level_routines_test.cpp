// The level scene's routines that nothing in the game calls, tried in the
// real game, headless, on the generated data: on level 5 the current
// profile's statistics are read by number, the water is let go at once
// during the intro, the game jumps to level 4 (the same scene restarted on
// it) and back, and the close-up window of pack 1, opened by hand, is put
// away with its pictures. No shipped level is a loose file; a loose file
// beside a level pack is found.
//
// The script runs from the probe the game calls after every update, so it
// follows the frames, never the wall clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/SERVICE/repository.h"
#include "engine/SERVICE/repository_resource.h"
#include "framework/window_manager.h"
#include "game/model/game_globals.h"
#include "game/model/level_check.h"
#include "game/model/level_description.h"
#include "game/model/level_phases.h"
#include "game/model/players.h"
#include "game/play/field.h"
#include "game/screens/hud_windows.h"
#include "tests/engine/platform/files_test_fixture.h"
#include "tests/game/play/whole_game_fixture.h"

namespace {

constexpr int FRAME_LIMIT = 3000;  // a stuck script ends the run instead of hanging
constexpr int SETTLE_FRAMES = 30;
const char* const SPLASH_FRAME = "graphics/main/backs splash1.png";  // shown by the close-up alone

struct Script
{
    int step = 0;
    int frames = 0;
    int waited = 0;
    bool gave_up = false;
    bool started = false;
    std::vector<int> statistics;  // for t = -1, 0, 1, 7, 18, 19, then t = 1 without a profile
    int loose_levels = -1;        // shipped levels found as loose files
    bool intro_when_poured = false;
    bool water_poured = false, follows = false, inscription_shown = false;
    bool same_scene = false;
    int level_after_jump = 0;
    bool level_4_read = false;
    bool water_after_jump = true;
    int phase_after_jump = -1;
    bool close_up_open = false, close_up_loaded = false, splash_loaded_before = false;
    bool close_up_leaving = false, close_up_unloaded = false, splash_loaded_after = true;
    bool finish_after_close_up = false;
};

Script& script()
{
    static Script state;
    return state;
}

using play_test::level_scene;

bool settled()
{
    Script& s = script();
    if (++s.waited < SETTLE_FRAMES)
        return false;
    s.waited = 0;
    return true;
}

bool texture_loaded(const char* name)
{
    const KIX::KS_RESOURCE* record = KIX::g_repository->find(name);
    return record && record->loaded;
}

KIX_GF::G_WINDOW* close_up_window() { return level_scene()->close_up().find("CLOSE_UP_PACK_1"); }

void probe()
{
    Script& s = script();
    if (play_test::give_up_after(FRAME_LIMIT, s.frames, s.gave_up))
        return;
    if (game::g_loading_screen_active || !game::g_game_ready)
        return;
    game::gPlayers* players = game::fGetPlayers();
    switch (s.step) {
    case 0:
        if (!players->current)
            players->current = game::create_player(L"Tess");
        if (!players->current)
            return;
        for (int t = 1; t <= game::TROPHY_COUNT; ++t)
            players->current->trophy_stats[static_cast<size_t>(t - 1)] = 100 + t;
        game::g_current_level = 5;
        s.started = game::fGetApplication()->start_level();
        s.step = 1;
        return;
    case 1:
    {  // the intro of level 5
        game::CScene_Level* scene = level_scene();
        if (!scene)
            return;
        for (int t : {-1, 0, 1, 7, 18, 19})
            s.statistics.push_back(scene->statistic(t));
        game::gPlayer_Flumo* kept = players->current;
        players->current = nullptr;
        s.statistics.push_back(scene->statistic(1));
        players->current = kept;
        s.loose_levels = 0;
        for (int n = 1; n <= 45; ++n)
            s.loose_levels += game::CScene_Level::level_file_exists(n) ? 1 : 0;

        s.intro_when_poured = scene->phase == game::SCENE_PHASE_INTRO;
        scene->start_water_now();
        s.water_poured = scene->get_field()->water_running();
        s.follows = scene->get_field()->scroll_mode() == game::SCROLL_FOLLOW;
        auto* inscription =
            dynamic_cast<game::HUD_PANEL_WATER_INSCRIPTION*>(scene->hud().find("HUD_WATER_INSCRIPTION"));
        s.inscription_shown = inscription && inscription->phase != 0;
        s.step = 2;
        return;
    }
    case 2:
    {  // to level 4: the same scene, restarted on it
        game::CScene_Level* scene = level_scene();
        if (!scene || !settled())
            return;
        scene->jump_to_level(4);
        s.same_scene = level_scene() == scene;
        s.level_after_jump = game::g_current_level;
        if (!s.same_scene)
            return;
        game::gLevel_Description four;
        const game::gLevel_Data& shown = scene->get_level()->data();
        s.level_4_read = game::load_checked_level(four, 4).empty() && four.data().fieldWidth == shown.fieldWidth &&
                         four.data().fieldHeight == shown.fieldHeight &&
                         four.data().timeFor3Stars == shown.timeFor3Stars &&
                         four.data().timeFor2Stars == shown.timeFor2Stars;
        s.water_after_jump = scene->get_field()->water_running();
        s.phase_after_jump = scene->phase;
        s.step = 3;
        return;
    }
    case 3:
    {  // back to level 5, its close-up opened by hand, then put away
        game::CScene_Level* scene = level_scene();
        if (!scene || !settled())
            return;
        scene->jump_to_level(5);
        scene = level_scene();
        if (!scene)
            return;
        scene->show_close_up();
        KIX_GF::G_WINDOW* window = close_up_window();
        s.close_up_open = window && scene->close_up().is_open("CLOSE_UP_PACK_1");
        s.close_up_loaded = window && window->is_loaded();
        s.splash_loaded_before = texture_loaded(SPLASH_FRAME);
        scene->unload_close_up();
        s.close_up_leaving =
            window && window->get_state() != KIX_GF::WS_OPENED && window->get_state() != KIX_GF::WS_OPENING;
        s.close_up_unloaded = window && !window->is_loaded();
        s.splash_loaded_after = texture_loaded(SPLASH_FRAME);
        s.step = 4;
        return;
    }
    case 4:
        // The close-up's end leads on to the finish panel, as after a close-up played whole.
        if (!settled())
            return;
        s.finish_after_close_up = KIX_GF::fGetWindows()->is_open("WINDOW_FINISH");
        KIX::platform_post_window_message(KIX::WINDOW_MSG_CLOSE);
        s.step = 5;
        return;
    default:
        return;
    }
}

struct SceneLevelRoutines : play_test::WholeGameTest
{};

TEST_F(SceneLevelRoutines, StatisticsWaterJumpsAndTheCloseUpPutAway)
{
    run_game(&probe);
    const Script& s = script();
    ASSERT_FALSE(s.gave_up) << "the script stopped at step " << s.step;
    EXPECT_TRUE(s.started);
    EXPECT_EQ(s.statistics, (std::vector<int>{0, 0, 101, 107, 118, 0, 0}));
    EXPECT_EQ(s.loose_levels, 0) << "the shipped levels are in their pack";

    EXPECT_TRUE(s.intro_when_poured);
    EXPECT_TRUE(s.water_poured);
    EXPECT_TRUE(s.follows) << "the field scrolls on to where the intro ends";
    EXPECT_TRUE(s.inscription_shown);

    EXPECT_EQ(s.level_after_jump, 4);
    EXPECT_TRUE(s.same_scene);
    EXPECT_TRUE(s.level_4_read) << "the scene plays level 4 now";
    EXPECT_FALSE(s.water_after_jump);
    EXPECT_EQ(s.phase_after_jump, game::SCENE_PHASE_INTRO);

    EXPECT_TRUE(s.close_up_open);
    EXPECT_TRUE(s.close_up_loaded);
    EXPECT_TRUE(s.splash_loaded_before);
    EXPECT_TRUE(s.close_up_leaving);
    EXPECT_TRUE(s.close_up_unloaded);
    EXPECT_FALSE(s.splash_loaded_after) << "the close-up's own pictures went back";
    EXPECT_TRUE(s.finish_after_close_up);
}

// A level file lying loose under the data root is found; one inside a level
// pack of the same path is not.
struct LevelFileExists : kix_test::DataRootTest
{};

TEST_F(LevelFileExists, OnlyALooseFileCounts)
{
    put("xml/Levels/level_7.xml", "<level/>");
    EXPECT_TRUE(game::CScene_Level::level_file_exists(7));
    EXPECT_FALSE(game::CScene_Level::level_file_exists(8));
    std::filesystem::remove_all(data + "xml/Levels");
    put_zip("xml/Levels", {{"level_7.xml", "<level/>"}});
    EXPECT_FALSE(game::CScene_Level::level_file_exists(7));
}

}  // namespace
