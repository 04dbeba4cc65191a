/*
 * Fills the trophy pop-up from the trophy's rank conditions, its configured reward and texts from
 * the string table, then closes it after a configured time. fill must come first, since it sets
 * show_time; update then runs each frame, and its first call after on_opened starts the clock.
 */
#include "game/screens/hud_panel_trophy.h"

#include "engine/SERVICE/string_table.h"
#include "engine/gui/image.h"
#include "framework/strings.h"
#include "game/model/config.h"
#include "game/model/level_statistics.h"
#include "game/model/text_functions.h"
#include "game/screens/hud_controls.h"

#include <string>

namespace game {

namespace {

// The key is "trophy_item", then the trophy number, then the suffix: t = 2 with "_title" reads
// "trophy_item2_title".
std::wstring trophy_text(int t, const char* what)
{
    const std::string key = "trophy_item" + std::to_string(t) + what;
    return KIX_GF::fGetStrings()->get_w(key.c_str());
}

}  // namespace

void HUD_PANEL_TROPHY::show_image(int id, bool shown)
{
    if (auto* image = hud_control<KIX::KC_GUI_IMAGE>(*this, id))
        image->set_visible(shown);
}

void HUD_PANEL_TROPHY::fill(int t, int r)
{
    show_time = static_cast<float>(fGetConfig()->get_int("timeOfShowingTrophyWindow"));
    const int k = gLevel_Statistics::rank_count(t);
    int c[4] = {0, 0, 0, 0};
    for (int i = 1; i <= k; ++i)
        c[i] = gLevel_Statistics::condition(t, i);
    // Any r outside 1..3 becomes 0, so no reward key is read and the texts use c[0], which stays
    // 0.
    const int rank = (r >= 1 && r <= 3) ? r : 0;
    const int reward =
        rank ? fGetConfig()->get_int("trophy_" + std::to_string(t) + "_rank" + std::to_string(rank) + "_reward") : 0;

    hud_set_label(*this, 1, trophy_text(t, "_title"));
    hud_set_label(*this, 2, wstring_format_ints(trophy_text(t, "_description"), {c[rank]}));
    hud_set_label(*this, 4, wstring_format_ints(trophy_text(t, "_progress"), {c[rank], c[rank]}));
    hud_set_label(*this, 3, wstring_format_ints(trophy_text(t, "_reward"), {reward}));

    for (int id : {11, 12, 13})
        show_image(id, false);
    if (k == 1) {
        show_image(13, true);
    } else if (k == 3 && rank) {
        show_image(10 + rank, true);
        for (int id = 111; id <= 116; ++id)
            show_image(id, false);
        // Odd marks always show, even ones only up to the rank: rank 2 shows 112 and 114 but hides
        // 116.
        for (int id = 111, n = 1; id <= 116; id += 2, ++n) {
            show_image(id, true);
            show_image(id + 1, n <= rank);
        }
    }
}

void HUD_PANEL_TROPHY::update(int now_ms)
{
    if (shown_at_ms == 0)
        shown_at_ms = now_ms;
    // Compared in double so the sum cannot overflow int: show_time 3 counted from 5000 closes on
    // the first update after 8000.
    if (static_cast<double>(now_ms) > static_cast<double>(shown_at_ms) + 1000.0 * show_time)
        close();
}

}  // namespace game
