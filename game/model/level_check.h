// The rules a level must keep for play to take it, and the ones its author
// should keep. Refused: no cells, not exactly one starting and one final
// pipe (neither special), a multi-cell piece not whole, an unknown type or
// angle, a cell or decoration outside the grid, a number past its type's
// range, a water step below 0. Warned of, while the level plays as read: a
// number read from its leading digits, a default star time, a field too
// small or too large for the screen, no pump beside the start, star times
// out of order, a water step that never moves the water timer, a
// destructible starting, final or equipment pipe (play keeps those cells),
// shares, coins and decoration placements out of the ranges our levels
// keep, pipes the tape may bring that cannot be placed.
//
// The one gate before play: the level scene reads every level through
// load_checked_level and refuses one that breaks a rule; the level-check
// tool and the tests of the shipped levels use the same calls. Depends on
// the level description, the pipe rules and the water timer's step; changes
// nothing but the description it loads into.
#pragma once

#include "game/model/level_description.h"

#include <string>
#include <vector>

namespace game {

// The ranges our levels keep; outside them a level plays as read, with a
// warning for its author.
//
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
// The water timer's speed factor: slower barely starts the water, faster
// starts it before a pipe can be laid.
inline constexpr float LEVEL_MIN_WATER_STEP = 0.1f;
inline constexpr float LEVEL_MAX_WATER_STEP = 10.0f;
// Coins one cell may pay.
inline constexpr int LEVEL_MAX_CELL_MONEY = 10000;
// How far a decoration may sit from its cell's centre (pixels) and turn.
inline constexpr float LEVEL_MAX_DECOR_OFFSET = 50.0f;
inline constexpr float LEVEL_MAX_DECOR_ANGLE = 360.0f;

// The game's update rate: a water step that adds nothing to the timer in
// the shortest frame may add nothing in any.
inline constexpr int LEVEL_FRAMES_PER_SECOND = 60;

// A read level's refusals and warnings, one line each. The reader's
// problems are refusals, its warnings warnings.
struct LEVEL_CHECK
{
    std::vector<std::string> refusals;
    std::vector<std::string> warnings;
};
LEVEL_CHECK check_level(const gLevel_Description& description);

// The refusals alone: empty when play can take the level.
std::vector<std::string> level_breaches(const gLevel_Description& description);

// Reads level n into the description and checks it: empty when the level
// can be played, else every reason (a missing or damaged file gives the
// reader's note). A level with reasons must not be played.
std::vector<std::string> load_checked_level(gLevel_Description& description, int n);

}  // namespace game
