// game::SG_WINDOW_OPTIONS ("Options"): the current profile's four settings,
// full screen, game cursor, sound and music volume. Every change takes
// effect at once; OK keeps the values, cancel puts back those the profile
// (and the game's full-screen setting) had when the window opened. While
// the music slider is dragged its volume follows the knob at most every
// 0.1 s, and the players file is written at most as often. A button opens
// "Credits"; two labels show the game's version and copyright.
//
// Depends on the menu window habits, the players registry, the sound
// library, the window manager, the game description's texts and the
// screens' hooks (profile settings, saving the players). Draws nothing of
// its own.
#pragma once

#include <memory>

#include "game/screens/menu_window.h"

namespace KIX {
class KC_GUI_SLIDER13;
}

namespace game {

class gPlayer_Flumo;

// Control ids of the options window.
inline constexpr int OPTIONS_OK = 3;
inline constexpr int OPTIONS_CANCEL = 4;
inline constexpr int OPTIONS_CREDITS = 6;
inline constexpr int OPTIONS_FULL_SCREEN = 7;
inline constexpr int OPTIONS_GAME_CURSOR = 8;
inline constexpr int OPTIONS_SOUND = 9;
inline constexpr int OPTIONS_MUSIC = 10;
inline constexpr int OPTIONS_VERSION = 101;
inline constexpr int OPTIONS_COPYRIGHT = 102;

class SG_WINDOW_OPTIONS : public gMenu_Window
{
public:
    // The seconds between two live applies, and between two saves.
    static constexpr float APPLY_INTERVAL = 0.1f;

    explicit SG_WINDOW_OPTIONS(pugi::xml_node description);
    ~SG_WINDOW_OPTIONS() override;

    void draw() override;
    KIX::KS_GUI_EVENT* on_key_down(int code) override;
    KIX::KS_GUI_EVENT* on_key_up(int code) override;
    KIX::KS_GUI_EVENT* on_mouse_move() override;
    void on_open_begin() override;
    void on_opened() override;
    void on_click(int id) override;

    void load_from_profile();
    void apply();
    void restore();

    bool is_full_screen_ticked() const;
    bool is_game_cursor_ticked() const;
    void set_full_screen_ticked(bool ticked) const;
    void set_game_cursor_ticked(bool ticked) const;
    float get_sound_slider() const;
    float get_music_slider() const;
    void set_sound_slider(float percent) const;
    void set_music_slider(float percent) const;

    gPlayer_Flumo* profile = nullptr;          // not owned
    std::unique_ptr<gPlayer_Flumo> kept_copy;  // the values at opening
    bool kept_full_screen_setting = false;

    // Shared by every options window (the game makes one).
    static KIX::KC_GUI_SLIDER13* live_slider;
    static float apply_throttle;

private:
    // Saves at once when the last save is old enough, else at the end of
    // the interval (counted down by draw); forced saves do not wait.
    void save_players(bool forced);

    float save_wait = 0.0f;
    bool save_pending = false;
};

}  // namespace game
