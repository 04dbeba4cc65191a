#include "game/screens/hud_factory.h"

#include "game/model/level_phases.h"
#include "game/screens/game_window_factory.h"

#include <pugixml.hpp>

#include <cstring>
#include <initializer_list>

namespace game {

namespace {

KIX_GF::G_WINDOW* create_of(pugi::xml_document* description, std::initializer_list<const char*> types)
{
    if (!description)
        return nullptr;
    const char* type = description->document_element().attribute("_type").value();
    for (const char* allowed : types)
        if (std::strcmp(type, allowed) == 0)
            return create_game_window(description);
    return nullptr;
}

}  // namespace

KIX_GF::G_WINDOW* create_hud_window(pugi::xml_document* description)
{
    if (description &&
        std::strcmp(description->document_element().attribute("_type").value(), "HUD_PANEL_TUTORIAL") == 0)
        return g_tutorial_running ? create_game_window(description) : nullptr;
    return create_of(description,
                     {"HUD_BUTTON_PAUSE", "HUD_BUTTON_COMPLETION", "HUD_BUTTON_DESTRUCTION", "HUD_PANEL_MONEY",
                      "HUD_PANEL_WATER_INDICATOR", "HUD_PANEL_WATER_INSCRIPTION", "HUD_PANEL_TROPHY"});
}

KIX_GF::G_WINDOW* create_bottom_window(pugi::xml_document* description)
{
    return create_of(description, {"HUD_INTERFACE_BOTTOM_PANEL", "HUD_PANEL_PRESS", "HUD_PANEL_TAPE"});
}

KIX_GF::G_WINDOW* create_close_up_window(pugi::xml_document* description)
{
    return create_of(description, {"CLOSE_UP_WINDOW"});
}

}  // namespace game
