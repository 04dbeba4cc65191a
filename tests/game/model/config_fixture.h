// A data root whose repository holds a configuration of the test's own
// elements, loaded into the game's configuration object (a folder pack
// "cfg" with config.xml), given back before the repository goes. The model
// tests' fixtures build on it.
#pragma once

#include "engine/SERVICE/repository.h"
#include "game/model/config.h"
#include "tests/engine/platform/files_test_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace kix_test {

class ConfigRootTest : public DataRootTest
{
protected:
    // The game's configuration read from "<config>elements</config>".
    void load_config(const std::string& elements)
    {
        put("cfg/config.xml", "<config>" + elements + "</config>");
        ASSERT_EQ(repo.add_pack("cfg", nullptr), KIX::PACK_ADDED);
        KIX::g_repository = &repo;
        ASSERT_TRUE(game::fGetConfig()->load("cfg config.xml"));
    }

    void TearDown() override
    {
        game::fGetConfig()->load(nullptr);  // gives the document back while the repository lives
        DataRootTest::TearDown();
    }

    KIX::KC_REPOSITORY repo;
};

}  // namespace kix_test
