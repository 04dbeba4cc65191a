// Damaged configuration files: seeded truncations, byte flips and extreme
// numbers of the shipped config.xml, each stored in the protected pack and
// loaded by the game's configuration object. A file that does not parse is
// refused and every key then reads the documented zero; a file that parses
// answers every key of the shipped file with what that file now holds.
#include "tests/engine/platform/files_test_fixture.h"

#include "engine/SERVICE/repository.h"
#include "game/app/config.h"
#include "support/mutation.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <fstream>
#include <sstream>

namespace {

using namespace game;

const char* const PASSWORD = "config-mutation";

class ConfigMutationTest : public kix_test::DataRootTest
{
protected:
    void TearDown() override
    {
        config.load(nullptr);
        KIX::g_repository = nullptr;
        DataRootTest::TearDown();
    }

    KIX::KC_REPOSITORY repo;
    gConfig config;
};

TEST_F(ConfigMutationTest, DamagedConfigurationsAreRefusedOrReadAsTheyStand)
{
    std::ifstream in(std::string(KIX_TEST_SOURCE_DIR) + "/../../../data/config/config.xml", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const std::string good = text.str();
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
    EXPECT_GT(refused, 20);
    EXPECT_GT(read, 20);
}

}  // namespace
