// game::SG_WINDOW_SHOP ("WINDOW_SHOP"): the shop's twelve items in panels on
// two pages, each with its description, level pips, price and buy button,
// and a burst of coins over the button of every item bought. Between levels
// it is page 3 of the main panel (items 5 to 12: the bonus refills are sold
// in levels only) and the main panel shows the money; in a level it opens
// over the paused field with its own money label, bonus counts and close
// button. The panels' places for both screen widths come from the
// description.
//
// Depends on the shop rules, the menu window habits, the effect manager,
// the players registry and the screens' hooks (level running, the level
// scene's purchase and close, the main panel's money, saving the players).
#pragma once

#include <map>

#include "engine/core/vector2.h"
#include "game/screens/menu_window.h"
#include "game/view/effects_manager.h"

namespace game {

class SG_WINDOW_SHOP : public gMenu_Window
{
public:
    explicit SG_WINDOW_SHOP(pugi::xml_node description) : gMenu_Window(description) {}
    ~SG_WINDOW_SHOP() override;

    void draw() override;
    int update() override;
    void on_open_begin() override;
    void on_closed() override;
    void on_click(int id) override;
    // The application's refresh of every window (a new profile, the
    // developer's money key).
    void on_refresh() override { refresh(); }

    void refresh();
    void cache_item_positions();
    void layout_items();
    void show_money();
    void show_bonus_counts();
    // The purchase of item 1..12 (refused when the rule does not allow it),
    // then the refresh, the coin burst and the bonus labels.
    void buy(int item);

    int page = 1;
    int page_count = 2;
    gEffects_Manager coin_bursts;
    bool in_level = false;
    std::map<int, KIX::KS_VECTOR2> positions_1024;
    std::map<int, KIX::KS_VECTOR2> positions_1366;

private:
    bool on_current_page(int item) const;
    void refresh_item(int item);
    void spawn_coin_burst(int item);
};

// Control ids of the shop window.
inline constexpr int SHOP_LEVEL_PANEL = 100000;
inline constexpr int SHOP_CLOSE = 100001;
inline constexpr int SHOP_MONEY = 100002;
inline constexpr int SHOP_DESTRUCTION_COUNT = 100005;
inline constexpr int SHOP_COMPLETION_COUNT = 100006;
inline constexpr int SHOP_DISCOUNT_MARK = 1112;

}  // namespace game
