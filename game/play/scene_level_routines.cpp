// Routines of the level scene that nothing in the game calls: a jump to
// another level, a statistic of the current profile, the water started at
// once, a test for a loose level file, and the close-up window put away
// with its pictures. They stay for whoever drives the scene from outside
// (a developer's tool, a test).
#include "game/play/scene_level.h"

#include "framework/window_manager.h"
#include "game/app/application.h"
#include "game/model/game_globals.h"
#include "game/model/players.h"
#include "game/model/text_functions.h"
#include "game/play/field.h"
#include "game/screens/hud_windows.h"

#include <string>

namespace game {

void CScene_Level::jump_to_level(int n)
{
    g_current_level = n;
    // The application restarts this scene on the new level, or leaves it
    // (deleting it) when the level is refused: nothing may follow here.
    fGetApplication()->start_level();
}

int CScene_Level::statistic(int t) const
{
    const gPlayer_Flumo* p = profile();
    if (!p || t < 1 || t > TROPHY_COUNT)
        return 0;
    return p->trophy_stats[static_cast<size_t>(t - 1)];
}

void CScene_Level::start_water_now()
{
    if (auto* inscription = hud_window<HUD_PANEL_WATER_INSCRIPTION>("HUD_WATER_INSCRIPTION"))
        inscription->show_water_started();
    if (!field)
        return;
    field->follow_to_intro_end();
    field->start_water();
}

// A loose file only: the shipped levels live in the protected level pack,
// so this answers false for every one of them.
bool CScene_Level::level_file_exists(int n) { return file_exists("xml/Levels/level_" + std::to_string(n) + ".xml"); }

void CScene_Level::unload_close_up()
{
    closeUpWindows->close("CLOSE_UP_PACK_" + std::to_string(g_current_level / 5));
    closeUpWindows->unload_all();
}

}  // namespace game
