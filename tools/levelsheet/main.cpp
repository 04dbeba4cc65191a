// level-sheet LEVEL_FOLDER SOLUTION_FOLDER OUT.png: draws every level file
// "level_<N>.xml" of the folder as a small plan (free ground tinted by
// world, walls, rocks, pumps, the fixed pipes in copper, money cells in gold,
// the starting and final pipes marked) with the pipes of its solution laid
// in a lighter tone, nine rows of five, and writes the sheet as a PNG. A
// review aid for the level recipe; the game never reads it.
//
// Uses the game's level reader and pipe rules, and cairo for drawing.
#include "game/model/level_description.h"
#include "game/model/pipe_rules.h"
#include "game/play/level_solution.h"
#include "tools/common/text_file.h"

#include <cairo.h>
#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

constexpr int TILE = 300;  // room for one level, label included
constexpr int COLUMNS = 5;
constexpr int ROWS = 9;
const double DX[4] = {0, 1, 0, -1};
const double DY[4] = {-1, 0, 1, 0};

struct RGB
{
    double r, g, b;
};

void fill(cairo_t* cr, RGB c) { cairo_set_source_rgb(cr, c.r, c.g, c.b); }

// The openings of the pipe in a cell, as side bits.
int openings(const game::gLevel_Cell& c)
{
    int bits = 0;
    for (int s = 0; s < 4; ++s) {
        const bool open = game::pipe_cell_count(c.pipeType) == 2
                              ? game::pipe_two_cell_opens(c.pipeType, c.pipePartNumber, c.pipeAngle, s)
                              : game::pipe_one_cell_opens(c.pipeType, c.pipeAngle, s);
        bits |= open ? 1 << s : 0;
    }
    return bits;
}

void pipe(cairo_t* cr, double x, double y, double cell, int bits, RGB colour, double width)
{
    fill(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const double cx = x + cell / 2, cy = y + cell / 2;
    for (int s = 0; s < 4; ++s)
        if (bits & (1 << s)) {
            cairo_move_to(cr, cx, cy);
            cairo_line_to(cr, cx + DX[s] * cell / 2, cy + DY[s] * cell / 2);
        }
    cairo_stroke(cr);
    if (bits && !(bits & (bits - 1))) {  // an end pipe: a cap
        cairo_arc(cr, cx, cy, width, 0, 6.2832);
        cairo_fill(cr);
    }
}

// The solution's pipes laid into a copy of the grid.
void lay(game::gLevel_Data& d, const game::gLevel_Solution& s)
{
    for (const game::gSolution_Move& m : s.moves) {
        if (m.kind != game::MOVE_PLACE || !d.inside(m.x, m.y))
            continue;
        for (int part = 0; part < game::pipe_cell_count(m.type) && part < 2; ++part) {
            const auto at = game::pipe_two_cell_part_position(m.type, m.angle, 0, float(m.x), float(m.y), part);
            const int x = part == 0 ? m.x : int(at.first), y = part == 0 ? m.y : int(at.second);
            if (game::gLevel_Cell* c = d.cell(x, y)) {
                c->contentType = game::CONTENT_PIPE;
                c->pipeType = m.type;
                c->pipeAngle = m.angle;
                c->pipePartNumber = part;
                c->inflowSide = 0;  // marks a laid pipe
            }
        }
    }
}

void draw_level(cairo_t* cr, int n, const game::gLevel_Data& file, const game::gLevel_Solution& solution, double ox,
                double oy)
{
    const RGB grounds[3] = {{0.56, 0.74, 0.42}, {0.86, 0.76, 0.53}, {0.90, 0.93, 0.97}};
    const RGB ground = grounds[std::clamp((n - 1) / 15, 0, 2)];
    game::gLevel_Data d = file;
    for (auto& column : d.cells)
        for (auto& c : column)
            if (c.isSpecial && c.contentType == game::CONTENT_PIPE)
                c.contentType = game::CONTENT_EMPTY;  // the player lays it
    lay(d, solution);
    const double cell = std::min(6.0 * 0 + (TILE - 20.0) / std::max(d.fieldWidth, d.fieldHeight), 14.0);
    const double x0 = ox + (TILE - cell * d.fieldWidth) / 2, y0 = oy + 18;
    fill(cr, ground);
    cairo_rectangle(cr, x0, y0, cell * d.fieldWidth, cell * d.fieldHeight);
    cairo_fill(cr);
    for (int x = 0; x < d.fieldWidth; ++x)
        for (int y = 0; y < d.fieldHeight; ++y) {
            const game::gLevel_Cell& c = d.cells[x][y];
            const game::gLevel_Cell& original = file.cells[x][y];
            const double px = x0 + cell * x, py = y0 + cell * y;
            if (original.isSpecial) {
                fill(cr, {0.95, 0.78, 0.15});
                cairo_arc(cr, px + cell / 2, py + cell / 2, cell * 0.45, 0, 6.2832);
                cairo_fill(cr);
            }
            if (c.contentType == game::CONTENT_OBSTACLE) {
                const bool wall = c.obstacleType == game::OBSTACLE_3;
                fill(cr, wall ? RGB{0.35, 0.33, 0.32} : c.isDestructible ? RGB{0.55, 0.42, 0.30} : RGB{0.3, 0.2, 0.15});
                if (wall || game::obstacle_cell_count(c.obstacleType) == 4)
                    cairo_rectangle(cr, px, py, cell, cell);
                else
                    cairo_arc(cr, px + cell / 2, py + cell / 2, cell * 0.42, 0, 6.2832);
                cairo_fill(cr);
                if (wall && c.isDestructible) {  // a wall one bonus clears
                    fill(cr, {0.9, 0.3, 0.2});
                    cairo_rectangle(cr, px + cell * 0.3, py + cell * 0.3, cell * 0.4, cell * 0.4);
                    cairo_fill(cr);
                }
            } else if (c.contentType == game::CONTENT_PIPE && game::pipe_is_equipment(c.pipeType)) {
                fill(cr, c.pipeType <= 14 ? RGB{0.80, 0.15, 0.12} : RGB{0.45, 0.25, 0.70});
                cairo_rectangle(cr, px, py, cell, cell);
                cairo_fill(cr);
            } else if (c.contentType == game::CONTENT_PIPE) {
                const bool laid = c.inflowSide == 0;
                const RGB copper = laid ? RGB{0.15, 0.35, 0.85} : RGB{0.62, 0.32, 0.12};
                if (c.isStarting || c.isFinal) {
                    fill(cr, c.isStarting ? RGB{0.1, 0.5, 0.95} : RGB{0.9, 0.1, 0.1});
                    cairo_rectangle(cr, px + 1, py + 1, cell - 2, cell - 2);
                    cairo_fill(cr);
                }
                pipe(cr, px, py, cell, openings(c), copper, std::max(1.5, cell * 0.35));
                if (game::pipe_cell_count(c.pipeType) == 2) {  // a two-cell pipe: a dot on part 0
                    fill(cr, {1, 1, 1});
                    if (c.pipePartNumber == 0) {
                        cairo_arc(cr, px + cell / 2, py + cell / 2, cell * 0.15, 0, 6.2832);
                        cairo_fill(cr);
                    }
                }
            }
        }
    fill(cr, {0.1, 0.1, 0.1});
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 13);
    char label[96];
    std::snprintf(label, sizeof label, "%d: %dx%d, %s, %zu moves, %d/%d s", n, d.fieldWidth, d.fieldHeight,
                  d.scrollingType == 0 ? "up" : "right", solution.moves.size(), file.timeFor3Stars, file.timeFor2Stars);
    cairo_move_to(cr, ox + 6, oy + 13);
    cairo_show_text(cr, label);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: level-sheet LEVEL_FOLDER SOLUTION_FOLDER OUT.png\n");
        return 2;
    }
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, TILE * COLUMNS, TILE * ROWS);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    int drawn = 0;
    for (int n = 1; n <= COLUMNS * ROWS; ++n) {
        const std::string name = "level_" + std::to_string(n);
        pugi::xml_document doc;
        if (!doc.load_file((std::filesystem::path(argv[1]) / (name + ".xml")).c_str()))
            continue;
        game::gLevel_Description level;
        if (!level.read(n, doc.child("level")))
            continue;
        // A level without its solution is drawn without moves.
        std::string moves;
        tools::read_text_file(std::filesystem::path(argv[2]) / (name + ".txt"), moves);
        game::gLevel_Solution solution;
        solution.parse(moves);
        draw_level(cr, n, level.data(), solution, TILE * ((n - 1) % COLUMNS), TILE * ((n - 1) / COLUMNS));
        ++drawn;
    }
    cairo_destroy(cr);
    const bool written = cairo_surface_write_to_png(sheet, argv[3]) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(sheet);
    std::printf("%d levels drawn\n", drawn);
    return written && drawn > 0 ? 0 : 1;
}
