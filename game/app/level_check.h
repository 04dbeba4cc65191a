// The rules a level must keep for the game's algorithms to work: cells in
// the grid, multi-cell pieces whole, one starting and one final pipe with
// pump equipment beside the start, nothing vital destructible, sensible
// star times and water speed, only placeable pipes on the tape, and a field
// that fits the screen for the way it scrolls.
//
// Used by the level-check tool and by whatever makes levels. Depends on the
// level description and the pipe rules; changes nothing.
#pragma once

#include "game/app/level_description.h"

#include <string>
#include <vector>

namespace game {

// Widest field (cells) that fits the screen when the field scrolls up or
// down, and highest when it scrolls sideways (the playing area is 650 px).
inline constexpr int LEVEL_MAX_SCREEN_COLUMNS = 1024 / 50;
inline constexpr int LEVEL_MAX_SCREEN_ROWS = 650 / 50;

// Every breach of the rules in a read level, one line each; empty when the
// level keeps them all. The reader's own notes count as breaches.
std::vector<std::string> level_breaches(const gLevel_Description& description);

}  // namespace game
