// Damaged configuration files: seeded truncations, byte flips and extreme
// numbers of the shipped config.xml, each stored in the protected pack and
// loaded by the game's configuration object. A file that does not parse is
// refused and every key then reads the documented zero; a file that parses
// answers every key of the shipped file with what that file now holds.
// Settings read as floats but used as whole numbers (an obstacle style, the
// tape's delays) stay inside the int range, NaN reading as 0, when the file
// holds infinities or numbers too large for an int. With every key at an
// end of the int range the shop's counts stay within what its window walks
// and its sums stop at the range's ends.
#include "tests/engine/platform/files_test_fixture.h"

#include "engine/SERVICE/repository.h"
#include "game/model/config.h"
#include "game/model/level_data.h"
#include "game/model/level_results.h"
#include "game/model/player_flumo.h"
#include "game/model/shop_rules.h"
#include "game/play/tape.h"
#include "game/view/element_ids.h"
#include "support/mutation.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <algorithm>
#include <climits>
#include <limits>
#include <sstream>

namespace {

using namespace game;

const char* const PASSWORD = "config-mutation";

std::string shipped_config()
{
    return kix_test::read_text_file(std::string(KIX_TEST_SOURCE_DIR) + "/../../../data/config/config.xml");
}

class ConfigMutationTest : public kix_test::DataRootTest
{
protected:
    void TearDown() override
    {
        config.load(nullptr);
        fGetConfig()->load(nullptr);
        DataRootTest::TearDown();
    }

    KIX::KC_REPOSITORY repo;
    gConfig config;
};

TEST_F(ConfigMutationTest, DamagedConfigurationsAreRefusedOrReadAsTheyStand)
{
    const std::string good = shipped_config();
    pugi::xml_document shipped;
    ASSERT_TRUE(shipped.load_string(good.c_str()));
    std::vector<std::string> keys;
    for (pugi::xml_node key : shipped.child("config").children())
        keys.push_back(key.name());
    ASSERT_GT(keys.size(), 100u);

    const std::vector<kix_test::MUTANT> mutants = kix_test::make_mutants(good, 5150u, {40, 40, 60});
    std::vector<packzip::ZIP_ENTRY> entries;
    for (size_t i = 0; i < mutants.size(); ++i)
        entries.push_back({"Config/config_" + std::to_string(i) + ".xml", mutants[i].bytes});
    put_zip("xml/Config", entries, PASSWORD);
    ASSERT_EQ(repo.add_pack("xml/Config", PASSWORD), KIX::PACK_ADDED);
    KIX::g_repository = &repo;

    int refused = 0;
    int read = 0;
    for (size_t i = 0; i < mutants.size(); ++i) {
        SCOPED_TRACE(mutants[i].what);
        pugi::xml_document check;
        const bool parses = check.load_buffer(mutants[i].bytes.data(), mutants[i].bytes.size());
        const std::string name = "xml/Config Config/config_" + std::to_string(i) + ".xml";
        const bool loaded = config.load(name.c_str());
        EXPECT_EQ(loaded, parses);
        (loaded ? read : refused)++;
        for (const std::string& key : keys) {
            const char* now = check.child("config").child(key.c_str()).attribute("text").as_string(nullptr);
            if (!loaded) {
                EXPECT_EQ(config.get_int(key), 0) << key;
                EXPECT_EQ(config.get_float(key), 0.0f) << key;
                EXPECT_EQ(config.get_string(key), "") << key;
                continue;
            }
            EXPECT_EQ(config.get_string(key), now ? now : "") << key;
            config.get_int(key);
            config.get_float_w(pugi::as_wide(key));
            config.get_bool_w(pugi::as_wide(key));
        }
    }
    RecordProperty("refused", refused);
    RecordProperty("read", read);
    EXPECT_GT(refused, 20);
    EXPECT_GT(read, 20);
}

TEST_F(ConfigMutationTest, WholeNumbersReadAsFloatsStayInRange)
{
    constexpr int MAX = std::numeric_limits<int>::max();
    constexpr int MIN = std::numeric_limits<int>::min();
    const struct
    {
        const char* text;
        int whole;
        int delay;  // the tape's delays are held to 100 ms .. 60 s when read
    } cases[] = {{"inf", MAX, 60000}, {"1e30", MAX, 60000}, {"3e9", MAX, 60000}, {"nan", 0, 100},
                 {"-inf", MIN, 100},  {"-1e30", MIN, 100},  {"12.7", 12, 100}};
    // Every obstacle style takes the extreme value, both tape delays the
    // end of their range.
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(shipped_config().c_str()));
    std::vector<packzip::ZIP_ENTRY> entries;
    for (size_t i = 0; i < std::size(cases); ++i) {
        for (pugi::xml_node key : document.child("config").children()) {
            const std::string name = key.name();
            if (name.rfind("obstacle3_type_level", 0) == 0 || name.find("TimeDelayBeforeAddingNewPipe") != name.npos)
                key.attribute("text").set_value(cases[i].text);
        }
        std::ostringstream text;
        document.save(text);
        entries.push_back({"Config/config_" + std::to_string(i) + ".xml", text.str()});
    }
    put_zip("xml/Config", entries, PASSWORD);
    ASSERT_EQ(repo.add_pack("xml/Config", PASSWORD), KIX::PACK_ADDED);
    KIX::g_repository = &repo;

    game::gLevel_Data level;
    level.availablePipes[1] = true;
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].text);
        // The game's own configuration: the style and the tape read it.
        gConfig& config = *fGetConfig();
        ASSERT_TRUE(config.load(("xml/Config Config/config_" + std::to_string(i) + ".xml").c_str()));
        ASSERT_EQ(config.get_string("obstacle3_type_level1"), cases[i].text);
        for (int number : {1, 45})
            EXPECT_EQ(game::obstacle3_style(number), cases[i].whole);

        // Three pieces in the spawn zone: the fourth is due after the
        // delay.
        const int now = 1000;
        gTape tape;
        tape.init(level);
        tape.start();
        tape.spawn_pipe();
        tape.spawn_pipe();
        tape.update(now);
        EXPECT_EQ(tape.get_next_spawn_time(), now + cases[i].delay);
    }
}

TEST_F(ConfigMutationTest, EveryKeyAtAnEndOfTheRangeKeepsTheShopBounded)
{
    const char* const values[] = {"2147483647", "-2147483648", "99999999999999999999", "1e30", "nan"};
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(shipped_config().c_str()));
    std::vector<packzip::ZIP_ENTRY> entries;
    for (size_t i = 0; i < std::size(values); ++i) {
        for (pugi::xml_node key : document.child("config").children())
            key.attribute("text").set_value(values[i]);
        std::ostringstream text;
        document.save(text);
        entries.push_back({"Config/config_" + std::to_string(i) + ".xml", text.str()});
    }
    put_zip("xml/Config", entries, PASSWORD);
    ASSERT_EQ(repo.add_pack("xml/Config", PASSWORD), KIX::PACK_ADDED);
    KIX::g_repository = &repo;

    for (size_t i = 0; i < std::size(values); ++i) {
        SCOPED_TRACE(values[i]);
        ASSERT_TRUE(fGetConfig()->load(("xml/Config Config/config_" + std::to_string(i) + ".xml").c_str()));
        for (int profile_level : {0, 1, SHOP_LEVELS_MAX, INT_MAX}) {
            gPlayer_Flumo profile(L"Rich");
            profile.money = INT_MAX;
            profile.shop_levels.fill(profile_level);
            profile.trophy_stats.fill(INT_MAX);
            for (int item = 1; item <= SHOP_ITEMS; ++item) {
                // The window shows one pip per level and walks them all.
                EXPECT_LE(shop_item_levels(item), SHOP_LEVELS_MAX) << item;
                EXPECT_LE(shop_next_level(profile, item), SHOP_LEVELS_MAX) << item;
                shop_shown_price(profile, item);
                shop_buy(profile, item);
            }
            const long long cap = static_cast<long long>(fGetConfig()->get_int("maximumNumberOfCompletionBonus")) +
                                  shop_cap_extra(profile);
            EXPECT_EQ(shop_completion_cap(profile), std::clamp<long long>(cap, INT_MIN, INT_MAX));
            EXPECT_EQ(profile.trophy_stats[TROPHY_PURCHASES - 1], INT_MAX) << "the purchases count stops at the end";
        }
        // Points per second past any sum, over a long time left.
        EXPECT_GE(time_score(1e30f, 0, fGetConfig()->get_int("numberOfPointsPerRemainingSecond")), INT_MIN);
        EXPECT_EQ(time_score(1e30f, 0, INT_MAX), INT_MAX);
        EXPECT_EQ(time_score(std::numeric_limits<float>::quiet_NaN(), 0, 5), 0);
    }
}

}  // namespace
