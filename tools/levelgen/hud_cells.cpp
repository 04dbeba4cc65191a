#include "hud_cells.h"

namespace levelgen {

namespace {

constexpr int CELL = 50;
constexpr int SCREEN_HEIGHT = 768;
constexpr int PLAY_BOTTOM = 650;  // the bottom panel lies below

struct BOX
{
    double left, top, right, bottom;
};

// The HUD's pictures at the top of a screen of the width, as drawn (the
// money counter with room for four digits).
std::vector<BOX> hud_boxes(int screen)
{
    const double w = screen;
    return {
        {2, 2, 50, 50},                              // pause
        {w / 2 - 44, 1, w / 2 + 44, 49},             // gauge
        {0.9453 * w - 56, 15, 0.9453 * w + 38, 47},  // money: coin and amount
    };
}

// Boxes that only touch (a shared edge, or a pixel of rounding) do not
// cover each other.
bool overlaps(const BOX& a, const BOX& b)
{
    constexpr double SLACK = 1.0;
    return a.left < b.right - SLACK && b.left < a.right - SLACK && a.top < b.bottom - SLACK && b.top < a.bottom - SLACK;
}

}  // namespace

std::vector<bool> hud_cells(int width, int height, int scrolling)
{
    std::vector<bool> covered(static_cast<size_t>(width * height), false);
    const int pw = CELL * width, ph = CELL * height;
    for (int screen : {1024, 1366}) {
        // The field's top-left corner on its first and its last screen.
        std::vector<std::pair<int, int>> origins;
        if (scrolling == 1) {
            const int y = SCREEN_HEIGHT / 2 - ph / 2 - (SCREEN_HEIGHT - PLAY_BOTTOM) / 2;
            origins = {{0, y}, {pw <= screen ? 0 : screen - pw, y}};
        } else {
            const int x = screen / 2 - pw / 2;
            origins = {{x, 610 - ph}, {x, ph <= 750 ? 610 - ph : 0}};
        }
        for (const auto& [ox, oy] : origins)
            for (int y = 0; y < height; ++y)
                for (int x = 0; x < width; ++x) {
                    const BOX cell{double(ox + CELL * x), double(oy + CELL * y), double(ox + CELL * x + CELL),
                                   double(oy + CELL * y + CELL)};
                    const double cx = cell.left + CELL / 2, cy = cell.top + CELL / 2;
                    if (cx < 0 || cx > screen || cy < 0 || cy > PLAY_BOTTOM)
                        continue;
                    for (const BOX& hud : hud_boxes(screen))
                        if (overlaps(cell, hud))
                            covered[static_cast<size_t>(y * width + x)] = true;
                }
    }
    return covered;
}

}  // namespace levelgen
