// The options window's volume knobs dragged in the real game: the platform
// queue carries a press on the knob, moves a frame apart and the release,
// as a hand makes them; the profile's volumes follow the knob along its
// track, a hand that leaves the track lets the knob go there, and cancel
// puts the volumes back. A picture of the dragged knobs is left in
// build/options_drag.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "e2e/game/game_script.h"
#include "engine/gui/gui_root.h"
#include "engine/gui/slider13.h"
#include "engine/platform/input.h"
#include "engine/platform/sdl_events.h"
#include "framework/window.h"
#include "game/model/player_flumo.h"
#include "game/model/players.h"
#include "game/screens/window_options.h"
#include "support/temp_folder.h"

namespace {

game::gPlayer_Flumo* profile() { return game::fGetPlayers()->current; }

KIX::KC_GUI_SLIDER13* slider_of(int id)
{
    KIX_GF::G_WINDOW* w = e2e::open_window("Options");
    return w ? dynamic_cast<KIX::KC_GUI_SLIDER13*>(w->get_gui()->find_by_id(id)) : nullptr;
}

KIX::KS_VECTOR2 world_of(const KIX::KS_TRANSFORM3* t)
{
    const KIX::KS_TRANSFORM3 w = t->world();
    return {w.pos.x, w.pos.y};
}

// The points of a drag, one a frame, from the knob's place at the press.
using Path = std::function<KIX::KS_VECTOR2(int id, KIX::KS_VECTOR2 knob, int move)>;

// Press on the knob, then `moves` moves along the path.
void drag(e2e::GameScript& script, int id, int moves, Path path)
{
    auto from = std::make_shared<KIX::KS_VECTOR2>(-100.0f, -100.0f);
    script.act("press on knob " + std::to_string(id), [from, id] {
        if (KIX::KC_GUI_SLIDER13* s = slider_of(id))
            *from = world_of(s->knob_transform);
        KIX::platform_post_mouse_move(static_cast<int>(from->x) - 2, static_cast<int>(from->y));
        KIX::platform_post_mouse_move(static_cast<int>(from->x), static_cast<int>(from->y));
        KIX::platform_post_mouse_button(KIX::KEY_LBUTTON, true, static_cast<int>(from->x), static_cast<int>(from->y));
    });
    for (int i = 1; i <= moves; ++i)
        script.frames(1).act("move", [from, id, i, path] {
            const KIX::KS_VECTOR2 p = path(id, *from, i);
            KIX::platform_post_mouse_move(static_cast<int>(p.x), static_cast<int>(p.y));
        });
    script.frames(1);
}

// Four even moves to (dx, dy) from the knob.
Path straight(float dx, float dy)
{
    return [dx, dy](int, KIX::KS_VECTOR2 knob, int i) {
        return knob + KIX::KS_VECTOR2(dx, dy) * (static_cast<float>(i) / 4.0f);
    };
}

void release(e2e::GameScript& script)
{
    script
        .act("release",
             [] {
                 KIX::KS_VECTOR2I at = KIX::g_input ? KIX::g_input->mouse : KIX::KS_VECTOR2I(0, 0);
                 KIX::platform_post_mouse_button(KIX::KEY_LBUTTON, false, at.x, at.y);
             })
        .frames(2);
}

struct OptionsDragRun : ::testing::Test
{
    kix_test::TempFolder user;
    void SetUp() override { setenv("XDG_DATA_HOME", user.path.c_str(), 1); }
};

TEST_F(OptionsDragRun, TheVolumeKnobsAnswerARealDrag)
{
    e2e::GameScript script(std::string(KIX_BUILD_DIR) + "/options_drag");
    float kept_sound = 0.0f, kept_music = 0.0f;
    script.wait_open("Players_EditBox")
        .type("Ann")
        .click("Players_EditBox", 3)
        .wait_open("WINDOW_COMICS1")
        .click_at(512, 300)
        .click("WINDOW_COMICS1", 20)
        .wait_open("WINDOW_WORLDS")
        .click("WINDOW_MAIN_PANEL", 8)
        .wait_open("Title")
        .click("Title", 2)
        .wait_open("Options")
        .frames(4)
        .act("note the volumes", [&] {
            kept_sound = profile()->get_sound_volume();
            kept_music = profile()->get_music_volume();
        });
    // The sound knob along its track to a little short of the plus button:
    // past the end of the knob's travel, so the top.
    drag(script, game::OPTIONS_SOUND, 4, [](int id, KIX::KS_VECTOR2 knob, int i) {
        KIX::KC_GUI_SLIDER13* s = slider_of(id);
        const float end = s ? world_of(s->plus_transform).x - 16.0f : knob.x;
        return KIX::KS_VECTOR2(knob.x + (end - knob.x) * static_cast<float>(i) / 4.0f, knob.y);
    });
    release(script);
    script.check("the sound volume is at its top", [] { return profile()->get_sound_volume() == 100.0f; });
    // Left along the track, then down off it and on to the left: the knob
    // lets go where the hand left the track and follows no further.
    drag(script, game::OPTIONS_SOUND, 4, [](int, KIX::KS_VECTOR2 knob, int i) {
        const KIX::KS_VECTOR2 path[] = {{-60, 0}, {-120, 0}, {-120, 120}, {-400, 120}};
        return knob + path[i - 1];
    });
    script.check("the sound knob let go off the track", [] {
        KIX::KC_GUI_SLIDER13* s = slider_of(game::OPTIONS_SOUND);
        return s && s->knob_state != KIX::SLIDER_PART_PRESSED;
    });
    release(script);
    script.check("the sound volume stayed where the hand left the track", [] {
        const float v = profile()->get_sound_volume();
        return v > 30.0f && v < 60.0f;
    });
    // The music knob to the left, above the track (while held it follows at
    // most every 0.1 s of the game's clock; the release applies it).
    drag(script, game::OPTIONS_MUSIC, 4, straight(-60, -25));
    script.shot("options-dragged", "the sound knob left of the middle, the music knob held left of the middle");
    release(script);
    script
        .check("the music volume followed the knob to the left",
               [&] { return profile()->get_music_volume() < kept_music; })
        .click("Options", game::OPTIONS_CANCEL)
        .wait_closed("Options")
        .check(
            "cancel puts both volumes back",
            [&] { return profile()->get_sound_volume() == kept_sound && profile()->get_music_volume() == kept_music; })
        .close_game();
    script.play();
    EXPECT_FALSE(script.stuck()) << script.stuck_message();
    for (const std::string& failure : script.failures())
        ADD_FAILURE() << failure;
    EXPECT_EQ(script.shots_taken(), 1);
}

}  // namespace
