// The screens' hooks and their defaults.
#include "game/screens/screen_hooks.h"

#include "framework/sound_manager.h"
#include "game/app/players.h"
#include "game/app/save_folder.h"

namespace game {

namespace {

void save_registry()
{
    const std::string folder = save_folder_path();
    if (!folder.empty())
        fGetPlayers()->save(folder);
}

// Without the application object only what the registry and the sound
// library hold can follow the profile; the display stays as it is.
void apply_settings(gPlayer_Flumo* profile)
{
    float music = 0.5f;
    float sound = 0.5f;
    if (profile) {
        fGetPlayers()->current = profile;
        music = profile->get_music_volume() / 100.0f;
        sound = profile->get_sound_volume() / 100.0f;
    }
    KIX_GF::fGetSounds()->set_music_volume(music);
    KIX_GF::fGetSounds()->set_sound_volume(sound);
}

}  // namespace

void gScreen_Hooks::reset()
{
    level_running = [] { return false; };
    save_players = &save_registry;
    apply_player_settings = &apply_settings;
    show_title = [] {};
    on_shop_purchase = [](int) {};
    press_upgraded = [] {};
    close_shop = [] {};
    refresh_main_panel_money = [] {};
    show_new_trophy_marker = [] {};
}

gScreen_Hooks& screen_hooks()
{
    static gScreen_Hooks hooks = [] {
        gScreen_Hooks made;
        made.reset();
        return made;
    }();
    return hooks;
}

}  // namespace game
