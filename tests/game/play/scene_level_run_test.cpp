// Levels played from the intro scroll to the finish panel in the real game,
// headless, only through the mouse: a short fixture level (standing in for
// level 3 of a copy of the generated data) and level 1 of the real set. The
// level player takes belt pieces, turns and places them, blows up a rock,
// completes the last cell and feeds the press; the test then checks the
// stars, the score, the money, the profile's record, the trophy statistics
// and stat.txt against what the scene counted, and that no trophy popup is
// left standing behind the finish panel.
//
// The game's clock is replaced by one that moves only with the game loop
// (its frame pacing sleeps and its readings), so every frame is about a
// 60th of a second of game time however slow the machine is.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <thread>
#include <vector>

#include "engine/SERVICE/game.h"
#include "engine/core/callback.h"
#include "engine/core/random_source.h"
#include "engine/platform/clock.h"
#include "engine/platform/hooks.h"
#include "engine/platform/main_window.h"
#include "engine/platform/sdl_events.h"
#include "framework/window_manager.h"
#include "game/app/application.h"
#include "game/app/game_hooks.h"
#include "game/app/startup_files.h"
#include "game/build_settings.h"
#include "game/model/config.h"
#include "game/model/game_globals.h"
#include "game/model/level_phases.h"
#include "game/model/level_results.h"
#include "game/model/level_statistics.h"
#include "game/model/player_flumo.h"
#include "game/model/players.h"
#include "game/model/save_folder.h"
#include "game/play/scene_level.h"
#include "game/play/tutorial.h"
#include "game/screens/finish_panel.h"
#include "support/level_player.h"
#include "support/post_click.h"
#include "support/scoped_data_root.h"
#include "support/temp_folder.h"
#include "tests/game/play/whole_game_fixture.h"
#include "tools/packzip/zip_writer.h"

namespace {

namespace fs = std::filesystem;

constexpr int FRAME_LIMIT = 60 * 60 * 6;  // six minutes of game time: a stuck run ends
constexpr int FIXTURE_LEVEL = 3;

// The clock moves only by the main thread: by its sleeps, and by a
// millisecond at each reading, so that a wait shorter than a millisecond
// (which sleeps for nothing) still ends.
std::atomic<unsigned> g_now{100000};
std::thread::id g_main_thread;

unsigned fake_clock() { return std::this_thread::get_id() == g_main_thread ? g_now++ : g_now.load(); }

void fake_sleep(int ms)
{
    if (std::this_thread::get_id() == g_main_thread)
        g_now += static_cast<unsigned>(ms);
    else
        KIX::clock_real_sleep(ms);
}

struct gRun
{
    int level = 0;
    game::gLevel_Solution solution;
    std::unique_ptr<kix_test::gLevel_Player> player;
    int step = 0;
    int frames = 0;
    bool gave_up = false;
    bool finished = false;  // the finish panel opened
    int money_before = 0;
    std::array<int, game::TROPHY_COUNT> stats_before{};
    // Copied when the finish panel opens.
    game::gLevel_Results results;
    game::gFinish_Results panel;
    int water_ms = 0;
    int completions = 0, destructions = 0, crushes = 0, clock_ms = 0;
    int solved_clock_ms = -1;  // the scene's clock at the first look after the level was solved
    int money_after = 0, level_score = 0, level_stars = 0;
    std::array<int, game::TROPHY_COUNT> stats_after{};
    int preset_trophy = 0;  // a statistic set to its first rank less this many before play
    int preset_short = 0;
    // The profile's completion bonuses spent once the level has started,
    // as two earlier tries of a tutorial level leave them.
    bool no_completions = false;
    bool completions_emptied = false;
    // The tutorial's steps in the order they were shown (each change of the
    // step shown), and where the final pipe stood when step 7 came.
    std::vector<int> tutorial_steps;
    int shown_step = 0;
    float final_centre_y_at_7 = -1.0f;
    int tutorial_hold = 0;  // frames the player waits for a tutorial picture
    // Level 1 started again once step 7 has ended and its other conditions
    // (the final pipe in view, more than two pipes laid) have held in play
    // for a second; the pipes counted toward step 7 just after the restart,
    // and the frames step 7 stood shown though already done.
    bool restart_after_7 = false;
    int step7_gate_open_frames = 0;
    bool restarted = false;
    int pipes_counted_before_restart = -1;
    int pipes_counted_after_restart = -1;
    int step7_shown_when_done = 0;
    bool trophy_shown = false;           // a trophy popup opened during the run
    bool trophy_left_at_finish = false;  // one still stood (not closing) when the finish panel opened
    std::string problem;
    // Screenshots (only when FLUMO_SCENE_SHOTS names a folder; run under Xvfb).
    std::string shots;
    int shots_width = 1024;  // FLUMO_SCENE_SHOTS_WIDTH=1366 gives the wide layout
    int shot_stage = 0;
    int stage_frames = 0;
};

gRun& run()
{
    static gRun state;
    return state;
}

using play_test::level_scene;

void record_finish(game::CScene_Level& scene)
{
    gRun& r = run();
    r.finished = true;
    r.results = scene.results;
    if (auto* panel = dynamic_cast<game::SG_FINISH_PANEL*>(KIX_GF::fGetWindows()->find("WINDOW_FINISH")))
        r.panel = panel->results;
    r.water_ms = scene.waterMs;
    r.completions = scene.completionsUsed;
    r.destructions = scene.destructionsUsed;
    r.crushes = scene.pressCrushes;
    r.clock_ms = scene.clockMs;
    const game::gPlayer_Flumo* p = game::fGetPlayers()->current;
    r.money_after = p->money;
    r.level_score = p->level_score(r.level);
    r.level_stars = p->level_stars(r.level);
    r.stats_after = p->trophy_stats;
    const KIX_GF::G_WINDOW* trophy = scene.hud().find_open("HUD_TROPHY");
    r.trophy_left_at_finish = trophy && trophy->get_state() != KIX_GF::WS_CLOSING;
}

// The wide layout, as a full-screen player on a wide desktop has it; the
// window takes the logical size, so that a 1366 wide X screen shows it all.
void use_wide_layout(game::gPlayer_Flumo& player)
{
    KIX::window_set_desktop_size(1366, 768);
    game::g_widescreen = true;
    player.full_screen = true;
    game::apply_player_settings(&player);
    KIX::g_game->set_display_mode(1366, 768, false, true);
}

// The X screen into the shots folder, through ImageMagick's import.
void capture(const std::string& name)
{
    const std::string path = run().shots + "/" + name;
    char arg0[] = "import", arg1[] = "-window", arg2[] = "root";
    std::string out = path;
    char* argv[] = {arg0, arg1, arg2, out.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, "import", nullptr, nullptr, argv, environ) == 0)
        waitpid(child, nullptr, 0);
}

// Draws every frame from now on, so that the screen holds the present frame
// when a shot is taken.
void draw_every_frame() { KIX::g_game->render_limit = 60; }

// The screenshots' script on top of the play: a picture of the intro
// scroll; with the last moves still to play, the player waits for the water
// to start by itself (the gauge has run down) and the water is pictured
// three seconds later; the pause button is clicked and the pause window
// shown; then play goes on through the scroll to the pack picture, the
// close-up while its picture grows and while its jet plays, and the finish
// panel. True while it holds the player back.
bool take_shots(game::CScene_Level& scene)
{
    gRun& r = run();
    ++r.stage_frames;
    const auto next_stage = [&r](int stage) {
        r.shot_stage = stage;
        r.stage_frames = 0;
    };
    switch (r.shot_stage) {
    case 0:
        if (scene.phase != game::SCENE_PHASE_INTRO) {
            next_stage(1);
            return false;
        }
        if (r.stage_frames == 50)
            draw_every_frame();
        if (r.stage_frames == 60) {
            capture("scene3-intro.png");
            KIX::g_game->render_limit = 4;
        }
        return false;
    case 1:
        if (r.player->remaining() > 3)
            return false;
        if (!scene.get_field()->water_running())
            return true;
        draw_every_frame();
        next_stage(2);
        return true;
    case 2:
        if (r.stage_frames < 180)
            return true;
        capture("scene3-play.png");
        next_stage(3);
        return true;
    case 3:
        kix_test::post_click(42, 42);  // the pause button
        next_stage(4);
        return true;
    case 4:
        if (r.stage_frames < 60)
            return true;
        capture("scene3-pause.png");
        KIX_GF::fGetWindows()->close("WINDOW_PAUSE");
        game::fGetApplication()->resume_level();
        KIX::g_game->render_limit = 4;
        next_stage(5);
        return true;
    case 5:
        // The water has filled the network; the field scrolls to the pack
        // picture.
        if (scene.phase != game::SCENE_PHASE_FINISHED || scene.get_field()->scroll_mode() != game::SCROLL_FOLLOW)
            return false;
        draw_every_frame();
        next_stage(6);
        return false;
    case 6:
        if (r.stage_frames == 120)
            capture("scene3-scroll.png");
        if (scene.phase == game::SCENE_PHASE_CLOSE_UP)
            next_stage(7);
        return false;
    case 7:
        if (r.stage_frames == 40)
            capture("scene3-closeup-open.png");
        if (r.stage_frames == 150)
            capture("scene3-closeup.png");
        return false;
    default:
        return false;
    }
}

// Notes each tutorial step as it shows; with a shots folder, pictures steps
// 6 and 7 once their card has opened. True while it holds the player back.
bool follow_tutorial(game::CScene_Level& scene)
{
    gRun& r = run();
    if (r.tutorial_hold > 0) {
        if (--r.tutorial_hold == 0) {
            capture("tutorial-step" + std::to_string(r.shown_step) + "-" + std::to_string(r.shots_width) + ".png");
            KIX::g_game->render_limit = 4;
        }
        return true;
    }
    if (!game::g_tutorial_running || !scene.get_tutorial())
        return false;
    const int step = scene.get_tutorial().step();
    if (step == r.shown_step)
        return false;
    r.shown_step = step;
    if (step == 100)  // between steps: nothing shown
        return false;
    r.tutorial_steps.push_back(step);
    if (step == 7) {
        const auto [x, y] = scene.get_field()->final_cell();
        r.final_centre_y_at_7 = scene.get_field()->cell_centre(x, y).second;
    }
    if (!r.shots.empty() && (step == 6 || step == 7)) {
        draw_every_frame();
        r.tutorial_hold = 60;
        return true;
    }
    return false;
}

// True while it takes the frame: with step 7 ended and its other conditions
// held for a second, the level is started again from its pause window's
// way, and played again from its first move.
bool restart_once_step_7_ended(game::CScene_Level& scene)
{
    gRun& r = run();
    game::gTutorial_Link& tutorial = scene.get_tutorial();
    // Ended by a pipe and put up again in the same update, it never shows
    // as a change of step: only as step 7 standing though done.
    if (tutorial.step() == 7 && tutorial.is_step_done(7))
        ++r.step7_shown_when_done;
    if (scene.phase != game::SCENE_PHASE_PLAYING)
        return false;
    if (r.restarted) {
        if (r.pipes_counted_after_restart < 0)
            r.pipes_counted_after_restart = game::g_tutorial_pipes_placed;
        return false;
    }
    if (!tutorial.is_step_done(7) || tutorial.step() != game::gTutorial::NO_STEP ||
        !scene.get_field()->final_cell_visible() || game::g_tutorial_pipes_placed <= 2)
        return false;
    if (++r.step7_gate_open_frames < 60 || !r.player->idle() || scene.dragging)
        return false;
    r.pipes_counted_before_restart = game::g_tutorial_pipes_placed;
    game::fGetApplication()->restart_level();
    r.player = std::make_unique<kix_test::gLevel_Player>(r.solution, kix_test::posted_input());
    r.restarted = true;
    return true;
}

void probe()
{
    gRun& r = run();
    if (++r.frames > FRAME_LIMIT && !r.gave_up) {
        r.gave_up = true;
        KIX::platform_post_window_message(KIX::WINDOW_MSG_CLOSE);
        return;
    }
    if (game::g_loading_screen_active || !game::g_game_ready)
        return;
    switch (r.step) {
    case 0:
    {
        // Frames are drawn a few times a second of game time only: the
        // rules run every frame, and the drawing costs most of a frame on a
        // software renderer.
        KIX::g_game->render_limit = 4;
        game::gPlayers* players = game::fGetPlayers();
        if (!players->current)
            players->current = game::create_player(L"Runa");
        if (!players->current)
            return;
        if (r.shots_width == 1366)
            use_wide_layout(*players->current);
        if (r.preset_trophy)
            players->current->trophy_stats[r.preset_trophy - 1] =
                game::gLevel_Statistics::condition(r.preset_trophy, 1) - r.preset_short;
        r.money_before = players->current->money;
        r.stats_before = players->current->trophy_stats;
        game::g_current_level = r.level;
        // The menus before the level draw from the game's random source as
        // many times as frames pass while the loading job runs, and that
        // depends on the machine: the same seed here gives every run the
        // same tape.
        KIX::KC_RANDOM_SOURCE::game().seed(KIX::KC_RANDOM_SOURCE::FIXED_SEED);
        r.step = game::fGetApplication()->start_level() ? 1 : 3;
        return;
    }
    case 1:
    {
        game::CScene_Level* scene = level_scene();
        if (!scene) {
            r.step = 3;
            return;
        }
        if (r.no_completions && !r.completions_emptied) {
            if (game::gPlayer_Flumo* p = game::fGetPlayers()->current)
                p->completion_bonuses = 0;
            scene->refresh_hud_counters();
            r.completions_emptied = true;
        }
        r.trophy_shown = r.trophy_shown || scene->hud().is_open("HUD_TROPHY");
        if (scene->phase != game::SCENE_PHASE_PLAYING && scene->phase != game::SCENE_PHASE_INTRO &&
            r.solved_clock_ms < 0)
            r.solved_clock_ms = scene->clockMs;
        if (KIX_GF::fGetWindows()->is_open("WINDOW_FINISH")) {
            if (!r.shots.empty() && ++r.stage_frames < 400)
                return;
            if (!r.shots.empty()) {
                KIX::g_game->render_limit = 60;
                if (r.shot_stage < 10) {
                    r.shot_stage = 10;
                    return;
                }
                capture("scene3-finish.png");
            }
            record_finish(*scene);
            r.step = 2;
            return;
        }
        if (follow_tutorial(*scene))
            return;
        if (r.restart_after_7 && restart_once_step_7_ended(*scene))
            return;
        if (!r.shots.empty() && r.level > 2 && take_shots(*scene))
            return;
        r.player->step(*scene);
        if (!r.player->problem().empty()) {
            r.problem = r.player->problem();
            r.step = 3;
        }
        return;
    }
    case 2:
    case 3:
        KIX::platform_post_window_message(KIX::WINDOW_MSG_CLOSE);
        r.step = 4;
        return;
    default:
        return;
    }
}

struct SceneLevelPlay : ::testing::Test
{
    kix_test::SCOPED_ENGINE_GLOBALS globals;  // the working folder too
    kix_test::TempFolder user;
    kix_test::TempFolder work;
    KIX::KIX_CLOCK_FUNC old_clock = nullptr;
    KIX::KIX_SLEEP_FUNC old_sleep = nullptr;
    int shots_width = 1024;

    void SetUp() override
    {
        setenv("XDG_DATA_HOME", user.path.c_str(), 1);
        g_main_thread = std::this_thread::get_id();
        old_clock = KIX::clock_set_source(&fake_clock);
        old_sleep = KIX::clock_set_sleep(&fake_sleep);
    }
    void TearDown() override
    {
        KIX::clock_set_source(old_clock);
        KIX::clock_set_sleep(old_sleep);
        data_root.reset();
        play_test::end_of_run_cleanup(globals);
    }

    // A copy of the generated data whose level pack holds the fixture level
    // as level `n` beside the generated others.
    void data_with_fixture_level(int n)
    {
        const fs::path resources = fs::path(work.path) / "Resources";
        fs::copy(fs::path(KIX_BUILD_DIR) / "Resources", resources, fs::copy_options::recursive);
        std::vector<packzip::ZIP_ENTRY> entries;
        for (int level = 1; level <= 45; ++level) {
            const std::string name = "level_" + std::to_string(level) + ".xml";
            const fs::path source = level == n ? fs::path(KIX_TEST_SOURCE_DIR) / "levels/run_level.xml"
                                               : fs::path(KIX_BUILD_DIR) / "data_stage/levels/Levels" / name;
            entries.push_back({"Levels/" + name, kix_test::read_text_file(source.string())});
        }
        fs::remove(resources / "xml/Levels");
        ASSERT_TRUE(packzip::write_zip((resources / "xml/Levels").string(), entries, game::archive_password()));
        // For this run only: TearDown points the file system back.
        data_root = std::make_unique<kix_test::SCOPED_DATA_ROOT>(resources.string());
    }

    std::unique_ptr<kix_test::SCOPED_DATA_ROOT> data_root;

    bool no_completions = false;
    bool restart_after_7 = false;

    void play(int level, const std::string& solution_path, const std::string& shots = "", int preset_trophy = 0,
              int preset_short = 0)
    {
        gRun& r = run();
        r = gRun{};
        r.no_completions = no_completions;
        r.restart_after_7 = restart_after_7;
        r.preset_trophy = preset_trophy;
        r.shots_width = shots_width;
        r.preset_short = preset_short;
        r.level = level;
        r.shots = shots;
        std::string error;
        r.solution = kix_test::load_solution(solution_path, &error);
        ASSERT_FALSE(r.solution.moves.empty()) << error;
        r.player = std::make_unique<kix_test::gLevel_Player>(r.solution, kix_test::posted_input());
        ASSERT_NE(KIX::g_on_main, nullptr);
        game::set_game_frame_probe(&probe);
        EXPECT_EQ(KIX::callback_invoke(KIX::g_on_main, nullptr), game::GAME_EXIT_CODE);
        game::set_game_frame_probe(nullptr);
        ASSERT_FALSE(r.gave_up) << "stuck at step " << r.step << " with " << r.player->remaining() << " moves left";
        ASSERT_TRUE(r.problem.empty()) << r.problem;
        ASSERT_TRUE(r.finished) << "the finish panel never opened";
    }

    // What every finished run must show, whatever the tape brought.
    void check_common(bool exact_rewards)
    {
        const gRun& r = run();
        // The finish panel stands alone: no trophy popup is left behind it.
        EXPECT_FALSE(r.trophy_left_at_finish);
        const game::gLevel_Results& res = r.results;
        // The finish panel holds a copy of the scene's results.
        EXPECT_EQ(r.panel.score, res.score);
        EXPECT_EQ(r.panel.stars, res.stars);
        EXPECT_EQ(r.panel.money_collected, res.moneyCollected);
        EXPECT_EQ(r.panel.money_offered, res.specialMoney);
        // The profile's record of the level.
        EXPECT_EQ(r.level_score, res.score);
        EXPECT_EQ(r.level_stars, res.stars);
        EXPECT_EQ(res.bonusesUsed, r.completions + r.destructions);
        EXPECT_EQ(r.completions, r.player->completed);
        EXPECT_EQ(r.destructions, r.player->destruction_hits);
        EXPECT_EQ(res.pressDrops, r.player->pressed);
        // Pipes placed counts the completion's pipe too; crushed counts each
        // pipe once, when the press has crushed it.
        const auto stat = [&](int t) { return r.stats_after[t - 1] - r.stats_before[t - 1]; };
        EXPECT_EQ(stat(game::TROPHY_PIPES_PLACED), r.player->placed + r.player->completed);
        EXPECT_EQ(stat(game::TROPHY_COMPLETIONS_USED), r.completions);
        EXPECT_EQ(stat(game::TROPHY_DESTRUCTIONS_USED), r.destructions);
        EXPECT_EQ(stat(game::TROPHY_PIPES_CRUSHED), r.crushes);
        EXPECT_LE(r.crushes, r.player->pressed);
        // The money: what the level paid, and every trophy rank reached.
        int rewards = 0;
        for (int t = 1; t <= game::TROPHY_COUNT; ++t)
            for (int rank = game::gLevel_Statistics::rank(t, r.stats_before[t - 1]) + 1;
                 rank <= game::gLevel_Statistics::rank(t, r.stats_after[t - 1]); ++rank)
                rewards += game::fGetConfig()->get_int("trophy_" + std::to_string(t) + "_rank" + std::to_string(rank) +
                                                       "_reward");
        if (exact_rewards) {
            EXPECT_EQ(r.money_after, r.money_before + res.moneyCollected + rewards);
        } else {
            // Some statistics are raised without a pop-up (the most bonuses
            // in one level), so a long run may reach a rank that pays nothing.
            EXPECT_GE(r.money_after, r.money_before + res.moneyCollected);
            EXPECT_LE(r.money_after, r.money_before + res.moneyCollected + rewards);
        }
        // stat.txt names the level and the bonuses used.
        const std::string report = kix_test::read_text_file((fs::path(game::save_folder_path()) / "stat.txt").string());
        EXPECT_NE(report.find("Player: Runa\n"), std::string::npos) << report;
        EXPECT_NE(report.find("Level: " + std::to_string(r.level) + "\n"), std::string::npos) << report;
        EXPECT_NE(report.find("Number of use of completion bonus: " + std::to_string(r.completions) + "\n"),
                  std::string::npos)
            << report;
        EXPECT_NE(report.find("Number of use of destruction bonus: " + std::to_string(r.destructions) + "\n"),
                  std::string::npos)
            << report;
        EXPECT_NE(report.find("Number of use of press: " + std::to_string(r.crushes) + "\n"), std::string::npos)
            << report;
        // Written when the level was solved, a frame or so before the first
        // look at the solved scene.
        const std::string time_line = "Time of level completion: ";
        const size_t at = report.find(time_line);
        ASSERT_NE(at, std::string::npos) << report;
        const int seconds = std::atoi(report.c_str() + at + time_line.size());
        EXPECT_LE(seconds, r.solved_clock_ms / 1000) << report;
        EXPECT_GE(seconds, (r.solved_clock_ms - 100) / 1000) << report;
    }
};

TEST_F(SceneLevelPlay, FixtureLevelFromIntroToFinishPanel)
{
    data_with_fixture_level(FIXTURE_LEVEL);
    // The profile lacks six pipes of the first rank of pipes placed: the
    // completion that solves the level reaches it, and its popup opens as
    // the scene stops its play.
    play(FIXTURE_LEVEL, std::string(KIX_TEST_SOURCE_DIR) + "/levels/run_level.txt", "", game::TROPHY_PIPES_PLACED, 6);
    const gRun& r = run();
    EXPECT_TRUE(r.trophy_shown);
    EXPECT_EQ(r.player->placed, 5);
    EXPECT_EQ(r.player->completed, 1);
    EXPECT_EQ(r.player->destroyed, 1);
    EXPECT_GT(r.player->pressed, 0) << "the run fed the press";
    EXPECT_EQ(r.crushes, r.player->pressed);
    // Well inside the two-star time: three stars, and the seconds left
    // before the three-star time score on top of six straight pipes.
    const game::gConfig& config = *game::fGetConfig();
    const int pipes = 6 * config.get_int("pipe_5");
    EXPECT_LT(r.water_ms, 60000);
    EXPECT_EQ(r.results.stars, 3);
    EXPECT_EQ(r.results.score, pipes + game::time_score(game::star_limit_ms(60, 0), r.water_ms,
                                                        config.get_int("numberOfPointsPerRemainingSecond")));
    EXPECT_EQ(r.results.specialMoney, 50);
    EXPECT_EQ(r.results.moneyCollected, 50);
    check_common(true);
}

TEST_F(SceneLevelPlay, LevelOneOfTheRealSetFromIntroToFinishPanel)
{
    ASSERT_EQ(chdir(KIX_BUILD_DIR), 0);
    play(1, std::string(KIX_BUILD_DIR) + "/level_solutions/level_1.txt");
    const gRun& r = run();
    EXPECT_EQ(r.player->remaining(), 0);
    EXPECT_GE(r.results.stars, 1);
    EXPECT_GT(r.results.score, 0);
    check_common(false);
}

// The tutorial's step 6 asks for the completion bonus: with none left (the
// spares spent in two earlier tries, the shop's price out of reach) it
// gives one, so the level is still played through without the card's skip.
TEST_F(SceneLevelPlay, LevelOneTutorialIsFinishedWithNoCompletionBonusLeft)
{
    ASSERT_EQ(chdir(KIX_BUILD_DIR), 0);
    no_completions = true;
    play(1, std::string(KIX_BUILD_DIR) + "/level_solutions/level_1.txt");
    const gRun& r = run();
    EXPECT_TRUE(r.completions_emptied);
    EXPECT_EQ(r.player->remaining(), 0);
    EXPECT_GE(r.player->completed, 1);
}

// Step 7 comes at most once in one start of level 1, though its other
// conditions hold on after it ended, and again in the next start. The pipe
// count it waits on runs on across the restart, as it does across levels.
TEST_F(SceneLevelPlay, LevelOneShowsStepSevenOncePerStartAndKeepsCountingPipesAcrossIt)
{
    ASSERT_EQ(chdir(KIX_BUILD_DIR), 0);
    restart_after_7 = true;
    play(1, std::string(KIX_BUILD_DIR) + "/level_solutions/level_1.txt");
    const gRun& r = run();
    EXPECT_EQ(r.step7_shown_when_done, 0) << "step 7 came again in the start that had done it";
    ASSERT_TRUE(r.restarted) << "step 7 never stood done with its other conditions held";
    EXPECT_GE(r.step7_gate_open_frames, 60);
    EXPECT_EQ(r.pipes_counted_after_restart, r.pipes_counted_before_restart)
        << "a restart reset the tutorial's pipe count";
    EXPECT_EQ(r.tutorial_steps, (std::vector<int>{1, 2, 3, 4, 6, 7, 1, 2, 3, 4, 6, 7}));
    EXPECT_EQ(r.player->remaining(), 0);
}

// The tutorial's steps come in their order at both screen widths: level 1
// shows 1, 2, 3, 4 and 6, then 7 once the final pipe has scrolled into view
// (under the HUD's top strip, above the bottom panel); level 2 shows 9, 5,
// 8 and 10. With FLUMO_SCENE_SHOTS set (under Xvfb) level 1 pictures steps
// 6 and 7 there.
struct TutorialOrder
{
    int level;
    int width;
    std::vector<int> steps;
};

class SceneLevelTutorialOrder : public SceneLevelPlay, public ::testing::WithParamInterface<TutorialOrder>
{};

TEST_P(SceneLevelTutorialOrder, StepsComeInTheirOrder)
{
    const TutorialOrder& c = GetParam();
    ASSERT_EQ(chdir(KIX_BUILD_DIR), 0);
    shots_width = c.width;
    const char* folder = std::getenv("FLUMO_SCENE_SHOTS");
    play(c.level, std::string(KIX_BUILD_DIR) + "/level_solutions/level_" + std::to_string(c.level) + ".txt",
         folder && c.level == 1 ? folder : "");
    KIX::window_set_desktop_size(1024, 768);
    const gRun& r = run();
    EXPECT_EQ(r.tutorial_steps, c.steps);
    if (c.level == 1) {
        EXPECT_GT(r.final_centre_y_at_7, 50.0f) << "step 7 came before the final pipe left the top strip";
        EXPECT_LT(r.final_centre_y_at_7, 650.0f) << "step 7 came while the final pipe lay under the bottom panel";
    }
}

INSTANTIATE_TEST_SUITE_P(
    BothWidths, SceneLevelTutorialOrder,
    ::testing::Values(TutorialOrder{1, 1024, {1, 2, 3, 4, 6, 7}}, TutorialOrder{1, 1366, {1, 2, 3, 4, 6, 7}},
                      TutorialOrder{2, 1024, {9, 5, 8, 10}}, TutorialOrder{2, 1366, {9, 5, 8, 10}}),
    [](const ::testing::TestParamInfo<TutorialOrder>& info) {
        return "Level" + std::to_string(info.param.level) + "At" + std::to_string(info.param.width);
    });

// Not a check: pictures of level 5 for whoever looks at the scene
// (FLUMO_SCENE_SHOTS=folder, under xvfb-run with SDL_VIDEODRIVER=x11; with
// FLUMO_SCENE_SHOTS_WIDTH=1366 on a 1366x768 X screen, the wide layout;
// FLUMO_SCENE_SHOTS_LEVEL=n plays level n instead).
TEST_F(SceneLevelPlay, LevelFiveScreenshotsWhenAsked)
{
    const char* folder = std::getenv("FLUMO_SCENE_SHOTS");
    if (!folder)
        GTEST_SKIP() << "FLUMO_SCENE_SHOTS names no folder";
    ASSERT_EQ(chdir(KIX_BUILD_DIR), 0);
    const char* width = std::getenv("FLUMO_SCENE_SHOTS_WIDTH");
    shots_width = width && std::string(width) == "1366" ? 1366 : 1024;
    const char* chosen = std::getenv("FLUMO_SCENE_SHOTS_LEVEL");
    const int level = chosen ? std::clamp(std::atoi(chosen), 1, 45) : 5;
    play(level, std::string(KIX_BUILD_DIR) + "/level_solutions/level_" + std::to_string(level) + ".txt", folder);
    KIX::window_set_desktop_size(1024, 768);
}

}  // namespace
