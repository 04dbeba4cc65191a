// The archived profile store over a temporary per-user folder: the first
// run's player and file, the file's form, a round trip of every field, the
// limits of the reader, the per-player operations, the statistics report,
// and a damaged or unwritable file that never costs the saved data.
#include "game/model/players_store.h"

#include "tests/support/temp_folder.h"

#include "game/model/game_globals.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace game;
namespace fs = std::filesystem;

// Reads in binary so the bytes compare exactly, line ends included. A file that cannot be opened
// yields an empty string rather than an error, which is what the checks on a missing .bad copy
// rely on.
std::string read_text(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_text(const std::string& path, const std::string& text)
{
    // The file is truncated so a shorter text fully replaces a longer one. The temporary stream is
    // flushed and closed at the end of this statement, so the file is complete before the caller's
    // next line reads it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

class PlayersStoreTest : public ::testing::Test
{
protected:
    // Points XDG_DATA_HOME at the temporary folder, so the store's per-user folder lands under it.
    // The tests expect that folder to be home.path + "/Olvane/Flumo". Any earlier value is kept
    // for TearDown.
    void SetUp() override
    {
        const char* old = std::getenv("XDG_DATA_HOME");
        had_xdg = old != nullptr;
        if (had_xdg)
            saved_xdg = old;
        setenv("XDG_DATA_HOME", home.path.c_str(), 1);
        // The store's per-player operations and currentPlayer follow this global, so each test
        // starts at player 1 and the old value is put back afterwards.
        saved_player = g_current_player_number;
        g_current_player_number = 1;
    }
    void TearDown() override
    {
        // Restores the variable only if it existed and unsets it otherwise, so later tests see the
        // environment exactly as before.
        if (had_xdg)
            setenv("XDG_DATA_HOME", saved_xdg.c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        g_current_player_number = saved_player;
    }
    std::string saves() const { return home.path + "/Olvane/Flumo/Saves"; }
    std::string file() const { return saves() + "/players.xml"; }
    // A players.xml of the store's form with the given player elements.
    void put_file(int number_of_players, int current, const std::string& players)
    {
        fs::create_directories(saves());
        write_text(file(), "<?xml version=\"1.0\"?>\n<players numberOfPlayers=\"" + std::to_string(number_of_players) +
                               "\" currentPlayer=\"" + std::to_string(current) + "\">" + players + "</players>");
    }

    kix_test::TempFolder home;
    bool had_xdg = false;
    std::string saved_xdg;
    int saved_player = 1;
};

TEST_F(PlayersStoreTest, FirstRunMakesTheFoldersAndSavesPlayerOne)
{
    // The store is held through a unique_ptr so the test can destroy it partway through and see
    // g_players_store cleared.
    auto store_owner = std::make_unique<gPlayersStore>();
    gPlayersStore& store = *store_owner;
    EXPECT_EQ(g_players_store, &store);
    EXPECT_EQ(store.get_folder(), home.path + "/Olvane/Flumo");
    EXPECT_TRUE(fs::is_directory(home.path + "/Olvane/Flumo/Statistics"));
    // Constructing the store on an empty folder is enough to write the file, with one default
    // player.
    ASSERT_TRUE(fs::is_regular_file(file()));
    EXPECT_EQ(store.get_count(), 1);
    const gStoredPlayer* p = store.player(1);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->name, L"Player");
    EXPECT_EQ(p->sound_volume, 0.5f);
    EXPECT_TRUE(p->is_custom_cursor);
    EXPECT_FALSE(p->is_fullscreen);
    EXPECT_EQ(p->trophies.size(), 18u);

    const std::string text = read_text(file());
    // rfind with position 0 is a prefix test: it returns 0 only when the text begins with the
    // expected header.
    EXPECT_EQ(text.rfind("<?xml version=\"1.0\"?>\n<players numberOfPlayers=\"1\" currentPlayer=\"1\">\n\t<player ", 0),
              0u)
        << "no byte-order mark, the short declaration, one tab per level:\n"
        << text;
    EXPECT_NE(text.find("<player id=\"1\" name=\"Player\" money=\"0\" score=\"0\" completionBonuses=\"0\" "
                        "destructionBonuses=\"0\" soundVolume=\"0.5\" musicVolume=\"0.5\" isFullscreen=\"false\" "
                        "isCustomCursor=\"true\">"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\t\t<trophies trophy1=\"0\""), std::string::npos);
    EXPECT_NE(text.find("trophy18=\"0\""), std::string::npos);
    // An empty goods map writes no goods element at all.
    EXPECT_EQ(text.find("goods"), std::string::npos) << "no goods, no goods element";
    store_owner.reset();
    EXPECT_EQ(g_players_store, nullptr);
}

TEST_F(PlayersStoreTest, EveryFieldSurvivesASaveAndALoad)
{
    {
        // This store lives only inside the block, so it is destroyed before the second store is
        // built and loaded.
        gPlayersStore store;
        store.add_player(2);
        store.add_player(3);
        gStoredPlayer* p = store.player(2);
        p->name = L"Zo\u00e9 \u6c34";
        // 4000000000 exceeds INT_MAX, so money has to be stored and read as unsigned to come back
        // unchanged.
        p->money = 4000000000u;
        p->score = -7;
        p->completion_bonuses = 3;
        p->destruction_bonuses = 4;
        p->sound_volume = 0.25f;
        p->music_volume = 0.75f;
        p->is_fullscreen = true;
        p->is_custom_cursor = false;
        p->trophies[5] = 2;
        p->trophies[18] = 3;
        p->goods[1] = 1;
        p->goods[12] = 4;
        // currentPlayer is saved from the global. It is set back to 1 before the load so that
        // reading 2 afterwards proves the file set it.
        g_current_player_number = 2;
        ASSERT_TRUE(store.save()) << store.last_report();
    }
    g_current_player_number = 1;
    gPlayersStore store;
    ASSERT_TRUE(store.load());
    EXPECT_EQ(g_current_player_number, 2);
    EXPECT_EQ(store.get_count(), 3);
    const gStoredPlayer* p = store.player(2);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->name, L"Zo\u00e9 \u6c34");
    EXPECT_EQ(p->money, 4000000000u);
    EXPECT_EQ(p->score, -7);
    EXPECT_EQ(p->completion_bonuses, 3);
    EXPECT_EQ(p->destruction_bonuses, 4);
    EXPECT_FLOAT_EQ(p->sound_volume, 0.25f);
    EXPECT_FLOAT_EQ(p->music_volume, 0.75f);
    EXPECT_TRUE(p->is_fullscreen);
    EXPECT_FALSE(p->is_custom_cursor);
    EXPECT_EQ(p->trophies.at(5), 2);
    EXPECT_EQ(p->trophies.at(18), 3);
    EXPECT_EQ(p->goods, (std::map<int, int>{{1, 1}, {12, 4}}));
    EXPECT_TRUE(store.player(3)->goods.empty());
    // Player 1, made by the first store's constructor, is saved alongside the two added players.
    EXPECT_NE(store.player(1), nullptr);
}

TEST_F(PlayersStoreTest, ReaderKeepsToEightPlayersAndNamesTheNameless)
{
    std::string players;
    // Player 4 is the only element without a name attribute.
    for (int id = 1; id <= 10; ++id)
        players += "<player id=\"" + std::to_string(id) + "\"" + (id == 4 ? "" : " name=\"P\"") + "/>";
    // The file claims twelve players and holds ten, but the reader stops at eight.
    put_file(12, 3, players);
    gPlayersStore store;
    ASSERT_TRUE(store.load());
    EXPECT_EQ(store.get_count(), 8);
    EXPECT_EQ(store.players.size(), 8u) << "the store holds eight";
    EXPECT_EQ(store.player(9), nullptr);
    EXPECT_EQ(store.player(4)->name, L"Player");
    // The nameless player gets the default name and a full trophy map with zeros.
    EXPECT_EQ(store.player(4)->trophies.at(7), 0);
    EXPECT_EQ(g_current_player_number, 3);

    // A negative count reads as zero and no player is read, even though an element is present; the
    // load still succeeds.
    put_file(-4, 1, "<player id=\"1\"/>");
    ASSERT_TRUE(store.load());
    EXPECT_EQ(store.get_count(), 0);
    EXPECT_TRUE(store.players.empty());

    // With count 2, none of the ids 0, -3 and 2 is past the count, so all three are read. The
    // money "x" reads as 0, and current player -3 is honoured.
    put_file(2, -3, "<player id=\"0\"/><player id=\"-3\"/><player id=\"2\" money=\"x\"/>");
    ASSERT_TRUE(store.load());
    EXPECT_EQ(store.players.size(), 3u) << "an id below 1 is still the player's number";
    EXPECT_EQ(store.player(2)->money, 0u);
    ASSERT_NE(store.player(-3), nullptr);
    store.add_money(5);
    EXPECT_EQ(store.player(-3)->money, 5u) << "a player below 1 can be the current one";
    EXPECT_EQ(store.player(0)->money, 0u);
}

// Players are read in order until an id past the count; a repeated id
// replaces the earlier player, and an id below 1 is read under that number
// though save writes only 1 to the count. A file with a player left unread,
// replaced or below 1 is copied aside before anything could save over it; a
// file read whole is not.
TEST_F(PlayersStoreTest, APlayerLeftUnreadOrReplacedIsKeptInACopy)
{
    const struct
    {
        const char* what;
        int count;
        std::vector<int> ids;
        // Each score encodes the element's position: the element at index i has score 10*i+1. For
        // example, 21 means the third element, which shows which of several repeated ids won.
        std::map<int, int> read;  // number -> score (10 x its place in the file + 1)
        bool copied;
    } cases[] = {
        {"in order", 2, {1, 2}, {{1, 1}, {2, 11}}, false},
        {"out of order", 2, {2, 1}, {{2, 1}, {1, 11}}, false},
        {"a gap", 3, {1, 3}, {{1, 1}, {3, 11}}, false},
        {"second id past the count", 2, {1, 9}, {{1, 1}}, true},
        {"stops at the first id past the count", 2, {1, 3, 2}, {{1, 1}}, true},
        {"count below the players", 1, {1, 2}, {{1, 1}}, true},
        {"every id 1", 3, {1, 1, 1}, {{1, 21}}, true},
        {"ids 2 and 0 and 2", 3, {2, 0, 2}, {{2, 21}, {0, 11}}, true},
        {"id 0", 2, {1, 0}, {{1, 1}, {0, 11}}, true},
        {"id -1", 2, {-1, 2}, {{-1, 1}, {2, 11}}, true},
        {"ten players",
         10,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
         {{1, 1}, {2, 11}, {3, 21}, {4, 31}, {5, 41}, {6, 51}, {7, 61}, {8, 71}},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the folder so a .bad copy left by an earlier case cannot satisfy this case's
        // check.
        fs::remove_all(saves());
        std::string players;
        for (size_t i = 0; i < c.ids.size(); ++i)
            players += "<player id=\"" + std::to_string(c.ids[i]) + "\" name=\"P" + std::to_string(i) + "\" score=\"" +
                       std::to_string(10 * i + 1) + "\"/>";
        put_file(c.count, 1, players);
        const std::string before = read_text(file());
        gPlayersStore store;
        ASSERT_TRUE(store.load());
        std::map<int, int> read;
        for (const auto& [number, p] : store.players)
            read[number] = p->score;
        EXPECT_EQ(read, c.read);
        // Even ten players give a count of at most STORED_PLAYERS_MAX.
        EXPECT_EQ(store.get_count(), std::min(c.count, STORED_PLAYERS_MAX));
        if (!c.copied) {
            EXPECT_FALSE(fs::exists(file() + ".bad"));
            EXPECT_TRUE(store.last_report().empty()) << store.last_report();
            continue;
        }
        EXPECT_NE(store.last_report().find("kept as"), std::string::npos) << store.last_report();
        // The copy must still hold the original bytes after a save, so it was taken at load time
        // and the save does not overwrite it.
        ASSERT_TRUE(store.save());
        EXPECT_EQ(read_text(file() + ".bad"), before);
    }
}

// Volumes out of a gain's range are held to 0..1; the rest of the player
// reads as it was saved.
TEST_F(PlayersStoreTest, VolumesAreHeldToAGainAndTheRestReads)
{
    // Player 4 has no volume attributes, and the expectations below show these read as 0 rather
    // than the 0.5 of a first-run player.
    put_file(4, 1,
             "<player id=\"1\" name=\"A\" money=\"70\" soundVolume=\"250\" musicVolume=\"-3\"/>"
             "<player id=\"2\" name=\"B\" score=\"9\" soundVolume=\"nan\" musicVolume=\"1e30\"/>"
             "<player id=\"3\" name=\"C\" soundVolume=\"0.25\" musicVolume=\"1\"/>"
             "<player id=\"4\" name=\"D\"><trophies trophy2=\"3\"/></player>");
    gPlayersStore store;
    ASSERT_TRUE(store.load());
    struct Case
    {
        int id;
        float sound, music;
    };
    // 250 is held to 1 and -3 to 0. nan reads as 0.5 and 1e30 as 1. 0.25 and 1 pass unchanged.
    for (const Case& c : {Case{1, 1.0f, 0.0f}, Case{2, 0.5f, 1.0f}, Case{3, 0.25f, 1.0f}, Case{4, 0.0f, 0.0f}}) {
        ASSERT_NE(store.player(c.id), nullptr) << c.id;
        EXPECT_EQ(store.player(c.id)->sound_volume, c.sound) << c.id;
        EXPECT_EQ(store.player(c.id)->music_volume, c.music) << c.id;
    }
    EXPECT_EQ(store.player(1)->money, 70u);
    EXPECT_EQ(store.player(2)->score, 9);
    EXPECT_EQ(store.player(4)->trophies.at(2), 3);
}

TEST_F(PlayersStoreTest, ADamagedFileIsKeptAsideAndNeverOverwritten)
{
    put_file(2, 1, "<player id=\"1\" name=\"Ann\" money=\"500\"/><player id=\"2\" name=\"Bo\"/>");
    std::string whole = read_text(file());
    // Cutting the file in half leaves XML that does not parse, since the closing tags are lost.
    const std::string damaged = whole.substr(0, whole.size() / 2);
    write_text(file(), damaged);

    gPlayersStore store;
    // A failed parse uses nothing of the file and leaves the count at 0. The bytes are kept in the
    // .bad copy.
    EXPECT_FALSE(store.load());
    EXPECT_TRUE(store.players.empty()) << "no half of a file is used";
    EXPECT_EQ(store.get_count(), 0);
    EXPECT_FALSE(store.last_report().empty());
    EXPECT_EQ(read_text(file() + ".bad"), damaged);

    // After a failed load, a new player can still be added and saved over the damaged file's
    // place.
    store.add_player(1);
    ASSERT_TRUE(store.save());
    EXPECT_EQ(read_text(file() + ".bad"), damaged) << "the next save leaves the damaged copy alone";
    EXPECT_NE(read_text(file()).find("numberOfPlayers=\"1\""), std::string::npos);
}

TEST_F(PlayersStoreTest, ASaveThatCannotReplaceTheFileSaysSo)
{
    gPlayersStore store;
    // The constructor has already written the file, so it is removed before a directory is put in
    // its place.
    fs::remove(file());
    fs::create_directories(file() + "/in_the_way");  // a folder where the file should go
    EXPECT_FALSE(store.save());
    EXPECT_FALSE(store.last_report().empty());
    EXPECT_TRUE(fs::is_directory(file() + "/in_the_way"));
    EXPECT_TRUE(store.players.size() == 1u) << "the players in memory stay";
}

TEST_F(PlayersStoreTest, AFailedSaveLeavesTheOldFileWholeAndSaysSo)
{
    // Permission bits do not stop root from writing, so the save would succeed and the test would
    // prove nothing.
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind the superuser";
    gPlayersStore store;
    const std::string before = read_text(file());
    store.player(1)->money = 99;
    // Read and execute but no write on the saves folder means no file can be created or replaced
    // in it. Write access is restored right after the save, so nothing later runs against a
    // read-only folder.
    fs::permissions(saves(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(store.save());
    fs::permissions(saves(), fs::perms::owner_all);
    EXPECT_FALSE(store.last_report().empty());
    EXPECT_EQ(read_text(file()), before);
}

TEST_F(PlayersStoreTest, NumbersOutsideOneToEightAreRefusedAndCountCoversEveryPlayer)
{
    gPlayersStore store;
    // Numbers 9, 0 and -1 are refused, so only the constructor's player 1 remains.
    store.add_player(9);
    store.add_player(0);
    store.add_player(-1);
    EXPECT_EQ(store.players.size(), 1u);
    store.add_player(1);  // replaces player 1
    EXPECT_EQ(store.get_count(), 1);
    // The count is the highest number present, so it becomes 3 even though player 2 was never
    // added.
    store.add_player(3);  // a gap: player 2 does not exist
    EXPECT_EQ(store.get_count(), 3);
    store.player(3)->score = 30;
    ASSERT_TRUE(store.save());

    gPlayersStore again;
    ASSERT_TRUE(again.load());
    ASSERT_NE(again.player(3), nullptr) << "a player past a gap is saved and read back";
    EXPECT_EQ(again.player(3)->score, 30);
    EXPECT_EQ(again.player(2), nullptr);
}

TEST_F(PlayersStoreTest, PerPlayerOperationsActOnlyOnTheCurrentPlayer)
{
    gPlayersStore store;
    store.add_player(2);
    g_current_player_number = 2;
    // Money, score and trophies change only for the player named by g_current_player_number.
    store.add_money(150);
    store.add_score(-20);
    store.set_trophy(4, 3);
    EXPECT_EQ(store.player(2)->money, 150u);
    EXPECT_EQ(store.player(2)->score, -20);
    EXPECT_EQ(store.get_trophy(4), 3);
    EXPECT_EQ(store.player(1)->money, 0u);

    // When the number names no player, adding and setting do nothing and get_trophy reads 0.
    g_current_player_number = 7;  // names nobody
    store.add_money(5);
    store.set_trophy(4, 9);
    EXPECT_EQ(store.get_trophy(4), 0);
    EXPECT_EQ(store.player(2)->money, 150u);
}

TEST_F(PlayersStoreTest, StatisticsReportHasItsEightLines)
{
    gPlayersStore store;
    // The arguments are, in order: pack, level, completion-bonus uses, destruction-bonus uses,
    // press uses and seconds. The report starts with two empty lines.
    store.write_stat_file(2, 7, 1, 3, 4, 95);
    EXPECT_EQ(read_text(home.path + "/Olvane/Flumo/Statistics/stat.txt"),
              "\n\nPack: 2\nLevel: 7\nNumber of use of completion bonus: 1\n"
              "Number of use of destruction bonus: 3\nNumber of use of press: 4\n"
              "Time of level completion: 95 seconds\n");
}

}  // namespace
