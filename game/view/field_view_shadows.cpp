// The shadows of the wall blocks and the side bands of scrollingType-0
// levels. A block's shadow falls down and to the right in the left half of
// the field and down and to the left in the right half; it is built from four
// soft corner quarters, each left out where a neighbour's wall would cover
// it, and joint pieces between neighbouring blocks and at the seam between
// the halves. The side bands are solid walls two blocks deep each side of
// the field with loose rocks (the side blocks laid out at set-up) on top.
#include "game/model/level_data.h"
#include "game/model/pipe_rules.h"
#include "game/view/element_sprite.h"
#include "game/view/field_view.h"

#include <string>

namespace game {

namespace {

// Visibility windows for the side bands, tested with each band cell's centre; the rock windows
// differ from the block windows only in the third value, -100 against -50.
constexpr gView_Window LEFT_BAND_BLOCKS{-200.0f, 1416.0f, -50.0f, 850.0f};
constexpr gView_Window LEFT_BAND_ROCKS{-200.0f, 1416.0f, -100.0f, 850.0f};
constexpr gView_Window RIGHT_BAND_BLOCKS{-100.0f, 1466.0f, -50.0f, 850.0f};
constexpr gView_Window RIGHT_BAND_ROCKS{-100.0f, 1466.0f, -100.0f, 850.0f};

// Builds the offset key of a shadow piece for one half, for example left with piece 18 gives
// "shadows_left_obstacle3_18"; wall_offset_x and wall_offset_y look the key up.
std::string shadow_key(bool left, int piece)
{
    return std::string(left ? "shadows_left_obstacle3_" : "shadows_right_obstacle3_") + std::to_string(piece);
}

}  // namespace

// Visits the left half column by column from the left, then the right half from the outer edge
// inwards, the same order draw_walls uses, so shadows of later cells are laid over those of
// earlier ones.
void gField_View::draw_shadows()
{
    if (!level)
        return;
    // For an odd width the middle column belongs to the right half; width 7 gives m = 3, left
    // columns 0 to 2 and right columns 3 to 6.
    const int m = level->fieldWidth / 2;
    auto cell = [&](int x, int y) {
        const gLevel_Cell* c = level->cell(x, y);
        const auto [cx, cy] = cell_centre(x, y);
        // No shadow for a missing cell, a cell that is not an obstacle, or a block whose centre
        // lies outside WALL_WINDOW.
        if (!c || c->contentType != CONTENT_OBSTACLE || !in_window(WALL_WINDOW, cx, cy))
            return;
        const bool left = x < m;
        const float sx = left ? 11.0f : -11.0f;  // the shift away from the middle
        // is_wall_cell also answers for the column right of the field and, on scrollingType-0
        // levels, the band column left of it, so blocks on the field edge get no corner shadow on
        // that side.
        const bool n = is_wall_cell(x, y - 1), ne = is_wall_cell(x + 1, y - 1), e = is_wall_cell(x + 1, y);
        const bool se = is_wall_cell(x + 1, y + 1), s = is_wall_cell(x, y + 1), sw = is_wall_cell(x - 1, y + 1);
        const bool w = is_wall_cell(x - 1, y), nw = is_wall_cell(x - 1, y - 1);
        // Places sprite obstacle_sprites[3][number] at the cell centre plus the given shift plus
        // the stored offset of this half's shadow key for that number.
        auto piece = [&](int number, float dx, float dy) {
            place_wall_piece(number, cx + dx, cy + dy, shadow_key(left, number));
        };
        // The corner quarters 14 (upper right), 15 (lower right), 16 (lower left) and 17 (upper
        // left) are each drawn only when both sides and the diagonal meeting at that corner are
        // open. These sprites are anchored top-left when loaded.
        if (!n && !ne && !e)
            piece(14, sx, -19);
        if (!s && !se && !e)
            piece(15, sx, 12);
        if (!s && !sw && !w)
            piece(16, sx - 31, 12);
        if (!n && !nw && !w)
            piece(17, sx - 31, -19);
        // Drawn with put rather than place_wall_piece so the x offset of one key and the y offset
        // of another can be combined.
        if (left && n && !e && !ne) {
            // This joint reads its height from the entry of the piece below it.
            put(obstacle_sprites[3][18].get(), cx + sx + wall_offset_x(shadow_key(true, 18)),
                cy - 13 + wall_offset_y(shadow_key(true, 19)));
        }
        // Mirror of the joint above for the right half: wall to the north, with the west and
        // north-west open.
        if (!left && n && !w && !nw)
            piece(18, sx, -13);
        // Joint below the neighbour on the outer side: the west one in the left half, the east one
        // in the right half, drawn where that neighbour is wall but the cells below are open.
        if (left ? (w && !sw && !s) : (e && !se && !s))
            piece(19, left ? -14.0f : 14.0f, 12);
        // Shadow of a north-west neighbour, left out when both west and north are walls. In the
        // right half its shift is -8 in the middle column and -36 elsewhere.
        if (nw && (!w || !n))
            piece(20, left ? -14.0f : (x == m ? -8.0f : -36.0f), -13);
        if (ne && (!e || !n)) {
            if (!left)
                piece(22, 14, -13);
            else if (x == m - 1) {
                piece(22, 8, -13);
                piece(23, 35, 8);
            } else {
                piece(22, 36, -13);
            }
        }
        // Seam pieces of the middle column: piece 21 under a wall in column m-1, otherwise sprite
        // 23 placed with no stored offset when only the north-west is wall.
        if (!left && x == m) {
            if (w)
                place_wall_piece(21, cx - 22, cy + 39, "shadows_right_obstacle3_21");
            else if (nw)
                put(obstacle_sprites[3][23].get(), cx - 32, cy + 8);
        }
    };
    for (int x = 0; x < m; ++x)
        for (int y = 0; y < level->fieldHeight; ++y)
            cell(x, y);
    for (int x = level->fieldWidth - 1; x >= m; --x)
        for (int y = 0; y < level->fieldHeight; ++y)
            cell(x, y);
}

void gField_View::draw_side_bands()
{
    // Bands exist only on scrollingType-0 levels; every other level draws nothing here.
    if (!level || level->scrollingType != 0)
        return;
    const int rows = level->fieldHeight;
    const int last = level->fieldWidth - 1;

    for (int r = 0; r < rows; ++r) {
        const auto [cx, cy] = cell_centre(-1, r);
        // In row 0 `above` is false, so the band joints below are never drawn in the first row.
        const bool here = is_wall_cell(0, r), above = r > 0 && is_wall_cell(0, r - 1);
        // A joint shadow at the band edge where field column 0 is open in both this row and the
        // row above. It mixes the 18 and 19 keys like the left joint in draw_shadows.
        if (r > 0 && !here && !above)
            put(obstacle_sprites[3][18].get(), cx + 11 + wall_offset_x("shadows_left_obstacle3_18"),
                cy - 13 + wall_offset_y("shadows_left_obstacle3_19"));
        // Where a wall in column 0 ends above an open cell, the band edge gets shadow piece 22.
        if (above && !here)
            place_wall_piece(22, cx + 36, cy - 13, "shadows_left_obstacle3_22");
    }
    // The left band's blocks and rocks are drawn after its joint shadows, so they cover any
    // overlap. The right band below follows the same order.
    draw_side_band_blocks(-1);

    for (int r = 0; r < rows; ++r) {
        // cell_centre(fieldWidth, r) is the band column just right of the field.
        const auto [cx, cy] = cell_centre(level->fieldWidth, r);
        const bool here = is_wall_cell(last, r), above = r > 0 && is_wall_cell(last, r - 1);
        if (r > 0 && !here && !above)
            place_wall_piece(18, cx - 11, cy - 13, "shadows_right_obstacle3_18");
        if (above && !here)
            place_wall_piece(20, cx - 36, cy - 13, "shadows_right_obstacle3_20");
    }
    draw_side_band_blocks(+1);
}

void gField_View::draw_side_band_blocks(int side)
{
    // Each band is 2*side_half_width columns wide.
    const int b = side_half_width;
    const int rows = level->fieldHeight;
    const bool left = side < 0;
    const int edge = left ? 0 : level->fieldWidth - 1;  // the field column beside the band
    const int inner = left ? -1 : level->fieldWidth;    // the band column beside the field
    const gView_Window& blocks = left ? LEFT_BAND_BLOCKS : RIGHT_BAND_BLOCKS;
    const gView_Window& rocks = left ? LEFT_BAND_ROCKS : RIGHT_BAND_ROCKS;
    const std::string style = left ? "obstacles_left_obstacle3_" : "obstacles_right_obstacle3_";
    // Visits the band columns with a second index k into side_blocks. The left band gives k = 0 to
    // 2b-1 from the outer column inwards. The right band gives k = 2b to 4b-1 from the inner
    // column outwards, so k rises left to right across both bands. With b = 1 and width 8, columns
    // -2 and -1 get k 0 and 1, and columns 8 and 9 get k 2 and 3.
    auto columns = [&](auto&& each) {
        if (left)
            for (int c = -2 * b; c <= -1; ++c)
                each(c, c + 2 * b);
        else
            for (int c = level->fieldWidth + 2 * b - 1; c >= level->fieldWidth; --c)
                each(c, 2 * b + (c - level->fieldWidth));
    };

    // All blocks are drawn in a first pass and all rocks in a second, so rocks always lie on top
    // of blocks.
    for (int r = 0; r < rows; ++r)
        columns([&](int c, int) {
            const auto [cx, cy] = cell_centre(c, r);
            if (!in_window(blocks, cx, cy))
                return;
            // The band is solid wall, so every band cell gets its base piece and all four corner
            // pieces 5 to 8 unconditionally.
            place_wall_piece(left ? 2 : 3, cx + (left ? 5.0f : -5.0f), cy + 5, style + (left ? "2" : "3"));
            place_wall_piece(5, cx + 25, cy - 25, style + "5");
            place_wall_piece(6, cx + 25, cy + 25, style + "6");
            place_wall_piece(7, cx - 25, cy + 25, style + "7");
            place_wall_piece(8, cx - 25, cy - 25, style + "8");
            // On the band column beside the field, an inner corner piece is added where the
            // adjacent field column is open in this row and the one above. Row 0 is skipped.
            if (c == inner && r > 0 && !is_wall_cell(edge, r) && !is_wall_cell(edge, r - 1)) {
                if (left)
                    place_wall_piece(11, cx + 25, cy - 25, style + "11");
                else
                    place_wall_piece(12, cx - 25, cy - 25, style + "12");
            }
        });

    for (int r = 0; r < rows; ++r)
        columns([&](int c, int k) {
            const auto [cx, cy] = cell_centre(c, r);
            if (!in_window(rocks, cx, cy))
                return;
            // side_blocks maps k, then row, to a rock code; a missing column or row means no rock
            // there.
            const auto code_col = side_blocks.find(k);
            if (code_col == side_blocks.end())
                return;
            const auto code = code_col->second.find(r);
            if (code == code_col->second.end())
                return;
            const float degrees = static_cast<float>(side_block_angles[k][r]);
            // Code 1 draws sprite type 8 at block_centre, and code 10 draws sprite type 7 at the
            // cell centre, both turned by the stored angle. Any other code draws nothing.
            if (code->second == 1) {
                const auto [bx, by] = block_centre(c, r, 0);
                put(obstacle_sprites[8][1].get(), bx, by, degrees);
            } else if (code->second == 10) {
                put(obstacle_sprites[7][1].get(), cx, cy, degrees);
            }
        });
}

}  // namespace game
