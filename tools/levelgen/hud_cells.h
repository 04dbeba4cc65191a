// The cells of a generated field that the level screen's HUD covers on the
// level's first screen (where its scroll-in ends) and its last (the far end
// of its scroll), at both layout widths: the pause button in the top left
// corner, the star gauge at the top centre and the money counter at the top
// right (data/hud/hud_pause.xml, hud_water_indicator.xml and
// data/hud_press_tape/hud_money.xml). The field stands where the game's
// field layout puts it. No route, fixed pipe or money cell may lie there;
// the all-levels layout test checks the same against the real windows.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace levelgen {

// One flag a cell, by y * width + x.
std::vector<bool> hud_cells(int width, int height, int scrolling);

}  // namespace levelgen
