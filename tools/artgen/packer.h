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
    int page_height = 0;            // the rows the slots use, gutters included
    std::vector<PackPlace> places;  // top-left corner of each picture itself (inside its slot), input order
};

// Shelf packing into a page of the given width: pictures taken tallest
// first (then widest, then by input order). Each goes under the first
// column of a shelf that is wide enough and has the rows left (so short
// pictures stack in the height a tall one opened), else beside the last
// column of the first shelf with room, else on a new shelf. The page is as
// high as the shelves: the renderer takes textures of any size, so nothing
// is rounded up to a power of two. Fails when a slot is wider than the page
// or the page would pass max_height.
bool pack_shelves(const std::vector<PackSize>& sizes, int page_width, int max_height, int gutter, PackResult& out,
                  std::string& error);

// The widths pack_smallest tries are multiples of this.
inline constexpr int PAGE_WIDTH_STEP = 4;

// Tries every width from the widest slot to max_side (in steps of
// PAGE_WIDTH_STEP), trims each page to the columns it uses and keeps the page
// of least area (on a tie, the squarer one).
bool pack_smallest(const std::vector<PackSize>& sizes, int max_side, int gutter, PackResult& out, std::string& error);

// The page width the placed slots reach (at least 1).
int used_width(const std::vector<PackSize>& sizes, const PackResult& packed, int gutter);

}  // namespace artgen
