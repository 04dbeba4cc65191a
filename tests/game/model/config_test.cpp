// The configuration values: reading by key as floats, ints and texts from a
// protected pack, the zero answers for anything missing, and the shipped
// config.xml holding every key the game reads.
#include "tests/engine/platform/files_test_fixture.h"

#include "engine/SERVICE/repository.h"
#include "game/build_settings.h"
#include "game/model/config.h"
#include "support/engine_globals.h"
#include "support/temp_folder.h"
#include "tests/game/model/config_keys.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace game;

const char* const TEST_PASSWORD = "config-test-password";

class ConfigTest : public kix_test::DataRootTest
{
protected:
    void SetUp() override
    {
        DataRootTest::SetUp();
        put_zip("xml/Config",
                {{"Config/config.xml", "<config>"
                                       "<speed text=\"2.5\"/>"
                                       "<count text=\"-12\"/>"
                                       "<letters text=\"abc\"/>"
                                       "<noText value=\"7\"/>"
                                       "<twice text=\"1\"/><twice text=\"2\"/>"
                                       "<padded text=\"  8 \"/>"
                                       "<flag text=\"yes\"/>"
                                       "<word text=\"caf\xc3\xa9\"/>"
                                       "</config>"}},
                TEST_PASSWORD);
        ASSERT_EQ(repo.add_pack("xml/Config", TEST_PASSWORD), KIX::PACK_ADDED);
        KIX::g_repository = &repo;
    }

    void TearDown() override { DataRootTest::TearDown(); }

    KIX::KC_REPOSITORY repo;
};

TEST_F(ConfigTest, ReadsValuesByKey)
{
    gConfig config;
    EXPECT_EQ(config.get_int("speed"), 0);  // nothing before load
    ASSERT_TRUE(config.load());
    EXPECT_EQ(config.get_float("speed"), 2.5f);
    EXPECT_EQ(config.get_int("speed"), 2);
    EXPECT_EQ(config.get_int("count"), -12);
    EXPECT_EQ(config.get_float("count"), -12.0f);
    EXPECT_EQ(config.get_int("letters"), 0);
    EXPECT_EQ(config.get_float("letters"), 0.0f);
    EXPECT_EQ(config.get_int("noText"), 0);
    EXPECT_EQ(config.get_float("noText"), 0.0f);
    EXPECT_EQ(config.get_int("missing"), 0);
    EXPECT_EQ(config.get_int(""), 0);
    EXPECT_EQ(config.get_int("twice"), 1);  // the first element of a name counts
    EXPECT_EQ(config.get_int("padded"), 8);
    EXPECT_EQ(config.get_string("letters"), "abc");
    EXPECT_EQ(config.get_string("noText"), "");
}

TEST_F(ConfigTest, WideKeysFindTheSameElements)
{
    gConfig config;
    ASSERT_TRUE(config.load());
    EXPECT_EQ(config.get_float_w(L"speed"), 2.5f);
    EXPECT_EQ(config.get_int_w(L"count"), -12);
    EXPECT_EQ(config.get_wstring_w(L"word"), L"caf\u00e9");
    EXPECT_TRUE(config.get_bool_w(L"flag"));
    EXPECT_FALSE(config.get_bool_w(L"letters"));
    EXPECT_FALSE(config.get_bool_w(L"missing"));
}

TEST_F(ConfigTest, MissingDocumentReadsZero)
{
    gConfig config;
    EXPECT_FALSE(config.load("xml/Config Config/other.xml"));
    EXPECT_FALSE(config.loaded());
    EXPECT_EQ(config.get_float("speed"), 0.0f);
    KIX::g_repository = nullptr;
    EXPECT_FALSE(config.load());
    // Loading again gives the earlier document's use back first.
    KIX::g_repository = &repo;
    ASSERT_TRUE(config.load());
    ASSERT_TRUE(config.load());
    KIX::KS_RESOURCE* record = repo.find(CONFIG_RESOURCE);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->use_count, 1);
}

// The data tools read the plain source file before any pack exists: the
// document is the object's own and never goes back to the repository.
TEST_F(ConfigTest, ToolsReadAPlainFileOfTheirOwn)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "flumo_config_file_test";
    std::filesystem::create_directories(folder);
    const std::filesystem::path good = folder / "config.xml", broken = folder / "broken.xml";
    std::ofstream(good) << "<config><speed text=\"4.5\"/></config>";
    std::ofstream(broken) << "<config><speed text=";
    gConfig config;
    ASSERT_TRUE(config.load());  // a repository document first: load_file hands it back
    ASSERT_TRUE(config.load_file(good.string()));
    EXPECT_FLOAT_EQ(config.get_float("speed"), 4.5f);
    EXPECT_EQ(repo.find(CONFIG_RESOURCE)->use_count, 0);
    // Loading from the repository again frees the own document, not a use of the repository's.
    ASSERT_TRUE(config.load());
    EXPECT_FLOAT_EQ(config.get_float("speed"), 2.5f);
    EXPECT_EQ(repo.find(CONFIG_RESOURCE)->use_count, 1);
    for (const std::filesystem::path& bad : {broken, folder / "missing.xml"}) {
        EXPECT_FALSE(config.load_file(bad.string())) << bad;
        EXPECT_FALSE(config.loaded());
        EXPECT_EQ(config.get_float("speed"), 0.0f);
    }
    EXPECT_EQ(repo.find(CONFIG_RESOURCE)->use_count, 0);
    std::filesystem::remove_all(folder);
}

// The times and speeds the game waits on, read from a damaged or hand-made
// file: each is held to its range, so none can freeze or flood play.
TEST_F(ConfigTest, TimesAndSpeedsAreHeldToTheirRanges)
{
    int count = 0;
    const gConfig_Limit* limits = config_limits(count);
    ASSERT_GT(count, 20);
    struct Case
    {
        const char* text;
        int end;  // -1 the low end, 1 the high end
    };
    const Case cases[] = {{"0", -1}, {"-3", -1}, {"-1e30", -1}, {"1e9", 1}, {"inf", 1}, {"nan", -1}, {"abc", -1}};
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "flumo_config_limits_test.xml";
    for (const Case& c : cases) {
        {
            std::ofstream out(file);
            out << "<config>";
            for (int i = 0; i < count; ++i)
                out << "<" << limits[i].key << " text=\"" << c.text << "\"/>";
            out << "<other text=\"" << c.text << "\"/></config>";
        }
        gConfig config;
        ASSERT_TRUE(config.load_file(file.string()));
        for (int i = 0; i < count; ++i) {
            const gConfig_Limit& limit = limits[i];
            const float expected = c.end < 0 ? limit.low : limit.high;
            EXPECT_EQ(config.get_float(limit.key), expected) << limit.key << " = " << c.text;
            const int whole = config.get_int(limit.key);
            EXPECT_GE(whole, static_cast<int>(std::ceil(limit.low))) << limit.key << " = " << c.text;
            EXPECT_LE(whole, static_cast<int>(std::floor(limit.high))) << limit.key << " = " << c.text;
            EXPECT_LT(limit.low, limit.high) << limit.key;
        }
        // Other keys read as they are, and a missing limited key still reads 0.
        EXPECT_EQ(config.get_string("other"), c.text);
        EXPECT_EQ(config.get_float("missing"), 0.0f);
    }
    std::filesystem::remove(file);
}

// The shipped configuration, read from the generated Resources folder
// through the protected pack with the build's password.
class ShippedConfigTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        files = std::make_unique<KIX::KC_FILE_SYSTEM>(KIX_BUILD_DIR);
        KIX::g_file_system = files.get();
        ASSERT_EQ(repo.add_pack("xml/Config", archive_password()), KIX::PACK_ADDED);
        KIX::g_repository = &repo;
        ASSERT_TRUE(config.load());
    }
    void TearDown() override
    {
        config.load(nullptr);  // gives the document back while the repository lives
        globals.restore();
        files.reset();
    }

    kix_test::SCOPED_ENGINE_GLOBALS globals;
    std::unique_ptr<KIX::KC_FILE_SYSTEM> files;
    KIX::KC_REPOSITORY repo;
    gConfig config;
};

TEST_F(ShippedConfigTest, HoldsEveryKeyWithANumber)
{
    for (const std::string& key : every_config_key()) {
        std::string text = config.get_string(key);
        EXPECT_FALSE(text.empty()) << key;
        EXPECT_TRUE(text[0] == '-' || (text[0] >= '0' && text[0] <= '9')) << key << " = " << text;
    }
    // Every rank a trophy has carries a condition and a reward.
    for (int t = 1; t <= 18; ++t) {
        std::string front = "trophy_" + std::to_string(t) + "_rank";
        int ranks = config.get_int("trophy_" + std::to_string(t) + "_numberOfRanks");
        EXPECT_TRUE(ranks == 1 || ranks == 3) << t;
        int previous_condition = 0;
        for (int r = 1; r <= ranks; ++r) {
            int condition = config.get_int(front + std::to_string(r) + "_condition");
            EXPECT_GT(condition, previous_condition) << t << " rank " << r;
            previous_condition = condition;
            EXPECT_FALSE(config.get_string(front + std::to_string(r) + "_reward").empty()) << t;
        }
    }
    // Every upgrade level a shop item sells has its value.
    for (int i = 1; i <= 16; ++i) {
        std::string front = "shop_" + std::to_string(i);
        int levels = config.get_int(front + "_numberOfUpgrades");
        EXPECT_GE(levels, 1) << i;
        for (int k = 1; k <= levels; ++k)
            EXPECT_FALSE(config.get_string(front + "_upgrade" + std::to_string(k) + "_value").empty()) << i;
    }
}

TEST_F(ShippedConfigTest, ValuesMakeAPlayableGame)
{
    // Every limited time and speed ships inside its range, read unchanged.
    int count = 0;
    const gConfig_Limit* limits = config_limits(count);
    for (int i = 0; i < count; ++i) {
        const std::string text = config.get_string(limits[i].key);
        ASSERT_FALSE(text.empty()) << limits[i].key;
        EXPECT_EQ(config.get_float(limits[i].key), std::strtof(text.c_str(), nullptr)) << limits[i].key;
    }
    // The trophies of the three worlds are reached at the ends of levels 15, 30 and 45.
    EXPECT_EQ(config.get_int("trophy_1_rank1_condition"), 3);
    EXPECT_EQ(config.get_int("trophy_2_rank1_condition"), 6);
    EXPECT_EQ(config.get_int("trophy_3_rank1_condition"), 9);
    EXPECT_LE(config.get_float("minimumTimeDelayBeforeAddingNewPipeOnTape"),
              config.get_float("maximumTimeDelayBeforeAddingNewPipeOnTape"));
    EXPECT_GT(config.get_float("speedOfTape"), 0.0f);
    EXPECT_GT(config.get_float("timeOfScrollingFieldBeforeLevelStart"), 0.0f);
    EXPECT_GT(config.get_float("fadeEffectTotalTime"), 0.0f);
    EXPECT_GT(config.get_int("baseSpeedOfCoolDownOfPressInSeconds"), config.get_int("shop_9_upgrade3_value"));
    EXPECT_LE(config.get_int("specialPipe_getScoreProbability") +
                  config.get_int("specialPipe_getCompletionBonusProbability"),
              100);
    // Only the placeable types come on the tape.
    for (int p = 1; p <= 12; ++p)
        EXPECT_GT(config.get_float("probability_pipe" + std::to_string(p)), 0.0f) << p;
    for (int p = 13; p <= 17; ++p)
        EXPECT_EQ(config.get_float("probability_pipe" + std::to_string(p)), 0.0f) << p;
}

// Seeded random damage to the shipped config.xml: the reader never crashes
// and a damaged document reads 0 like a missing one.
TEST_F(ConfigTest, DamagedDocumentsReadSafely)
{
    const std::string original =
        kix_test::read_text_file(std::string(KIX_TEST_SOURCE_DIR) + "/../../../data/config/config.xml");
    ASSERT_FALSE(original.empty());
    const std::vector<std::string> keys = every_config_key();
    std::mt19937 random(777);
    const char alphabet[] = "<>/=\" -.0123456789eE\xc3"
                            "\xa9"
                            "abc";
    for (int round = 0; round < 60; ++round) {
        std::string text = original;
        for (int e = 0; e < 6; ++e) {
            size_t at = random() % text.size();
            if (random() % 2)
                text[at] = alphabet[random() % (sizeof alphabet - 1)];
            else
                text.erase(at, 1 + random() % 40);
        }
        KIX::g_repository = nullptr;
        KIX::KC_REPOSITORY damaged;
        put_zip("xml/Damaged", {{"Config/config.xml", text}}, TEST_PASSWORD);
        ASSERT_EQ(damaged.add_pack("xml/Damaged", TEST_PASSWORD), KIX::PACK_ADDED);
        KIX::g_repository = &damaged;
        gConfig config;
        bool loaded = config.load("xml/Damaged Config/config.xml");
        float sum = 0.0f;
        for (const std::string& key : keys)
            sum += config.get_float(key) + static_cast<float>(config.get_int(key));
        if (!loaded) {
            EXPECT_EQ(sum, 0.0f) << round;
        }
        config.load(nullptr);
        KIX::g_repository = &repo;
    }
}

}  // namespace
