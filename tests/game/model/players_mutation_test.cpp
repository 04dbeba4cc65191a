// Damaged players.xml files: seeded truncations, byte flips and extreme
// numbers of a good file with three profiles. The reader must never crash,
// never use part of a file that does not parse, keep every damaged file aside
// byte for byte, and leave profiles whose questions can all be answered and
// whose numbers the game can add to. Profiles of one name all survive.
#include "game/model/players.h"

#include "game/model/level_statistics.h"
#include "game/model/shop_rules.h"

#include "player_fixture.h"
#include "support/mutation.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <filesystem>

namespace {

using namespace game;
namespace fs = std::filesystem;

class PlayersMutationTest : public kix_test::ProfileConfigTest
{};

std::string good_players_file()
{
    kix_test::TempFolder temp;
    gPlayers list;
    for (int k = 0; k < 3; ++k) {
        auto* p = new gPlayer_Flumo(L"Player " + std::to_wstring(k));
        p->money = 1234 + k;
        p->tutorial_completed = k == 1;
        p->trophy_stats[k] = 7;
        p->shop_levels[k] = 2;
        p->flag_new_trophy(k + 1);
        for (int n = 1; n <= 4 + k; ++n) {
            g_current_level = n;
            p->record_level_result(100 * n, 1 + n % 3, n % 2 == 0, false);
            p->add_collected_coin(n, k);
        }
        list.add(p);
    }
    list.current = list.profiles[1];
    EXPECT_TRUE(list.save(temp.slash()));
    return kix_test::read_text_file(temp / "players.xml");
}

// Every question the menus and the level end may ask of a loaded profile.
void ask_everything(gPlayer_Flumo& p)
{
    p.reached_levels();
    p.reached_pack();
    p.world_count();
    for (int w = 0; w <= 4; ++w) {
        p.is_world_open(w);
        p.world_stars(w);
        p.world_progress(w);
    }
    for (int n = 0; n <= LEVEL_COUNT + 1; ++n) {
        p.is_level_locked(n);
        p.level_score(n);
        p.level_stars(n);
    }
    p.total_score();
    p.total_stars();
    p.count_two_star_levels();
    p.count_three_star_levels();
    p.count_bonuses_used();
    p.count_press_used();
    p.has_new_trophies();
    p.is_first_start();
    g_current_level = 2;
    p.record_level_result(10, 2, true, true);
    p.add_collected_coin(1, 1);
}

// What the level end and the shop add to a profile, whatever it holds.
void add_everything(gPlayer_Flumo& p)
{
    gLevel_Statistics stats(&p);
    for (int t = 1; t <= TROPHY_COUNT; ++t) {
        stats.add(t, 1);
        stats.add(t, -1);
    }
    for (int item = 1; item <= SHOP_ITEMS; ++item) {
        shop_can_buy(p, item);
        shop_shown_price(p, item);
        shop_buy(p, item);
    }
    shop_completion_cap(p);
    shop_destruction_cap(p);
}

TEST_F(PlayersMutationTest, DamagedFilesAreKeptAsideOrReadWhole)
{
    const std::string good = good_players_file();
    ASSERT_FALSE(good.empty());
    int set_aside = 0;
    int read = 0;
    for (const kix_test::MUTANT& mutant : kix_test::make_mutants(good, 12012)) {
        SCOPED_TRACE(mutant.what);
        kix_test::TempFolder temp;
        kix_test::write_text_file(temp / "players.xml", mutant.bytes);
        pugi::xml_document check;
        bool parses = check.load_buffer(mutant.bytes.data(), mutant.bytes.size()) && check.document_element();

        gPlayers list;
        bool loaded = list.load(temp.slash());
        if (!parses) {
            ++set_aside;
            EXPECT_FALSE(loaded);
            EXPECT_TRUE(list.names().empty());
            EXPECT_FALSE(list.last_report().empty());
            EXPECT_FALSE(fs::exists(temp / "players.xml"));
            EXPECT_EQ(kix_test::read_text_file(temp / "players.xml.bad"), mutant.bytes);
            continue;
        }
        ++read;
        EXPECT_TRUE(loaded);
        EXPECT_EQ(kix_test::read_text_file(temp / "players.xml"), mutant.bytes);
        for (gPlayer_Flumo* p : list.profiles) {
            EXPECT_TRUE(KIX_GF::gPlayer::is_acceptable_name(p->get_name()));
            ask_everything(*p);
            add_everything(*p);
        }
        // Whatever was read saves and reads back to the same names.
        ASSERT_TRUE(list.save(temp.slash())) << list.last_report();
        gPlayers again;
        EXPECT_TRUE(again.load(temp.slash()));
        EXPECT_EQ(again.names(), list.names());
    }
    RecordProperty("set_aside", set_aside);
    RecordProperty("read", read);
    // The set must exercise both paths.
    EXPECT_GT(set_aside, 50);
    EXPECT_GT(read, 50);
}

// Two profiles of one name, written the same or read the same: the later
// one is renamed with a number and both keep their progress through a load
// and a save; the file as it was is kept beside it and the load says so.
TEST_F(PlayersMutationTest, ProfilesOfOneNameBothSurviveALoadAndASave)
{
    const struct
    {
        const char* first;
        const char* second;
        const wchar_t* renamed;
    } cases[] = {
        {"Ann", "Ann", L"Ann (2)"},
        {"A\tB", "A B", L"A B (2)"},               // a tab in an attribute reads as a blank
        {"Ann\xC0", "Ann\xFF", L"Ann\uFFFD (2)"},  // broken UTF-8 reads as the same character
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.second);
        kix_test::TempFolder temp;
        const std::string text = std::string("<Players current='") + c.second + "'><player name='" + c.first +
                                 "' money='11'/><player name='" + c.second + "' money='22'/></Players>";
        kix_test::write_text_file(temp / "players.xml", text);
        gPlayers list;
        ASSERT_TRUE(list.load(temp.slash()));
        ASSERT_EQ(list.profiles.size(), 2u);
        EXPECT_EQ(list.profiles[1]->get_name(), c.renamed);
        EXPECT_NE(list.last_report().find("renamed"), std::string::npos) << list.last_report();
        EXPECT_EQ(kix_test::read_text_file(temp / "players.xml.bad"), text);
        ASSERT_TRUE(list.save(temp.slash())) << list.last_report();

        gPlayers back;
        ASSERT_TRUE(back.load(temp.slash()));
        ASSERT_EQ(back.profiles.size(), 2u);
        EXPECT_EQ(back.names(), list.names());
        EXPECT_EQ(back.profiles[0]->money, 11);
        EXPECT_EQ(back.profiles[1]->money, 22);
    }
}

// Every number of a profile at an end of its range, or no number at all:
// the sums of the level end and the shop stop at the ends, volumes stay
// percentages, and nothing converts a NaN.
TEST_F(PlayersMutationTest, NumbersAtTheirLimitsAddWithoutWrapping)
{
    const struct
    {
        const char* number;
        int whole;     // what an int field reads (the leading whole number)
        float volume;  // what a volume reads
    } cases[] = {
        {"2147483647", INT_MAX, 100.0f},
        {"99999999999999999999", INT_MAX, 100.0f},
        {"-2147483648", INT_MIN, 0.0f},
        {"nan", 0, 50.0f},
        {"inf", 0, 100.0f},
        {"-1e30", -1, 0.0f},
    };
    const char* const fields[] = {"money", "score", "completionBonuses", "destructionBonuses", "lastComicsShowed"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        const std::string n = c.number;
        std::string element = "<player name='Max' sound_volume='" + n + "' music_volume='" + n + "'";
        for (const char* field : fields)
            element += std::string(" ") + field + "='" + n + "'";
        element += "><trophies";
        for (int t = 1; t <= TROPHY_COUNT; ++t)
            element += " trophy" + std::to_string(t) + "='" + n + "'";
        element += "/><shop";
        for (int i = 1; i <= SHOP_ITEM_COUNT; ++i)
            element += " item" + std::to_string(i) + "='" + n + "'";
        element += "/><levels>";
        for (int l = 1; l <= LEVEL_COUNT; ++l)
            element += "<level id='" + n + "' lock='false' score='" + n + "' stars='" + n + "'/>";
        element += "</levels></player>";
        kix_test::TempFolder temp;
        kix_test::write_text_file(temp / "players.xml", "<Players current='Max'>" + element + "</Players>");
        gPlayers list;
        ASSERT_TRUE(list.load(temp.slash()));
        ASSERT_EQ(list.profiles.size(), 1u);
        gPlayer_Flumo& p = *list.profiles[0];
        EXPECT_EQ(p.money, c.whole);
        EXPECT_EQ(p.get_sound_volume(), c.volume);
        EXPECT_EQ(p.get_music_volume(), c.volume);
        // A shop level is held to what the shop can sell: its page steps
        // to the level after the stored one.
        for (int level : p.shop_levels)
            EXPECT_EQ(level, std::clamp(c.whole, 0, SHOP_LEVELS_MAX));
        ask_everything(p);

        const int money = p.money;
        gLevel_Statistics stats(&p);
        for (int t = 1; t <= TROPHY_COUNT; ++t) {
            const int before = stats.get(t);
            stats.add(t, 1);
            EXPECT_EQ(stats.get(t), before == INT_MAX ? INT_MAX : before + 1) << "trophy " << t;
        }
        add_everything(p);
        EXPECT_LE(p.money, money) << "the shop only takes";
        ASSERT_TRUE(list.save(temp.slash())) << list.last_report();
        gPlayers back;
        EXPECT_TRUE(back.load(temp.slash()));
        EXPECT_EQ(back.names(), list.names());
    }
}

}  // namespace
