// The resource check: the game is started through its own main routine, as
// a player starts it, so the packs of the resource list, the protected
// packs, the configuration, the string table, the fonts, the sounds and the
// window list are exactly what its start-up registers and reads. At the
// first frame, with all of it loaded, every name the code can ask for is
// looked up in the generated Resources folder; then the game is stopped.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/SERVICE/game.h"
#include "engine/core/callback.h"
#include "engine/platform/hooks.h"
#include "game/app/game_hooks.h"
#include "resource_checks.h"
#include "support/temp_folder.h"

namespace {

bool& checked()
{
    static bool done = false;
    return done;
}

void check_everything()
{
    const struct
    {
        const char* area;
        void (*check)();
    } parts[] = {
        {"packs", &rescheck::check_packs},
        {"named resources", &rescheck::check_named_resources},
        {"configuration", &rescheck::check_config},
        {"strings and prices", &rescheck::check_strings_and_prices},
        {"sounds and fonts", &rescheck::check_sounds_and_fonts},
        {"windows", &rescheck::check_windows},
        {"atlases and objects", &rescheck::check_atlases_and_objects},
        {"levels", &rescheck::check_levels},
    };
    for (const auto& part : parts) {
        SCOPED_TRACE(part.area);
        part.check();
    }
}

// Called by the game after its first update: everything the start-up loads
// is there now.
void probe()
{
    if (!checked()) {
        checked() = true;
        check_everything();
    }
    KIX::g_game->running = false;
}

TEST(ResourceCheck, TheGeneratedResourcesHoldEveryNameTheCodeAsksFor)
{
    ASSERT_NE(KIX::g_on_main, nullptr) << "the game registers its routine before main";
    kix_test::TempFolder user;  // the players the run saves land here
    setenv("XDG_DATA_HOME", user.path.c_str(), 1);
    const std::filesystem::path previous = std::filesystem::current_path();
    ASSERT_EQ(chdir(KIX_BUILD_DIR), 0);  // Resources lies in the build folder
    checked() = false;
    game::set_game_frame_probe(&probe);
    EXPECT_EQ(KIX::callback_invoke(KIX::g_on_main, nullptr), game::GAME_EXIT_CODE) << game::game_start_problem();
    game::set_game_frame_probe(nullptr);
    std::filesystem::current_path(previous);
    EXPECT_TRUE(checked()) << "the game never reached its first frame";
}

}  // namespace
