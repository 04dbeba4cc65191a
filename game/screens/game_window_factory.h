// The game's window factory: turns one window description into the game
// class its _type names (the framework's dialogs among them) and translates
// its wide labels through the string table. It is the factory of the global
// window manager: registering it from a static initialiser means fGetWindows
// is built with it however early it is first called. The level's HUD and
// close-up windows are not its own: the scene's factories make them
// (hud_factory.h).
// Depends on the framework's windows and string table. To add a window
// class, add one line to the table in game_window_factory.cpp.
#pragma once

#include <cstddef>

#include <pugixml.hpp>

namespace KIX {
class KC_GUI_OBJECT;
}

namespace KIX_GF {
class G_WINDOW;
}

namespace game {

// Null without _type or _name on the root, or for a _type it does not know
// (the names are compared exactly, case included).
KIX_GF::G_WINDOW* create_game_window(pugi::xml_document* description);

// A factory's classes by _type, and the way every factory of the game makes
// a window of a table: as create_game_window does, from its own table.
struct WindowType
{
    const char* type;
    KIX_GF::G_WINDOW* (*make)(pugi::xml_node root);
};
KIX_GF::G_WINDOW* create_window_of(pugi::xml_document* description, const WindowType* types, std::size_t count);
template <class WINDOW>
KIX_GF::G_WINDOW* make_window(pugi::xml_node root)
{
    return new WINDOW(root);
}

// Every wide label of the subtree (a control before its children) gets the
// string-table text keyed by its current text; 8-bit labels keep theirs.
void localize_labels(KIX::KC_GUI_OBJECT* control);

}  // namespace game
