#include "game/app/scene_hooks.h"

namespace game {

// Function-local, so a registration from another module's static
// initialiser never meets an unconstructed table.
gLevel_Scene_Hooks& level_scene_hooks()
{
    static gLevel_Scene_Hooks table;
    return table;
}

gMenu_Hooks& menu_hooks()
{
    static gMenu_Hooks table;
    return table;
}

gApp_Window_Hooks& app_window_hooks()
{
    static gApp_Window_Hooks table;
    return table;
}

}  // namespace game
