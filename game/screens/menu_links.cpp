/*
 * Holds the menu's callbacks in one global that is built on first use. default_links wires play,
 * stop and is_playing to the framework sound manager, then hands the set to the application to add
 * its own links. The menu_ helpers skip any callback left empty, and menu_is_playing then answers
 * false.
 */
#include "game/screens/menu_links.h"

#include "framework/sound_manager.h"

namespace game {

namespace {

gMenu_Links default_links()
{
    gMenu_Links links;
    links.play = [](const std::string& name, bool loop) { KIX_GF::fGetSounds()->play(name, loop, 0.0f, 0.0f); };
    links.stop = [](const std::string& name) { KIX_GF::fGetSounds()->stop(name); };
    links.is_playing = [](const std::string& name) { return KIX_GF::fGetSounds()->is_playing(name); };
    link_menus_to_application(links);
    return links;
}

}  // namespace

gMenu_Links& fGetMenuLinks()
{
    static gMenu_Links links = default_links();
    return links;
}

// Rebuilds every callback from the defaults, dropping any set since.
void reset_menu_links() { fGetMenuLinks() = default_links(); }

void menu_play(const std::string& name, bool loop)
{
    if (fGetMenuLinks().play)
        fGetMenuLinks().play(name, loop);
}

void menu_stop(const std::string& name)
{
    if (fGetMenuLinks().stop)
        fGetMenuLinks().stop(name);
}

bool menu_is_playing(const std::string& name) { return fGetMenuLinks().is_playing && fGetMenuLinks().is_playing(name); }

void menu_call(const std::function<void()>& link)
{
    if (link)
        link();
}

}  // namespace game
