// The options window's volume sliders worked by a hand: the pointer moved
// onto a knob, the left button pressed, a few moves, the button released,
// all fed into the input state, whose hooks carry them to the global window
// manager as the game's do. The value and the profile's volume follow the
// drag along the track, a hand that leaves the track lets the knob go at
// the value reached there, and cancel still puts the volumes back.
#include "menu_fixture.h"

#include <cstdint>

#include "engine/gui/slider13.h"
#include "engine/platform/hooks.h"
#include "framework/sound_manager.h"
#include "game/screens/window_options.h"

using namespace menu_test;

namespace {

int to_windows_move(void*, void*)
{
    KIX_GF::fGetWindows()->on_mouse_move();
    return 1;
}
int key_of(void* argument) { return static_cast<int>(reinterpret_cast<std::intptr_t>(argument)); }
int to_windows_down(void*, void* argument)
{
    KIX_GF::fGetWindows()->on_key_down(key_of(argument));
    return 1;
}
int to_windows_up(void*, void* argument)
{
    KIX_GF::fGetWindows()->on_key_up(key_of(argument));
    return 1;
}

struct OptionsDrag : MenuFixture
{
    KIX::KS_CALLBACK* kept_hooks[3] = {};
    KIX::KS_CALLBACK** hooks[3] = {&KIX::g_on_mouse_move, &KIX::g_on_key_down, &KIX::g_on_key_up};
    KIX_GF::G_WINDOW* window = nullptr;

    void SetUp() override
    {
        MenuFixture::SetUp();
        const KIX::KS_CALLBACK_FUNCTION routes[3] = {to_windows_move, to_windows_down, to_windows_up};
        for (int i = 0; i < 3; ++i) {
            kept_hooks[i] = *hooks[i];
            *hooks[i] = KIX::callback_create(routes[i]);
        }
        game::SG_WINDOW_OPTIONS::apply_throttle = 0.0f;
        profile->set_sound_volume(30.0f);
        profile->set_music_volume(80.0f);
        window = open_fully("Options");
        ASSERT_NE(window, nullptr);
        ASSERT_EQ(window->get_state(), KIX_GF::WS_OPENED);
    }
    void TearDown() override
    {
        close_everything();
        set_width(1024);
        for (int i = 0; i < 3; ++i) {
            delete *hooks[i];
            *hooks[i] = kept_hooks[i];
        }
        input().end_frame();
        MenuFixture::TearDown();
    }

    // The windows placed for a screen this wide, as the game switches them.
    static void set_width(int width)
    {
        const int old_width = placed_width();
        if (old_width == width)
            return;
        KIX_GF::screen_set_size(width, 768);
        game::g_screen_width = width;
        KIX_GF::fGetWindows()->switch_screen_width(old_width);
        KIX_GF::fGetWindows()->refresh_all();
        placed_width() = width;
    }
    // The width the windows were last placed for. The screen size alone
    // does not tell: the options' cancel applies the profile's settings
    // again, which sets the size back to the game service's width (never
    // switched here) and leaves the windows where they stand.
    static int& placed_width()
    {
        static int width = 1024;
        return width;
    }
    // Drags a knob by (dx, dy) from where it stands, in four moves.
    static void drag(const KIX::KC_GUI_SLIDER13* s, float dx, float dy)
    {
        const KIX::KS_VECTOR2 knob = knob_of(s);
        press_at(knob);
        move_to(knob, knob + KIX::KS_VECTOR2(dx, dy), 4);
        release();
    }

    static KIX::KC_INPUT& input() { return world().input; }
    KIX::KC_GUI_SLIDER13* slider(int id) const { return control<KIX::KC_GUI_SLIDER13>(window, id); }
    static KIX::KS_VECTOR2 knob_of(const KIX::KC_GUI_SLIDER13* s)
    {
        const KIX::KS_TRANSFORM3 w = s->knob_transform->world();
        return {w.pos.x, w.pos.y};
    }

    // A hand comes in over a few moves and presses; one frame passes.
    static void press_at(KIX::KS_VECTOR2 at)
    {
        const int x = static_cast<int>(at.x);
        const int y = static_cast<int>(at.y);
        for (int dx : {-6, -2, 0})
            input().on_mouse_move(x + dx, y);
        input().on_key_down(KIX::KEY_LBUTTON);
        input().end_frame();
    }
    // Moves in even steps to the point, a drawn frame (100 ms) each.
    static void move_to(KIX::KS_VECTOR2 from, KIX::KS_VECTOR2 to, int steps)
    {
        for (int i = 1; i <= steps; ++i) {
            const KIX::KS_VECTOR2 p = from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps));
            input().on_mouse_move(static_cast<int>(p.x), static_cast<int>(p.y));
            input().end_frame();
            KIX_GF::fGetWindows()->draw();
        }
    }
    static void release()
    {
        input().on_key_up(KIX::KEY_LBUTTON);
        input().end_frame();
    }
    // A press and release on a control's centre.
    void click(int id)
    {
        const KIX::KS_TRANSFORM3 w = control<KIX::KC_GUI_OBJECT>(window, id)->transform->world();
        press_at({w.pos.x, w.pos.y});
        release();
    }
};

// The track is 268 pixels between its fitted ends, the knob travels 204 of
// them (2.04 for each percent), and counts as on the track up to about 43
// pixels from its middle and 6 beyond either end.
TEST_F(OptionsDrag, TheSoundKnobFollowsTheHandAlongItsTrack)
{
    KIX::KC_GUI_SLIDER13* sound = slider(game::OPTIONS_SOUND);
    ASSERT_NE(sound, nullptr);
    ASSERT_FLOAT_EQ(sound->get_value(), 30.0f);
    struct Drag
    {
        float dx, dy;  // from the knob, in four moves
        float value;   // where it ends
        bool let_go;   // the hand left the track before the release
    };
    const Drag drags[] = {
        {60, 0, 55, false},    // along the track, to the right
        {-40, 8, 35, false},   // back left, a little below the track
        {400, -60, 80, true},  // towards the plus end, leaving the track on the way
        {-500, 90, 15, true},  // towards the minus end, leaving the track on the way
        {90, -30, 55, false},  // above the track, still near it
    };
    for (const Drag& d : drags) {
        SCOPED_TRACE(::testing::Message() << d.dx << ", " << d.dy);
        const KIX::KS_VECTOR2 knob = knob_of(sound);
        press_at(knob);
        move_to(knob, knob + KIX::KS_VECTOR2(d.dx, d.dy), 4);
        EXPECT_EQ(sound->knob_state != KIX::SLIDER_PART_PRESSED, d.let_go);
        release();
        const float value = sound->get_value();
        EXPECT_FLOAT_EQ(value, d.value);
        EXPECT_FLOAT_EQ(profile->get_sound_volume(), value);
        EXPECT_FLOAT_EQ(KIX_GF::fGetSounds()->sound_volume(), value / 100.0f);
        // The knob rests where its value puts it.
        const KIX::KS_VECTOR2 rest = knob_of(sound);
        sound->set_value(value);
        EXPECT_FLOAT_EQ(knob_of(sound).x, rest.x);
    }
    EXPECT_FLOAT_EQ(profile->get_music_volume(), 80.0f);

    click(game::OPTIONS_CANCEL);
    EXPECT_EQ(window->get_state(), KIX_GF::WS_CLOSING);
    EXPECT_FLOAT_EQ(profile->get_sound_volume(), 30.0f);
    EXPECT_FLOAT_EQ(KIX_GF::fGetSounds()->sound_volume(), 0.3f);
}

TEST_F(OptionsDrag, TheMusicFollowsTheKnobWhileHeldAndOkKeepsIt)
{
    KIX::KC_GUI_SLIDER13* music = slider(game::OPTIONS_MUSIC);
    ASSERT_NE(music, nullptr);
    const KIX::KS_VECTOR2 knob = knob_of(music);
    press_at(knob);
    // Along the track to the start of the knob's travel.
    move_to(knob, knob - KIX::KS_VECTOR2(2.04f * 80.0f, 0.0f), 3);
    EXPECT_FLOAT_EQ(music->get_value(), 0.0f);
    EXPECT_EQ(music->knob_state, KIX::SLIDER_PART_PRESSED);
    // Still held, the music has followed (once the throttle let it).
    EXPECT_FLOAT_EQ(profile->get_music_volume(), 0.0f);
    // Up off the track, onto the sound slider: the knob lets go there, and
    // the sound slider is only hovered.
    move_to(knob_of(music), knob_of(music) - KIX::KS_VECTOR2(0.0f, 70.0f), 2);
    EXPECT_NE(music->knob_state, KIX::SLIDER_PART_PRESSED);
    EXPECT_FLOAT_EQ(music->get_value(), 0.0f);
    EXPECT_FLOAT_EQ(profile->get_sound_volume(), 30.0f);
    release();
    EXPECT_FLOAT_EQ(profile->get_music_volume(), 0.0f);
    EXPECT_FLOAT_EQ(KIX_GF::fGetSounds()->music_volume(), 0.0f);
    EXPECT_FLOAT_EQ(profile->get_sound_volume(), 30.0f);

    click(game::OPTIONS_OK);
    EXPECT_EQ(window->get_state(), KIX_GF::WS_CLOSING);
    EXPECT_FLOAT_EQ(profile->get_music_volume(), 0.0f);
    EXPECT_FLOAT_EQ(profile->get_sound_volume(), 30.0f);
}

TEST_F(OptionsDrag, OnTheWideScreenTheKnobsFollowTheHandToo)
{
    close_everything();
    set_width(1366);
    window = open_fully("Options");
    ASSERT_NE(window, nullptr);
    KIX::KC_GUI_SLIDER13* sound = slider(game::OPTIONS_SOUND);
    KIX::KC_GUI_SLIDER13* music = slider(game::OPTIONS_MUSIC);
    // The window stands in the middle of the wider screen.
    EXPECT_GT(knob_of(sound).x, 683.0f);
    drag(sound, 300, 20);
    EXPECT_FLOAT_EQ(profile->get_sound_volume(), 100.0f);
    drag(music, -45, 0);
    EXPECT_GE(profile->get_music_volume(), 55.0f);
    EXPECT_LT(profile->get_music_volume(), 80.0f);
    click(game::OPTIONS_CANCEL);
    EXPECT_FLOAT_EQ(profile->get_sound_volume(), 30.0f);
    EXPECT_FLOAT_EQ(profile->get_music_volume(), 80.0f);
}

}  // namespace
