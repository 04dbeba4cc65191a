// Rows and columns: gaps (equal or per child), mirrored runs, cross-axis
// anchors, invisible children, refused children and the width floor.
#include <gtest/gtest.h>

#include <vector>

#include "engine/PRIMITIVES/mesh.h"
#include "engine/gui/layout.h"
#include "engine/gui/panel.h"
#include "gui_test_support.h"

using namespace KIX;
using namespace gui_test;

namespace {

struct Layouts : ::testing::Test
{
    Screen screen;
    KS_TEXTURE block = texture_of(50, 20);
    KS_TEXTURE wide = texture_of(400, 20);

    // Returns a raw new panel, 50 x 20 by default. add_child hands it to the layout, but a refused
    // panel stays the caller's to delete.
    KC_GUI_PANEL* child(int id, KS_TEXTURE* texture = nullptr)
    {
        return new KC_GUI_PANEL(id, texture ? texture : &block);
    }
    static std::vector<float> xs(const KC_GUI_LAYOUT& layout)
    {
        std::vector<float> out;
        for (const KC_GUI_OBJECT* c : layout.children)
            out.push_back(c->transform->pos.x);
        return out;
    }
    static std::vector<float> ys(const KC_GUI_LAYOUT& layout)
    {
        std::vector<float> out;
        for (const KC_GUI_OBJECT* c : layout.children)
            out.push_back(c->transform->pos.y);
        return out;
    }
};

// Compares positions child by child within 1e-4, naming the index that differs.
void expect_near_all(const std::vector<float>& got, const std::vector<float>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_NEAR(got[i], want[i], 1e-4) << "child " << i;
}

TEST_F(Layouts, RowPlacesThreeChildrenByItsGaps)
{
    struct Case
    {
        float width;
        bool equal;
        int alignment;
        float spacing;
        std::vector<float> want;
    } const cases[] = {
        // (300 - 150) / 4 = 37.5 before each child.
        {300, true, ANCHOR_CENTER, 0, {-87.5f, 0.0f, 87.5f}},
        // Own gaps of 10 from the left edge.
        {300, false, ANCHOR_CENTER, 10, {-115, -55, 5}},
        // A right-hand anchor mirrors the run to start at the right edge.
        {300, false, ANCHOR_RIGHT, 10, {115, 55, -5}},
        {300, true, ANCHOR_BOTTOM_RIGHT, 0, {87.5f, 0.0f, -87.5f}},
        // Wider than the row together: no gap, edge to edge past the right edge.
        {120, true, ANCHOR_CENTER, 0, {-35, 15, 65}},
    };
    for (const Case& c : cases) {
        KC_GUI_HBOX_LAYOUT row(1, c.width, 100, c.equal, c.alignment);
        for (int i = 0; i < 3; ++i)
            row.add_child(child(10 + i), ANCHOR_CENTER, c.spacing);
        SCOPED_TRACE(c.width);
        expect_near_all(xs(row), c.want);
        expect_near_all(ys(row), {0, 0, 0});
    }
}

// For the column, the first centre is -100 + 35 + 10 = -55. ANCHOR_BOTTOM mirrors the run upwards
// from the bottom edge: 100 - 5 - 10 = 85, then 75 - 5 - 10 = 60.
TEST_F(Layouts, ColumnPlacesChildrenDownwardsOrMirrored)
{
    KC_GUI_VBOX_LAYOUT column(1, 100, 200, true, ANCHOR_CENTER);
    for (int i = 0; i < 3; ++i)
        column.add_child(child(10 + i), ANCHOR_CENTER, 0);
    // (200 - 60) / 4 = 35 before each 20-high child.
    expect_near_all(ys(column), {-55, 0, 55});
    KC_GUI_VBOX_LAYOUT upwards(2, 100, 200, false, ANCHOR_BOTTOM);
    upwards.add_child(child(10), ANCHOR_CENTER, 5);
    upwards.add_child(child(11), ANCHOR_CENTER, 5);
    expect_near_all(ys(upwards), {85, 60});
}

// Cross-axis: a top anchor puts a 20-high child at -50 + 10 = -40 in the row. A left anchor puts a
// 50-wide child at -50 + 25 = -25 in the column.
TEST_F(Layouts, CrossAxisAnchorsPlaceEachChild)
{
    struct Case
    {
        int code;
        float row_y;     // in a row 100 high, child 20 high
        float column_x;  // in a column 100 wide, child 50 wide
    } const cases[] = {
        {ANCHOR_CENTER, 0, 0},         {ANCHOR_TOP_LEFT, -40, -25},   {ANCHOR_TOP_RIGHT, -40, 25},
        {ANCHOR_BOTTOM_LEFT, 40, -25}, {ANCHOR_BOTTOM_RIGHT, 40, 25}, {ANCHOR_TOP, -40, 0},
        {ANCHOR_BOTTOM, 40, 0},        {ANCHOR_LEFT, 0, -25},         {ANCHOR_RIGHT, 0, 25},
    };
    for (const Case& c : cases) {
        KC_GUI_HBOX_LAYOUT row(1, 300, 100, true, ANCHOR_CENTER);
        row.add_child(child(10), c.code, 0);
        KC_GUI_VBOX_LAYOUT column(2, 100, 300, true, ANCHOR_CENTER);
        column.add_child(child(11), c.code, 0);
        SCOPED_TRACE(c.code);
        EXPECT_FLOAT_EQ(row.children[0]->transform->pos.y, c.row_y);
        EXPECT_FLOAT_EQ(column.children[0]->transform->pos.x, c.column_x);
    }
}

TEST_F(Layouts, InvisibleChildTakesNoRoomButCountsInTheShare)
{
    KC_GUI_HBOX_LAYOUT row(1, 300, 100, true, ANCHOR_CENTER);
    for (int i = 0; i < 3; ++i)
        row.add_child(child(10 + i), ANCHOR_CENTER, 0);
    // set_width re-runs the placement. Gap 37.5: the third child's centre is -150 + 37.5 + 50 +
    // 37.5 + 25 = 0, with no room taken by the hidden one.
    row.children[1]->set_visible(false);
    row.set_width(300);
    EXPECT_FLOAT_EQ(row.sum_width, 150);
    // Gap still 37.5 (n = 3); the hidden child keeps its old place.
    expect_near_all(xs(row), {-87.5f, 0.0f, 0.0f});
}

TEST_F(Layouts, RefusedAndForeignChildrenLeaveTheLayoutAlone)
{
    KC_GUI_HBOX_LAYOUT row(1, 300, 100, true, ANCHOR_CENTER);
    row.add_child(child(10), ANCHOR_CENTER, 0);
    // A 400-wide child cannot fit a 300-wide row, so it is refused and stays unparented.
    KC_GUI_PANEL* too_wide = child(11, &wide);
    row.add_child(too_wide, ANCHOR_CENTER, 0);
    EXPECT_EQ(row.children.size(), 1u);
    EXPECT_EQ(too_wide->parent, nullptr);
    delete too_wide;  // still the caller's

    // A grandchild is not the layout's to remove.
    KC_GUI_PANEL* grandchild = child(12);
    // The grandchild is added to the layout's child directly. The layout's remove_child ignores
    // it, and the out-of-range index 5 is ignored too.
    row.children[0]->add_child(grandchild);
    row.remove_child(grandchild);
    EXPECT_EQ(row.children[0]->children.size(), 1u);
    EXPECT_EQ(row.spacings.size(), 1u);
    row.remove_child_at(5);
    EXPECT_EQ(row.children.size(), 1u);

    row.add_child(child(13), ANCHOR_CENTER, 0);
    // Removing the first child re-arranges the remaining one alone: sum 50, centred at 0.
    row.remove_child(row.children[0]);
    EXPECT_EQ(row.children.size(), 1u);
    EXPECT_EQ(row.children[0]->get_id(), 13);
    EXPECT_FLOAT_EQ(row.sum_width, 50);
    EXPECT_FLOAT_EQ(row.children[0]->transform->pos.x, 0);  // re-arranged alone
}

TEST_F(Layouts, InsertKeepsEntriesParallelAndWidthStaysAboveTheSum)
{
    KC_GUI_HBOX_LAYOUT row(1, 300, 100, false, ANCHOR_CENTER);
    row.add_child(child(10), ANCHOR_CENTER, 0);
    row.add_child(child(11), ANCHOR_CENTER, 0);
    // Inserts keep spacings and align_codes parallel to children. The x trace reads -150 + 25 =
    // -125, then -100 + 20 + 25 = -55, then -30 + 25 = -5, then 20 + 25 = 45.
    row.insert_child(child(12), 1, ANCHOR_TOP, 20);
    row.insert_child(child(13), 99, ANCHOR_CENTER, 0);  // past the end: appended
    ASSERT_EQ(row.children.size(), 4u);
    EXPECT_EQ(row.children[1]->get_id(), 12);
    EXPECT_EQ(row.children[3]->get_id(), 13);
    EXPECT_EQ(row.spacings, (std::vector<float>{0, 20, 0, 0}));
    EXPECT_EQ(row.align_codes, (std::vector<int>{ANCHOR_CENTER, ANCHOR_TOP, ANCHOR_CENTER, ANCHOR_CENTER}));
    expect_near_all(xs(row), {-125, -55, -5, 45});
    // A width below the children's sum of 200 is raised to that sum, while a larger height is
    // taken as given.
    row.set_width(10);
    EXPECT_FLOAT_EQ(row.width, 200);
    row.set_height(500);
    EXPECT_FLOAT_EQ(row.height, 500);
}

TEST_F(Layouts, ChildAddedThroughThePlainTreeCallIsPlacedWithoutEntries)
{
    KC_GUI_HBOX_LAYOUT row(1, 300, 100, false, ANCHOR_CENTER);
    // A child added through the plain tree call still gets entries: spacing 0, and an anchor that
    // places it at y 0. The second child starts after it at -100 + 10 + 25 = -65.
    static_cast<KC_GUI_OBJECT&>(row).add_child(child(10));  // no gap, no anchor
    row.add_child(child(11), ANCHOR_TOP, 10);
    row.arrange(false, ANCHOR_CENTER);
    EXPECT_EQ(row.spacings, (std::vector<float>{0, 10}));
    expect_near_all(xs(row), {-125, -65});
    expect_near_all(ys(row), {0, -40});
    row.remove_child_at(0);
    EXPECT_EQ(row.spacings, (std::vector<float>{10}));
}

TEST_F(Layouts, TurnedChildMeasuresAcrossItsRotation)
{
    // A quarter turn swaps the measured 50 x 20 extents. The panel is never added, so the test
    // deletes it.
    KC_GUI_PANEL* turned = child(10);
    turned->transform->set_rotation(0, 0, 1.5707963f);
    EXPECT_NEAR(KC_GUI_LAYOUT::rotated_width(turned), 20, 1e-3);
    EXPECT_NEAR(KC_GUI_LAYOUT::rotated_height(turned), 50, 1e-3);
    delete turned;
}

}  // namespace

// Further cases: a mirrored row, given gaps in a column and its overflow.
namespace {

// A control of a fixed size.
class Block : public KC_GUI_OBJECT
{
public:
    // A fixed-size control with id 0, so the layout arithmetic does not depend on any texture.
    Block(float w, float h) : KC_GUI_OBJECT(0), w_(w), h_(h) {}
    float get_width() override { return w_; }
    float get_height() override { return h_; }

private:
    float w_, h_;
};

float x_of(KC_GUI_OBJECT* c) { return c->transform->pos.x; }
float y_of(KC_GUI_OBJECT* c) { return c->transform->pos.y; }

// Anchors per child give top -40, centre 0 and bottom-left 40 for 20-high blocks in a 100-high
// row.
TEST(Layout, EqualGapsInARow)
{
    KC_GUI_HBOX_LAYOUT row(1, 300, 100, true, ANCHOR_CENTER);
    Block* b[3] = {new Block(50, 20), new Block(50, 20), new Block(50, 20)};
    const int codes[3] = {ANCHOR_TOP, ANCHOR_CENTER, ANCHOR_BOTTOM_LEFT};
    for (int i = 0; i < 3; ++i)
        row.add_child(b[i], codes[i], 0);
    EXPECT_FLOAT_EQ(x_of(b[0]), -87.5f);
    EXPECT_FLOAT_EQ(x_of(b[1]), 0);
    EXPECT_FLOAT_EQ(x_of(b[2]), 87.5f);
    EXPECT_FLOAT_EQ(y_of(b[0]), -40);
    EXPECT_FLOAT_EQ(y_of(b[1]), 0);
    EXPECT_FLOAT_EQ(y_of(b[2]), 40);

    // Hidden: no room taken, but still counted in the gap.
    b[1]->set_visible(false);
    // With b[1] hidden, b[2] lands at -150 + 37.5 + 50 + 37.5 + 25 = 0. The right anchor then
    // mirrors the run, so b[0] moves to 87.5.
    row.arrange(true, ANCHOR_CENTER);
    EXPECT_FLOAT_EQ(x_of(b[2]), 0);
    // Right-hand anchors mirror the row.
    b[1]->set_visible(true);
    row.arrange(true, ANCHOR_RIGHT);
    EXPECT_FLOAT_EQ(x_of(b[0]), 87.5f);
}

TEST(Layout, GivenGapsInAColumnAndOverflow)
{
    KC_GUI_VBOX_LAYOUT column(1, 100, 100, false, ANCHOR_CENTER);
    Block* a = new Block(60, 30);
    Block* b = new Block(20, 30);
    column.add_child(a, ANCHOR_LEFT, 5);
    column.add_child(b, ANCHOR_RIGHT, 10);
    // Left- and right-anchored blocks sit at -50 + 30 = -20 and 50 - 10 = 40 across.
    EXPECT_FLOAT_EQ(y_of(a), -30);  // -50 + 5 + 15
    EXPECT_FLOAT_EQ(y_of(b), 10);   // -15 + 10 + 15
    EXPECT_FLOAT_EQ(x_of(a), -20);
    EXPECT_FLOAT_EQ(x_of(b), 40);

    column.add_child(new Block(30, 50), ANCHOR_CENTER, 0);  // the column now overflows
    // Now 110 high in a 100-high column, so the run starts at the top edge -50 with gap 0: a at
    // -35, b at -20 + 15 = -5. A height of 10 is then raised to the sum, 110.
    column.arrange(true, ANCHOR_CENTER);                    // gap 0: edge to edge
    EXPECT_FLOAT_EQ(y_of(a), -35);
    EXPECT_FLOAT_EQ(y_of(b), -5);
    column.set_height(10);
    EXPECT_FLOAT_EQ(column.get_height(), 110);
}

TEST(Layout, RefusesWhatDoesNotFitAndIgnoresStrangers)
{
    KC_GUI_HBOX_LAYOUT row(1, 100, 40, true, ANCHOR_CENTER);
    // A 120-wide block cannot fit a 100-wide row. It lives on the stack and is never taken, so the
    // layout must not hold it.
    Block wide(120, 10);
    row.add_child(&wide, ANCHOR_CENTER, 0);  // refused: stays the caller's
    EXPECT_TRUE(row.children.empty());
    EXPECT_EQ(wide.parent, nullptr);

    Block* kept = new Block(20, 10);
    row.add_child(kept, ANCHOR_CENTER, 0);
    Block stranger(10, 10);
    row.remove_child(&stranger);
    EXPECT_EQ(row.children.size(), 1u);
    EXPECT_FLOAT_EQ(row.sum_width, 20);
    // Removing the last child clears its spacing entry and drops sum_width back to 0.
    row.remove_child(kept);
    EXPECT_TRUE(row.children.empty());
    EXPECT_TRUE(row.spacings.empty());
    EXPECT_FLOAT_EQ(row.sum_width, 0);
}

}  // namespace
