// Leaving a level gives back the pictures of its windows, in the real game,
// headless, on the generated data: the textures loaded at the level select
// before level 1 is entered are compared with the ones loaded after the
// level was played (its HUD, tape and press drawn) and left to the level
// select again. A level that kept a texture would
// hold it for the rest of the session, a few megabytes per level played.
// The menus fading out as the level starts keep their pictures until they
// have left; from then on the menus' windows (not drawn) hold none, and
// the splash pictures are gone once the title is up. What the level's start
// read and let go of, and the buffer its pictures decoded into, are gone
// once it is built: the fading menus' pictures stand beside the level's
// then, and nothing else should.
//
// The script runs from the probe the game calls after every update, so it
// follows the frames, never the wall clock.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/SERVICE/repository.h"
#include "engine/SERVICE/repository_resource.h"
#include "engine/platform/renderer.h"
#include "framework/window_manager.h"
#include "game/app/loader_screen.h"
#include "game/app/scene_hooks.h"
#include "game/model/game_globals.h"
#include "game/model/level_phases.h"
#include "game/model/players.h"
#include "tests/game/play/whole_game_fixture.h"

namespace {

constexpr int FRAME_LIMIT = 3000;  // a stuck script ends the run instead of hanging
constexpr int SETTLE_FRAMES = 30;  // windows finish opening and closing

using Names = std::set<std::string>;

struct Script
{
    int step = 0;
    int frames = 0;
    int waited = 0;
    bool gave_up = false;
    bool started = false;
    bool hud_open = false;
    bool paused = false;
    bool splash_released = false;
    Names menus_loaded_in_level;   // menu windows loaded though not open, in the level
    Names fading_at_start;         // menu windows on their way out when the level started
    Names faded_without_pictures;  // ...that lost their pictures before they had left
    Names before, after;
    Names unused_after_start;  // records loaded with no use once the level was built
    size_t decode_bytes_after_start = 0;
    size_t live_before = 0, live_after = 0;
};

Script& script()
{
    static Script state;
    return state;
}

using play_test::level_scene;

// Every texture the repository holds loaded, by pack and entry.
Names loaded_textures()
{
    Names names;
    const auto add = [&](const KIX::KIX_RESOURCE_MAP& map) {
        for (const auto& [key, record] : map)
            if (record->loaded && record->type == KIX::RES_TEXTURE)
                names.insert(record->pack_name + record->entry_name);
    };
    add(KIX::g_repository->root_entries);
    for (const KIX::KS_PACK* pack : KIX::g_repository->packs)
        add(pack->entries);
    return names;
}

// Every record that holds what it made though nobody uses it any more.
Names loaded_unused()
{
    Names names;
    const auto add = [&](const KIX::KIX_RESOURCE_MAP& map) {
        for (const auto& [key, record] : map)
            if (record->loaded && record->use_count == 0)
                names.insert(record->pack_name + record->entry_name);
    };
    add(KIX::g_repository->root_entries);
    for (const KIX::KS_PACK* pack : KIX::g_repository->packs)
        add(pack->entries);
    return names;
}

bool settled()
{
    Script& s = script();
    if (++s.waited < SETTLE_FRAMES)
        return false;
    s.waited = 0;
    return true;
}

void probe()
{
    Script& s = script();
    if (play_test::give_up_after(FRAME_LIMIT, s.frames, s.gave_up))
        return;
    if (game::g_loading_screen_active || !game::g_game_ready)
        return;
    switch (s.step) {
    case 0:
    {  // a player of our own, and the level select as leaving a level shows it
        const game::G_LOADER_SCREEN* loader = game::g_loading_screen;
        s.splash_released = loader && !loader->splashes.empty();
        for (const KIX_GF::G_SPRITE& splash : loader ? loader->splashes : std::vector<KIX_GF::G_SPRITE>{})
            s.splash_released = s.splash_released && splash.get_texture() == KIX::g_renderer->default_texture;
        game::gPlayers* players = game::fGetPlayers();
        if (!players->current)
            players->current = game::create_player(L"Tess");
        KIX_GF::G_WINDOW* panel = KIX_GF::fGetWindows()->open("WINDOW_MAIN_PANEL");
        if (!players->current || !panel || !game::menu_hooks().main_panel_show_page)
            return;
        game::menu_hooks().main_panel_show_page(panel, 2);
        s.step = 1;
        return;
    }
    case 1:
        if (!settled())
            return;
        s.before = loaded_textures();
        s.live_before = KIX::g_renderer->texture_registry.size();
        game::g_current_level = 1;
        s.started = game::fGetApplication()->start_level();
        s.unused_after_start = loaded_unused();
        s.decode_bytes_after_start = KIX::g_renderer->decode_buffer_bytes();
        for (const KIX_GF::G_WINDOW* window : KIX_GF::fGetWindows()->open_windows())
            s.fading_at_start.insert(window->get_name());
        s.step = 2;
        return;
    case 2:
    {  // past the intro, some play, then back to the level select
        for (const KIX_GF::G_WINDOW* window : KIX_GF::fGetWindows()->open_windows())
            if (!window->is_loaded())
                s.faded_without_pictures.insert(window->get_name());
        game::CScene_Level* scene = level_scene();
        if (!scene || scene->phase == game::SCENE_PHASE_INTRO || !settled())
            return;
        s.hud_open = scene->hud().is_open("HUD_PAUSE") && scene->bottom().is_open("HUD_TAPE");
        for (const KIX_GF::G_WINDOW* window : KIX_GF::fGetWindows()->all_windows())
            if (window->is_loaded() && !KIX_GF::fGetWindows()->is_open(window->get_name()))
                s.menus_loaded_in_level.insert(window->get_name());
        // Left as a player leaves: from the pause panel, which then goes too.
        s.paused = KIX_GF::fGetWindows()->open("WINDOW_PAUSE") != nullptr;
        s.step = 5;
        return;
    }
    case 5:
        if (!settled())
            return;
        if (KIX_GF::G_WINDOW* pause = KIX_GF::fGetWindows()->find("WINDOW_PAUSE"))
            pause->close();
        game::fGetApplication()->leave_to_level_select();
        s.step = 3;
        return;
    case 3:
        if (!settled())
            return;
        s.after = loaded_textures();
        s.live_after = KIX::g_renderer->texture_registry.size();
        KIX::platform_post_window_message(KIX::WINDOW_MSG_CLOSE);
        s.step = 4;
        return;
    default:
        return;
    }
}

struct SceneLevelTextures : play_test::WholeGameTest
{};

TEST_F(SceneLevelTextures, LeavingALevelGivesBackEveryTextureItsWindowsLoaded)
{
    run_game(&probe);
    const Script& s = script();
    ASSERT_FALSE(s.gave_up) << "the script stopped at step " << s.step;
    EXPECT_TRUE(s.started);
    EXPECT_TRUE(s.hud_open) << "the level's HUD was never open";
    EXPECT_TRUE(s.paused) << "the pause panel never opened";
    EXPECT_TRUE(s.splash_released) << "a splash picture still holds its texture at the title";
    std::string loaded;
    for (const std::string& name : s.menus_loaded_in_level)
        loaded += " " + name;
    EXPECT_EQ(loaded, "") << "windows loaded in the level though not open";
    EXPECT_FALSE(s.fading_at_start.empty()) << "no menu was fading out when the level started";
    std::string vanished;
    for (const std::string& name : s.faded_without_pictures)
        vanished += " " + name;
    EXPECT_EQ(vanished, "") << "menus that lost their pictures while fading out";
    std::string unused;
    for (const std::string& name : s.unused_after_start)
        unused += " " + name;
    EXPECT_EQ(unused, "") << "what the level's start let go of, still held once it was built";
    EXPECT_EQ(s.decode_bytes_after_start, 0u) << "the decode buffer outlived the level's start";
    ASSERT_FALSE(s.before.empty());

    std::string kept;
    for (const std::string& name : s.after)
        if (!s.before.count(name))
            kept += " " + name;
    EXPECT_EQ(kept, "") << "textures the level left loaded";
    EXPECT_LE(s.live_after, s.live_before) << "the renderer holds more textures than before the level";
}

}  // namespace
