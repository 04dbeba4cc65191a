// The water strip: its frames cut from the atlas, the switch schedule with
// its truncations, the wrap from 15 to 1, the reset, the eight copies and
// the texture uses it gives back.
#include "game/view/water_animation.h"

#include "tests/game/view/strip_fixture.h"

#include "engine/PRIMITIVES/mesh.h"

namespace {

using game::gWater_Animation;

// A frame that is shown has kOpaque on its first vertex and a hidden frame has kClear, so each
// test reads the visible frame from that colour alone.
constexpr KIX::u32 kOpaque = 0xFFFFFFFFu, kClear = 0x00FFFFFFu;

struct WaterStripTest : strip_test::StripFixture
{
    // Counts one use for each cut frame, so the count is 15 after a build and 0 once the strip is
    // destroyed.
    int atlas_uses() { return uses("graphics/main game_elements_atlas.png"); }
};

TEST_F(WaterStripTest, BuildCutsFifteenFramesShowingOnlyTheFirst)
{
    gWater_Animation strip;
    strip.build();
    ASSERT_EQ(strip.frames.size(), 15u);
    EXPECT_EQ(atlas_uses(), 15);
    EXPECT_FLOAT_EQ(strip.pos_x, -7.0f);
    EXPECT_FLOAT_EQ(strip.pos_y, 0.0f);
    EXPECT_FLOAT_EQ(strip.frame_time, 0.1f);
    EXPECT_EQ(strip.current_frame, 1);
    EXPECT_EQ(strip.next_switch, 0);
    const KIX::KC_MESH* second = strip.frames[2];
    EXPECT_FLOAT_EQ(second->width(), 180.0f);  // 180.6 truncated
    EXPECT_FLOAT_EQ(second->height(), 24.0f);
    // Frame 2 starts at x = 20 and ends at y = 100 + 24 = 124, so the expected coordinates divide
    // these by 1024 and 512 and move each edge inward by 1/4096.
    EXPECT_FLOAT_EQ(second->quad[0].u, 20.0f / 1024 + 1.0f / 4096);
    EXPECT_FLOAT_EQ(second->quad[2].v, 124.0f / 512 - 1.0f / 4096);
    EXPECT_FLOAT_EQ(strip.frames[7]->width(), 0.0f);  // missing picture: an empty quad
    for (int i = 1; i <= 15; ++i)
        EXPECT_EQ(strip.frames[i]->get_vertex_color(0), i == 1 ? kOpaque : kClear) << i;
}

TEST_F(WaterStripTest, SwitchScheduleCountsFromTheUpdateThatSwitched)
{
    gWater_Animation strip;
    strip.build();
    // {clock, frame after the update, next switch}
    const int table[][3] = {{1000, 1, 1100}, {1050, 1, 1100}, {1100, 2, 1200}, {1150, 2, 1200},
                            {1200, 3, 1300}, {1450, 4, 1550}, {1460, 4, 1550}};
    // At 1000 the update only schedules 1100. At 1100 it shows frame 2 and counts 100 ms from that
    // clock. At 1450, well past 1300, it moves on only one frame, to 4, and schedules 1550 rather
    // than 1400.
    for (const auto& row : table) {
        strip.update(row[0]);
        EXPECT_EQ(strip.current_frame, row[1]) << row[0];
        EXPECT_EQ(strip.next_switch, row[2]) << row[0];
    }
    EXPECT_EQ(strip.frames[3]->get_vertex_color(0), kClear);
    EXPECT_EQ(strip.frames[4]->get_vertex_color(0), kOpaque);
}

TEST_F(WaterStripTest, FrameFifteenIsFollowedByFrameOne)
{
    gWater_Animation strip;
    strip.build();
    // The first update only schedules 110, so the loop steps 100 ms per update until frame 15
    // shows. Updating at its scheduled time then wraps to frame 1.
    strip.update(10);
    for (int now = 110; strip.current_frame != 15; now += 100)
        strip.update(now);
    strip.update(strip.next_switch);
    EXPECT_EQ(strip.current_frame, 1);
    EXPECT_EQ(strip.frames[15]->get_vertex_color(0), kClear);
    EXPECT_EQ(strip.frames[1]->get_vertex_color(0), kOpaque);
}

TEST_F(WaterStripTest, ResetShowsFrameOneAndOnlySchedulesOnTheNextUpdate)
{
    gWater_Animation strip;
    strip.build();
    strip.update(0);
    for (int now = 100; strip.current_frame != 9; now += 100)
        strip.update(now);
    // Frame 1 is made opaque again and the schedule is cleared. The update at 5000 then only sets
    // 5100, as the first update after a build does.
    strip.reset();
    EXPECT_EQ(strip.current_frame, 1);
    EXPECT_EQ(strip.next_switch, 0);
    EXPECT_EQ(strip.frames[1]->get_vertex_color(0), kOpaque);
    EXPECT_EQ(strip.frames[9]->get_vertex_color(0), kOpaque);  // keeps its colour, no longer drawn
    strip.update(5000);
    EXPECT_EQ(strip.current_frame, 1);
    EXPECT_EQ(strip.next_switch, 5100);
}

struct WaterStripTimeTest : WaterStripTest
{
    WaterStripTimeTest() { frame_time = "0.0333"; }
};

TEST_F(WaterStripTimeTest, SwitchTimeIsTruncated)
{
    gWater_Animation strip;
    strip.build();
    // 1000 + 0.0333 s is 1033.3 ms, and the fraction is dropped.
    strip.update(1000);
    EXPECT_EQ(strip.next_switch, 1033);
}

struct WaterStripNoTimeTest : WaterStripTest
{
    WaterStripNoTimeTest() { frame_time = ""; }
};

TEST_F(WaterStripNoTimeTest, MissingFrameTimeAdvancesOnEveryUpdate)
{
    gWater_Animation strip;
    strip.build();
    // An empty text reads as 0, so the updates at 500 and 501 each advance one frame at once.
    EXPECT_FLOAT_EQ(strip.frame_time, 0.0f);
    strip.update(500);
    EXPECT_EQ(strip.current_frame, 2);
    strip.update(501);
    EXPECT_EQ(strip.current_frame, 3);
}

TEST_F(WaterStripTest, DrawsEightCopies172PixelsApartOnTheFieldsBottomEdge)
{
    gWater_Animation strip;
    strip.build();
    const int origin_y = 0, field_height = 12;
    // The bottom edge is 0 + 50 * 12 - 10 = 590.
    strip.pos_y = static_cast<float>(origin_y + 50 * field_height - 10);
    // Called once before drawing so that the next call returns only the strip's vertices.
    drawn_vertices();
    strip.draw();
    const auto v = drawn_vertices();
    ASSERT_EQ(v.size(), 8u * 4u);
    // The copies start at pos_x = -7 and step by 172: -7 + 7 * 172 = 1197. Each copy is 180 wide,
    // so neighbouring copies overlap by 8 pixels.
    const float xs[] = {-7, 165, 337, 509, 681, 853, 1025, 1197};
    for (int k = 0; k < 8; ++k) {
        EXPECT_FLOAT_EQ(v[4 * k].position.x, xs[k]) << k;
        EXPECT_FLOAT_EQ(v[4 * k].position.y, 590.0f) << k;
        EXPECT_FLOAT_EQ(v[4 * k + 1].position.x, xs[k] + 180.0f) << k;
    }
    // 1197 + 180 = 1377, which reaches past 1366.
    EXPECT_GE(xs[7] + 180.0f, 1366.0f);  // the strip reaches past the widest screen
}

TEST_F(WaterStripTest, DestructorGivesBackEveryTextureUse)
{
    {
        gWater_Animation strip;
        strip.build();
        strip.build();  // a second build frees the first frames
        EXPECT_EQ(atlas_uses(), 15);
    }
    EXPECT_EQ(atlas_uses(), 0);
}

}  // namespace
