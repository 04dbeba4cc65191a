/*
 * Builds the game's windows from XML descriptions. The root element's _type is matched against a
 * table of type names and constructors, and the new window's labels are then translated with the
 * global string table. Registration happens during static initialisation through kRegistered, so
 * the global window manager uses create_game_window for every description it loads.
 */
#include "game/screens/game_window_factory.h"

#include <cstring>
#include <iterator>
#include <span>

#include <pugixml.hpp>

#include "engine/gui/gui_root.h"
#include "framework/label_translation.h"
#include "framework/strings.h"
#include "framework/window.h"
#include "framework/window_confirm.h"
#include "framework/window_editbox.h"
#include "framework/window_manager.h"
#include "game/screens/comics_window.h"
#include "game/screens/finish_panel.h"
#include "game/screens/main_panel.h"
#include "game/screens/window_confirm_ex.h"
#include "game/screens/window_credits.h"
#include "game/screens/window_help.h"
#include "game/screens/window_levels.h"
#include "game/screens/window_options.h"
#include "game/screens/window_pause.h"
#include "game/screens/window_players.h"
#include "game/screens/window_shop.h"
#include "game/screens/window_title.h"
#include "game/screens/window_trophies.h"
#include "game/screens/window_worlds.h"

namespace game {

using KIX_GF::G_WINDOW;

namespace {

// The classes by _type, compared in this order. One line per class.
const WindowType kWindowTypes[] = {
    {"G_WINDOW_CONFIRM", &make_window<KIX_GF::G_WINDOW_CONFIRM>},
    {"G_WINDOW_EDITBOX", &make_window<KIX_GF::G_WINDOW_EDITBOX>},
    {"G_WINDOW_SIMPLE", &make_window<G_WINDOW_SIMPLE>},
    // fv
    // field
    // levels
    // tape
    // scene
    // app
    {"SG_WINDOW_TITLE", &make_window<SG_WINDOW_TITLE>},
    // app2
    // menus
    {"SG_WINDOW_PAUSE", &make_window<SG_WINDOW_PAUSE>},
    {"SG_WINDOW_CREDITS", &make_window<SG_WINDOW_CREDITS>},
    {"SG_FINISH_PANEL", &make_window<SG_FINISH_PANEL>},
    {"SG_MAIN_PANEL", &make_window<SG_MAIN_PANEL>},
    {"SG_WINDOW_WORLDS", &make_window<SG_WINDOW_WORLDS>},
    {"SG_WINDOW_LEVELS", &make_window<SG_WINDOW_LEVELS>},
    {"COMICS_WINDOW", &make_window<COMICS_WINDOW>},
    // shop
    {"SG_WINDOW_SHOP", &make_window<SG_WINDOW_SHOP>},
    {"SG_WINDOW_TROPHIES", &make_window<SG_WINDOW_TROPHIES>},
    {"SG_WINDOW_OPTIONS", &make_window<SG_WINDOW_OPTIONS>},
    {"SG_WINDOW_PLAYERS", &make_window<SG_WINDOW_PLAYERS>},
    {"SG_WINDOW_CONFIRM_EX", &make_window<SG_WINDOW_CONFIRM_EX>},
    {"SG_WINDOW_HELP", &make_window<SG_WINDOW_HELP>},
};

// The global window manager is built with this factory.
const bool kRegistered = (KIX_GF::set_global_window_factory(&create_game_window), true);

}  // namespace

G_WINDOW* create_game_window(pugi::xml_document* description)
{
    return create_window_of(description, kWindowTypes, std::size(kWindowTypes));
}

G_WINDOW* create_window_of(pugi::xml_document* description, const WindowType* types, std::size_t count)
{
    // A null document, a missing _type or a missing _name all give nullptr, and no window is
    // built.
    if (!description)
        return nullptr;
    const pugi::xml_node root = description->document_element();
    const pugi::xml_attribute type = root.attribute("_type");
    if (!type || !root.attribute("_name"))
        return nullptr;
    // The search is a linear, case-sensitive compare in table order, and the first match wins. An
    // unknown type gives nullptr.
    for (const WindowType& entry : std::span(types, count)) {
        if (std::strcmp(type.value(), entry.type) != 0)
            continue;
        G_WINDOW* window = entry.make(root);
        // Translation runs on the finished control tree, so it covers the labels the description
        // created.
        localize_labels(window->get_gui()->object);
        return window;
    }
    return nullptr;
}

void localize_labels(KIX::KC_GUI_OBJECT* control) { KIX_GF::translate_labels(control, *KIX_GF::fGetStrings()); }

}  // namespace game
