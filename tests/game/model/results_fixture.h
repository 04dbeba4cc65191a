// A configuration of trophy conditions, rewards and shop values the test
// picks, in a folder pack of a fresh data root, and one current profile with
// fresh progress at level 1.
#pragma once

#include "game/model/game_globals.h"
#include "game/model/player_flumo.h"
#include "game/model/unlock_switch.h"
#include "tests/game/model/config_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace results_test {

// Conditions 1/3/6 for the counted trophies, 5 for trophy 16, packs 1-3 on
// packs 1-3, rewards of 10 x rank + trophy number.
inline std::string trophy_config()
{
    std::string xml;
    auto key = [&](const std::string& k, int v) { xml += "<" + k + " text='" + std::to_string(v) + "'/>"; };
    for (int t = 1; t <= 18; ++t) {
        const std::string n = "trophy_" + std::to_string(t);
        if (t <= 3 || t == 16) {
            key(n + "_numberOfRanks", 1);
            key(n + "_rank1_condition", t == 16 ? 5 : t);
            key(n + "_rank1_reward", 100 + t);
            continue;
        }
        key(n + "_numberOfRanks", 3);
        const int conditions[3] = {1, 3, 6};
        for (int r = 1; r <= 3; ++r) {
            key(n + "_rank" + std::to_string(r) + "_condition", conditions[r - 1]);
            key(n + "_rank" + std::to_string(r) + "_reward", 10 * r + t);
        }
    }
    return xml;
}

class ResultsTest : public kix_test::ConfigRootTest
{
protected:
    // Comes first, so its keys win over the defaults below.
    virtual std::string extra_config() { return ""; }

    void SetUp() override
    {
        ConfigRootTest::SetUp();
        load_config(extra_config() + trophy_config() +
                    "<numberOfPointsPerRemainingSecond text='10'/>"
                    "<shop_6_upgrade1_value text='20'/><shop_12_upgrade1_value text='25'/>"
                    "<shop_8_upgrade2_value text='2'/>"
                    "<maximumNumberOfCompletionBonus text='3'/>"
                    "<maximumNumberOfDestructionBonus text='3'/>");
        game::g_current_level = 1;
        game::set_unlock_all_levels(false);
        player = std::make_unique<game::gPlayer_Flumo>(L"tester");
    }

    void TearDown() override
    {
        player.reset();
        ConfigRootTest::TearDown();
    }

    int stat(int t) const { return player->trophy_stats[t - 1]; }

    std::unique_ptr<game::gPlayer_Flumo> player;
};

}  // namespace results_test
