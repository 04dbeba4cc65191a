// The shop: prices, discount, caps and purchases as one table of cases, and
// the window's pages at both widths, refreshed by a purchase.
#include "tests/game/screens/screens_fixture.h"

#include <optional>

#include "engine/gui/button.h"
#include "engine/gui/image.h"
#include "engine/gui/panel.h"
#include "engine/gui/wide_label.h"
#include "game/model/shop_rules.h"
#include "game/screens/window_shop.h"

namespace {

using namespace game;
using screens_test::ScreensTest;

// Caps 3 and 3; item 8 raises them by 1 and 2; the discount is 20 percent;
// item 12 has no number of levels; item 10's price is no number; the
// purchases trophy's first rank is at 2 purchases.
const char* const kConfig = R"(
  <maximumNumberOfDestructionBonus text="3"/><maximumNumberOfCompletionBonus text="3"/>
  <shop_1_numberOfUpgrades text="1"/><shop_2_numberOfUpgrades text="1"/>
  <shop_3_numberOfUpgrades text="1"/><shop_4_numberOfUpgrades text="1"/>
  <shop_5_numberOfUpgrades text="3"/>
  <shop_8_numberOfUpgrades text="2"/><shop_8_upgrade1_value text="1"/><shop_8_upgrade2_value text="2"/>
  <shop_9_numberOfUpgrades text="3"/>
  <shop_10_numberOfUpgrades text="1"/>
  <shop_11_numberOfUpgrades text="1"/><shop_11_upgrade1_value text="20"/>
  <shop_13_numberOfUpgrades text="1"/>
  <trophy_15_rank1_condition text="2"/>)";

// Prices are keyed by item and level, price1 being the first level's. Item 12, which has no number
// of levels, is priced at level 0. Item 10's and item 6's prices do not read as numbers, item 6's
// only because of its trailing letters. The page and money rows are format strings with %i.
const screens_test::Texts kTexts = {
    {"shop_item1_price1", "100"},
    {"shop_item2_price1", "250"},
    {"shop_item3_price1", "80"},
    {"shop_item4_price1", "200"},
    {"shop_item5_price1", "149"},
    {"shop_item5_price2", "300"},
    {"shop_item5_price3", "600"},
    {"shop_item8_price1", "200"},
    {"shop_item8_price2", "400"},
    {"shop_item9_price1", "10"},
    {"shop_item9_price2", "20"},
    {"shop_item9_price3", "30"},
    {"shop_item10_price1", "abc"},
    {"shop_item11_price1", "500"},
    {"shop_item12_price0", "50"},
    {"shop_item12_price1", "70"},
    {"shop_item13_price1", "10"},  // a money pack priced by the data: still not for sale
    {"shop_item6_price0", "12x"},
    {"shop_item5_description1", "More coins"},
    {"shop_item5_description2", "Even more coins"},
    {"shop_item5_description3", "Most coins"},
    {"shop_page", "Page %i of %i"},
    {"shop_money", "Money %i"},
};

// Each test starts with the shop configuration and texts loaded and with a current profile, Buyer,
// holding no bonuses of either kind.
struct ShopTest : ScreensTest
{
    void SetUp() override
    {
        ScreensTest::SetUp();
        start(kConfig, kTexts);
        profile = add_current(L"Buyer");
        ASSERT_NE(profile, nullptr);
        profile->destruction_bonuses = 0;
        profile->completion_bonuses = 0;
    }
    gPlayer_Flumo* profile = nullptr;
};

// One row of the purchase table: the profile before, what the shop reports, and the profile after
// shop_buy.
struct Case
{
    const char* what;
    int money;
    int item;
    int levels_5_8_11[3];  // levels bought of items 5, 8 and 11 before
    int destruction, completion;
    std::optional<int> shown;  // price shown before the purchase
    bool allowed;
    bool visible;
    // After buy:
    int money_after;
    int level_after;
    int destruction_after, completion_after;
};

TEST_F(ShopTest, PricesDiscountCapsAndPurchases)
{
    // Traces: 20 percent off 149 removes 149 * 20 / 100 = 29 (truncated), giving 120. Item 5 at
    // level 1 shows its price2, 300. With item 8 at level 2 the completion cap is 3 + 2 = 5, so
    // the refill lifts 1 to 5. The capacity item itself only raises the caps and leaves 3 and 3
    // bonuses as they were.
    const Case cases[] = {
        {"plain level 1 price", 1000, 5, {0, 0, 0}, 0, 0, 149, true, true, 851, 1, 0, 0},
        {"20% off 149 is 120", 1000, 5, {0, 0, 1}, 0, 0, 120, true, true, 880, 1, 0, 0},
        {"money equal to the price leaves 0", 120, 5, {0, 0, 1}, 0, 0, 120, true, true, 0, 1, 0, 0},
        {"one short is refused, nothing taken", 119, 5, {0, 0, 1}, 0, 0, 120, false, true, 119, 0, 0, 0},
        {"the next level's price", 1000, 5, {1, 0, 0}, 0, 0, 300, true, true, 700, 2, 0, 0},
        {"last level: hidden, disabled, last price", 1000, 5, {3, 0, 0}, 0, 0, 600, false, false, 1000, 3, 0, 0},
        {"the discount item costs what it showed", 600, 11, {0, 0, 0}, 0, 0, 500, true, true, 100, 1, 0, 0},
        {"the discount item bought once only", 600, 11, {0, 0, 1}, 0, 0, 400, false, false, 600, 1, 0, 0},
        {"a price that is no number: unavailable", 5000, 10, {0, 0, 0}, 0, 0, std::nullopt, false, true, 5000, 0, 0, 0},
        {"trailing letters: unavailable", 5000, 6, {0, 0, 0}, 0, 0, std::nullopt, false, true, 5000, 0, 0, 0},
        {"no number of levels: shown price 0 is charged", 100, 12, {0, 0, 0}, 0, 0, 50, true, true, 50, 0, 0, 0},
        {"one blast below the cap", 500, 1, {0, 0, 0}, 2, 0, 100, true, true, 400, 0, 3, 0},
        {"one blast at the cap", 500, 1, {0, 0, 0}, 3, 0, 100, false, true, 500, 0, 3, 0},
        {"refill at the cap", 500, 2, {0, 0, 0}, 3, 0, 250, false, true, 500, 0, 3, 0},
        {"refill above the cap never lowers", 500, 2, {0, 0, 0}, 5, 0, 250, false, true, 500, 0, 5, 0},
        {"refill from 0", 500, 2, {0, 0, 0}, 0, 0, 250, true, true, 250, 0, 3, 0},
        {"a bigger cap enables the refill again", 500, 1, {0, 1, 0}, 3, 0, 100, true, true, 400, 0, 4, 0},
        {"completion refill to the raised cap", 500, 4, {0, 2, 0}, 0, 1, 200, true, true, 300, 0, 0, 5},
        {"completion one at its cap", 500, 3, {0, 0, 0}, 0, 3, 80, false, true, 500, 0, 0, 3},
        {"capacity item raises the caps at once", 1000, 8, {0, 0, 0}, 3, 3, 200, true, true, 800, 1, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case sets money, levels and bonuses afresh, so no case depends on the purchase
        // made by the one before.
        profile->money = c.money;
        profile->shop_levels = {};
        // shop_levels is indexed from zero: item n is at n - 1.
        profile->shop_levels[4] = c.levels_5_8_11[0];
        profile->shop_levels[7] = c.levels_5_8_11[1];
        profile->shop_levels[10] = c.levels_5_8_11[2];
        profile->destruction_bonuses = c.destruction;
        profile->completion_bonuses = c.completion;

        EXPECT_EQ(shop_shown_price(*profile, c.item), c.shown);
        EXPECT_EQ(shop_can_buy(*profile, c.item), c.allowed);
        EXPECT_EQ(shop_buy_visible(*profile, c.item), c.visible);
        const gShop_Purchase bought = shop_buy(*profile, c.item);
        // shop_buy agrees with shop_can_buy, and a refused purchase leaves money, level and
        // bonuses untouched.
        EXPECT_EQ(bought.done, c.allowed);
        EXPECT_EQ(profile->money, c.money_after);
        // Money equal to the price reaches 0, never below.
        EXPECT_GE(profile->money, 0);
        EXPECT_EQ(shop_item_level(*profile, c.item), c.level_after);
        EXPECT_EQ(profile->destruction_bonuses, c.destruction_after);
        EXPECT_EQ(profile->completion_bonuses, c.completion_after);
    }
    // The capacity item's new level shows in both caps.
    EXPECT_EQ(shop_destruction_cap(*profile), 4);
    EXPECT_EQ(shop_completion_cap(*profile), 4);
}

TEST_F(ShopTest, MoneyPacksHaveTheirNumbersButAreNeverSold)
{
    const int packs[] = {SHOP_ITEM_MONEY_PACK_1, SHOP_ITEM_MONEY_PACK_2, SHOP_ITEM_MONEY_PACK_3,
                         SHOP_ITEM_MONEY_PACK_4};
    for (int i = 0; i < 4; ++i) {
        const int item = packs[i];
        SCOPED_TRACE(item);
        // Money packs are items 13 to 16 and are numbered within SHOP_ITEM_COUNT, so each has a
        // slot in shop_levels. Even item 13, which is priced in the texts, shows no price and
        // cannot be bought.
        EXPECT_EQ(item, 13 + i);
        EXPECT_LE(item, SHOP_ITEM_COUNT) << "a place among the profile's shop levels";
        profile->money = 5000;
        EXPECT_EQ(shop_shown_price(*profile, item), std::nullopt);
        EXPECT_FALSE(shop_can_buy(*profile, item));
        EXPECT_FALSE(shop_buy(*profile, item).done);
        // A refused pack purchase takes no money and leaves the pack's level at 0.
        EXPECT_EQ(profile->money, 5000);
        EXPECT_EQ(profile->shop_levels[static_cast<size_t>(item - 1)], 0);
    }
}

TEST_F(ShopTest, DiscountAppliesToLaterPricesAndTruncates)
{
    // The discount truncates: 149 less 29 (2980 / 100) is 120, a zero price stays 0 and zero
    // percent leaves 500 as it is.
    EXPECT_EQ(shop_discounted(149, 20), 120);
    EXPECT_EQ(shop_discounted(0, 20), 0);
    EXPECT_EQ(shop_discounted(500, 0), 500);
    profile->money = 2000;
    // The discount item costs its own 500. Afterwards item 9's 10 shows as 8, and item 5's 149 is
    // charged as 120: 1500 - 120 = 1380.
    ASSERT_TRUE(shop_buy(*profile, SHOP_ITEM_DISCOUNT).done);
    EXPECT_EQ(profile->money, 1500);
    EXPECT_EQ(shop_shown_price(*profile, 9), 8);  // 10 less 20 percent
    ASSERT_TRUE(shop_buy(*profile, 5).done);
    EXPECT_EQ(profile->money, 1380);
}

TEST_F(ShopTest, PurchasesTrophyIsFlaggedOnceWhenItsFirstRankIsReached)
{
    // Enough money for three purchases of item 9 at 10, 20 and 30.
    profile->money = 100000;
    int marker = 0;
    screen_hooks().show_new_trophy_marker = [&] { ++marker; };
    auto shop = shipped_window<SG_WINDOW_SHOP>("shop.xml");
    ASSERT_NE(shop, nullptr);
    shop->refresh();

    shop->buy(9);
    EXPECT_FALSE(profile->is_new_trophy(TROPHY_PURCHASES));
    shop->buy(9);  // the second purchase reaches the condition 2
    // Reaching rank 1's condition of 2 purchases flags the trophy as new and shows the marker
    // once.
    EXPECT_TRUE(profile->is_new_trophy(TROPHY_PURCHASES));
    EXPECT_EQ(marker, 1);
    profile->clear_new_trophies();
    // After the flag is cleared, a third purchase is counted but flags nothing again.
    shop->buy(9);
    EXPECT_FALSE(profile->is_new_trophy(TROPHY_PURCHASES));
    EXPECT_EQ(marker, 1);
    // trophy_stats is indexed from zero as well and counts every purchase.
    EXPECT_EQ(profile->trophy_stats[TROPHY_PURCHASES - 1], 3);
}

struct ShopWindowTest : ShopTest
{
    // Built after the string table, which the factory translates labels by.
    void SetUp() override
    {
        ShopTest::SetUp();
        shop = shipped_window<SG_WINDOW_SHOP>("shop.xml");
    }
    template <class C>
    C* get(int id)
    {
        return find_control<C>(*shop, id);
    }
    // A missing control counts as not shown instead of failing.
    bool shown(int id) { return get<KIX::KC_GUI_OBJECT>(id) && get<KIX::KC_GUI_OBJECT>(id)->visible; }
    KIX::KS_VECTOR2 at(int id) { return get<KIX::KC_GUI_OBJECT>(id)->transform->position_xy(); }
    // The place the layout gives the control for the 1024-wide screen (true) or for the wide one
    // (false).
    KIX::KS_VECTOR2 home(int id, bool for_1024) { return get<KIX::KC_GUI_OBJECT>(id)->get_layout_position(for_1024); }
    std::wstring text(int id) { return get<KIX::KC_GUI_WLABEL>(id)->get_text(); }
    int button_state(int id) { return get<KIX::KC_GUI_BUTTON5>(id)->get_state(); }

    std::unique_ptr<SG_WINDOW_SHOP> shop;
};

TEST_F(ShopWindowTest, BetweenLevelsTheUpgradesTakeTheFirstEightPlacesAtBothWidths)
{
    ASSERT_NE(shop, nullptr);
    for (int width : {1024, 1366}) {
        SCOPED_TRACE(width);
        set_width(width);
        shop->on_open_begin();
        EXPECT_EQ(shop->page, 1);
        // Without the level_running hook answering true, the level panel and items 1 to 4 stay
        // hidden.
        EXPECT_FALSE(shown(SHOP_LEVEL_PANEL));
        for (int item = 1; item <= 4; ++item)
            EXPECT_FALSE(shown(item)) << item;
        // Items 5 to 12 take places 1 to 8 of the current width's layout. Six show per page, so
        // page 1 shows 5 to 10 and page 2 shows 11 and 12.
        for (int item = 5; item <= 12; ++item) {
            const KIX::KS_VECTOR2 place = home(item - 4, width == 1024);
            EXPECT_EQ(at(item).x, place.x) << item;
            EXPECT_EQ(at(item).y, place.y) << item;
            EXPECT_EQ(shown(item), item <= 10) << item;
        }
        EXPECT_EQ(button_state(PAGE_PREVIOUS), KIX::BUTTON_DISABLED);
        EXPECT_EQ(button_state(PAGE_NEXT), KIX::BUTTON_NORMAL);
        // The shop_page format is filled with the page and the page count.
        EXPECT_EQ(text(PAGE_LABEL), L"Page 1 of 2");

        shop->on_click(PAGE_NEXT);
        EXPECT_EQ(shop->page, 2);
        for (int item = 5; item <= 12; ++item)
            EXPECT_EQ(shown(item), item >= 11) << item;
        EXPECT_EQ(button_state(PAGE_NEXT), KIX::BUTTON_DISABLED);
        EXPECT_EQ(button_state(PAGE_PREVIOUS), KIX::BUTTON_NORMAL);
        EXPECT_EQ(text(PAGE_LABEL), L"Page 2 of 2");
    }
    // The two layouts differ: the wide screen spreads the columns.
    EXPECT_NE(home(1, true).x, home(1, false).x);
}

TEST_F(ShopWindowTest, InALevelEveryItemHasItsOwnPlaceAndTheLevelPanelShows)
{
    ASSERT_NE(shop, nullptr);
    // The level_running hook answering true switches the shop to its in-level layout.
    screen_hooks().level_running = [] { return true; };
    for (int width : {1024, 1366}) {
        SCOPED_TRACE(width);
        set_width(width);
        profile->money = 4321;
        shop->on_open_begin();
        EXPECT_TRUE(shown(SHOP_LEVEL_PANEL));
        EXPECT_TRUE(get<KIX::KC_GUI_OBJECT>(SHOP_LEVEL_PANEL)->enabled);
        EXPECT_EQ(text(SHOP_MONEY), L"Money 4321");
        // In a level each item keeps its own place, item n at place n, and six show per page: 1 to
        // 6, then 7 to 12.
        for (int item = 1; item <= 12; ++item) {
            EXPECT_EQ(at(item).x, home(item, width == 1024).x) << item;
            EXPECT_EQ(shown(item), item <= 6) << item;
        }
        shop->on_click(PAGE_NEXT);
        for (int item = 1; item <= 12; ++item)
            EXPECT_EQ(shown(item), item >= 7) << item;
    }
    int closed = 0;
    screen_hooks().close_shop = [&] { ++closed; };
    // SHOP_CLOSE hands the close to the close_shop hook, once.
    shop->on_click(SHOP_CLOSE);
    EXPECT_EQ(closed, 1);
}

TEST_F(ShopWindowTest, APurchaseRefreshesMoneyPricesPipsAndSpawnsOneCoinBurst)
{
    ASSERT_NE(shop, nullptr);
    int purchases_told = 0, press = 0;
    screen_hooks().level_running = [] { return true; };
    screen_hooks().on_shop_purchase = [&](int item) { purchases_told += item; };
    screen_hooks().press_upgraded = [&] { ++press; };
    profile->money = 1000;
    shop->on_open_begin();
    // At 1000 money item 5 shows its first price, 149, and its first description; control 512 is
    // hidden before any level is bought.
    EXPECT_EQ(text(505), L"149");
    EXPECT_FALSE(shown(512));
    EXPECT_EQ(text(502), L"More coins");

    // Clicking 504 buys item 5, as the 5 passed to on_shop_purchase shows. Money goes 1000 - 149 =
    // 851, the price and description move to level 2, 512 appears while 514 stays hidden, and one
    // coin burst starts.
    shop->on_click(504);
    EXPECT_EQ(profile->money, 851);
    EXPECT_EQ(text(SHOP_MONEY), L"Money 851");
    EXPECT_EQ(text(505), L"300");
    EXPECT_TRUE(shown(512));
    EXPECT_FALSE(shown(514));
    EXPECT_EQ(text(502), L"Even more coins");
    EXPECT_EQ(shop->coin_bursts.effects().size(), 1u);
    EXPECT_EQ(purchases_told, 5);

    // Button 904 buys item 9, so the hook's sum reaches 5 + 9 = 14; press_upgraded runs once and a
    // second burst starts.
    shop->on_click(904);  // the press
    EXPECT_EQ(press, 1);
    EXPECT_EQ(purchases_told, 14);
    EXPECT_EQ(shop->coin_bursts.effects().size(), 2u);

    // Unaffordable now: the button is disabled and a click changes nothing.
    profile->money = 10;
    // refresh re-reads the profile, so 10 money disables button 504, and a click on it buys
    // nothing and spawns no burst.
    shop->refresh();
    EXPECT_EQ(button_state(504), KIX::BUTTON_DISABLED);
    shop->on_click(504);
    EXPECT_EQ(profile->money, 10);
    EXPECT_EQ(shop->coin_bursts.effects().size(), 2u);

    // The unreadable price shows a dash and its button stays disabled.
    EXPECT_EQ(text(1005), L"-");
    EXPECT_EQ(button_state(1004), KIX::BUTTON_DISABLED);

    // Closing saves the profile once.
    shop->on_closed();
    EXPECT_EQ(saves, 1);
}

TEST_F(ShopWindowTest, TheBoughtDiscountShowsItsMarkAndHidesItsButton)
{
    ASSERT_NE(shop, nullptr);
    profile->money = 1000;
    shop->refresh();
    // Before the discount is bought its mark is hidden.
    EXPECT_FALSE(shown(SHOP_DISCOUNT_MARK));
    // Buying takes 500 of the 1000, shows the mark and hides control 1104, the discount's own
    // button.
    shop->buy(SHOP_ITEM_DISCOUNT);
    EXPECT_TRUE(shown(SHOP_DISCOUNT_MARK));
    EXPECT_FALSE(shown(1104));
    EXPECT_EQ(profile->money, 500);
}

}  // namespace
