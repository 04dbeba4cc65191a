// Level play field: one level of the game's data (level 1, or the number given)
// drawn by the field controller: the intro scroll, then the open
// connections extended one pipe at a time toward the final pipe, the
// follow scroll keeping the furthest in view,
// the pump gauge rising with the clock, and the water running through the
// network once the level is solved. Reads the generated data: run it from
// the build folder, where "Resources" is. Escape or closing the window ends
// it.
//   KIX_EXAMPLE_FRAMES=N    end after N frames
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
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
#include "game/model/level_description.h"
#include "game/model/pipe_rules.h"
#include "game/play/field.h"
#include "game/view/field_view.h"

using namespace KIX;

namespace {

bool g_running = true;
int g_level_number = 1;

int stop_on_close(void*, void*)
{
    g_running = false;
    return 1;
}

int stop_on_escape(void*, void* argument)
{
    if (reinterpret_cast<std::intptr_t>(argument) == KEY_ESCAPE)
        g_running = false;
    return 0;
}

// Lays one pipe at an open connection: of the one-cell pieces that fit
// there, the one whose free openings lie nearest the final pipe (a piece
// that closes the way scores 0), tried in that order until one stays.
bool lay_one_pipe(game::gField& field)
{
    struct Choice
    {
        int score, x, y, type, angle;
    };
    std::vector<Choice> choices;
    const auto target = field.final_cell();
    for (const auto& [key, record] : field.open_connections())
        for (int type : {game::PIPE_STRAIGHT, game::PIPE_CORNER, game::PIPE_TEE, game::PIPE_END})
            for (int angle = 0; angle < 360; angle += 90) {
                if (!field.can_place_at({type, angle}, record.x, record.y))
                    continue;
                int best = 0;
                for (int side = 0; side < 4; ++side) {
                    const int nx = record.x + (side == 1) - (side == 3);
                    const int ny = record.y + (side == 2) - (side == 0);
                    if (!game::pipe_one_cell_opens(type, angle, side) || field.content_at(nx, ny) != 0)
                        continue;
                    const int d = std::abs(nx - target.first) + std::abs(ny - target.second);
                    best = best == 0 ? d : std::min(best, d);
                }
                choices.push_back({best, record.x, record.y, type, angle});
            }
    std::stable_sort(choices.begin(), choices.end(),
                     [](const Choice& a, const Choice& b) { return a.score < b.score; });
    for (const Choice& c : choices)
        if (field.place_at({c.type, c.angle}, c.x, c.y)) {
            field.check_equipment();
            return true;
        }
    return false;
}

int field_example(void*, void*)
{
    KC_INPUT input;
    KC_MAIN_WINDOW window;
    g_input = &input;
    g_window = &window;
    g_on_close = callback_create(stop_on_close);
    g_on_key_down = callback_create(stop_on_escape);
    KC_FILE_SYSTEM files(std::filesystem::current_path().string());
    g_file_system = &files;
    if (window.create("Level play field") != 1)
        return 1;
    KC_RENDERER renderer;
    if (renderer.init(window.get_handle(), 0.1f, 0.0f) != 1)
        return 2;
    renderer.set_mode(window.size.x, window.size.y, false, false);
    renderer.clear_color = KS_COLOR(0xFF20303Au);
    KC_REPOSITORY repository;
    g_repository = &repository;
    for (const char* pack :
         {"xml", "fonts", "graphics/gui", "graphics/main", "graphics/main/interface", "graphics/main/backs"})
        repository.add_pack(pack, nullptr);
    repository.add_pack("xml/Config", game::archive_password());
    repository.add_pack("xml/Levels", game::archive_password());
    game::fGetConfig()->load();

    game::g_current_level = g_level_number;
    game::gLevel_Description description;
    if (!description.load(g_level_number))
        return 3;
    description.clear_special_pipes();
    int status = 0;
    {
        game::gField field(game::FIELD_DRAWN);
        field.init(description.data());
        field.compute_intro_speed();

        const char* limit_text = std::getenv("KIX_EXAMPLE_FRAMES");
        const long frame_limit = limit_text ? std::strtol(limit_text, nullptr, 10) : 0;
        KC_TIMER timer;
        timer.output = &g_frame_time;
        int clock_ms = 1;
        int next_piece = 0;
        bool solved = false;
        for (long frame = 0; g_running && (frame_limit <= 0 || frame < frame_limit); ++frame) {
            const unsigned started = time_ms();
            timer.tick();
            clock_ms += static_cast<int>(g_frame_time * 1000.0f + 0.5f);
            input.end_frame();
            pump_messages(&input, &window);

            if (field.intro_scroll() == game::SCROLL_NONE || field.scroll_mode() == game::SCROLL_FOLLOW) {
                if (next_piece == 0)
                    next_piece = clock_ms + 400;
                if (!solved && clock_ms >= next_piece && field.scroll_mode() == game::SCROLL_NONE) {
                    const bool placed = lay_one_pipe(field);
                    solved = field.is_complete() || !placed;
                    if (solved)
                        field.start_water();
                    next_piece = clock_ms + 250;
                }
                field.update(clock_ms);
                field.update(clock_ms);
            }
            if (renderer.begin_frame() == 1) {
                field.draw(clock_ms, -1, -1);
                renderer.end_frame();
            }
            const int spent = static_cast<int>(time_ms() - started);
            if (spent < 16)
                platform_sleep(16 - spent);
        }
    }
    game::release_cell_highlight();
    game::fGetConfig()->load(nullptr);
    g_repository = nullptr;
    g_file_system = nullptr;
    delete g_on_close;
    delete g_on_key_down;
    g_on_close = g_on_key_down = nullptr;
    g_input = nullptr;
    return status;
}

struct REGISTER_EXAMPLE
{
    REGISTER_EXAMPLE() { g_on_main = callback_create(field_example); }
} g_register_example;

}  // namespace
