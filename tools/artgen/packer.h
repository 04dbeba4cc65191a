// Rectangle packing for texture atlases. Pure arithmetic: no pictures, no
// files. Every rectangle gets a slot `gutter` pixels larger on each side, so
// the atlas can extrude each picture's edge into it and a filtered sample at
// the edge never reaches a neighbour. Deterministic: the same sizes give the
// same places.
#pragma once

#include <string>
#include <vector>

namespace artgen {

struct PackSize
{
    int width = 0;
    int height = 0;
};

struct PackPlace
{
    int x = 0;
    int y = 0;
};

struct PackResult
{
    int page_width = 0;
    int page_height = 0;            // a power of two, at least the used height
    std::vector<PackPlace> places;  // top-left corner of each picture itself (inside its slot), input order
};

// Shelf packing into a page of the given width: pictures taken tallest
// first (then widest, then by input order), each put on the first shelf with
// room, else on a new shelf. Fails when a slot is wider than the page or the
// page would pass max_height.
bool pack_shelves(const std::vector<PackSize>& sizes, int page_width, int max_height, int gutter, PackResult& out,
                  std::string& error);

// Tries every power-of-two width from 64 to max_side and keeps the page of
// least area (on a tie, the squarer one).
bool pack_smallest(const std::vector<PackSize>& sizes, int max_side, int gutter, PackResult& out, std::string& error);

int next_power_of_two(int value);

}  // namespace artgen
