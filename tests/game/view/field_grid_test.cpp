// The debug grid: its lines and middle marks for even and odd fields, the
// move with the field, the cell labels and where they are printed, and the
// texture uses a rebuild keeps.
#include "game/view/field_grid.h"

#include "tests/game/view/strip_fixture.h"

#include "engine/PRIMITIVES/mesh.h"

namespace {

using game::gField_Grid;

// Builds on the strip fixture, whose uses() counts the uses of a texture and whose
// drawn_vertices() is read after each draw; line() below turns one drawn mesh back into a
// rectangle.
struct FieldGridTest : strip_test::StripFixture
{
    // (x, y, w, h, colour) of line i after the grid has been placed at (gx, gy).
    struct Line
    {
        float x, y, w, h;
        unsigned color;
    };
    // Reads line i with at(), so an index past the end throws instead of reading garbage; vertex 0
    // gives the top-left corner and vertex 2 the opposite one, so w and h are their differences,
    // and the colour is taken from vertex 0 alone.
    Line line(const gField_Grid& grid, int i)
    {
        const KIX::KC_MESH* m = grid.lines.at(i);
        // Called once before drawing and its result dropped, so that the vertices read after
        // draw() come from this one mesh.
        drawn_vertices();
        // The grid arrives by const reference, so the mesh is drawn through const_cast.
        const_cast<KIX::KC_MESH*>(m)->draw();
        const auto v = drawn_vertices();
        return {v[0].position.x, v[0].position.y, v[2].position.x - v[0].position.x, v[2].position.y - v[0].position.y,
                m->get_vertex_color(0)};
    }
};

TEST_F(FieldGridTest, EvenFieldHasOneMiddleLineEachWay)
{
    gField_Grid grid;
    grid.set_size(10, 8);
    grid.build();
    grid.set_position(0, 0);
    // One more line than cells each way: (10 + 1) + (8 + 1) = 20.
    ASSERT_EQ(grid.lines.size(), 11u + 9u);
    for (int i = 0; i < 20; ++i) {
        const Line l = line(grid, i);
        const bool middle = i == 5 || i == 15;
        EXPECT_EQ(l.color, middle ? gField_Grid::MIDDLE_COLOR : gField_Grid::LINE_COLOR) << i;
        if (i <= 10) {
            EXPECT_FLOAT_EQ(l.x, 50.0f * i);
            EXPECT_FLOAT_EQ(l.y, 0.0f);
            EXPECT_FLOAT_EQ(l.w, middle ? 2.0f : 1.0f);
            EXPECT_FLOAT_EQ(l.h, 400.0f);
        } else {
            EXPECT_FLOAT_EQ(l.x, 0.0f);
            EXPECT_FLOAT_EQ(l.y, 50.0f * (i - 11));
            EXPECT_FLOAT_EQ(l.w, 500.0f);
            EXPECT_FLOAT_EQ(l.h, middle ? 2.0f : 1.0f);
        }
    }
    EXPECT_FLOAT_EQ(line(grid, 5).x, 250.0f);
    EXPECT_FLOAT_EQ(line(grid, 15).y, 200.0f);
}

TEST_F(FieldGridTest, OddFieldMarksTwoMiddleLinesEachWayTwoPixelsThick)
{
    gField_Grid grid;
    grid.set_size(9, 7);
    grid.build();
    grid.set_position(0, 0);
    ASSERT_EQ(grid.lines.size(), 18u);
    for (int i : {4, 5}) {
        EXPECT_EQ(line(grid, i).color, gField_Grid::MIDDLE_COLOR);
        EXPECT_FLOAT_EQ(line(grid, i).w, 2.0f);
    }
    EXPECT_FLOAT_EQ(line(grid, 4).x, 200.0f);
    EXPECT_FLOAT_EQ(line(grid, 5).x, 250.0f);
    for (int i : {13, 14}) {
        EXPECT_EQ(line(grid, i).color, gField_Grid::MIDDLE_COLOR);
        EXPECT_FLOAT_EQ(line(grid, i).h, 2.0f);
    }
    EXPECT_FLOAT_EQ(line(grid, 13).y, 150.0f);
    EXPECT_FLOAT_EQ(line(grid, 14).y, 200.0f);
    // The lines next to the marked pair keep the plain colour.
    EXPECT_EQ(line(grid, 3).color, gField_Grid::LINE_COLOR);
    EXPECT_EQ(line(grid, 12).color, gField_Grid::LINE_COLOR);
}

TEST_F(FieldGridTest, LinesMoveWithTheFieldAndLabelsNearTheScreenOnly)
{
    gField_Grid grid;
    grid.set_size(10, 8);
    grid.build();
    grid.set_position(100.0f, -120.0f);
    EXPECT_FLOAT_EQ(line(grid, 3).x, 250.0f);
    EXPECT_FLOAT_EQ(line(grid, 3).y, -120.0f);
    EXPECT_FLOAT_EQ(line(grid, 13).x, 100.0f);
    EXPECT_FLOAT_EQ(line(grid, 13).y, -20.0f);
    EXPECT_EQ(grid.cell_corner(3, 2), std::make_pair(250.0f, -20.0f));

    std::string text;
    int x = 0, y = 0;
    // The label reads "column\nrow" and is printed 3 pixels right of and 10 pixels above the cell
    // corner: (250 + 3, -20 - 10) = (253, -30).
    ASSERT_TRUE(grid.cell_label(3, 2, text, x, y));
    EXPECT_EQ(text, "3\n2");
    EXPECT_EQ(x, 253);
    EXPECT_EQ(y, -30);
    EXPECT_FALSE(grid.cell_label(0, 0, text, x, y));  // Y = -120 lies above -50
    EXPECT_FALSE(grid.cell_label(0, 1, text, x, y));  // Y = -70 too
    // Corners are accepted from -50 on each axis and up to x 1416, both ends included; 1416.5 is
    // rejected.
    grid.set_position(-50.0f, -50.0f);
    EXPECT_TRUE(grid.cell_label(0, 0, text, x, y));  // both ends included
    grid.set_position(1416.0f, 800.0f);
    EXPECT_TRUE(grid.cell_label(0, 0, text, x, y));
    grid.set_position(1416.5f, 0.0f);
    EXPECT_FALSE(grid.cell_label(0, 0, text, x, y));
    // The label follows a size set without a new build, so row 12 of a 13-row field gives the
    // two-digit "3\n12".
    grid.set_size(4, 13);
    grid.set_position(0, 0);
    ASSERT_TRUE(grid.cell_label(3, 12, text, x, y));
    EXPECT_EQ(text, "3\n12");
}

// A second build replaces the lines instead of adding to them: 20 lines and 20 uses of the
// white-pixel texture, one per line.
TEST_F(FieldGridTest, RebuildKeepsOneTextureUsePerLine)
{
    {
        gField_Grid grid;
        grid.set_size(10, 8);
        grid.build();
        grid.build();
        EXPECT_EQ(grid.lines.size(), 20u);
        EXPECT_EQ(uses("graphics/gui white_pixel.png"), 20);
        grid.draw();  // no font library loaded: the lines only
        // Each line is a single quad of 4 vertices.
        EXPECT_EQ(drawn_vertices().size(), 20u * 4u);
    }
    // Destroying the grid gives back every texture use it held.
    EXPECT_EQ(uses("graphics/gui white_pixel.png"), 0);
}

}  // namespace
