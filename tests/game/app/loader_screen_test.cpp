// The splash screen over a data root of its own: which pictures it keeps,
// its timing from one picture to the next, and the hand-over to the title.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "splash_fixture.h"

using namespace app_test;

namespace {

struct LoaderScreen : SplashFixture
{
    // The list's splashes inside its root element.
    void write_splashes(const std::string& splashes) { write_list("<s>" + splashes + "</s>"); }
};

TEST_F(LoaderScreen, KeepsThePicturesOnDiskInOrderEachOpaqueWhite)
{
    write_splashes(R"(<splashes time_per_splash="1.5" time_fade="0.25">
        <p><FILE>a.png</FILE><COLOR>0 255 0 0</COLOR></p>
        <p><FILE>missing.png</FILE></p>
        <p><FILE>c.png</FILE><POS>5 5</POS></p></splashes>)");
    game::G_LOADER_SCREEN screen(&no_job);
    ASSERT_EQ(screen.splashes.size(), 2u);
    EXPECT_EQ(screen.splashes[0].get_file(), "a.png");
    EXPECT_EQ(screen.splashes[1].get_file(), "c.png");
    EXPECT_EQ(screen.splashes[0].get_color().argb(), 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(screen.time_per_splash, 1.5f);
    EXPECT_FLOAT_EQ(screen.time_fade, 0.25f);
    const KIX::KS_VECTOR2 centre = screen.splashes[1].get_transform()->position_xy();
    EXPECT_FLOAT_EQ(centre.x, game::g_screen_width / 2);
    EXPECT_FLOAT_EQ(centre.y, game::g_screen_height / 2);
}

TEST_F(LoaderScreen, EachPictureStaysItsTimeThenTheTitleTakesOver)
{
    write_splashes(
        R"(<splashes><p><FILE>a.png</FILE></p><p><FILE>b.png</FILE></p><p><FILE>c.png</FILE></p></splashes>)");
    game::G_LOADER_SCREEN screen(&no_job);
    ASSERT_EQ(screen.splashes.size(), 3u);
    KIX::g_frame_time = 0.25f;
    std::vector<int> switched_at;  // update count at which each picture began to fade
    int updates = 0;
    while (game::g_loading_screen_active && updates < 100) {
        const unsigned before = screen.index;
        screen.update();
        ++updates;
        if (screen.index != before)
            switched_at.push_back(updates);
    }
    EXPECT_EQ(switched_at, (std::vector<int>{8, 16, 24}));  // 2 s apiece
    EXPECT_EQ(updates, 25) << "the update after the last switch hands over";
    EXPECT_TRUE(is_open("Title"));
    EXPECT_TRUE(is_open("Back"));
    // The first picture's fade ran; the last one's never started to show.
    EXPECT_EQ(screen.splashes[0].get_color().alpha(), 0);
    EXPECT_EQ(screen.splashes[2].get_color().alpha(), 255);
}

TEST_F(LoaderScreen, WithoutAListTheFirstUpdateHandsOver)
{
    game::G_LOADER_SCREEN screen(&no_job);
    EXPECT_TRUE(screen.splashes.empty());
    screen.update();
    EXPECT_FALSE(game::g_loading_screen_active);
    EXPECT_TRUE(is_open("Title"));
}

}  // namespace
