// The options window: loading, applying and restoring the profile's settings.
#include "game/screens/window_options.h"

#include "engine/core/frame_time.h"
#include "engine/gui/checkbox.h"
#include "engine/gui/slider13.h"
#include "framework/sound_manager.h"
#include "framework/window_manager.h"
#include "game/model/game_globals.h"
#include "game/model/players.h"
#include "game/screens/screen_hooks.h"

namespace game {

using namespace KIX;

// Points at the music slider of the options window that opened last (set in on_open_begin);
// on_mouse_move applies settings live only while this slider has focus, so dragging the sound
// slider applies only through its click.
KC_GUI_SLIDER13* SG_WINDOW_OPTIONS::live_slider = nullptr;
// Seconds left before a mouse move may apply again. draw counts it down by the frame time and
// stops it at 0, and on_mouse_move requires exactly 0 before it applies and resets it to
// APPLY_INTERVAL.
float SG_WINDOW_OPTIONS::apply_throttle = 0.0f;

SG_WINDOW_OPTIONS::SG_WINDOW_OPTIONS(pugi::xml_node description) : gMenu_Window(description)
{
    // Both sliders start at 50 until load_from_profile fills them. With no current profile they
    // keep these values.
    set_sound_slider(50.0f);
    set_music_slider(50.0f);
}

SG_WINDOW_OPTIONS::~SG_WINDOW_OPTIONS()
{
    // The pointer is cleared only when it is this window's own music slider, so a slider owned by
    // another options window is left alone.
    if (live_slider && live_slider == control<KC_GUI_SLIDER13>(OPTIONS_MUSIC))
        live_slider = nullptr;
}

bool SG_WINDOW_OPTIONS::is_full_screen_ticked() const
{
    // A missing checkbox reads as unticked.
    auto* box = control<KC_GUI_CHECKBOX5>(OPTIONS_FULL_SCREEN);
    return box && box->is_checked();
}

bool SG_WINDOW_OPTIONS::is_game_cursor_ticked() const
{
    auto* box = control<KC_GUI_CHECKBOX5>(OPTIONS_GAME_CURSOR);
    return box && box->is_checked();
}

void SG_WINDOW_OPTIONS::set_full_screen_ticked(bool ticked) const
{
    if (auto* box = control<KC_GUI_CHECKBOX5>(OPTIONS_FULL_SCREEN))
        box->set_checked(ticked, false);
}

void SG_WINDOW_OPTIONS::set_game_cursor_ticked(bool ticked) const
{
    if (auto* box = control<KC_GUI_CHECKBOX5>(OPTIONS_GAME_CURSOR))
        box->set_checked(ticked, false);
}

float SG_WINDOW_OPTIONS::get_sound_slider() const
{
    auto* slider = control<KC_GUI_SLIDER13>(OPTIONS_SOUND);
    // A missing slider reads as 0.
    return slider ? slider->get_value() : 0.0f;
}

float SG_WINDOW_OPTIONS::get_music_slider() const
{
    auto* slider = control<KC_GUI_SLIDER13>(OPTIONS_MUSIC);
    return slider ? slider->get_value() : 0.0f;
}

void SG_WINDOW_OPTIONS::set_sound_slider(float percent) const
{
    if (auto* slider = control<KC_GUI_SLIDER13>(OPTIONS_SOUND))
        slider->set_value(percent);
}

void SG_WINDOW_OPTIONS::set_music_slider(float percent) const
{
    if (auto* slider = control<KC_GUI_SLIDER13>(OPTIONS_MUSIC))
        slider->set_value(percent);
}

void SG_WINDOW_OPTIONS::load_from_profile()
{
    // With no current profile, profile becomes null and apply and restore then do nothing. Any
    // earlier kept_copy stays as it was.
    profile = fGetPlayers()->current;
    if (!profile)
        return;
    // A copy of the whole profile and of the game's full-screen setting is kept, and restore reads
    // the opening values back from them.
    kept_copy = std::make_unique<gPlayer_Flumo>(*profile);
    kept_full_screen_setting = g_settings_full_screen;
    set_game_cursor_ticked(profile->get_game_cursor());
    set_music_slider(profile->get_music_volume());
    set_sound_slider(profile->get_sound_volume());
    set_full_screen_ticked(profile->full_screen);
    set_label_text(OPTIONS_VERSION, game_info_version());
    set_label_text(OPTIONS_COPYRIGHT, L"");
}

void SG_WINDOW_OPTIONS::save_players(bool forced)
{
    // Example: a save 0.04 s after the last one only marks itself pending. Once draw has counted
    // save_wait down to 0, it calls here again, writes the file and waits another 0.1 s.
    if (forced || save_wait <= 0.0f) {
        screen_hooks().save_players();
        save_wait = APPLY_INTERVAL;
        save_pending = false;
    } else {
        save_pending = true;
    }
}

// The ticked boxes and the slider values go to the profile, the game's full-screen setting, the
// sound library and the screens' hooks, in that order. The library takes a fraction, so a slider
// at 75 gives a volume of 0.75. The save is throttled.
void SG_WINDOW_OPTIONS::apply()
{
    if (!profile)
        return;
    profile->set_game_cursor(is_game_cursor_ticked());
    profile->full_screen = is_full_screen_ticked();
    g_settings_full_screen = is_full_screen_ticked();
    profile->set_music_volume(get_music_slider());
    profile->set_sound_volume(get_sound_slider());
    KIX_GF::fGetSounds()->set_music_volume(get_music_slider() / 100.0f);
    KIX_GF::fGetSounds()->set_sound_volume(get_sound_slider() / 100.0f);
    screen_hooks().apply_player_settings(profile);
    save_players(false);
}

void SG_WINDOW_OPTIONS::restore()
{
    // Without a snapshot from load_from_profile there is nothing to put back.
    if (!profile || !kept_copy)
        return;
    profile->set_game_cursor(kept_copy->get_game_cursor());
    profile->full_screen = kept_copy->full_screen;
    profile->set_music_volume(kept_copy->get_music_volume());
    profile->set_sound_volume(kept_copy->get_sound_volume());
    // The game's own full-screen setting goes back too, so the next start
    // without a profile does not keep a choice that was cancelled.
    g_settings_full_screen = kept_full_screen_setting;
    KIX_GF::fGetSounds()->set_music_volume(kept_copy->get_music_volume() / 100.0f);
    KIX_GF::fGetSounds()->set_sound_volume(kept_copy->get_sound_volume() / 100.0f);
    screen_hooks().apply_player_settings(profile);
    // A save still waiting writes the values now in force.
    if (save_pending)
        save_players(true);
}

void SG_WINDOW_OPTIONS::draw()
{
    // Both timers run down here once a frame, before the window is drawn. A save held back by the
    // interval is written from this step.
    apply_throttle -= g_frame_time;
    if (apply_throttle <= 0.0f)
        apply_throttle = 0.0f;
    save_wait -= g_frame_time;
    if (save_wait <= 0.0f) {
        save_wait = 0.0f;
        if (save_pending)
            save_players(false);
    }
    G_WINDOW::draw();
}

KS_GUI_EVENT* SG_WINDOW_OPTIONS::on_key_down(int code)
{
    // The base class handles the key, but its event is not passed on.
    G_WINDOW::on_key_down(code);
    return nullptr;
}

KS_GUI_EVENT* SG_WINDOW_OPTIONS::on_key_up(int code)
{
    G_WINDOW::on_key_up(code);
    // Every key release applies the controls while the window is not closing, so changes made by
    // keyboard take effect at once.
    if (get_state() != KIX_GF::WS_CLOSING)
        apply();
    return nullptr;
}

KS_GUI_EVENT* SG_WINDOW_OPTIONS::on_mouse_move()
{
    G_WINDOW::on_mouse_move();
    // Only a drag of the music slider applies live, at most once per APPLY_INTERVAL.
    if (get_state() != KIX_GF::WS_CLOSING && live_slider && live_slider->focused && apply_throttle == 0.0f) {
        apply();
        apply_throttle = APPLY_INTERVAL;
    }
    return nullptr;
}

void SG_WINDOW_OPTIONS::on_open_begin()
{
    // The controls are loaded first and the live slider is registered afterwards, so the first
    // mouse move already sees the profile's values.
    load_from_profile();
    play_window_sound();
    if (auto* slider = control<KC_GUI_SLIDER13>(OPTIONS_MUSIC))
        live_slider = slider;
}

void SG_WINDOW_OPTIONS::on_opened() { set_label_text(OPTIONS_COPYRIGHT, game_info_copyright()); }

void SG_WINDOW_OPTIONS::on_click(int id)
{
    // Clicks count only while the window is fully open. This keeps OK or cancel from running again
    // during the close.
    if (get_state() != KIX_GF::WS_OPENED)
        return;
    switch (id) {
    case OPTIONS_OK:
    case OPTIONS_CANCEL:
        play_click_sound();
        if (id == OPTIONS_OK) {
            apply();
            // Any save still held back is forced, so OK leaves the file holding the applied
            // values.
            if (save_pending)
                save_players(true);
        } else {
            // Cancel puts back the opening values, including the game's full-screen setting.
            restore();
        }
        set_label_text(OPTIONS_COPYRIGHT, L"");
        close();
        play_window_sound();
        break;
    case OPTIONS_CREDITS:
        play_click_sound();
        // "Credits" opens over this window, which stays open.
        KIX_GF::fGetWindows()->open("Credits");
        play_window_sound();
        break;
    case OPTIONS_FULL_SCREEN:
    case OPTIONS_GAME_CURSOR:
    case OPTIONS_SOUND:
    case OPTIONS_MUSIC:
        play_click_sound();
        // A box or slider that is clicked applies everything at once. The save that follows is
        // throttled.
        apply();
        break;
    default:
        break;
    }
}

}  // namespace game
