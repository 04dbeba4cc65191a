// The boxes of the level screen as the player sees them: the starting and
// the final pipe's cells, the pump and the collar round the start (from the
// field), each HUD and bottom-panel window as the union of its shown
// pictures (from the windows' controls and their quads, anchors and scales
// included), and the pieces on the belt. Used by the tests that lay out
// every level's start screen and by the pictures of the level screen.
// Depends on the running level scene; main thread only.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace game {
class CScene_Level;
}

namespace e2e {

struct Screen_Box
{
    std::string name;
    float left = 0.0f, top = 0.0f, right = 0.0f, bottom = 0.0f;

    bool overlaps(const Screen_Box& o) const
    {
        // Boxes that only touch (a shared edge, or a pixel of rounding) do
        // not cover each other.
        constexpr float SLACK = 1.0f;
        return left < o.right - SLACK && o.left < right - SLACK && top < o.bottom - SLACK && o.top < bottom - SLACK;
    }
    bool inside(float width, float height) const
    {
        constexpr float SLACK = 1.0f;
        return left >= -SLACK && top >= -SLACK && right <= width + SLACK && bottom <= height + SLACK;
    }
    std::string text() const;
};

// The field's boxes: "start", "pump", the collar drawn round the start
// ("pump frame") and, when its centre lies on the screen above the bottom
// panel, "final".
std::vector<Screen_Box> field_boxes(game::CScene_Level& scene);

// One box per open HUD or bottom-panel window that the player reads or
// clicks, of its shown pictures: the bonus markers only while one stands
// by a cell (parked, they are hidden); the shelf behind the bottom panel,
// the tutorial's hint card and the hidden inscription are left out. The
// bottom panel's windows (tape, press) only with_bottom_panel.
std::vector<Screen_Box> window_boxes(game::CScene_Level& scene, bool with_bottom_panel = true);

// The cells a player must see or lay, where their centres lie on the
// screen above the bottom panel: the starting and final pipes, the pipes
// the level lays itself, every cell of its pumps and bonus equipment, the
// money cells not yet paid and the cells of the given routes (each cell as
// column, row).
std::vector<Screen_Box> needed_cell_boxes(game::CScene_Level& scene, const std::vector<std::pair<int, int>>& routes);

// Every window over the part of one of those cells above the bottom panel,
// one line each ("window [box] over cell (x,y) [box]"); the bottom panel's
// windows only with_bottom_panel.
std::vector<std::string> covered_cell_list(game::CScene_Level& scene, const std::vector<std::pair<int, int>>& routes,
                                           bool with_bottom_panel = true);
// The same joined ("" when none).
std::string covered_cells(game::CScene_Level& scene, const std::vector<std::pair<int, int>>& routes);

// Every piece on the belt not whole on the belt's picture (the tape panel's
// image 2 as drawn) or over a neighbour ("" when none).
std::string belt_faults(game::CScene_Level& scene);

// Every fault of the level screen's layout ("" when none): a box not whole
// on the screen, two windows over each other, a window over a field box.
std::string layout_faults(game::CScene_Level& scene, int width, int height);

}  // namespace e2e
