// A test with a configuration of known bonus maxima in the game's
// configuration object (new profiles take their bonus stock from it), the
// current level and world at 1, the unlock-all switch off, and an empty
// players registry before and after.
#pragma once

#include "game/model/game_globals.h"
#include "game/model/players.h"
#include "game/model/unlock_switch.h"
#include "tests/game/model/config_fixture.h"

#include <gtest/gtest.h>

namespace kix_test {

inline constexpr int CONFIG_COMPLETION_MAX = 4;
inline constexpr int CONFIG_DESTRUCTION_MAX = 2;

class ProfileConfigTest : public ConfigRootTest
{
protected:
    void SetUp() override
    {
        ConfigRootTest::SetUp();
        load_config("<maximumNumberOfCompletionBonus text=\"" + std::to_string(CONFIG_COMPLETION_MAX) +
                    "\"/><maximumNumberOfDestructionBonus text=\"" + std::to_string(CONFIG_DESTRUCTION_MAX) + "\"/>");
        game::g_current_level = 1;
        game::g_current_world = 1;
        game::set_unlock_all_levels(false);
        empty_registry();
    }

    void TearDown() override
    {
        empty_registry();
        game::set_unlock_all_levels(false);
        ConfigRootTest::TearDown();
    }

    static void empty_registry()
    {
        for (const std::wstring& name : game::fGetPlayers()->names())
            game::fGetPlayers()->remove(name);
        game::fGetPlayers()->current = nullptr;
    }
};

}  // namespace kix_test
