// The shop window: layout, pages, labels, purchases and coin bursts.
#include "game/screens/window_shop.h"

#include "engine/SERVICE/string_table.h"
#include "engine/gui/button.h"
#include "engine/gui/panel.h"
#include "framework/strings.h"
#include "framework/window_manager.h"
#include "game/model/game_globals.h"
#include "game/model/players.h"
#include "game/model/shop_rules.h"
#include "game/screens/screen_hooks.h"
#include "game/view/effect.h"

namespace game {

using namespace KIX;

namespace {

// Item n's controls have ids 100n+k. For item 3 these are the description 302, the buy button 304,
// the price 305 and the pips 312, 314 and 316.
int buy_button(int item) { return 100 * item + 4; }
int price_label(int item) { return 100 * item + 5; }
int description_label(int item) { return 100 * item + 2; }
int pip(int item, int j) { return 100 * item + 10 + 2 * j; }

}  // namespace

SG_WINDOW_SHOP::~SG_WINDOW_SHOP()
{
    // Both maps are cleared here.
    positions_1024.clear();
    positions_1366.clear();
}

void SG_WINDOW_SHOP::draw()
{
    G_WINDOW::draw();
    // The coin bursts are drawn after the window, so they appear over its controls.
    coin_bursts.draw();
}

int SG_WINDOW_SHOP::update()
{
    // The bursts advance with the game time before the window updates.
    coin_bursts.update(g_game_time_ms);
    return G_WINDOW::update();
}

void SG_WINDOW_SHOP::on_open_begin()
{
    // Opening always starts on page 1.
    page = 1;
    refresh();
    play_window_sound();
}

// Closing writes the players file, so purchases are kept.
void SG_WINDOW_SHOP::on_closed() { screen_hooks().save_players(); }

void SG_WINDOW_SHOP::on_click(int id)
{
    for (int item = 1; item <= SHOP_ITEMS; ++item) {
        // Buy buttons are checked first, and a purchase ends the click.
        if (id == buy_button(item)) {
            play_click_sound();
            buy(item);
            return;
        }
    }
    // When turn_page reports true, the shop is redrawn for the page it leaves in page.
    if (turn_page(id, page, page_count)) {
        refresh();
    } else if (id == SHOP_CLOSE) {
        play_click_sound();
        screen_hooks().close_shop();
        play_window_sound();
    }
}

void SG_WINDOW_SHOP::cache_item_positions()
{
    // Each map is filled once, the first time it is empty. The 1024 map asks the panels for their
    // layout with true and the 1366 map with false.
    for (auto* positions : {&positions_1024, &positions_1366}) {
        if (!positions->empty())
            continue;
        const bool for_1024 = positions == &positions_1024;
        for (int item = 1; item <= SHOP_ITEMS; ++item)
            if (auto* panel = control<KC_GUI_PANEL>(item))
                (*positions)[item] = panel->get_layout_position(for_1024);
    }
}

void SG_WINDOW_SHOP::layout_items()
{
    const std::map<int, KS_VECTOR2>* positions = nullptr;
    // Only widths 1024 and 1366 have cached places. Any other width leaves the controls where they
    // are.
    if (g_screen_width == 1024)
        positions = &positions_1024;
    else if (g_screen_width == 1366)
        positions = &positions_1366;
    if (!positions || positions->empty())
        return;
    // The level's own controls have their places for each width as well.
    for (int id = SHOP_CLOSE; id <= SHOP_LEVEL_PANEL + 9; ++id)
        if (auto* object = control<KC_GUI_OBJECT>(id))
            object->apply_layout(g_screen_width);
    for (int item = 1; item <= SHOP_ITEMS; ++item) {
        auto* panel = control<KC_GUI_PANEL>(item);
        if (!panel)
            continue;
        // Between levels, items 1–4 are hidden. Item 5 takes place 1 and item 12 takes place 8.
        if (!in_level && item <= 4) {
            panel->set_visible(false);
            continue;
        }
        // Between levels the eight upgrades take the first eight places.
        const int place = in_level ? item : item - 4;
        auto found = positions->find(place);
        if (found != positions->end())
            panel->set_position(found->second.x, found->second.y, 0.0f);
        panel->set_visible(true);
    }
}

void SG_WINDOW_SHOP::show_money()
{
    if (!in_level) {
        screen_hooks().refresh_main_panel_money();
        return;
    }
    const gPlayer_Flumo* profile = fGetPlayers()->current;
    fill_label(SHOP_MONEY, {profile ? profile->money : 0});
}

void SG_WINDOW_SHOP::show_bonus_counts()
{
    const gPlayer_Flumo* profile = fGetPlayers()->current;
    set_label_text(SHOP_DESTRUCTION_COUNT, std::to_wstring(profile ? profile->destruction_bonuses : 0));
    set_label_text(SHOP_COMPLETION_COUNT, std::to_wstring(profile ? profile->completion_bonuses : 0));
}

bool SG_WINDOW_SHOP::on_current_page(int item) const
{
    // In a level, page 1 holds items 1–6. Between levels it holds items 5–10, and the rest go on
    // page 2.
    if (in_level)
        return page == 1 ? item <= 6 : item >= 7;
    if (item <= 4)
        return false;
    return page == 1 ? item <= 10 : item >= 11;
}

void SG_WINDOW_SHOP::refresh_item(int item)
{
    const gPlayer_Flumo* profile = fGetPlayers()->current;
    const int levels = shop_item_levels(item);
    // Without a profile every item shows level 0.
    const int level = profile ? shop_item_level(*profile, item) : 0;

    if (auto* button = control<KC_GUI_BUTTON5>(buy_button(item))) {
        const std::optional<int> price = profile ? shop_shown_price(*profile, item) : std::nullopt;
        // With no profile or no price, the label shows "-".
        set_label_text(price_label(item), price ? std::to_wstring(*price) : std::wstring(L"-"));
        if (profile && shop_can_buy(*profile, item))
            button->set_normal();
        else
            button->set_disabled();
        // With no profile the buy button stays visible but disabled.
        button->set_visible(!profile || shop_buy_visible(*profile, item));
    }

    if (levels > 1) {
        for (int j = 1; j <= levels; ++j)
            show(pip(item, j), level >= j);
        // The description is that of the next level, capped at the last one. With 3 levels, level
        // 1 shows description2 and level 3 shows description3.
        const int next = level + 1 < levels ? level + 1 : levels;
        const std::string key = shop_item_key(std::to_string(item)) + "_description" + std::to_string(next);
        set_label_text(description_label(item), KIX_GF::fGetStrings()->get_w(key.c_str()));
    } else if (levels == 1 && item == SHOP_ITEM_DISCOUNT) {
        // The single-level discount shows its mark once bought.
        show(SHOP_DISCOUNT_MARK, level == 1);
    }

    // An item's panel is shown and enabled only on its own page.
    show_and_enable(item, on_current_page(item));
}

void SG_WINDOW_SHOP::refresh()
{
    cache_item_positions();
    // Whether a level is running is read again on every refresh, because the layout, the money
    // shown and the pages depend on it.
    in_level = screen_hooks().level_running();
    page_count = 2;
    layout_items();
    show_money();
    // The label is filled with the page and the count, for example 1 and 2.
    fill_label(PAGE_LABEL, {page, page_count});
    // The level's own panel is shown and enabled only while a level runs.
    show_and_enable(SHOP_LEVEL_PANEL, in_level);
    for (int item = 1; item <= SHOP_ITEMS; ++item)
        refresh_item(item);
    // Next is enabled only before the last page, and previous only after the first.
    set_button_enabled(PAGE_NEXT, page < page_count);
    set_button_enabled(PAGE_PREVIOUS, page > 1);
    show_bonus_counts();
}

void SG_WINDOW_SHOP::spawn_coin_burst(int item)
{
    auto* panel = control<KC_GUI_PANEL>(item);
    auto* button = control<KC_GUI_BUTTON5>(buy_button(item));
    if (!panel || !button || !panel->transform || !button->transform)
        return;
    const KS_VECTOR2 p = panel->transform->position_xy();
    const KS_VECTOR2 b = button->transform->position_xy();
    // The burst starts at the screen centre plus the panel and button offsets. Example: on a
    // 1024×768 screen with the panel at (-100,50) and the button at (30,-10), it starts at
    // (442,424).
    coin_bursts.spawn(EFFECT_COIN_BURST, float(g_screen_width / 2) + p.x + b.x, float(g_screen_height / 2) + p.y + b.y);
}

void SG_WINDOW_SHOP::buy(int item)
{
    gPlayer_Flumo* profile = fGetPlayers()->current;
    if (!profile)
        return;
    const gShop_Purchase purchase = shop_buy(*profile, item);
    // A purchase that did not happen changes nothing.
    if (!purchase.done)
        return;
    const bool level = screen_hooks().level_running();
    show_money();
    // The press upgrade and the purchase hook reach the level only while one runs. The trophy
    // marker is shown only between levels.
    if (item == SHOP_ITEM_PRESS && level)
        screen_hooks().press_upgraded();
    if (level)
        screen_hooks().on_shop_purchase(item);
    if (purchase.trophy_flagged && !level)
        screen_hooks().show_new_trophy_marker();
    // The burst starts after refresh, so it uses the button's place in the new layout.
    refresh();
    spawn_coin_burst(item);
    show_bonus_counts();
}

}  // namespace game
