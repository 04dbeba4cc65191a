// The editing side of gLevel_Description: writing a level file and resizing
// the grid. The game itself never calls these; level tools and tests do.
#include "game/model/level_description.h"

#include "game/model/pipe_rules.h"

#include <pugixml.hpp>

#include <filesystem>
#include <system_error>

namespace game {

namespace {

const char* flag_text(bool value) { return value ? "true" : "false"; }

// Writes one grid cell as attributes of `out`. The cell is taken by reference because obstacle
// types 5 and 6 are rewritten to OBSTACLE_4 in the grid itself, so saving also changes the loaded
// level.
void write_cell(pugi::xml_node out, int x, int y, gLevel_Cell& cell)
{
    out.append_attribute("x") = x;
    out.append_attribute("y") = y;
    out.append_attribute("contentType") = cell.contentType;
    // Obstacle attributes go out only for obstacle cells and pipe attributes only for pipe cells;
    // any other content type gets just its position, type, money and the two flags.
    if (cell.contentType == CONTENT_OBSTACLE) {
        if (cell.obstacleType == 5 || cell.obstacleType == 6)
            cell.obstacleType = OBSTACLE_4;
        out.append_attribute("obstacleType") = cell.obstacleType;
        out.append_attribute("obstacleAngle") = cell.obstacleAngle;
        out.append_attribute("obstaclePartNumber") = cell.obstaclePartNumber;
    } else if (cell.contentType == CONTENT_PIPE) {
        out.append_attribute("pipeType") = cell.pipeType;
        out.append_attribute("pipeAngle") = cell.pipeAngle;
        out.append_attribute("pipePartNumber") = cell.pipePartNumber;
    }
    out.append_attribute("givesMoney") = cell.givesMoney;
    out.append_attribute("isSpecial") = flag_text(cell.isSpecial);
    out.append_attribute("isDestructible") = flag_text(cell.isDestructible);
    // Starting and final flags are written only for pipes of one or two cells, and only when set,
    // so a false flag leaves no attribute at all.
    if (cell.contentType == CONTENT_PIPE && pipe_cell_count(cell.pipeType) <= 2) {
        if (cell.isStarting)
            out.append_attribute("isStarting") = "true";
        if (cell.isFinal)
            out.append_attribute("isFinal") = "true";
    }
}

}  // namespace

// Builds the whole level file in this order: header attributes, the sixteen pipe flags, the tasks,
// the non-empty cells, then the decor; returns what pugixml reports for the write.
bool gLevel_Description::save(const std::string& path)
{
    gLevel_Data& d = level_data;
    pugi::xml_document document;
    pugi::xml_node root = document.append_child("level");
    root.append_attribute("fieldWidth") = d.fieldWidth;
    root.append_attribute("fieldHeight") = d.fieldHeight;
    root.append_attribute("scrollingType") = d.scrollingType;
    root.append_attribute("percentOfBonusPipesOnTape") = d.percentOfBonusPipesOnTape;
    root.append_attribute("timeFor2Stars") = d.timeFor2Stars;
    root.append_attribute("timeFor3Stars") = d.timeFor3Stars;
    root.append_attribute("stepOfWaterFlowingOut") = d.stepOfWaterFlowingOut;

    pugi::xml_node pipes = root.append_child("availablePipes");
    for (int k = 1; k <= 16; ++k) {
        // try_emplace adds false for any pipe number missing from the map, so the file always
        // lists pipe1 to pipe16 and the map gains those entries.
        bool& available = d.availablePipes.try_emplace(k, false).first->second;
        pipes.append_attribute(("pipe" + std::to_string(k)).c_str()) = flag_text(available);
    }
    pugi::xml_node tasks = root.append_child("additionalTasks");
    for (const auto& [k, value] : d.additionalTasks)
        tasks.append_attribute(("task" + std::to_string(k)).c_str()) = value;

    for (int x = 0; x < d.fieldWidth; ++x)
        for (int y = 0; y < d.fieldHeight; ++y)
            if (d.cells[x][y].contentType != CONTENT_EMPTY)
                write_cell(root.append_child("cell"), x, y, d.cells[x][y]);

    for (const auto& [key, decor] : d.decor) {
        pugi::xml_node node = root.append_child("decor");
        node.append_attribute("type") = decor.type;
        node.append_attribute("x") = decor.x;
        node.append_attribute("y") = decor.y;
        node.append_attribute("offsetX") = decor.offsetX;
        node.append_attribute("offsetY") = decor.offsetY;
        node.append_attribute("angle") = decor.angle;
    }

    // An empty path falls back to the level's own file, relative to the working directory; e.g.
    // level 7 gives xml/Levels/level_7.xml.
    std::string target = path.empty() ? "xml/Levels/level_" + std::to_string(level) + ".xml" : path;
    std::filesystem::path parent = std::filesystem::path(target).parent_path();
    std::error_code ec;
    // A failure to create the folder is kept in ec and not reported; if the folder is then
    // missing, save_file fails and the method returns false.
    if (!parent.empty())
        std::filesystem::create_directories(parent, ec);
    return document.save_file(target.c_str(), "\t");
}

bool gLevel_Description::save_blank(int n, const std::string& path)
{
    // Sets the number and clears every cell to its default, but keeps the field size, header, pipe
    // flags, tasks and decor; the loaded description itself is changed, not only the file.
    level = n;
    for (auto& column : level_data.cells)
        for (gLevel_Cell& cell : column)
            cell = gLevel_Cell();
    return save(path);
}

bool gLevel_Description::resize_grid(int width, int height, int mode)
{
    // Bad input returns false before anything is touched; the area is multiplied in long long so a
    // product of two large sides cannot overflow int.
    if (mode < 0 || mode > 3 || width < 1 || height < 1 || width > LEVEL_MAX_SIDE || height > LEVEL_MAX_SIDE ||
        static_cast<long long>(width) * height > LEVEL_MAX_CELLS)
        return false;
    gLevel_Data& d = level_data;
    // Where an old cell lands: growing at the top moves every row down,
    // growing on the left every column right (shrinking the other way).
    int shift_x = mode == 3 ? width - d.fieldWidth : 0;
    // Example: mode 0 taking height 10 to 12 gives shift_y 2, so old row 0 lands on row 2; modes 1
    // and 2 shift nothing and only add or cut at the right and bottom.
    int shift_y = (mode == 0 || mode == 3) ? height - d.fieldHeight : 0;
    std::vector<std::vector<gLevel_Cell>> old = std::move(d.cells);
    int old_width = d.fieldWidth, old_height = d.fieldHeight;
    d.make_grid(width, height);
    for (int x = 0; x < old_width; ++x)
        for (int y = 0; y < old_height; ++y)
            if (gLevel_Cell* to = d.cell(x + shift_x, y + shift_y))
                *to = old[x][y];
    return true;
}

}  // namespace game
