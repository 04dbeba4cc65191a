// The levels: each of the 45 reads from the protected pack the way the
// level scene reads it and keeps every rule of the level check.
#include <gtest/gtest.h>

#include <string>

#include "game/app/level_check.h"
#include "game/app/level_description.h"
#include "resource_checks.h"

namespace rescheck {

void check_levels()
{
    for (int n = 1; n <= 45; ++n) {
        game::gLevel_Description level;
        EXPECT_TRUE(level.load(n)) << game::gLevel_Description::resource_name(n);
        for (const std::string& breach : game::level_breaches(level))
            ADD_FAILURE() << "level " << n << ": " << breach;
    }
}

}  // namespace rescheck
