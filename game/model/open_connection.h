// game::gOpen_Connection: one empty cell that a laid pipe opens toward, with
// the sides from which pipes face it. The field controller keeps a map of
// them (keys 1..n) and hands the view a copy to draw the marks. Plain data.
#pragma once

namespace game {

struct gOpen_Connection
{
    int x = 0;  // column of the empty cell
    int y = 0;  // row of the empty cell
    // Up, right, down, left (SIDE_UP..SIDE_LEFT): a pipe in the neighbour on
    // that side opens toward this cell.
    bool sides[4] = {false, false, false, false};
    bool glow = false;  // never set by the field; the view picks the glow itself
};

}  // namespace game
