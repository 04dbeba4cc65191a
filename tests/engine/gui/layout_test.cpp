// Layouts: equal and given gaps, alignment across the axis, mirrored rows,
// invisible children, refused and foreign children.
#include <gtest/gtest.h>

#include "engine/PRIMITIVES/mesh.h"
#include "engine/gui/layout.h"

using namespace KIX;

namespace {

// A control of a fixed size.
class Block : public KC_GUI_OBJECT {
public:
    Block(float w, float h) : KC_GUI_OBJECT(0), w_(w), h_(h) {}
    float get_width() override { return w_; }
    float get_height() override { return h_; }

private:
    float w_, h_;
};

float x_of(KC_GUI_OBJECT* c) { return c->transform->pos.x; }
float y_of(KC_GUI_OBJECT* c) { return c->transform->pos.y; }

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
    EXPECT_FLOAT_EQ(y_of(a), -30);  // -50 + 5 + 15
    EXPECT_FLOAT_EQ(y_of(b), 10);   // -15 + 10 + 15
    EXPECT_FLOAT_EQ(x_of(a), -20);
    EXPECT_FLOAT_EQ(x_of(b), 40);

    column.add_child(new Block(30, 50), ANCHOR_CENTER, 0);  // the column now overflows
    column.arrange(true, ANCHOR_CENTER);                     // gap 0: edge to edge
    EXPECT_FLOAT_EQ(y_of(a), -35);
    EXPECT_FLOAT_EQ(y_of(b), -5);
    column.set_height(10);
    EXPECT_FLOAT_EQ(column.get_height(), 110);
}

TEST(Layout, RefusesWhatDoesNotFitAndIgnoresStrangers)
{
    KC_GUI_HBOX_LAYOUT row(1, 100, 40, true, ANCHOR_CENTER);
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
    row.remove_child(kept);
    EXPECT_TRUE(row.children.empty());
    EXPECT_TRUE(row.spacings.empty());
    EXPECT_FLOAT_EQ(row.sum_width, 0);
}

} // namespace
