// The levels: each of the 45 reads from the protected pack the way the
// level scene reads it and keeps every rule of the level check.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/model/level_check.h"
#include "game/model/level_description.h"
#include "resource_checks.h"

namespace rescheck {

void check_levels()
{
    for (int n = 1; n <= 45; ++n) {
        // Through the gate the level scene passes every level through.
        game::gLevel_Description level;
        const std::vector<std::string> breaches = game::load_checked_level(level, n);
        EXPECT_TRUE(level.data().fieldWidth > 0) << game::gLevel_Description::resource_name(n);
        for (const std::string& breach : breaches)
            ADD_FAILURE() << "level " << n << ": " << breach;
    }
}

}  // namespace rescheck
