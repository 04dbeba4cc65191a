// Small grids for the network, placement and water tests, written as rows
// of two-letter cells: a letter for what the cell holds and a digit for its
// quarter turns. "." empty, "#" obstacle, "E" end, "T" tee, "X" cross,
// "C" corner, "S" straight (types 1 to 5). Two-cell pipes and equipment are
// put with their helpers so every part lies where the rules say.
#pragma once

#include "game/model/level_data.h"
#include "game/model/pipe_rules.h"

#include <string>
#include <vector>

namespace field_test {

inline game::gLevel_Data grid(const std::vector<std::string>& rows)
{
    game::gLevel_Data level;
    const int height = static_cast<int>(rows.size());
    const int width = height ? static_cast<int>(rows[0].size() / 2) : 0;
    level.make_grid(width, height);
    level.timeFor3Stars = 60;
    level.timeFor2Stars = 90;
    level.stepOfWaterFlowingOut = 1.0f;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const char what = rows[y][2 * x];
            const char turns = rows[y][2 * x + 1];
            game::gLevel_Cell& cell = level.cells[x][y];
            const std::string letters = "ETXCS";
            if (what == '#') {
                cell.contentType = game::CONTENT_OBSTACLE;
                cell.obstacleType = game::OBSTACLE_3;
            } else if (letters.find(what) != std::string::npos) {
                cell.contentType = game::CONTENT_PIPE;
                cell.pipeType = static_cast<int>(letters.find(what)) + 1;
                cell.pipeAngle = (turns >= '0' && turns <= '3') ? (turns - '0') * 90 : 0;
            }
        }
    return level;
}

// A two-cell pipe with part 0 at (x, y).
inline void put_two_cell(game::gLevel_Data& level, int type, int angle, int x, int y)
{
    for (int part = 0; part < 2; ++part) {
        const auto at = game::pipe_two_cell_part_position(type, angle, 0, float(x), float(y), part);
        game::gLevel_Cell& cell = level.cells[int(at.first)][int(at.second)];
        cell.contentType = game::CONTENT_PIPE;
        cell.pipeType = type;
        cell.pipeAngle = angle;
        cell.pipePartNumber = part;
    }
}

// Equipment at angle 0 with part 0 at (x, y): it covers (x, y-1) to (x+1, y).
inline void put_equipment(game::gLevel_Data& level, int type, int x, int y)
{
    for (int part = 0; part < 4; ++part) {
        const auto at = game::pipe_block_part_position(type, 0, 0, float(x), float(y), part);
        game::gLevel_Cell& cell = level.cells[int(at.first)][int(at.second)];
        cell.contentType = game::CONTENT_PIPE;
        cell.pipeType = type;
        cell.pipeAngle = 0;
        cell.pipePartNumber = part;
        cell.isDestructible = false;
    }
}

}  // namespace field_test
