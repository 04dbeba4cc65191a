// The options window's volume knobs dragged in the real game: the platform
// queue carries a press on the knob, moves a frame apart (straying off the
// track and past its end) and the release, as a hand makes them; the
// profile's volumes follow, and cancel puts them back. A picture of the
// dragged knobs is left in build/options_drag.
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

KIX::KS_VECTOR2 knob_of(int id)
{
    KIX_GF::G_WINDOW* w = e2e::open_window("Options");
    auto* s = w ? dynamic_cast<KIX::KC_GUI_SLIDER13*>(w->get_gui()->find_by_id(id)) : nullptr;
    if (!s)
        return {-100.0f, -100.0f};
    const KIX::KS_TRANSFORM3 t = s->knob_transform->world();
    return {t.pos.x, t.pos.y};
}

// Press on the knob, moves in four even steps to (dx, dy) from it, release.
void drag(e2e::GameScript& script, int id, int dx, int dy)
{
    auto from = std::make_shared<KIX::KS_VECTOR2>();
    script.act("press on knob " + std::to_string(id), [from, id] {
        *from = knob_of(id);
        KIX::platform_post_mouse_move(static_cast<int>(from->x) - 2, static_cast<int>(from->y));
        KIX::platform_post_mouse_move(static_cast<int>(from->x), static_cast<int>(from->y));
        KIX::platform_post_mouse_button(KIX::KEY_LBUTTON, true, static_cast<int>(from->x), static_cast<int>(from->y));
    });
    for (int i = 1; i <= 4; ++i)
        script.frames(1).act("move", [from, dx, dy, i] {
            KIX::platform_post_mouse_move(static_cast<int>(from->x) + dx * i / 4,
                                          static_cast<int>(from->y) + dy * i / 4);
        });
    script.frames(1);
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
    // The sound knob far past the plus end and below the track.
    drag(script, game::OPTIONS_SOUND, 400, 40);
    release(script);
    script.check("the sound volume is at its top", [] { return profile()->get_sound_volume() == 100.0f; });
    // The music knob to the left, above the track (while held it follows at
    // most every 0.1 s of the game's clock; the release applies it).
    drag(script, game::OPTIONS_MUSIC, -60, -25);
    script.shot("options-dragged", "the sound knob at its top, the music knob held left of the middle");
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
