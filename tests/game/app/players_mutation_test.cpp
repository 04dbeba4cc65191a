// Damaged players.xml files: seeded truncations, byte flips and extreme
// numbers of a good file with three profiles. The reader must never crash,
// never use part of a file that does not parse, keep every damaged file aside
// byte for byte, and leave profiles whose questions can all be answered.
#if __has_include("support/mutation.h")

#include "game/app/players.h"

#include "player_fixture.h"
#include "support/mutation.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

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
        }
        // Whatever was read saves and reads back to the same names.
        ASSERT_TRUE(list.save(temp.slash())) << list.last_report();
        gPlayers again;
        EXPECT_TRUE(again.load(temp.slash()));
        EXPECT_EQ(again.names(), list.names());
    }
    // The set must exercise both paths.
    EXPECT_GT(set_aside, 50);
    EXPECT_GT(read, 50);
}

}  // namespace

#endif
