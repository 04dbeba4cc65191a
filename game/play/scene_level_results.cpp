// The level scene's results: the level solved, the end-of-level pass, the
// statistics counted during play and the trophy pop-up with its reward.
#include "game/play/scene_level.h"

#include "game/app/application.h"
#include "game/model/clamped_sum.h"
#include "game/model/config.h"
#include "game/model/game_globals.h"
#include "game/model/level_description.h"
#include "game/model/level_statistics.h"
#include "game/model/players.h"
#include "game/model/unlock_switch.h"
#include "game/play/field.h"
#include "game/screens/hud_windows.h"

#include <string>

namespace game {

// The phase is set to finished before compute_results, which counts the level only in that phase;
// when unlock_all_levels answers true, the results are not worked out and the players are not
// saved here.
void CScene_Level::level_solved()
{
    if (auto* inscription = hud_window<HUD_PANEL_WATER_INSCRIPTION>("HUD_WATER_INSCRIPTION"))
        inscription->hide();
    phase = SCENE_PHASE_FINISHED;
    if (!unlock_all_levels())
        compute_results();
    pause();
    if (field)
        field->start_water();
}

// Statistics are counted only for a finished level with both a profile and a level description,
// but the players are saved in every case. A trophy earned while finishing opens its pop-up
// through show_trophy.
void CScene_Level::compute_results()
{
    if (phase == SCENE_PHASE_FINISHED && profile() && level) {
        gLevel_Statistics stats(profile());
        stats.on_trophy = [this](int t, int rank) { show_trophy(t, rank); };
        gLevel_Finish finish;
        finish.level = g_current_level;
        finish.timeFor3Stars = level->data().timeFor3Stars;
        finish.timeFor2Stars = level->data().timeFor2Stars;
        finish.waterMs = waterMs;
        // Without a field the flood count is zero.
        finish.floodCount = field ? field->flood_count() : 0;
        finish.completionsUsed = completionsUsed;
        finish.destructionsUsed = destructionsUsed;
        finish.pressCrushes = pressCrushes;
        finish.clockMs = clockMs;
        stats.finish_level(results, finish);
    }
    fGetApplication()->save_players();
}

// Each call builds a fresh statistics object on the current profile; a trophy reached by the added
// amount pops up with its reward.
void CScene_Level::add_statistic(int t, int amount)
{
    gLevel_Statistics stats(profile());
    stats.on_trophy = [this](int trophy, int rank) { show_trophy(trophy, rank); };
    stats.add(t, amount);
}

void CScene_Level::set_statistic(int t, int value) { gLevel_Statistics(profile()).set(t, value); }

void CScene_Level::show_trophy(int t, int rank)
{
    // A trophy outside 1..TROPHY_COUNT or a rank outside 1..3 gives no reward and no pop-up.
    if (t < 1 || t > TROPHY_COUNT || rank < 1 || rank > 3)
        return;
    // The reward key is built from both numbers: trophy 4 at rank 2 reads "trophy_4_rank2_reward".
    // The money is paid even when the pop-up window is missing.
    if (gPlayer_Flumo* p = profile())
        add_clamped(p->money,
                    fGetConfig()->get_int("trophy_" + std::to_string(t) + "_rank" + std::to_string(rank) + "_reward"));
    if (auto* popup = hud_window<HUD_PANEL_TROPHY>("HUD_TROPHY")) {
        popup->fill(t, rank);
        hudWindows->open("HUD_TROPHY");
    }
}

}  // namespace game
