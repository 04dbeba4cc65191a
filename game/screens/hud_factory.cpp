#include "game/screens/hud_factory.h"

#include "engine/gui/gui_root.h"
#include "framework/window.h"
#include "game/model/level_phases.h"
#include "game/screens/close_up_window.h"
#include "game/screens/game_window_factory.h"
#include "game/screens/hud_panel_money.h"
#include "game/screens/hud_panel_press.h"
#include "game/screens/hud_panel_tape.h"
#include "game/screens/hud_windows.h"

#include <pugixml.hpp>

#include <cstddef>
#include <cstring>

namespace game {

namespace {

using KIX_GF::G_WINDOW;

// The classes of each container by _type. The HUD windows are the scene's
// alone: the game's factory does not know them, so a menu list that names
// one is refused at the start.
const WindowType kHudTypes[] = {
    {"HUD_BUTTON_PAUSE", &make_window<HUD_BUTTON_PAUSE>},
    {"HUD_BUTTON_COMPLETION", &make_window<HUD_BUTTON_COMPLETION>},
    {"HUD_BUTTON_DESTRUCTION", &make_window<HUD_BUTTON_DESTRUCTION>},
    {"HUD_PANEL_MONEY", &make_window<HUD_PANEL_MONEY>},
    {"HUD_PANEL_WATER_INDICATOR", &make_window<HUD_PANEL_WATER_INDICATOR>},
    {"HUD_PANEL_WATER_INSCRIPTION", &make_window<HUD_PANEL_WATER_INSCRIPTION>},
    {"HUD_PANEL_TROPHY", &make_window<HUD_PANEL_TROPHY>},
    {"HUD_PANEL_TUTORIAL", &make_window<HUD_PANEL_TUTORIAL>},
};
const WindowType kBottomTypes[] = {
    {"HUD_INTERFACE_BOTTOM_PANEL", &make_window<HUD_INTERFACE_BOTTOM_PANEL>},
    {"HUD_PANEL_PRESS", &make_window<HUD_PANEL_PRESS>},
    {"HUD_PANEL_TAPE", &make_window<HUD_PANEL_TAPE>},
};
const WindowType kCloseUpTypes[] = {
    {"CLOSE_UP_WINDOW", &make_window<CLOSE_UP_WINDOW>},
};

template <std::size_t N>
G_WINDOW* create_of(pugi::xml_document* description, const WindowType (&types)[N])
{
    // The tutorial's panel is made only while the tutorial runs.
    if (description && !g_tutorial_running &&
        std::strcmp(description->document_element().attribute("_type").value(), "HUD_PANEL_TUTORIAL") == 0)
        return nullptr;
    return create_window_of(description, types, N);
}

}  // namespace

G_WINDOW* create_hud_window(pugi::xml_document* description) { return create_of(description, kHudTypes); }

G_WINDOW* create_bottom_window(pugi::xml_document* description) { return create_of(description, kBottomTypes); }

G_WINDOW* create_close_up_window(pugi::xml_document* description) { return create_of(description, kCloseUpTypes); }

}  // namespace game
