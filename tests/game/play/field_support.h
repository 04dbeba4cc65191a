// What the field tests share: a guard that puts the game-wide values the
// field reads (level number, screen size, frame step, mouse) back after a
// test, hooks that record every call, and small grid helpers beside
// field_grid.h.
#pragma once

#include "tests/game/model/field_grid.h"

#include "engine/core/frame_time.h"
#include "engine/platform/input.h"
#include "game/model/game_globals.h"
#include "game/play/field.h"
#include "support/engine_globals.h"

#include <string>
#include <utility>
#include <vector>

namespace field_test {

struct Globals
{
    kix_test::SCOPED_ENGINE_GLOBALS engine;  // the frame step and the mouse
    int level = game::g_current_level;
    int width = game::g_screen_width;
    int height = game::g_screen_height;
    KIX::KS_VECTOR2I pointer{0, 0};

    Globals(int level_number = 7, float frame_time = 0.05f)
    {
        game::g_current_level = level_number;
        game::g_screen_width = 1024;
        game::g_screen_height = 768;
        KIX::g_frame_time = frame_time;
        KIX::g_mouse_pos = &pointer;
    }
    ~Globals()
    {
        game::g_current_level = level;
        game::g_screen_width = width;
        game::g_screen_height = height;
    }
};

// Every hook call the field makes, as text, and the money it hands out.
struct Calls
{
    std::vector<std::string> log;
    int collected = 0;
    int payments = 0;  // calls of collect_money: each rings the coins once
    int profile = 0;
    int upgrade = 0;
    bool coins_allowed = true;
    bool finished = false;
    std::vector<std::pair<float, float>> scrolled;

    game::gField_Hooks hooks()
    {
        game::gField_Hooks h;
        h.collect_money = [this](int amount) {
            collected += amount;
            ++payments;
        };
        h.add_profile_money = [this](int amount) { profile += amount; };
        h.money_upgrade_level = [this] { return upgrade; };
        h.record_coin_allowed = [this] { return coins_allowed; };
        h.record_coin = [this](int x, int y) { log.push_back("coin " + std::to_string(x) + "," + std::to_string(y)); };
        h.spawn_effect = [this](int kind, float x, float y) {
            log.push_back("effect " + std::to_string(kind) + " " + std::to_string(int(x)) + "," +
                          std::to_string(int(y)));
        };
        h.field_scrolled = [this](float dx, float dy) { scrolled.push_back({dx, dy}); };
        h.scene_finished = [this] { return finished; };
        h.show_finish_window = [this] { log.push_back("finish window"); };
        h.show_close_up = [this] { log.push_back("close-up"); };
        h.play_sound = [this](const char* name, bool, float, float) { log.push_back(std::string("play ") + name); };
        h.stop_sound = [this](const char* name) { log.push_back(std::string("stop ") + name); };
        return h;
    }
    int count(const std::string& text) const
    {
        int n = 0;
        for (const auto& line : log)
            n += line == text ? 1 : 0;
        return n;
    }
};

// A 2x2 obstacle block of the type at angle 0 with part 0 at (x, y).
inline void put_block(game::gLevel_Data& level, int type, int x, int y)
{
    for (int part = 0; part < 4; ++part) {
        const auto at = game::obstacle_block_part_position(type, 0, 0, float(x), float(y), part);
        game::gLevel_Cell& cell = level.cells[int(at.first)][int(at.second)];
        cell.contentType = game::CONTENT_OBSTACLE;
        cell.obstacleType = type;
        cell.obstaclePartNumber = part;
    }
}

}  // namespace field_test
