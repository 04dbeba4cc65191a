// A drawn field over the view's small atlas: init makes the view, grid and
// water strip; the view follows every scroll, gets the open connections
// after each change and its water layer when the water starts; draw goes
// through the view (with the highlight) and places the water strip along
// the field's lower edge; a width change lays the view out again; reinit makes a fresh
// view. The pump gauge's share of the clock is checked as a number. On a
// pack's last level the pack picture comes to rest under the close-up's.
#include "tests/game/play/field_support.h"
#include "tests/game/view/view_fixture.h"

#include "game/view/element_ids.h"
#include "game/view/field_grid.h"
#include "game/view/field_view.h"
#include "game/view/water_animation.h"

#include "support/quad_boxes.h"

#include <gtest/gtest.h>

#include <utility>

using namespace game;
using field_test::Globals;

namespace {

struct DrawnField : view_test::ViewFixture
{
    void SetUp() override
    {
        ViewFixture::SetUp();
        level.make_grid(8, 6);
        pipe(0, 2, PIPE_STRAIGHT, 0).isStarting = true;
        pipe(7, 2, PIPE_END, 180).isFinal = true;
        level.timeFor3Stars = 60;
        level.stepOfWaterFlowingOut = 1.0f;
    }
};

}  // namespace

TEST_F(DrawnField, TheFieldDrivesItsView)
{
    Globals globals(1, 1.0f);
    gField field(FIELD_DRAWN);
    field.init(level);
    gField_View* v = field.field_view();
    ASSERT_NE(v, nullptr);
    ASSERT_NE(field.debug_grid(), nullptr);
    ASSERT_NE(field.water_strip(), nullptr);
    EXPECT_EQ(v->level, &level);
    EXPECT_EQ(field.debug_grid()->cols, 8);
    EXPECT_EQ(field.debug_grid()->rows, 6);
    EXPECT_EQ(std::make_pair(v->origin_x, v->origin_y), std::make_pair(field.origin_x(), field.origin_y()));
    // The view's copy points at the field's own records.
    ASSERT_EQ(v->open_connections.size(), 1u);
    EXPECT_EQ(v->open_connections.at(1), &field.open_connections().at(1));

    // Placing changes the map the view draws.
    ASSERT_TRUE(field.place_at({PIPE_STRAIGHT, 0}, 1, 2));
    ASSERT_EQ(v->open_connections.size(), 1u);
    EXPECT_EQ(v->open_connections.at(1)->x, 2);

    // The follow scroll moves the view and the grid with the field.
    field.follow_to_intro_end();
    field.scroll_step(SIDE_DOWN, 30.0f);
    EXPECT_FLOAT_EQ(v->origin_y, field.origin_y());
    EXPECT_FLOAT_EQ(field.debug_grid()->grid_y, field.origin_y());

    v->recorder = &rec;
    field.set_highlight(3, 4);
    EXPECT_FLOAT_EQ(v->hover_cell_x, 3.0f);
    field.draw(0, 2, 2);
    EXPECT_FALSE(rec.with_prefix(pipe_sprite_id(PIPE_STRAIGHT)).empty());
    const auto marks = rec.with_prefix(CELL_HIGHLIGHT_TEXTURE);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_FLOAT_EQ(marks[0].y, field.cell_centre(2, 2).second);
    EXPECT_FLOAT_EQ(field.water_strip()->pos_y, 300.0f + field.origin_y() - 10.0f);

    EXPECT_FALSE(v->water_visible);
    field.start_water();
    EXPECT_TRUE(v->water_visible);

    // A wider screen lays the view out again around the same origin.
    const int margin = v->left_margin;
    g_screen_width = 1366;
    field.on_screen_width_changed(1024);
    EXPECT_EQ(v->left_margin, margin + 171);
    EXPECT_FLOAT_EQ(v->origin_x, field.origin_x());

    // A restart makes a fresh view on the reread level.
    field.reinit();
    ASSERT_NE(field.field_view(), nullptr);
    EXPECT_FALSE(field.field_view()->water_visible);
    EXPECT_EQ(field.field_view()->open_connections.size(), 1u);
}

TEST_F(DrawnField, GaugeShowsTheShareOfTheThreeStarTime)
{
    Globals globals;
    gField field(FIELD_DRAWN);
    field.init(level);
    struct
    {
        int clock, timeFor3Stars;
        float share;
    } cases[] = {{0, 60, 0.0f}, {30000, 60, 0.5f}, {90000, 60, 1.0f}, {-5, 60, 0.0f}, {30000, 0, 0.0f}};
    for (const auto& c : cases) {
        level.timeFor3Stars = c.timeFor3Stars;
        EXPECT_FLOAT_EQ(field.gauge_fraction(c.clock), c.share) << c.clock << " " << c.timeFor3Stars;
        field.draw(c.clock, -1, -1);  // and draws without a fault
    }
}

// On a pack's last level the pack picture and its band wait above the
// field, out of sight while the level is played, and come to rest where
// the close-up window shows its own once the close-up scroll has ended, on
// either screen width; never a second copy beside the window's.
TEST_F(DrawnField, PackPictureComesToRestWhereTheCloseUpShowsItsOwn)
{
    Globals globals(5, 0.05f);
    put("backs/back1.png", gui_test::white_png(480, 320));
    put("interface/stripe.png", gui_test::white_png(1366, 400));
    ASSERT_EQ(repo->add_pack("graphics/main/backs", nullptr), KIX::PACK_ADDED);
    ASSERT_EQ(repo->add_pack("graphics/main/interface", nullptr), KIX::PACK_ADDED);
    for (int width : {1024, 1366}) {
        g_screen_width = width;
        gField field(FIELD_DRAWN);
        field.init(level);
        while (field.intro_scroll() != SCROLL_NONE) {}
        drawn_vertices();
        field.draw(0, -1, -1);
        for (auto [w, h] : {std::pair{480.0f, 320.0f}, {1366.0f, 400.0f}})
            for (const auto& box : kix_test::boxes_sized(kix_test::quad_boxes(drawn_vertices()), w, h))
                EXPECT_LT(box.cy + h / 2.0f, 0.0f) << "in play a " << w << " wide quad shows at " << box.cy;

        // The close-up scroll: the field goes down to its target.
        const float target = field.close_up_target_y();
        field.scroll_step(SIDE_DOWN, (target - field.origin_y()) / KIX::g_frame_time);
        ASSERT_NEAR(field.origin_y(), target, 0.01f);
        field.draw(0, -1, -1);
        const auto drawn = kix_test::quad_boxes(drawn_vertices());
        for (auto [w, h] : {std::pair{480.0f, 320.0f}, {1366.0f, 400.0f}}) {
            const auto at = kix_test::boxes_sized(drawn, w, h);
            ASSERT_EQ(at.size(), 1u) << w << " on " << width;
            EXPECT_NEAR(at[0].cx, width / 2.0f, 0.5f) << w << " on " << width;
            EXPECT_NEAR(at[0].cy, CLOSE_UP_CENTRE_Y, 0.5f) << w << " on " << width;
        }
    }
}

TEST(FieldRulesOnly, MakesNothingToDraw)
{
    Globals globals;
    gLevel_Data level;
    level.make_grid(3, 3);
    gField field;
    field.init(level);
    EXPECT_EQ(field.field_view(), nullptr);
    EXPECT_EQ(field.debug_grid(), nullptr);
    EXPECT_EQ(field.water_strip(), nullptr);
    field.set_highlight(1, 1);
    field.draw(0, 1, 1);
    field.update(16);
    field.toggle_debug_grid();
    EXPECT_TRUE(field.debug_grid_visible());
    EXPECT_EQ(field.grid_bounds(), (std::array<int, 4>{0, 0, 3, 3}));
}
