// The field's smaller aids: the completion preview of a held piece, the
// searches for the first special cell and the first weak obstacle near the
// playing area, whether every special cell is done, the pump column, the
// destroy marks and the clearing of the whole grid.
#include "tests/game/play/field_support.h"
#include "tests/game/play/play_fixture.h"

#include "game/model/pipe_rules.h"
#include "game/play/pipe_piece.h"

#include <gtest/gtest.h>

using namespace game;
using field_test::Globals;
using field_test::grid;
using field_test::put_block;
using field_test::put_equipment;
using field_test::put_two_cell;

namespace {

struct FieldPreview : play_test::PlayFixture
{};

}  // namespace

TEST_F(FieldPreview, CompletionPreviewShapesTheHeldPiece)
{
    Globals globals;
    // (1, 1): a straight on its left opens toward it, the end above does not.
    gLevel_Data level = grid({". E1. ", "S0. . ", ". . . "});
    gField field;
    field.init(level);
    gPipe_Piece piece;
    piece.build(PIPE_CROSS);
    field.preview_completion_pipe(1, 1, &piece);
    EXPECT_EQ(piece.type(), PIPE_END);
    EXPECT_EQ(piece.angle(), 0);  // open to the left only
    EXPECT_TRUE(piece.is_visible());
    EXPECT_EQ(piece.saved_color().argb() >> 24, 150u);  // dimmed
    const auto centre = field.cell_centre(1, 1);
    EXPECT_FLOAT_EQ(piece.position().x, centre.first);
    EXPECT_FLOAT_EQ(piece.position().y, centre.second);

    // No pipe opens toward (2, 2), and (0, 1) is no empty cell: hidden.
    field.preview_completion_pipe(2, 2, &piece);
    EXPECT_FALSE(piece.is_visible());
    piece.show();
    field.preview_completion_pipe(0, 1, &piece);
    EXPECT_FALSE(piece.is_visible());
    field.preview_completion_pipe(1, 1, nullptr);  // no piece: nothing happens
    piece.destroy();
}

TEST(FieldAids, SearchesStartUnderThePlayingAreaAndGoUp)
{
    Globals globals;
    // 16 x 10 of type 0 lies at (112, 110): the special search starts in
    // cell (2, 8), the obstacle search in (8, 8).
    gLevel_Data level;
    level.make_grid(16, 10);
    gField field;
    field.init(level);
    EXPECT_EQ(field.first_special_cell(), std::make_pair(0, 0));
    EXPECT_EQ(field.first_weak_obstacle(), std::make_pair(0, 0));
    for (const auto& at : {std::make_pair(1, 9), std::make_pair(13, 7), std::make_pair(5, 3)})
        level.cells[at.first][at.second].isSpecial = true;  // below, right of the limit, found
    EXPECT_EQ(field.first_special_cell(), std::make_pair(5, 3));
    level.cells[2][6].isSpecial = true;  // a lower row comes first
    EXPECT_EQ(field.first_special_cell(), std::make_pair(2, 6));

    auto obstacle = [&](int x, int y, int type, bool destructible) {
        gLevel_Cell& c = level.cells[x][y];
        c.contentType = CONTENT_OBSTACLE;
        c.obstacleType = type;
        c.isDestructible = destructible;
    };
    obstacle(9, 7, OBSTACLE_3, false);  // cannot be destroyed
    obstacle(10, 8, OBSTACLE_1, true);  // too strong
    obstacle(11, 8, OBSTACLE_3, true);  // beyond fieldWidth - 5
    obstacle(9, 5, OBSTACLE_3, true);   // found
    EXPECT_EQ(field.first_weak_obstacle(), std::make_pair(9, 5));
}

TEST(FieldAids, SpecialCellsDoneAndPumpColumn)
{
    Globals globals;
    gLevel_Data level = grid({". . . . ", ". . . . "});
    gField field;
    field.init(level);
    EXPECT_TRUE(field.all_special_cells_done());
    EXPECT_EQ(field.pump_column(), 4);
    gLevel_Cell& special = level.cells[1][0];
    special.isSpecial = true;
    special.targetPipeType = PIPE_STRAIGHT;
    special.targetPipeAngle = 90;
    EXPECT_FALSE(field.all_special_cells_done());
    special.isSpecial = false;
    special.contentType = CONTENT_PIPE;
    special.pipeType = PIPE_STRAIGHT;
    special.pipeAngle = 0;
    EXPECT_FALSE(field.all_special_cells_done());  // the wrong turn
    special.pipeAngle = 90;
    EXPECT_TRUE(field.all_special_cells_done());
    put_equipment(level, PIPE_EQUIPMENT_14, 2, 1);
    EXPECT_EQ(field.pump_column(), 2);
}

TEST(FieldAids, DestroyMarksAndClearingTheGrid)
{
    Globals globals;
    gLevel_Data level = grid({"# . . . . ", ". . . . . ", "S0. . . . "});
    put_block(level, OBSTACLE_4, 2, 1);  // (2, 0) to (3, 1)
    put_two_cell(level, PIPE_TWO_CELL_6, 0, 2, 2);
    level.cells[0][2].isStarting = true;
    gField field;
    field.init(level);
    EXPECT_EQ(field.mark_destroyed(4, 1), CONTENT_EMPTY);
    EXPECT_EQ(field.mark_destroyed(0, 0), 1);
    EXPECT_TRUE(level.cells[0][0].destroyMark);
    EXPECT_FLOAT_EQ(level.cells[0][0].destroyMarkAlpha, 255.0f);
    // The other parts of a block or a two-cell pipe, not the given cell.
    EXPECT_EQ(field.mark_destroyed(2, 1), 1);
    EXPECT_FALSE(level.cells[2][1].destroyMark);
    EXPECT_TRUE(level.cells[2][0].destroyMark && level.cells[3][0].destroyMark && level.cells[3][1].destroyMark);
    EXPECT_EQ(field.mark_destroyed(2, 2), 2);
    EXPECT_FALSE(level.cells[2][2].destroyMark);
    EXPECT_TRUE(level.cells[3][2].destroyMark);
    EXPECT_EQ(level.cells[3][2].contentType, CONTENT_PIPE);  // marked, not cleared

    field.destroy_all_cells();
    for (int x = 0; x < level.fieldWidth; ++x)
        for (int y = 0; y < level.fieldHeight; ++y)
            EXPECT_EQ(level.cells[x][y].contentType, (x == 0 && y == 2) ? CONTENT_PIPE : CONTENT_EMPTY)
                << x << "," << y;
    EXPECT_EQ(field.last_placed_cell(false), std::make_pair(0, 0));
}
