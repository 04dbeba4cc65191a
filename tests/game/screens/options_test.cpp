// The options window: loading from the profile, applying live, cancelling
// back to the values at opening (full-screen setting included), the 0.1 s
// throttle of live applies and of saves, and no profile at all.
#include "tests/game/screens/screens_fixture.h"

#include "engine/core/frame_time.h"
#include "engine/gui/checkbox.h"
#include "engine/gui/slider13.h"
#include "engine/gui/wide_label.h"
#include "engine/platform/input.h"
#include "framework/sound_manager.h"
#include "game/screens/window_options.h"

namespace {

using namespace game;
using screens_test::ScreensTest;

// Every test starts with the current profile Tuner at sound 30, music 80, no game cursor and full
// screen, and with the shipped options window built over it. Each profile the window hands to
// apply_player_settings is appended to applied, so the number of applies is its size.
struct OptionsTest : ScreensTest
{
    void SetUp() override
    {
        ScreensTest::SetUp();
        start("", {});
        screen_hooks().apply_player_settings = [this](gPlayer_Flumo* p) { applied.push_back(p); };
        g_game_info_version = L"1.2.3";
        g_game_info_copyright = L"(c) us";
        // The game's own full-screen setting starts on, like the profile's, so the cancel test can
        // see it switched off and then restored.
        g_settings_full_screen = true;
        KIX::g_frame_time = 0.0f;
        // Frame time and the class-wide apply throttle both start at zero, so a test's first live
        // change applies at once.
        SG_WINDOW_OPTIONS::apply_throttle = 0.0f;
        profile = add_current(L"Tuner");
        profile->set_sound_volume(30.0f);
        profile->set_music_volume(80.0f);
        profile->set_game_cursor(false);
        profile->full_screen = true;
        window = shipped_window<SG_WINDOW_OPTIONS>("options.xml");
        ASSERT_NE(window, nullptr);
    }
    void TearDown() override
    {
        window.reset();
        // live_slider is static and points into this window once it opens; it is cleared after the
        // window is gone so no later test reads it.
        SG_WINDOW_OPTIONS::live_slider = nullptr;
        KIX::g_frame_time = 0.0f;
        ScreensTest::TearDown();
    }
    // Opens as the manager would, then the open transition ends.
    void open_fully()
    {
        window->on_open_begin();
        window->open_flag = true;
        window->state = KIX_GF::WS_OPENED;
        window->on_opened();
    }
    // The pointer on the middle of the music slider's track.
    void point_at_music_slider()
    {
        // Worked case: a track from (100, 0) to (300, 0) has its middle at (200, 0). When the
        // points are relative, or the world position differs from the local one, the world offset
        // is added, so (50, 400) gives (250, 400), the place the pointer must be.
        auto* slider = find_control<KIX::KC_GUI_SLIDER13>(*window, OPTIONS_MUSIC);
        KIX::KS_VECTOR2 middle = (slider->start_point + slider->end_point) * 0.5f;
        const KIX::KS_TRANSFORM3 world = slider->transform->world();
        if (slider->points_relative || world.pos != slider->transform->pos)
            middle += KIX::KS_VECTOR2(world.pos.x, world.pos.y);
        // Coordinates are truncated to whole pixels for the input's mouse position.
        input.mouse.x = static_cast<int>(middle.x);
        input.mouse.y = static_cast<int>(middle.y);
    }
    std::wstring text(int id) { return find_control<KIX::KC_GUI_WLABEL>(*window, id)->get_text(); }
    void frame(float seconds)
    {
        // The frame time holds the given seconds for this one draw only, so the window's timers
        // advance by exactly that much. It is then zeroed so that other calls advance nothing.
        KIX::g_frame_time = seconds;
        window->draw();
        KIX::g_frame_time = 0.0f;
    }

    KIX::KC_INPUT input;  // the controls' pointer, made before the window
    gPlayer_Flumo* profile = nullptr;
    std::unique_ptr<SG_WINDOW_OPTIONS> window;
    // Profiles passed to apply_player_settings, in call order.
    std::vector<gPlayer_Flumo*> applied;
};

TEST_F(OptionsTest, OpeningLoadsTheProfile)
{
    // Before on_open_begin the slider holds the value from options.xml, not the profile's.
    EXPECT_EQ(window->get_sound_slider(), 50.0f);  // as built
    window->on_open_begin();
    EXPECT_EQ(window->get_sound_slider(), 30.0f);
    EXPECT_EQ(window->get_music_slider(), 80.0f);
    EXPECT_FALSE(window->is_game_cursor_ticked());
    EXPECT_TRUE(window->is_full_screen_ticked());
    EXPECT_EQ(text(OPTIONS_VERSION), L"1.2.3");
    EXPECT_EQ(text(OPTIONS_COPYRIGHT), L"");
    // Opening also points the class-wide live_slider at the music slider.
    EXPECT_EQ(SG_WINDOW_OPTIONS::live_slider, find_control<KIX::KC_GUI_SLIDER13>(*window, OPTIONS_MUSIC));
    window->state = KIX_GF::WS_OPENED;
    window->on_opened();
    EXPECT_EQ(text(OPTIONS_COPYRIGHT), L"(c) us");
    // Loading the profile into the controls neither applies nor saves.
    EXPECT_TRUE(applied.empty());
    EXPECT_EQ(saves, 0);
}

TEST_F(OptionsTest, ChangesApplyAtOnceAndCancelPutsEverythingBack)
{
    open_fully();
    window->set_sound_slider(10.0f);
    window->set_music_slider(90.0f);
    window->set_game_cursor_ticked(true);
    window->set_full_screen_ticked(false);
    // One click after all four controls have changed applies every value together, with a single
    // apply and a single save.
    window->on_click(OPTIONS_FULL_SCREEN);
    EXPECT_FALSE(profile->full_screen);
    EXPECT_FALSE(g_settings_full_screen);
    EXPECT_TRUE(profile->get_game_cursor());
    EXPECT_EQ(profile->get_sound_volume(), 10.0f);
    EXPECT_EQ(profile->get_music_volume(), 90.0f);
    // The sound manager gets the slider's value as a fraction: 90 becomes 0.9.
    EXPECT_FLOAT_EQ(KIX_GF::fGetSounds()->music_volume(), 0.9f);
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied[0], profile);
    EXPECT_EQ(saves, 1);

    window->on_click(OPTIONS_CANCEL);
    EXPECT_TRUE(profile->full_screen);
    EXPECT_TRUE(g_settings_full_screen);  // the game's setting comes back too
    EXPECT_FALSE(profile->get_game_cursor());
    EXPECT_EQ(profile->get_sound_volume(), 30.0f);
    EXPECT_EQ(profile->get_music_volume(), 80.0f);
    EXPECT_FLOAT_EQ(KIX_GF::fGetSounds()->music_volume(), 0.8f);
    EXPECT_FLOAT_EQ(KIX_GF::fGetSounds()->sound_volume(), 0.3f);
    EXPECT_EQ(applied.size(), 2u);
    EXPECT_EQ(text(OPTIONS_COPYRIGHT), L"");
    EXPECT_EQ(window->get_state(), KIX_GF::WS_CLOSING);
    // The release that closed the window applies nothing more.
    window->on_key_up(1);
    EXPECT_EQ(profile->get_music_volume(), 80.0f);
    EXPECT_EQ(applied.size(), 2u);
}

TEST_F(OptionsTest, OkKeepsAndSavesAndClicksWaitForTheOpenedState)
{
    window->on_open_begin();  // still opening: buttons do nothing
    window->set_music_slider(20.0f);
    window->on_click(OPTIONS_OK);
    EXPECT_EQ(profile->get_music_volume(), 80.0f);
    // While the window is only opening, OK neither keeps the slider's 20 nor starts the close.
    EXPECT_NE(window->get_state(), KIX_GF::WS_CLOSING);

    // on_opened is not needed here: the flag and the opened state alone let OK act, keeping 20,
    // saving once and closing.
    window->open_flag = true;
    window->state = KIX_GF::WS_OPENED;
    window->set_music_slider(20.0f);
    window->on_click(OPTIONS_OK);
    EXPECT_EQ(profile->get_music_volume(), 20.0f);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(window->get_state(), KIX_GF::WS_CLOSING);
}

TEST_F(OptionsTest, LiveAppliesAndSavesAreThrottled)
{
    open_fully();
    point_at_music_slider();
    window->set_music_slider(40.0f);
    window->on_mouse_move();
    // The first change applies at once and saves, which starts the 0.1 s wait.
    EXPECT_EQ(profile->get_music_volume(), 40.0f);
    EXPECT_EQ(saves, 1);
    window->set_music_slider(45.0f);
    window->on_mouse_move();  // within 0.1 s: nothing
    EXPECT_EQ(profile->get_music_volume(), 40.0f);
    frame(0.05f);
    window->on_mouse_move();
    // 0.05 s have passed in all, still inside the wait.
    EXPECT_EQ(profile->get_music_volume(), 40.0f);
    frame(0.06f);
    window->on_mouse_move();
    // 0.05 + 0.06 = 0.11 s is past 0.1 s, so the pending 45 applies and the profile is saved a
    // second time.
    EXPECT_EQ(profile->get_music_volume(), 45.0f);
    EXPECT_EQ(saves, 2);

    // Releases apply every time, but the file is written at most every 0.1 s.
    for (int i = 0; i < 5; ++i)
        window->on_key_up(1);
    // Five releases inside the wait each apply, but none of them saves yet.
    EXPECT_EQ(saves, 2);
    frame(0.1f);
    // A 0.1 s frame writes the held-back save once; the next frame finds nothing pending.
    EXPECT_EQ(saves, 3);
    frame(0.1f);
    EXPECT_EQ(saves, 3);
}

TEST_F(OptionsTest, WithoutAProfileNothingIsChangedOrWritten)
{
    // The registry still holds Tuner and only the current pointer is cleared, so the window has no
    // profile to load or change.
    fGetPlayers()->current = nullptr;
    open_fully();
    window->set_music_slider(10.0f);
    window->on_click(OPTIONS_MUSIC);
    window->on_click(OPTIONS_OK);
    // Tuner keeps 80 in spite of the slider change, a click and OK.
    EXPECT_EQ(profile->get_music_volume(), 80.0f);
    EXPECT_TRUE(applied.empty());
    EXPECT_EQ(saves, 0);
}

}  // namespace
