// The wall pass of the field view: every obstacle cell stands on a wall
// block built from small type-3 pieces, in a left style for the left half of
// the field, a right style for the right half and a centre style where a
// wall crosses the middle column; cells beside walls get inner-corner
// pieces. Which piece goes where depends only on which of the eight
// neighbours are walls; objects.xml moves each piece so the pictures join.
// Also the wall cell test the shadow and side-band passes share.
#include "game/model/level_cell.h"
#include "game/model/level_data.h"
#include "game/model/pipe_rules.h"
#include "game/view/element_sprite.h"
#include "game/view/field_view.h"

namespace game {

namespace {

bool is_obstacle(const gLevel_Data& level, int x, int y)
{
    const gLevel_Cell* cell = level.cell(x, y);
    return cell && cell->contentType == CONTENT_OBSTACLE;
}

// The wall state of the eight neighbours of one cell.
struct Around
{
    bool n, ne, e, se, s, sw, w, nw;
};

Around around(const gField_View& v, int x, int y)
{
    return {v.is_wall_cell(x, y - 1),     v.is_wall_cell(x + 1, y - 1), v.is_wall_cell(x + 1, y),
            v.is_wall_cell(x + 1, y + 1), v.is_wall_cell(x, y + 1),     v.is_wall_cell(x - 1, y + 1),
            v.is_wall_cell(x - 1, y),     v.is_wall_cell(x - 1, y - 1)};
}

}  // namespace

bool gField_View::is_wall_cell(int x, int y) const
{
    if (!level)
        return false;
    // The band left of the field exists only on levels that scroll in
    // upwards; the column right of the field always counts as wall.
    if (level->scrollingType == 0 && x == -1)
        return true;
    if (x == level->fieldWidth)
        return true;
    return is_obstacle(*level, x, y);
}

void gField_View::place_wall_piece(int piece, float x, float y, const std::string& key)
{
    if (piece < 1 || piece > 23)
        return;
    put(obstacle_sprites[3][piece].get(), x + wall_offset_x(key), y + wall_offset_y(key));
}

void gField_View::draw_walls()
{
    if (!level)
        return;
    const int m = level->fieldWidth / 2;
    for (int x = 0; x < m; ++x)
        for (int y = 0; y < level->fieldHeight; ++y)
            draw_wall_cell(x, y, -1);
    for (int x = level->fieldWidth - 1; x >= m; --x)
        for (int y = 0; y < level->fieldHeight; ++y)
            draw_wall_cell(x, y, +1);
}

void gField_View::draw_left_wall_pieces(int x, int y)
{
    const auto [cx, cy] = cell_centre(x, y);
    const Around a = around(*this, x, y);
    place_wall_piece(2, cx + 5, cy + 5, "obstacles_left_obstacle3_2");
    if (a.e || a.n || a.ne)
        place_wall_piece(5, cx + 25, cy - 25, "obstacles_left_obstacle3_5");
    if (a.e || a.s || a.se)
        place_wall_piece(6, cx + 25, cy + 25, "obstacles_left_obstacle3_6");
    if (a.w || a.s || a.sw)
        place_wall_piece(7, cx - 25, cy + 25, "obstacles_left_obstacle3_7");
    if (a.w || a.n || a.nw)
        place_wall_piece(8, cx - 25, cy - 25, "obstacles_left_obstacle3_8");
    if (a.n && !a.e && !a.ne)
        place_wall_piece(11, cx + 25, cy - 25, "obstacles_left_obstacle3_11");
    if (a.w && !a.s && !a.sw)
        place_wall_piece(13, cx - 25, cy + 25, "obstacles_left_obstacle3_13");
}

void gField_View::draw_wall_cell(int x, int y, int side)
{
    if ((side != -1 && side != 1) || !level)
        return;
    const auto [cx, cy] = cell_centre(x, y);
    if (!in_window(WALL_WINDOW, cx, cy))
        return;
    const int m = level->fieldWidth / 2;
    const Around a = around(*this, x, y);

    if (is_obstacle(*level, x, y)) {
        if (side == -1) {
            draw_left_wall_pieces(x, y);
            return;
        }
        // A one-column field has no cell left of its middle column: the
        // right style then, never a read outside the grid.
        if (x == m && is_obstacle(*level, m - 1, y)) {
            place_wall_piece(4, cx, cy + 5, "obstacles_center_obstacle3_4");
            if (a.e || a.n || a.ne)
                place_wall_piece(5, cx + 25, cy - 25, "obstacles_center_obstacle3_5");
            if (a.e || a.s || a.se)
                place_wall_piece(6, cx + 25, cy + 25, "obstacles_center_obstacle3_6");
            place_wall_piece(7, cx - 25, cy + 25, "obstacles_center_obstacle3_7");
            place_wall_piece(8, cx - 25, cy - 25, "obstacles_center_obstacle3_8");
            if (a.e && !a.s && !a.se)
                place_wall_piece(13, cx + 25, cy + 25, "obstacles_center_obstacle3_13_right");
            if (!a.s && !a.sw)
                place_wall_piece(13, cx - 25, cy + 25, "obstacles_center_obstacle3_13_left");
            return;
        }
        place_wall_piece(3, cx - 5, cy + 5, "obstacles_right_obstacle3_3");
        if (a.e || a.n || a.ne)
            place_wall_piece(5, cx + 25, cy - 25, "obstacles_right_obstacle3_5");
        if (a.e || a.s || a.se)
            place_wall_piece(6, cx + 25, cy + 25, "obstacles_right_obstacle3_6");
        if (a.w || a.s || a.sw)
            place_wall_piece(7, cx - 25, cy + 25, "obstacles_right_obstacle3_7");
        if (a.w || a.n || a.nw)
            place_wall_piece(8, cx - 25, cy - 25, "obstacles_right_obstacle3_8");
        if (a.n && !a.w && !a.nw)
            place_wall_piece(12, cx - 25, cy - 25, "obstacles_right_obstacle3_12");
        if (a.e && !a.s && !a.se)
            place_wall_piece(13, cx + 25, cy + 25, "obstacles_right_obstacle3_13");
        // The left half's wall below and left of the middle column is drawn
        // again so it covers this cell's pieces where they overlap.
        if (x == m && a.sw)
            draw_left_wall_pieces(x - 1, y + 1);
        return;
    }

    if (side == -1) {
        if (a.w && a.n)
            place_wall_piece(9, cx - 25, cy - 25, "obstacles_left_empty_obstacle3_9");
        if (a.e && a.n)
            place_wall_piece(5, cx + 25, cy - 25, "obstacles_left_empty_obstacle3_5");
        if (a.w && a.s)
            place_wall_piece(7, cx - 25, cy + 25, "obstacles_left_empty_obstacle3_7");
        if (a.e && a.s)
            place_wall_piece(6, cx + 25, cy + 25, "obstacles_left_empty_obstacle3_6");
        if (a.w && a.n)
            place_wall_piece(8, cx - 25, cy - 25, "obstacles_left_empty_obstacle3_8");
    } else {
        if (a.e && a.n)
            place_wall_piece(10, cx + 25, cy - 25, "obstacles_right_empty_obstacle3_10");
        if (a.e && a.n)
            place_wall_piece(5, cx + 25, cy - 25, "obstacles_right_empty_obstacle3_5");
        if (a.e && a.s)
            place_wall_piece(6, cx + 25, cy + 25, "obstacles_right_empty_obstacle3_6");
        if (a.w && a.s)
            place_wall_piece(7, cx - 25, cy + 25, "obstacles_right_empty_obstacle3_7");
        if (a.w && a.n)
            place_wall_piece(8, cx - 25, cy - 25, "obstacles_right_empty_obstacle3_8");
    }
}

}  // namespace game
