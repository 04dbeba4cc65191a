// Damaged splash lists: seeded truncations, byte flips and extreme numbers
// of a list of three pictures, and times far out of range. Whatever the
// list says, each picture stays at most ten seconds, NaN keeps the default
// time, and the title takes over after a bounded number of frames.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/frame_time.h"
#include "splash_fixture.h"
#include "support/mutation.h"

using namespace app_test;

namespace {

constexpr float LONGEST = 10.0f;  // seconds a picture or a fade may take at most

struct SplashListMutation : SplashFixture
{
    // Runs the screen at a quarter second a frame; the frames it took to
    // hand over, or -1 when it had not after `most`.
    static int frames_to_title(game::G_LOADER_SCREEN& screen, int most)
    {
        KIX::g_frame_time = 0.25f;
        game::g_loading_screen_active = true;
        for (int frames = 1; frames <= most; ++frames) {
            screen.update();
            if (!game::g_loading_screen_active)
                return frames;
        }
        return -1;
    }
};

std::string list_with(const std::string& per_splash, const std::string& fade)
{
    return "<s><splashes time_per_splash=\"" + per_splash + "\" time_fade=\"" + fade +
           "\"><p><FILE>a.png</FILE></p><p><FILE>b.png</FILE></p><p><FILE>c.png</FILE></p></splashes></s>";
}

TEST_F(SplashListMutation, TimesFromTheListAreHeldToARangeAndNaNKeepsTheDefault)
{
    const struct
    {
        const char* text;
        float seconds;  // per picture and per fade; 2 and 0.2 are the defaults
        float fade;
    } cases[] = {
        {"nan", 2.0f, 0.2f},
        {"1e30", LONGEST, LONGEST},
        {"inf", LONGEST, LONGEST},
        {"2147483647", LONGEST, LONGEST},
        {"99999999999999999999", LONGEST, LONGEST},
        {"-5", 0.0f, 0.0f},
        {"-inf", 0.0f, 0.0f},
        {"1.5", 1.5f, 1.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        write_list(list_with(c.text, c.text));
        game::G_LOADER_SCREEN screen(&no_job);
        EXPECT_FLOAT_EQ(screen.time_per_splash, c.seconds);
        EXPECT_FLOAT_EQ(screen.time_fade, c.fade);
        const int frames = frames_to_title(screen, 1000);
        EXPECT_GT(frames, 0) << "the title never came";
        // Each picture takes at least a frame; the frame after the last hands over.
        EXPECT_LE(frames, 3 * std::max(static_cast<int>(c.seconds / 0.25f), 1) + 1);
        EXPECT_TRUE(is_open("Title"));
    }
}

TEST_F(SplashListMutation, DamagedListsHandOverToTheTitleInBoundedTime)
{
    const std::string good = list_with("1.5", "0.25");
    int with_pictures = 0;
    for (const kix_test::MUTANT& mutant : kix_test::make_mutants(good, 3131u, {30, 40, 60})) {
        SCOPED_TRACE(mutant.what);
        write_list(mutant.bytes);
        game::G_LOADER_SCREEN screen(&no_job);
        EXPECT_GE(screen.time_per_splash, 0.0f);
        EXPECT_LE(screen.time_per_splash, LONGEST);
        EXPECT_GE(screen.time_fade, 0.0f);
        EXPECT_LE(screen.time_fade, LONGEST);
        with_pictures += screen.splashes.empty() ? 0 : 1;
        const int most = static_cast<int>(3 * LONGEST / 0.25f) + 1;
        EXPECT_GT(frames_to_title(screen, most), 0) << "the title never came";
    }
    RecordProperty("with_pictures", with_pictures);
    EXPECT_GT(with_pictures, 30);
}

}  // namespace
