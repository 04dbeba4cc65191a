// The trophies window: ranks, cups, pips, progress and pages.
#include "game/screens/window_trophies.h"

#include "game/model/players.h"
#include "game/model/trophy_ranks.h"

namespace game {

void SG_WINDOW_TROPHIES::on_open_begin()
{
    // Each opening starts on the first page, with the new-trophy flags cleared before the refresh
    // draws them.
    page = 1;
    if (gPlayer_Flumo* profile = fGetPlayers()->current)
        profile->clear_new_trophies();
    refresh();
    play_window_sound();
}

void SG_WINDOW_TROPHIES::on_click(int id)
{
    // turn_page moves `page` for a page button and tells whether it did; other ids redraw nothing.
    if (turn_page(id, page, page_count))
        refresh();
}

void SG_WINDOW_TROPHIES::refresh_trophy(const gPlayer_Flumo& profile, int t)
{
    const gTrophy_Rank rank = trophy_rank(profile, t);
    // Each trophy's controls are numbered from 100 × t: trophy 7 uses 701 onward.
    const int base = 100 * t;
    // Open while ranks remain; once all are reached, the reward, the progress and control +5 are
    // hidden.
    const bool open = rank.reached < rank.ranks;

    fill_label(base + 1, {rank.target});
    show(base + 2, open);
    if (open)
        fill_label(base + 2, {rank.reward});
    show(base + 3, open);
    if (open)
        fill_label(base + 3, {rank.progress, rank.target});
    show(base + 5, open);

    // A one-rank trophy swaps cup +4 for +8 when reached; a three-rank one shows the cup picked by
    // ranks reached (0 to 3) and one pip per rank. Other counts leave the cups untouched.
    if (rank.ranks == 1) {
        show(base + 8, rank.reached == 1);
        show(base + 4, rank.reached != 1);
        show(base + 12, rank.reached == 1);
    } else if (rank.ranks == 3) {
        const int cups[4] = {base + 4, base + 6, base + 7, base + 8};
        for (int cup : cups)
            show(cup, false);
        show(cups[rank.reached], true);
        show(base + 12, rank.reached >= 1);
        show(base + 14, rank.reached >= 2);
        show(base + 16, rank.reached >= 3);
    }
    // Six trophies per page: trophy 7 gives 6 / 6 + 1 = 2, and trophy 13 gives 3.
    show_and_enable(t, (t - 1) / 6 + 1 == page);
}

void SG_WINDOW_TROPHIES::refresh()
{
    fill_label(PAGE_LABEL, {page, page_count});
    // Without a profile the trophies show as a fresh profile's.
    const gPlayer_Flumo fresh;
    const gPlayer_Flumo* profile = fGetPlayers()->current;
    for (int t = 1; t <= 18; ++t)
        refresh_trophy(profile ? *profile : fresh, t);
    set_button_enabled(PAGE_NEXT, page < page_count);
    set_button_enabled(PAGE_PREVIOUS, page > 1);
}

}  // namespace game
