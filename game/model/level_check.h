// The rules a level must keep for the game's algorithms to work: cells in
// the grid, multi-cell pieces whole, one starting and one final pipe with
// pump equipment beside the start, nothing vital destructible, star times,
// water speed, money and decorations in ranges the timers and sums cannot
// overflow or stall on, only placeable pipes on the tape, and a field that
// fits the screen for the way it scrolls and is long enough to lay pipes in.
//
// The one gate before play: the level scene reads every level through
// load_checked_level and refuses one that breaks a rule; the level-check
// tool and the tests of the shipped levels use the same call. Depends on the
// level description and the pipe rules; changes nothing but the
// description it loads into.
#pragma once

#include "game/model/level_description.h"

#include <string>
#include <vector>

namespace game {

// Widest field (cells) that fits the screen when the field scrolls up or
// down, and highest when it scrolls sideways (the playing area is 650 px).
inline constexpr int LEVEL_MAX_SCREEN_COLUMNS = 1024 / 50;
inline constexpr int LEVEL_MAX_SCREEN_ROWS = 650 / 50;
// Fewer cells across or along leave no room for a pump, a start, a route
// and a final pipe.
inline constexpr int LEVEL_MIN_SIDE = 5;
// Cells along the way the field scrolls: every frame walks the whole grid.
inline constexpr int LEVEL_MAX_LENGTH = 100;
// Seconds of the water timer a star time may ask for (two hours).
inline constexpr int LEVEL_MAX_STAR_SECONDS = 7200;
// The water timer's speed factor: slower would never start the water,
// faster starts it before a pipe can be laid.
inline constexpr float LEVEL_MIN_WATER_STEP = 0.1f;
inline constexpr float LEVEL_MAX_WATER_STEP = 10.0f;
// Coins one cell may pay (the shop's bonus on top stays inside an int).
inline constexpr int LEVEL_MAX_CELL_MONEY = 10000;
// How far a decoration may sit from its cell's centre (pixels) and turn.
inline constexpr float LEVEL_MAX_DECOR_OFFSET = 50.0f;
inline constexpr float LEVEL_MAX_DECOR_ANGLE = 360.0f;

// Every breach of the rules in a read level, one line each; empty when the
// level keeps them all. The reader's own notes count as breaches.
std::vector<std::string> level_breaches(const gLevel_Description& description);

// Reads level n into the description and checks it: empty when the level
// can be played, else every reason (a missing or damaged file gives the
// reader's note). A level with reasons must not be played.
std::vector<std::string> load_checked_level(gLevel_Description& description, int n);

}  // namespace game
