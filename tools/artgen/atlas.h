// An atlas page: pictures packed by the packer, each picture's border
// pixels extruded into its gutter, and the XML description ("images" with the
// page's width, height and gutter, and one element per picture: id, aX, aY,
// aW, aH in pixels) that the game cuts its sprites by. Depends on the packer and Picture; reads no list.
#pragma once

#include "tools/artgen/packer.h"
#include "tools/artgen/picture.h"

#include <string>
#include <vector>

namespace artgen {

struct NamedPicture
{
    std::string id;
    Picture picture;
};

struct Atlas
{
    Picture page;
    std::vector<PackPlace> places;  // same order as the pictures
    int gutter = 0;                 // extruded border round every picture
};

// Packs the pictures into one page of least area (sides up to max_side).
bool build_atlas(const std::vector<NamedPicture>& pictures, int max_side, int gutter, Atlas& out, std::string& error);

// Copies the picture to (x, y) of the page and repeats its outermost pixels
// `gutter` pixels outwards (corners take the corner pixel).
void blit_extruded(const Picture& picture, int x, int y, int gutter, Picture& page);

// The XML description of the atlas, in the pictures' order.
std::string atlas_xml(const std::vector<NamedPicture>& pictures, const Atlas& atlas);

}  // namespace artgen
