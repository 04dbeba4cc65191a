/*
 * Runs the menu frame. show_page opens one page window by name and marks its button. on_click
 * moves between pages, but refuses while the panel is closing, a world comic is open or the
 * current page window is still changing state. The money label, star label and progress bar read
 * the current profile, which may be absent. clicked_id carries the last click to on_closed, where
 * the back button's close goes on to the title.
 */
#include "game/screens/main_panel.h"

#include "engine/PRIMITIVES/mesh.h"
#include "engine/gui/button.h"
#include "engine/gui/image.h"
#include "engine/gui/wide_label.h"
#include "framework/window_manager.h"
#include "game/model/game_globals.h"
#include "game/model/players.h"
#include "game/model/text_functions.h"
#include "game/screens/menu_links.h"
#include "game/screens/window_controls.h"

namespace game {

namespace {

// Control ids inside the panel.
constexpr int kMoneyLabel = 1;
constexpr int kProgressBar = 2;
constexpr int kStarsLabel = 4;
constexpr int kWorldsButton = 5;
constexpr int kTrophiesButton = 6;
constexpr int kShopButton = 7;
constexpr int kBackButton = 8;
constexpr int kTrophyMarker = 9;

gPlayer_Flumo* current_profile() { return fGetPlayers()->current; }

}  // namespace

// Page 2 has a window but no button; 0 and any other page map to an empty name.
std::string main_panel_page_window(int page)
{
    switch (page) {
    case 1:
        return "WINDOW_WORLDS";
    case 2:
        return "WINDOW_LEVELS";
    case 3:
        return "WINDOW_SHOP";
    case 4:
        return "WINDOW_TROPHIES";
    default:
        return {};
    }
}

std::string music_track_name(const std::string& number) { return "music_track" + number; }

void SG_MAIN_PANEL::show_page(int page)
{
    menu_play("sound_gui_window");
    current_page = page;
    for (int id : {kWorldsButton, kTrophiesButton, kShopButton})
        if (auto* button = window_control<KIX::KC_GUI_BUTTON5>(*this, id))
            button->set_normal();
    // Levels (2) has no button, so no button is selected for it.
    const int selected = page == 1 ? kWorldsButton : page == 3 ? kShopButton : page == 4 ? kTrophiesButton : 0;
    if (selected)
        if (auto* button = window_control<KIX::KC_GUI_BUTTON5>(*this, selected))
            button->set_selected();
    const std::string window = main_panel_page_window(page);
    // current_page is already set even when the page has no window.
    if (window.empty())
        return;
    KIX_GF::fGetWindows()->open(window);
    refresh_progress();
}

void SG_MAIN_PANEL::refresh_money()
{
    const gPlayer_Flumo* profile = current_profile();
    fill_label_numbers(*this, kMoneyLabel, {profile ? profile->money : 0});
}

void SG_MAIN_PANEL::refresh_progress()
{
    if (current_page != 1 && current_page != 2)
        return;
    auto* label = window_control<KIX::KC_GUI_WLABEL>(*this, kStarsLabel);
    if (!label)
        return;
    const gPlayer_Flumo* profile = current_profile();
    int stars = 0;
    int possible = 0;
    if (profile && current_page == 1) {
        stars = profile->total_stars();
        // Each world holds 45 stars, so 3 worlds give a possible total of 135.
        possible = 45 * profile->world_count();
    } else if (profile) {
        stars = profile->world_stars(g_current_world);
        possible = 45;
    }
    label->set_text(wstring_format_ints(label->get_template(), {stars, possible}));
    auto* bar = window_control<KIX::KC_GUI_IMAGE>(*this, kProgressBar);
    // When possible is 0 the bar is left as it is instead of dividing by zero.
    if (!bar || !bar->sprite || possible == 0)
        return;
    const float fraction = static_cast<float>(stars) / static_cast<float>(possible);
    bar->sprite->set_uv_rect(0.0f, 0.0f, fraction, 1.0f);
    // With 30 of 90 stars and a full width of 300, the bar is 100 wide and shows the left third of
    // its texture.
    bar->sprite->set_size(static_cast<int>(fraction * static_cast<float>(bar_full_width)),
                          static_cast<int>(bar->get_height()));
    bar->sprite->set_anchor(KIX::ANCHOR_TOP_LEFT, 0.0f, 0.0f);
}

bool SG_MAIN_PANEL::is_page_busy() const
{
    const std::string name = main_panel_page_window(current_page);
    if (name.empty())
        return false;
    // A page whose window the data lacks cannot be waited for.
    const KIX_GF::G_WINDOW* page = find_window(name);
    // Any state other than WS_OPENED counts as busy; a missing window never does.
    return page && page->get_state() != KIX_GF::WS_OPENED;
}

void SG_MAIN_PANEL::on_open_begin()
{
    // The width is measured once, on the first open, before any refresh has shrunk the bar.
    if (bar_full_width == 0) {
        auto* bar = window_control<KIX::KC_GUI_IMAGE>(*this, kProgressBar);
        if (bar && bar->sprite) {
            bar_full_width = static_cast<int>(bar->get_width());
            // The bar is placed by its left edge from the start, so the
            // pages that do not refresh it leave it where it belongs.
            bar->sprite->set_anchor(KIX::ANCHOR_TOP_LEFT, 0.0f, 0.0f);
        }
    }
    refresh_money();
    refresh_progress();
    const gPlayer_Flumo* profile = current_profile();
    if (profile && profile->has_new_trophies())
        show_new_trophy_marker();
    else
        hide_new_trophy_marker();
}

void SG_MAIN_PANEL::show_new_trophy_marker()
{
    new_trophy_marker = true;
    set_control_visible(*this, kTrophyMarker, true);
}

void SG_MAIN_PANEL::hide_new_trophy_marker()
{
    new_trophy_marker = false;
    set_control_visible(*this, kTrophyMarker, false);
}

void SG_MAIN_PANEL::close_silently()
{
    // Cleared so that on_closed does not go back to the title.
    clicked_id = 0;
    close();
    menu_play("sound_gui_window");
}

void SG_MAIN_PANEL::close_page_window(int page) const
{
    const std::string name = main_panel_page_window(page);
    if (!name.empty())
        KIX_GF::fGetWindows()->close(name);
}

void SG_MAIN_PANEL::title_music() const
{
    if (menu_is_playing("music_title"))
        return;
    // Stops the current world's track, e.g. "music_track3" for world 3, then loops the title
    // music.
    menu_stop(music_track_name(int_to_string(g_current_world)));
    menu_play("music_title", true);
}

void SG_MAIN_PANEL::on_click(int id)
{
    // Once its close has begun the panel is leaving (back to the title, or
    // for a level): a page opened now would stand alone over what follows.
    if (!is_open() || world_comics_open() || is_page_busy())
        return;
    // Kept for on_closed, which acts only on the back button.
    clicked_id = id;
    switch (id) {
    case kWorldsButton:
        menu_play("sound_button_click");
        // On page 1 already, only the click and the music happen.
        if (current_page >= 2 && current_page <= 4) {
            close_page_window(current_page);
            show_page(1);
        }
        title_music();
        break;
    case kTrophiesButton:
        menu_play("sound_button_click");
        if (current_page != 4)
            close_page_window(current_page);
        // Opening the trophies clears the new-trophy marker.
        hide_new_trophy_marker();
        show_page(4);
        break;
    case kShopButton:
        menu_play("sound_button_click");
        if (current_page != 3)
            close_page_window(current_page);
        show_page(3);
        break;
    case kBackButton:
        // Back is ignored unless the window manager reports this panel open by name.
        if (!window_is_open(get_name()))
            break;
        menu_play("sound_button_click");
        close_page_window(current_page);
        close();
        title_music();
        break;
    default:
        break;
    }
}

void SG_MAIN_PANEL::on_closed()
{
    // menu_call does nothing when the show_title link is empty.
    if (clicked_id == kBackButton)
        menu_call(fGetMenuLinks().show_title);
    clicked_id = 0;
}

}  // namespace game
