// The field view on a made-up level, animated: floor tiles, decorations,
// obstacle walls with their shadows, pipes of every shape filling with water,
// pump equipment turning, coins, obstacles and open-connection marks with
// their glow. Reads the generated data: run it from the build folder, where
// "Resources" is. Escape or closing the window ends it.
//   KIX_EXAMPLE_FIELD=MODE  field (default): every element kind on one field;
//                           walls: wall shapes in both halves and across the
//                           middle column; bands: an upward-scrolling level
//                           with its side bands; water: every pipe shape
//                           filling from each open side
//   KIX_EXAMPLE_LEVEL=N     the level whose looks are used (1, 16, 31 differ)
//   KIX_EXAMPLE_FRAMES=N    end after N frames
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/SERVICE/repository.h"
#include "engine/platform/clock.h"
#include "engine/platform/file_system.h"
#include "engine/platform/hooks.h"
#include "engine/platform/input.h"
#include "engine/platform/main_window.h"
#include "engine/platform/renderer.h"
#include "engine/platform/timer.h"
#include "game/build_settings.h"
#include "game/model/config.h"
#include "game/model/game_globals.h"
#include "game/model/level_data.h"
#include "game/model/open_connection.h"
#include "game/model/pipe_rules.h"
#include "game/view/field_view.h"

using namespace KIX;

namespace {

bool g_running = true;

// Close hook: clearing g_running ends the frame loop after the current frame, and the teardown
// then runs.
int stop_on_close(void*, void*)
{
    g_running = false;
    return 1;
}

// Escape arrives as the integer packed in the pointer argument; other keys are ignored.
int stop_on_escape(void*, void* argument)
{
    if (reinterpret_cast<std::intptr_t>(argument) == KEY_ESCAPE)
        g_running = false;
    return 0;
}

// A cell that fills while the example runs: its fill cycles from 0 to the
// capacity (held full a while), shifted by `phase` milliseconds.
struct Wet
{
    // x and y are the cell's grid coordinates, and phase offsets its fill cycle in milliseconds so
    // that neighbouring cells are at different points of filling.
    int x, y, phase;
};

// Builds a test level cell by cell: the layout functions below fill level through these helpers,
// wet lists the cells that update_water refills each frame, and marks holds the open connections
// handed to the view.
class Sample
{
public:
    game::gLevel_Data level;
    std::vector<Wet> wet;
    std::vector<game::gOpen_Connection> marks;

    // One-cell obstacle types set just the given cell; larger types set four parts at positions
    // from obstacle_block_part_position, with (x, y) as the anchor and each cell storing its part
    // number.
    void obstacle(int x, int y, int type = 3)
    {
        if (game::obstacle_cell_count(type) == 1) {
            set_obstacle(x, y, type, 0);
            return;
        }
        for (int part = 0; part < 4; ++part) {
            const auto [px, py] =
                game::obstacle_block_part_position(type, 0, 0, static_cast<float>(x), static_cast<float>(y), part);
            // The computed part positions are truncated to whole cells; set_obstacle skips any
            // cell for which level.cell gives null.
            set_obstacle(static_cast<int>(px), static_cast<int>(py), type, part);
        }
    }
    // Each '#' becomes a default type 3 obstacle at (x0 + column, y0 + row); rows are read up to
    // their terminating zero, so they may differ in length.
    void wall(int x0, int y0, const char* rows[], int count)
    {
        for (int r = 0; r < count; ++r)
            for (int c = 0; rows[r][c]; ++c)
                if (rows[r][c] == '#')
                    obstacle(x0 + c, y0 + r);
    }
    // Returns the cell so callers can set more fields, or null when level.cell gives none, in
    // which case nothing is changed.
    game::gLevel_Cell* pipe(int x, int y, int type, int angle, int part = 0)
    {
        game::gLevel_Cell* c = level.cell(x, y);
        if (!c)
            return nullptr;
        c->contentType = game::CONTENT_PIPE;
        c->pipeType = type;
        c->pipeAngle = angle;
        c->pipePartNumber = part;
        return c;
    }
    // Equipment covers four cells, each holding its part number and each marked as connected.
    void equipment(int x, int y, int type)
    {
        for (int part = 0; part < 4; ++part) {
            const auto [px, py] =
                game::pipe_block_part_position(type, 0, 0, static_cast<float>(x), static_cast<float>(y), part);
            if (game::gLevel_Cell* c = pipe(static_cast<int>(px), static_cast<int>(py), type, 0, part))
                c->equipmentConnected = true;
        }
    }
    // The cell is added to wet only when the pipe was placed, which keeps update_water's direct
    // indexing inside the grid.
    void flowing(int x, int y, int type, int angle, int inflow, int phase)
    {
        if (game::gLevel_Cell* c = pipe(x, y, type, angle)) {
            c->inflowSide = inflow;
            wet.push_back({x, y, phase});
        }
    }
    // The fill rises one unit every 40 ms of clock plus phase, then holds full for 40 units before
    // restarting: with a capacity of 100 the cycle is 140 units, rising over 4000 ms and staying
    // full for 1600 ms.
    void update_water(int clock_ms)
    {
        for (const Wet& w : wet) {
            game::gLevel_Cell& c = level.cells[w.x][w.y];
            const float capacity = static_cast<float>(game::pipe_fill_limit(c.pipeType));
            const float t = std::fmod(static_cast<float>(clock_ms + w.phase) / 40.0f, capacity + 40.0f);
            c.fill = std::min(t, capacity);
        }
    }

private:
    void set_obstacle(int x, int y, int type, int part)
    {
        if (game::gLevel_Cell* c = level.cell(x, y)) {
            c->contentType = game::CONTENT_OBSTACLE;
            c->obstacleType = type;
            c->obstaclePartNumber = part;
        }
    }
};

// Every one-cell shape at every angle, fed from each of its open sides.
void water_field(Sample& s)
{
    s.level.make_grid(20, 14);
    s.level.scrollingType = 1;
    // The row and type arrays are matched by index, so type 1 fills row 1, type 5 row 4, type 2
    // row 7, type 3 row 10 and type 4 row 12.
    const int rows[5] = {1, 4, 7, 10, 12};
    const int types[5] = {1, 5, 2, 3, 4};
    for (int i = 0; i < 5; ++i) {
        int x = 1;
        for (int angle : {0, 90, 180, 270}) {
            // Type 5 is shown only at 0 and 90 degrees, and type 3 only at 0.
            if (types[i] == 5 && angle >= 180)
                break;
            if (types[i] == 3 && angle > 0)
                break;
            // One cell is laid for each open side that pipe_one_cell_opens reports, fed from that
            // side; type 2 cells sit side by side, other types leave one empty cell between them,
            // and each angle adds one more gap.
            for (int side = 0; side < 4; ++side)
                if (game::pipe_one_cell_opens(types[i], angle, side)) {
                    // The phase 700 * x + 300 * i staggers the fills along a row and between rows;
                    // for example, the cell at x 3 in the second row is offset by 2400 ms.
                    s.flowing(x, rows[i], types[i], angle, side, 700 * x + 300 * i);
                    x += types[i] == 2 ? 1 : 2;
                }
            x += 1;
        }
    }
}

// Walls in both halves, across the middle column and along the edges.
void walls_field(Sample& s)
{
    s.level.make_grid(20, 14);
    s.level.scrollingType = 1;
    // Each '#' is a type 3 obstacle; the blocks start at columns 1, 8 and 12, so the centre block
    // spans columns 8 to 11 across the middle of the 20-column grid.
    const char* left[] = {"###.....", "#.#..##.", "###..##.", "....###.", "..#.....", ".###..#.", "..#..##."};
    s.wall(1, 1, left, 7);
    const char* centre[] = {"####", ".##.", "..#.", ".###"};
    s.wall(8, 8, centre, 4);
    const char* right[] = {".##..##", "##....#", "#..#..#", "..###..", "...#...", ".......", "##....#"};
    s.wall(12, 1, right, 7);
    s.obstacle(19, 11);
    s.obstacle(19, 12);
    s.obstacle(0, 12);
    // These three use types 1, 2 and 4, and each takes one cell or four depending on
    // obstacle_cell_count.
    s.obstacle(4, 10, 1);
    s.obstacle(14, 10, 2);
    s.obstacle(16, 9, 4);
}

// An upward level narrower than the screen: the side bands show left and right.
void bands_field(Sample& s)
{
    // Twelve columns, against twenty in the other layouts, leaves room for the side bands;
    // scrollingType is 0 here and 1 in the other layouts.
    s.level.make_grid(12, 14);
    s.level.scrollingType = 0;
    const char* shapes[] = {"#.........##", "#..........#", "............", "....##......",
                            "....##.....#", "...........#", "##........##"};
    s.wall(0, 2, shapes, 7);
    // A single filling pipe of type 5, fed from the left, with no phase offset.
    s.flowing(6, 10, 5, 0, game::SIDE_LEFT, 0);
}

// Every element kind at once.
void mixed_field(Sample& s)
{
    s.level.make_grid(20, 14);
    s.level.scrollingType = 1;
    const char* walls[] = {"##...", "#....", ".....", "...##", "...##"};
    s.wall(0, 0, walls, 5);
    const char* more[] = {"..###", "....#", "....#"};
    s.wall(15, 0, more, 3);
    // These three cells form an L of default obstacles; the rest show types 1, 2, 4, 7 and 8.
    s.obstacle(9, 6);
    s.obstacle(10, 6);
    s.obstacle(10, 7);
    s.obstacle(6, 11, 1);
    s.obstacle(7, 11, 2);
    s.obstacle(13, 10, 4);
    s.obstacle(16, 11, 7);
    s.obstacle(17, 9, 8);
    // Types 13, 17 and 16 go through equipment, so each takes four cells flagged as connected.
    s.equipment(2, 7, 13);
    s.equipment(2, 10, 17);
    s.equipment(17, 5, 16);
    // A line of pipes the water runs along: straight, corner, tee, cross, end.
    s.flowing(4, 8, 5, 0, game::SIDE_LEFT, 0);
    // Each cell in the line has its own phase, so the cells are at different points of their fill
    // cycles.
    s.flowing(5, 8, 5, 0, game::SIDE_LEFT, 2000);
    s.flowing(6, 8, 3, 0, game::SIDE_LEFT, 3500);
    s.flowing(7, 8, 5, 0, game::SIDE_LEFT, 5000);
    s.flowing(8, 8, 4, 270, game::SIDE_LEFT, 6000);
    s.flowing(8, 9, 2, 0, game::SIDE_UP, 7000);
    s.flowing(6, 9, 5, 90, game::SIDE_UP, 5500);
    s.flowing(6, 7, 1, 270, game::SIDE_DOWN, 6500);
    // These pipes are not added to wet, so update_water never changes their fill.
    s.pipe(7, 9, 5, 0);
    s.pipe(9, 9, 5, 0);
    // Types 8 and 7 take two cells each, one call per cell with part numbers 0 and 1: type 8
    // across columns 12 and 13, and type 7 down rows 2 and 3 at 90 degrees.
    s.pipe(12, 3, 8, 0, 0);
    s.pipe(13, 3, 8, 0, 1);
    s.pipe(11, 2, 7, 90, 0);
    s.pipe(11, 3, 7, 90, 1);
    // Four cells are flagged special, whatever their content.
    for (auto [x, y] : {std::pair{4, 4}, std::pair{13, 7}, std::pair{15, 12}, std::pair{8, 2}})
        s.level.cells[x][y].isSpecial = true;
    game::gOpen_Connection oc;
    oc.x = 10;
    oc.y = 9;
    oc.sides[game::SIDE_LEFT] = true;
    s.marks.push_back(oc);
    // Resetting oc clears the left side set above, so the second mark has only its up side.
    oc = {};
    oc.x = 8;
    oc.y = 10;
    oc.sides[game::SIDE_UP] = true;
    s.marks.push_back(oc);
    int n = 1;
    // Since C++17 the right side of an assignment is evaluated before the subscript's n++, so
    // decor[1] gets first value 6 and last value 25, decor[2] gets 11 and 50, and so on for eight
    // entries.
    for (auto [x, y] : {std::pair{3, 2}, std::pair{7, 4}, std::pair{12, 11}, std::pair{18, 13}, std::pair{5, 13},
                        std::pair{14, 5}, std::pair{1, 5}, std::pair{11, 12}})
        s.level.decor[n++] = game::gLevel_Decor{1 + (n * 5) % 18, x, y, 5.0f, -3.0f, 25.0f * n};
}

int field_example(void*, void*)
{
    const char* mode_text = std::getenv("KIX_EXAMPLE_FIELD");
    const std::string mode = mode_text ? mode_text : "field";
    const char* level_text = std::getenv("KIX_EXAMPLE_LEVEL");
    // atoi gives 0 for text that is not a number; zero and negative numbers become level 1 below.
    const int level_number = level_text ? std::atoi(level_text) : 1;

    KC_INPUT input;
    KC_MAIN_WINDOW window;
    g_input = &input;
    g_window = &window;
    g_on_close = callback_create(stop_on_close);
    g_on_key_down = callback_create(stop_on_escape);
    KC_FILE_SYSTEM files(std::filesystem::current_path().string());
    g_file_system = &files;
    if (window.create("Field view") != 1)
        return 1;
    KC_RENDERER renderer;
    if (renderer.init(window.get_handle(), 0.1f, 0.0f) != 1)
        return 2;
    renderer.set_mode(window.size.x, window.size.y, false, false);
    renderer.clear_color = KS_COLOR(0xFF202020u);
    KC_REPOSITORY repository;
    g_repository = &repository;
    for (const char* pack : {"xml", "graphics/gui", "graphics/main"})
        repository.add_pack(pack, nullptr);
    repository.add_pack("xml/Config", game::archive_password());
    game::fGetConfig()->load();
    // The screen width and the level number are set before the sample and the view are built, and
    // the view is set up only after the layout is complete.
    game::g_screen_width = 1024;
    game::g_current_level = level_number > 0 ? level_number : 1;

    Sample sample;
    if (mode == "walls")
        walls_field(sample);
    else if (mode == "bands")
        bands_field(sample);
    else if (mode == "water")
        water_field(sample);
    else
        mixed_field(sample);

    game::gField_View view;
    view.setup(&sample.level);
    view.load_sprites();
    // The x origin comes from view.left_margin, which is read after setup and load_sprites.
    view.set_origin(static_cast<float>(view.left_margin), 34.0f);
    game::gField_View::ConnectionMap marks;
    // The map holds pointers into sample.marks with keys starting at 1, so that vector must not
    // change size while the view uses them.
    for (size_t i = 0; i < sample.marks.size(); ++i)
        marks[static_cast<int>(i) + 1] = &sample.marks[i];
    view.set_open_connections(marks);
    view.set_water_visible(true);

    const char* limit_text = std::getenv("KIX_EXAMPLE_FRAMES");
    // An unset, invalid, zero or negative value runs until the window closes.
    const long frame_limit = limit_text ? std::strtol(limit_text, nullptr, 10) : 0;
    KC_TIMER timer;
    timer.output = &g_frame_time;
    int clock_ms = 1;
    for (long frame = 0; g_running && (frame_limit <= 0 || frame < frame_limit); ++frame) {
        const unsigned started = time_ms();
        timer.tick();
        // Frame seconds become rounded milliseconds: 0.0166 s adds 17 ms.
        clock_ms += static_cast<int>(g_frame_time * 1000.0f + 0.5f);
        input.end_frame();
        pump_messages(&input, &window);
        // Fills are written before the view ticks and draws, so each frame shows the water for the
        // current clock.
        sample.update_water(clock_ms);
        view.tick_water_frame(clock_ms);
        view.tick_animations(clock_ms);
        if (renderer.begin_frame() == 1) {
            view.draw(mode == "field" ? 14 : -1, mode == "field" ? 12 : -1);
            renderer.end_frame();
        }
        // Each frame is held to about 16 ms at least; unsigned subtraction stays right across a
        // counter wrap.
        const int spent = static_cast<int>(time_ms() - started);
        if (spent < 16)
            platform_sleep(16 - spent);
    }

    // The teardown releases the cell highlight and resets the config loader before clearing the
    // globals that point at locals.
    game::release_cell_highlight();
    game::fGetConfig()->load(nullptr);
    g_repository = nullptr;
    g_file_system = nullptr;
    delete g_on_close;
    delete g_on_key_down;
    g_on_close = g_on_key_down = nullptr;
    g_input = nullptr;
    return 0;
}

struct REGISTER_EXAMPLE
{
    // Constructing this namespace-scope object during static initialisation stores field_example
    // as g_on_main before main runs.
    REGISTER_EXAMPLE() { g_on_main = callback_create(field_example); }
} g_register_example;

}  // namespace
