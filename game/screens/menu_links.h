// gMenu_Links: the few places where the menu windows hand over to the
// application (start a level, the next one, restart, resume, leave) and to
// the level scene (hide its HUD, go on after the close-up), and the sound
// library calls they make. Each is one replaceable function, so the
// windows can be driven by a fake application in tests and wired to the
// real application and scene where those exist.
//
// Depends on the sound library and the application object (the defaults
// call it; menu_registration.cpp). The level scene fills the two scene
// links when it exists; until then they do nothing.
#pragma once

#include <functional>
#include <string>

namespace game {

struct gMenu_Links
{
    // The application.
    std::function<void()> start_level;
    std::function<void()> next_level;
    std::function<void()> restart_level;
    std::function<void()> resume_level;
    std::function<void()> leave_to_level_select;
    std::function<void(bool show_comics)> leave_level;
    std::function<void()> show_title;
    // The level scene around the close-up window.
    std::function<void()> hide_hud;
    std::function<void()> close_up_finished;
    // The sound library.
    std::function<void(const std::string& name, bool loop)> play;
    std::function<void(const std::string& name)> stop;
    std::function<bool(const std::string& name)> is_playing;
};

// The links every menu window uses, made on first use with the defaults.
gMenu_Links& fGetMenuLinks();
// Puts the defaults back (tests that replaced links call it).
void reset_menu_links();
// The application's operations into the links (part of the defaults).
void link_menus_to_application(gMenu_Links& links);

// Shorthands the windows call; an empty link does nothing (false).
void menu_play(const std::string& name, bool loop = false);
void menu_stop(const std::string& name);
bool menu_is_playing(const std::string& name);
void menu_call(const std::function<void()>& link);

}  // namespace game
