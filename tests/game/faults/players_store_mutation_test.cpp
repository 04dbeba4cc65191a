// Damaged players.xml files of the archived profile store: seeded
// truncations, byte flips and extreme numbers of a file with three players.
// A file that does not parse gives no players, a report, and is kept aside
// byte for byte; one that parses gives players numbered within the count,
// which the store's operations accept and which save and read back (those
// numbered 1 or more); a file with a player left unread, replaced or
// numbered below 1 is copied aside first.
#include "game/model/players_store.h"

#include "game/model/game_globals.h"
#include "support/mutation.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <filesystem>

namespace {

using namespace game;
namespace fs = std::filesystem;

class PlayersStoreMutationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (const char* old = std::getenv("XDG_DATA_HOME"))
            saved_xdg = old;
        setenv("XDG_DATA_HOME", home.path.c_str(), 1);
        saved_player = g_current_player_number;
        g_current_player_number = 2;
    }
    void TearDown() override
    {
        if (saved_xdg.empty())
            unsetenv("XDG_DATA_HOME");
        else
            setenv("XDG_DATA_HOME", saved_xdg.c_str(), 1);
        g_current_player_number = saved_player;
    }

    kix_test::TempFolder home;
    std::string saved_xdg;
    int saved_player = 1;
};

TEST_F(PlayersStoreMutationTest, DamagedStoresAreKeptAsideOrReadWithinTheirCount)
{
    gPlayersStore store;
    ASSERT_FALSE(store.get_folder().empty()) << store.last_report();
    for (int n = 1; n <= 3; ++n) {
        store.add_player(n);
        store.player(n)->name = L"Stored " + std::to_wstring(n);
        store.player(n)->money = 1000u * n;
        store.player(n)->score = 250 * n;
        store.player(n)->goods[n] = n;
        store.player(n)->trophies[n + 3] = 7;
    }
    ASSERT_TRUE(store.save());
    const std::string good = kix_test::read_text_file(store.file_path());
    const std::string aside = store.file_path() + ".bad";

    int set_aside = 0;
    int read = 0;
    int copied = 0;
    for (const kix_test::MUTANT& mutant : kix_test::make_mutants(good, 8080u, {40, 40, 60})) {
        SCOPED_TRACE(mutant.what);
        kix_test::write_text_file(store.file_path(), mutant.bytes);
        pugi::xml_document check;
        const bool parses = check.load_buffer(mutant.bytes.data(), mutant.bytes.size()) && check.document_element();
        g_current_player_number = 2;
        const bool loaded = store.load();
        if (!parses) {
            ++set_aside;
            EXPECT_FALSE(loaded);
            EXPECT_TRUE(store.players.empty());
            EXPECT_FALSE(store.last_report().empty());
            EXPECT_EQ(kix_test::read_text_file(aside), mutant.bytes);
            fs::remove(aside);
            continue;
        }
        ++read;
        EXPECT_TRUE(loaded) << store.last_report();
        // A player element that was not read, was replaced by a later one,
        // or has a number below 1 that save will not write, is never lost:
        // the file as it was stays beside it.
        const auto elements = std::distance(check.child("players").children("player").begin(),
                                            check.child("players").children("player").end());
        const bool kept = fs::exists(aside);
        EXPECT_LE(store.players.size(), static_cast<size_t>(elements));
        if (store.players.size() < static_cast<size_t>(elements)) {
            ++copied;
            EXPECT_TRUE(kept) << "a player was dropped without a copy";
        }
        if (kept) {
            EXPECT_EQ(kix_test::read_text_file(aside), mutant.bytes);
            fs::remove(aside);
        }
        EXPECT_GE(store.get_count(), 0);
        EXPECT_LE(store.get_count(), STORED_PLAYERS_MAX);
        size_t saved = 0;
        for (const auto& [number, p] : store.players) {
            EXPECT_LE(number, store.get_count());
            if (number >= 1)
                ++saved;
            else
                EXPECT_TRUE(kept) << "player " << number << " will not be saved, and no copy was made";
            EXPECT_FALSE(p->name.empty());
        }
        // What the game may do with the current player, whatever the file said.
        store.add_money(500u);
        store.add_score(500);
        store.add_score(INT_MIN);
        store.set_trophy(4, 9);
        store.get_trophy(4);
        ASSERT_TRUE(store.save()) << store.last_report();
        EXPECT_TRUE(store.load());
        EXPECT_EQ(store.players.size(), saved);
    }
    RecordProperty("set_aside", set_aside);
    RecordProperty("read", read);
    RecordProperty("copied", copied);
    EXPECT_GT(set_aside, 30);
    EXPECT_GT(read, 30);
}

// A damaged file can give any number: sums stop at the limits.
TEST_F(PlayersStoreMutationTest, SumsStopAtTheLimitsOfWhatTheFileGave)
{
    gPlayersStore store;
    store.add_player(2);
    store.player(2)->money = UINT_MAX - 1;
    store.player(2)->score = INT_MAX - 1;
    store.add_money(500u);
    store.add_score(500);
    EXPECT_EQ(store.player(2)->money, UINT_MAX);
    EXPECT_EQ(store.player(2)->score, INT_MAX);
    store.player(2)->score = INT_MIN + 1;
    store.add_score(-500);
    EXPECT_EQ(store.player(2)->score, INT_MIN);
}

}  // namespace
