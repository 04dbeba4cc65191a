/*
 * Reads a level file into gLevel_Data and sorts what went wrong into notes (the level differs from
 * its file) and doubts (read as the format reads it), each list capped by keep. load takes the
 * document from the repository and hands its root to read. read resets all state, reads the header
 * numbers through whole, refuses an unusable size, then fills pipes, tasks, the grid cell by cell,
 * and the decorations. clear_special_pipes, special_money and randomise_obstacles then work on the
 * cells that were read.
 */
#include "game/model/level_description.h"

#include "engine/SERVICE/repository.h"
#include "engine/core/random_source.h"
#include "framework/xml_values.h"
#include "game/model/clamped_sum.h"
#include "game/model/pipe_rules.h"

#include <pugixml.hpp>

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace game {

namespace {

using KIX_GF::xml_bool;
using KIX_GF::xml_float;
using KIX_GF::xml_int;

// Formats a cell for messages, e.g. (3, 7).
std::string cell_text(int x, int y) { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }

// Optional blanks, an optional sign, digits, optional blanks: what the level
// writer puts in a whole-number attribute, and nothing else.
bool whole_number_text(const char* text)
{
    while (*text == ' ' || *text == '\t')
        ++text;
    if (*text == '-' || *text == '+')
        ++text;
    // A sign with no digit after it, as in "-x", fails here.
    if (*text < '0' || *text > '9')
        return false;
    while (*text >= '0' && *text <= '9')
        ++text;
    while (*text == ' ' || *text == '\t')
        ++text;
    // Anything after the trailing blanks fails, such as "12abc" or "1.5".
    return *text == '\0';
}

}  // namespace

int gLevel_Description::whole(const pugi::xml_attribute& attribute, const std::string& where)
{
    // A missing attribute reads 0 with no message; callers that need a value check it afterwards,
    // as the star times and the field size do.
    if (!attribute)
        return 0;
    std::string text = attribute.value();
    // Messages quote at most 24 characters of the text, so a huge attribute cannot swell the
    // lists.
    if (text.size() > 24)
        text = text.substr(0, 24) + "...";
    // The leading number itself must fit: held at the range's end it would
    // be another number than the file's.
    errno = 0;
    // A leading number past the int range, such as "3000000000", is a problem; any other stray
    // text is only a warning.
    const long long leading = std::strtoll(attribute.value(), nullptr, 10);
    if (errno == ERANGE || leading < INT_MIN || leading > INT_MAX)
        note(where + attribute.name() + " \"" + text + "\" overflows a whole number");
    else if (!whole_number_text(attribute.value()))
        doubt(where + attribute.name() + " \"" + text +
              "\" is not a whole number: " + std::to_string(xml_int(attribute)) + " read");
    // The same converted value is returned whether the text was noted, doubted or clean.
    return xml_int(attribute);
}

void gLevel_Description::keep(std::vector<std::string>& lines, const std::string& text)
{
    if (lines.size() < LEVEL_MAX_MESSAGES)
        lines.push_back(text);
    else if (lines.size() == LEVEL_MAX_MESSAGES)
        lines.push_back("more lines like these left out");
}

std::string gLevel_Description::resource_name(int n) { return "xml/Levels Levels/level_" + std::to_string(n) + ".xml"; }

bool gLevel_Description::load(int n)
{
    // Without a repository or a readable document, the description is reset as read would reset
    // it, and gets one note.
    pugi::xml_document* document = KIX::g_repository ? KIX::g_repository->get_xml(resource_name(n).c_str()) : nullptr;
    if (!document) {
        level = n;
        notes.clear();
        doubts.clear();
        level_data = gLevel_Data();
        level_data.make_grid(0, 0);
        note("level " + std::to_string(n) + ": no readable level file");
        return false;
    }
    bool ok = read(n, document->child("level"));
    KIX::g_repository->release_xml(document);
    return ok;
}

bool gLevel_Description::read(int n, const pugi::xml_node& root)
{
    level = n;
    notes.clear();
    doubts.clear();
    gLevel_Data& d = level_data;
    // Starting from a fresh gLevel_Data resets every field, so nothing from an earlier level
    // survives a reread.
    d = gLevel_Data();

    int width = whole(root.attribute("fieldWidth"), "");
    int height = whole(root.attribute("fieldHeight"), "");
    d.scrollingType = whole(root.attribute("scrollingType"), "");
    d.percentOfBonusPipesOnTape = whole(root.attribute("percentOfBonusPipesOnTape"), "");
    d.timeFor2Stars = whole(root.attribute("timeFor2Stars"), "");
    d.timeFor3Stars = whole(root.attribute("timeFor3Stars"), "");
    // The water step gets no check or message here.
    d.stepOfWaterFlowingOut = xml_float(root.attribute("stepOfWaterFlowingOut"));
    // Star times of 0 or below, a missing attribute included, become 300 and 150 with a warning.
    if (d.timeFor2Stars < 1) {
        doubt("timeFor2Stars missing or below 1: 300 used");
        d.timeFor2Stars = 300;
    }
    if (d.timeFor3Stars < 1) {
        doubt("timeFor3Stars missing or below 1: 150 used");
        d.timeFor3Stars = 150;
    }

    // Without a usable size there is no grid to fill: refuse the level
    // rather than hand the scene a field whose cells do not exist.
    bool sized = width > 0 && height > 0;
    // A field of 500 x 500 passes both side limits, but its 250000 cells break the cell limit, so
    // it is refused.
    if (!sized || width > LEVEL_MAX_SIDE || height > LEVEL_MAX_SIDE ||
        static_cast<long long>(width) * height > LEVEL_MAX_CELLS) {
        // A null root reads every attribute as missing, so it arrives here as 0 x 0 and is
        // reported as having no level element.
        note(root ? "no usable field size (" + std::to_string(width) + " x " + std::to_string(height) + ")"
                  : "no level element");
        d.make_grid(0, 0);
        return false;
    }

    // The constructor's types 1 to 17 are dropped. Only pipes 1 to 16 are read, each false unless
    // its attribute says true, so type 17 ends up absent.
    d.availablePipes.clear();
    pugi::xml_node pipes = root.child("availablePipes");
    for (int k = 1; k <= 16; ++k)
        d.availablePipes[k] = xml_bool(pipes.attribute(("pipe" + std::to_string(k)).c_str()));

    d.additionalTasks.clear();
    pugi::xml_node tasks = root.child("additionalTasks");
    for (int k = 1; k <= 3; ++k) {
        pugi::xml_attribute task = tasks.attribute(("task" + std::to_string(k)).c_str());
        if (task)
            d.additionalTasks[k] = whole(task, "additionalTasks ");
    }

    // The grid exists before any cell is read, so read_cell can check every position against it.
    d.make_grid(width, height);
    // A later cell element overwrites the fields it reads, so a file of
    // repeated cells costs time, never memory.
    for (pugi::xml_node cell : root.children("cell"))
        read_cell(cell);

    d.decor.clear();
    int key = 1;
    for (pugi::xml_node node : root.children("decor")) {
        // Keys run from 1 to 10000; the 10001st decoration ends the loop with one warning.
        if (key > LEVEL_MAX_DECORATIONS) {
            doubt("more than " + std::to_string(LEVEL_MAX_DECORATIONS) + " decorations: the rest skipped");
            break;
        }
        gLevel_Decor& decor = d.decor[key++];
        const std::string where = "decoration " + std::to_string(key - 1) + ": ";
        decor.type = whole(node.attribute("type"), where);
        decor.x = whole(node.attribute("x"), where);
        decor.y = whole(node.attribute("y"), where);
        // Decoration cells, offsets and angles are stored unchecked; only a bad whole number gets
        // a message.
        decor.offsetX = xml_float(node.attribute("offsetX"));
        decor.offsetY = xml_float(node.attribute("offsetY"));
        decor.angle = xml_float(node.attribute("angle"));
    }
    return true;
}

void gLevel_Description::read_cell(const pugi::xml_node& node)
{
    int x = whole(node.attribute("x"), "cell: ");
    int y = whole(node.attribute("y"), "cell: ");
    const std::string where = "cell " + cell_text(x, y) + ": ";
    // The position is checked before anything else is read, so a cell outside the grid leaves
    // nothing behind but its note.
    gLevel_Cell* cell = level_data.cell(x, y);
    if (!cell) {
        note("cell " + cell_text(x, y) + " outside the grid: skipped");
        return;
    }
    int content = whole(node.attribute("contentType"), where);
    // Unknown content skips the whole element and leaves whatever an earlier element for the same
    // cell wrote.
    if (content < CONTENT_EMPTY || content > CONTENT_PIPE) {
        note("cell " + cell_text(x, y) + " has the unknown content " + std::to_string(content) + ": skipped");
        return;
    }
    cell->contentType = content;
    if (content == CONTENT_PIPE) {
        cell->pipeType = whole(node.attribute("pipeType"), where);
        cell->pipeAngle = whole(node.attribute("pipeAngle"), where);
        cell->pipePartNumber = whole(node.attribute("pipePartNumber"), where);
        cell->isStarting = xml_bool(node.attribute("isStarting"));
        cell->isFinal = xml_bool(node.attribute("isFinal"));
    } else if (content == CONTENT_OBSTACLE) {
        int type = whole(node.attribute("obstacleType"), where);
        // Obstacle types 5 and 6 are read as OBSTACLE_4.
        cell->obstacleType = (type == 5 || type == 6) ? OBSTACLE_4 : type;
        cell->obstacleAngle = whole(node.attribute("obstacleAngle"), where);
        int part = whole(node.attribute("obstaclePartNumber"), where);
        // A part number outside 0..3, or any part of an obstacle whose obstacle_cell_count is 1,
        // becomes 0, so turn_obstacle_block only ever sees parts 0 to 3.
        if (part < 0 || part > 3 || obstacle_cell_count(cell->obstacleType) == 1)
            part = 0;
        cell->obstaclePartNumber = part;
    }
    if (content != CONTENT_EMPTY) {
        cell->givesMoney = whole(node.attribute("givesMoney"), where);
        cell->isSpecial = xml_bool(node.attribute("isSpecial"));
        cell->isDestructible = xml_bool(node.attribute("isDestructible"));
    } else if (node.attribute("givesMoney") || node.attribute("isSpecial")) {
        // Money lives on special pipes; an empty cell's money is never read.
        doubt("cell " + cell_text(x, y) + " is empty: its money and special flag are ignored");
    }
}

void gLevel_Description::clear_special_pipes()
{
    for (auto& column : level_data.cells) {
        for (gLevel_Cell& cell : column) {
            // Only special pipes change; special obstacles keep their content and their flag.
            if (cell.contentType != CONTENT_PIPE || !cell.isSpecial)
                continue;
            // The pipe moves into the target fields while the cell keeps isSpecial, so
            // special_money still counts it after the clearing.
            cell.contentType = CONTENT_EMPTY;
            cell.targetPipeType = cell.pipeType;
            cell.targetPipeAngle = cell.pipeAngle;
            cell.targetPipePartNumber = cell.pipePartNumber;
            cell.pipeType = 0;
            cell.pipeAngle = 0;
            cell.pipePartNumber = 0;
        }
    }
}

int gLevel_Description::special_money() const
{
    // A level may give any coins: the total stops at the int range's ends.
    int sum = 0;
    for (const auto& column : level_data.cells)
        for (const gLevel_Cell& cell : column)
            if (cell.isSpecial)
                add_clamped(sum, cell.givesMoney);
    return sum;
}

void gLevel_Description::randomise_obstacles()
{
    KIX::KC_RANDOM_SOURCE& random = KIX::KC_RANDOM_SOURCE::game();
    gLevel_Data& d = level_data;
    for (int x = 0; x < d.fieldWidth; ++x) {
        for (int y = 0; y < d.fieldHeight; ++y) {
            gLevel_Cell& cell = d.cells[x][y];
            if (cell.contentType != CONTENT_OBSTACLE)
                continue;
            int type = cell.obstacleType;
            // One-cell types 1, 2 and 7 get 0, 90, 180 or 270 degrees, which replaces the angle
            // from the file.
            if (type == OBSTACLE_1 || type == OBSTACLE_2 || type == OBSTACLE_7) {
                cell.obstacleAngle = (random.next() % 4) * 90;
            } else if ((type == OBSTACLE_4 || type == OBSTACLE_8) && cell.obstaclePartNumber == 0 &&
                       cell.obstacleAngle == 0) {
                // A block is turned only from its part 0 and only while it is still at angle 0.
                // The cells it rewrites get a nonzero angle, so the loop does not turn them again
                // when it reaches them. A draw of 0 leaves the block as it is.
                int r = random.next() % 4;
                if (r != 0 && !turn_obstacle_block(x, y, r * 90))
                    note("obstacle block at " + cell_text(x, y) + " is not whole: not turned");
            }
        }
    }
}

bool gLevel_Description::turn_obstacle_block(int x, int y, int angle)
{
    gLevel_Cell* parts[4];
    int type = 0;
    for (int k = 0; k < 4; ++k) {
        // Part k's cell comes from obstacle_block_part_position, with part 0 at (x, y).
        CELL_POSITION at = obstacle_block_part_position(0, 0, 0, static_cast<float>(x), static_cast<float>(y), k);
        parts[k] = level_data.cell(static_cast<int>(at.first), static_cast<int>(at.second));
        // Every part must lie in the grid and belong to this block, or the
        // turn would write into cells of something else.
        if (!parts[k] || parts[k]->contentType != CONTENT_OBSTACLE || parts[k]->obstaclePartNumber != k)
            return false;
        if (k == 0)
            type = parts[0]->obstacleType;
        else if (parts[k]->obstacleType != type)
            return false;
    }
    // Row r holds the new part numbers for r + 1 quarter turns: at 90 degrees, parts 0, 1, 2, 3
    // become 3, 0, 1, 2.
    static const int NEW_PARTS[3][4] = {{3, 0, 1, 2}, {2, 3, 0, 1}, {1, 2, 3, 0}};
    // Any other angle, 0 included, keeps the part numbers but still writes the angle into all four
    // cells.
    int row = angle == 90 ? 0 : angle == 180 ? 1 : angle == 270 ? 2 : -1;
    for (int k = 0; k < 4; ++k) {
        if (row >= 0)
            parts[k]->obstaclePartNumber = NEW_PARTS[row][k];
        parts[k]->obstacleAngle = angle;
    }
    return true;
}

}  // namespace game
