/*
 * Starts level data with pipe types 1 to 17 allowed on the tape, and sizes the cell grid to match
 * the field.
 */
#include "game/model/level_data.h"

#include <cstddef>

namespace game {

gLevel_Data::gLevel_Data()
{
    for (int type = 1; type <= 17; ++type)
        availablePipes[type] = true;
}

void gLevel_Data::make_grid(int width, int height)
{
    // A negative side gives a 0 x 0 grid.
    if (width < 0 || height < 0)
        width = height = 0;
    fieldWidth = width;
    fieldHeight = height;
    cells.assign(static_cast<std::size_t>(width), std::vector<gLevel_Cell>(static_cast<std::size_t>(height)));
}

}  // namespace game
