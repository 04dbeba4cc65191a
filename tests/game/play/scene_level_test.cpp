// The level scene inside the real game, headless, on the generated data: a
// player is made, level 1 of the real level set is started through the
// application, and the scene runs its intro and some frames of play (update
// and draw each frame) with clicks posted on the field and the tape; the HUD
// is then slid out as the close-up does it and must have left the screen;
// the window is then closed and the routine must end normally.
//
// Input and the level start come from a probe the game calls after every
// update, so the script follows the frames, never the wall clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/transform.h"
#include "engine/gui/gui_object.h"
#include "engine/gui/gui_root.h"
#include "framework/window.h"
#include "framework/window_manager.h"
#include "game/model/game_globals.h"
#include "game/model/players.h"
#include "game/play/field.h"
#include "game/play/tape.h"
#include "support/post_click.h"
#include "tests/game/play/whole_game_fixture.h"

namespace {

constexpr int FRAME_LIMIT = 3000;  // a stuck script ends the run instead of hanging
constexpr int PLAY_FRAMES = 200;
const char* const HUD_PANELS[] = {"HUD_PAUSE",           "HUD_COMPLETION",   "HUD_DESTRUCTION", "HUD_MONEY",
                                  "HUD_WATER_INDICATOR", "HUD_BOTTOM_PANEL", "HUD_TAPE",        "HUD_PRESS"};

struct Script
{
    int step = 0;
    int frames = 0;
    int played = 0;
    bool started = false;
    bool had_field = false;
    bool left_intro = false;
    int most_tape_pieces = 0;
    bool hud_open = false;
    int level_in_scene = 0;
    int water_ms = 0;  // the water timer, last seen
    bool gave_up = false;
    // After play, the HUD is slid out as the close-up does it: by name, the
    // screen rows each panel's controls may cover after the slide, and how
    // far the panel moved.
    struct Slid
    {
        std::string name;
        float top, bottom, moved;
    };
    std::vector<Slid> slid;
    bool slide_ended = false;
};

Script& script()
{
    static Script state;
    return state;
}

using kix_test::post_click;
using play_test::level_scene;

// The screen rows a window's visible controls cover, about: each control's
// position summed along its transform chain, widened by half its height
// both ways (the controls' anchors differ).
std::pair<float, float> rows_covered(const KIX_GF::G_WINDOW& w)
{
    float top = 1e9f, bottom = -1e9f;
    const std::function<void(KIX::KC_GUI_OBJECT*)> walk = [&](KIX::KC_GUI_OBJECT* c) {
        if (!c || !c->visible)
            return;
        float y = 0.0f;
        for (const KIX::KS_TRANSFORM3* t = c->transform; t; t = t->parent)
            y += t->pos.y;
        const float h = c->get_height();
        if (h > 0.0f) {
            top = std::min(top, y - h / 2.0f);
            bottom = std::max(bottom, y + h / 2.0f);
        }
        for (KIX::KC_GUI_OBJECT* child : c->children)
            walk(child);
    };
    if (w.get_gui())
        walk(w.get_gui()->object);
    return {top, bottom};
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
    {  // past the loading: a player of our own, then level 1
        game::gPlayers* players = game::fGetPlayers();
        if (!players->current)
            players->current = game::create_player(L"Tess");
        if (!players->current)
            return;
        game::g_current_level = 1;
        s.started = game::fGetApplication()->start_level();
        s.step = 1;
        return;
    }
    case 1:
    {  // the intro scroll, then play with clicks over the field and the tape
        game::CScene_Level* scene = level_scene();
        if (!scene) {
            s.step = 2;
            return;
        }
        s.had_field = s.had_field || scene->get_field() != nullptr;
        s.level_in_scene = game::g_current_level;
        if (const game::gTape* tape = scene->get_tape())
            s.most_tape_pieces = std::max(s.most_tape_pieces, tape->piece_count());
        s.hud_open = s.hud_open || scene->hud().is_open("HUD_PAUSE");
        if (scene->phase != game::SCENE_PHASE_INTRO)
            s.left_intro = true;
        s.water_ms = scene->waterMs;
        if (s.left_intro && ++s.played % 20 == 0) {
            // A click in the lower band (the tape), then one over the field.
            post_click(200 + s.played, 700);
            post_click(512, 300 + s.played / 2);
        }
        if (s.played >= PLAY_FRAMES) {
            scene->hide_hud();
            s.step = 2;
        }
        return;
    }
    case 2:
    {  // the HUD slides out; wait until no panel slides any more
        game::CScene_Level* scene = level_scene();
        if (!scene) {
            s.step = 3;
            return;
        }
        for (KIX_GF::gWindowManager* windows : {&scene->hud(), &scene->bottom()})
            for (const char* name : HUD_PANELS)
                if (const KIX_GF::G_WINDOW* w = windows->find(name); w && w->get_state() == KIX_GF::WS_SLIDING)
                    return;
        for (KIX_GF::gWindowManager* windows : {&scene->hud(), &scene->bottom()})
            for (const char* name : HUD_PANELS)
                if (const KIX_GF::G_WINDOW* w = windows->find(name); w && w->live) {
                    const auto [top, bottom] = rows_covered(*w);
                    s.slid.push_back({name, top, bottom, w->live->pos.y - w->target.pos.y});
                }
        s.slide_ended = true;
        s.step = 3;
        return;
    }
    case 3:
        KIX::platform_post_window_message(KIX::WINDOW_MSG_CLOSE);
        s.step = 4;
        return;
    default:
        return;
    }
}

struct SceneLevelRun : play_test::WholeGameTest
{};

TEST_F(SceneLevelRun, LevelOneStartsAndPlaysFramesInTheRealGame)
{
    run_game(&probe);
    const Script& s = script();
    EXPECT_FALSE(s.gave_up) << "the script stopped at step " << s.step << " after " << s.played << " frames of play";
    EXPECT_TRUE(s.started);
    EXPECT_TRUE(s.had_field);
    EXPECT_EQ(s.level_in_scene, 1);
    EXPECT_TRUE(s.left_intro) << "the intro scroll never ended";
    EXPECT_EQ(s.played, PLAY_FRAMES);
    EXPECT_GT(s.most_tape_pieces, 0) << "the tape never brought a piece";
    EXPECT_TRUE(s.hud_open);
    EXPECT_GT(s.water_ms, 0) << "the water timer runs at the level's own speed";

    // Slid out, every panel but the bonus markers has left the screen past
    // the edge it stood nearer to; the markers stay where they were.
    EXPECT_TRUE(s.slide_ended);
    EXPECT_EQ(s.slid.size(), std::size(HUD_PANELS));
    for (const auto& p : s.slid) {
        if (p.name == "HUD_DESTRUCTION")
            EXPECT_FLOAT_EQ(p.moved, 0.0f);
        else
            EXPECT_TRUE(p.bottom < 0.0f || p.top > 768.0f)
                << p.name << " still covers rows " << p.top << " to " << p.bottom;
    }
}

}  // namespace
