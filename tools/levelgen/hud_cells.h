// The level screen's HUD as the generator sees it: the boxes its windows
// cover at each layout width, read from their descriptions in a built data
// root (the HUD list "xml/Game HUDwindows.xml", the windows it names, their
// pictures and fonts; the bottom panel's windows stand below the field),
// and the cells of a generated field that one of those boxes can lie
// over at any view the field's scroll reaches. Nothing a player must see or
// lay goes on such a cell; the all-levels layout test checks the same with
// the real windows, at every view play rests on.
//
// The reader takes what the windows show in play and where they rest: a
// window's point (in pixels or as a fraction of the screen), each visible
// control's POSITION or TRANSFORM (position and scale; TRANSFORM_1366 and
// the like for one width) below it, a picture's
// size from its PNG (a five-state button is one fifth of its picture), and
// a label as four digits of its font. It leaves out what does not stand
// over the field during play: the trophy pop-up, the tutorial's card, the
// shelf behind the bottom panel, and the gauge's fills and needle, which
// turn inside its dial.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace levelgen {

struct HUD_BOX
{
    std::string window;
    double left = 0, top = 0, right = 0, bottom = 0;
};

// The boxes by screen width (1024 and 1366); none: nothing is kept free.
struct HUD_LAYOUT
{
    std::map<int, std::vector<HUD_BOX>> boxes;
};

// Empty on success, else why the descriptions could not be read.
std::string read_hud_layout(const std::filesystem::path& data_root, HUD_LAYOUT& out);

// One flag a cell, by y * width + x: a HUD box lies over the cell at some
// view between the level's first screen and its last, at either width.
std::vector<bool> hud_cells(int width, int height, int scrolling, const HUD_LAYOUT& hud);

}  // namespace levelgen
