// objects.xml into the wall-offset table (two top-level elements, 49 keys,
// anything missing reading 0), the lookups, and the view reset: what it puts
// back and what it leaves alone.
#include "game/view/wall_offsets.h"

#include "tests/game/view/view_fixture.h"

#include <gtest/gtest.h>

namespace {

using Table = std::map<std::string, game::gWall_Offset>;

Table read(const char* xml)
{
    pugi::xml_document doc;
    doc.load_string(xml, pugi::parse_default | pugi::parse_fragment);
    Table t;
    t["stale"] = {1, 1};
    game::read_wall_offsets(doc, t);
    return t;
}

TEST(WallOffsets, ParseCases)
{
    const Table only =
        read("<obstacles><left_side><obstacle3_2 offsetX='3' offsetY='-2'/><obstacle3_9 offsetX='9'/>"
             "<empty_obstacle3_9 offsetY='4'/><obstacle3_5 offsetX='1'/><obstacle3_5 offsetX='7'/>"
             "</left_side><shadows><left_side><obstacle3_14 offsetX='5'/></left_side></shadows></obstacles>");
    ASSERT_EQ(only.size(), 49u);
    EXPECT_EQ(only.count("stale"), 0u);
    EXPECT_FLOAT_EQ(only.at("obstacles_left_obstacle3_2").x, 3);
    EXPECT_FLOAT_EQ(only.at("obstacles_left_obstacle3_2").y, -2);
    EXPECT_FLOAT_EQ(only.at("obstacles_left_empty_obstacle3_9").x, 0);  // only offsetY given
    EXPECT_FLOAT_EQ(only.at("obstacles_left_empty_obstacle3_9").y, 4);
    EXPECT_FLOAT_EQ(only.at("obstacles_left_obstacle3_5").x, 1);  // the first of two
    EXPECT_EQ(only.count("obstacles_left_obstacle3_9"), 0u);      // not a left piece
    EXPECT_FLOAT_EQ(only.at("shadows_left_obstacle3_14").x, 0);   // shadows inside obstacles is not found
    int nonzero = 0;
    for (const auto& [key, v] : only)
        nonzero += (v.x != 0 || v.y != 0);
    EXPECT_EQ(nonzero, 3);

    const Table both = read("<obstacles><center><obstacle3_13_left offsetX='-2.5' offsetY='1'/></center></obstacles>"
                            "<shadows><right_side><obstacle3_21 offsetX='6' offsetY='8'/></right_side></shadows>");
    ASSERT_EQ(both.size(), 49u);
    EXPECT_FLOAT_EQ(both.at("obstacles_center_obstacle3_13_left").x, -2.5f);
    EXPECT_FLOAT_EQ(both.at("shadows_right_obstacle3_21").y, 8);
    EXPECT_EQ(both.count("shadows_right_obstacle3_23"), 0u);
    EXPECT_EQ(both.count("shadows_left_obstacle3_23"), 1u);
    EXPECT_EQ(read("<nothing/>").size(), 49u);
    EXPECT_EQ(read("").size(), 49u);
}

struct ViewResetTest : view_test::ViewFixture
{};

TEST_F(ViewResetTest, ResetPutsBackCountersMarginAndBandsOnly)
{
    game::gField_View& v = make_view(10, 6);
    EXPECT_EQ(v.wall_offsets.size(), 49u);  // no objects.xml in this data root: every key reads 0
    EXPECT_FLOAT_EQ(v.wall_offset_x("obstacles_left_obstacle3_2"), 0);
    EXPECT_FLOAT_EQ(v.wall_offset_x("not_a_key"), 0);
    EXPECT_FLOAT_EQ(v.wall_offset_x("not_a_key"), 0);
    v.wall_offsets["obstacles_left_obstacle3_2"] = {3, -2};
    v.show_walls = false;
    v.water_visible = true;
    v.water_frame = v.glow_frame = v.coin_frame = 5;
    v.water_frame_time = v.glow_frame_time = v.coin_frame_time = 700;
    v.left_margin = 77;
    v.side_half_width = 3;
    v.side_blocks.clear();
    v.reset();
    EXPECT_FALSE(v.water_visible);
    EXPECT_EQ(v.water_frame, 1);
    EXPECT_EQ(v.glow_frame, 1);
    EXPECT_EQ(v.coin_frame, 1);
    EXPECT_EQ(v.water_frame_time, -1);
    EXPECT_EQ(v.glow_frame_time, -1);
    EXPECT_EQ(v.coin_frame_time, -1);
    EXPECT_EQ(v.left_margin, 1024 / 2 - 25 * 10);
    EXPECT_FALSE(v.show_walls);  // a hidden layer stays hidden
    EXPECT_EQ(v.side_half_width, 3);
    EXPECT_EQ(v.side_blocks.size(), 12u);  // both bands, 2n columns each
    for (const auto& [c, column] : v.side_blocks)
        EXPECT_EQ(column.size(), 6u) << c;
    EXPECT_FLOAT_EQ(v.wall_offset_x("obstacles_left_obstacle3_2"), 3);  // the table is kept
    EXPECT_FLOAT_EQ(v.wall_offset_y("obstacles_left_obstacle3_2"), -2);

    game::gField_View& wide = make_view(30, 4);
    wide.left_margin = 5;
    wide.reset();
    EXPECT_EQ(wide.left_margin, 0);  // a field wider than the screen
    EXPECT_EQ(wide.side_blocks.size(), 8u);
}

}  // namespace
