// Atlas composition and description.
#include "tools/artgen/atlas.h"

#include <pugixml.hpp>

#include <algorithm>
#include <sstream>

namespace artgen {

// Each page pixel in the picture's rectangle, grown by gutter on every side, copies the picture
// pixel at its clamped coordinate. So ring pixels repeat the nearest edge pixel and corners repeat
// the corner pixel. Pixels off the page are skipped. Example: with gutter 2 and the picture at
// (10, 10), page pixel (8, 8) takes picture pixel (0, 0).
void blit_extruded(const Picture& picture, int x, int y, int gutter, Picture& page)
{
    for (int dy = -gutter; dy < picture.height + gutter; ++dy) {
        const int py = y + dy;
        if (py < 0 || py >= page.height)
            continue;
        const int sy = std::clamp(dy, 0, picture.height - 1);
        for (int dx = -gutter; dx < picture.width + gutter; ++dx) {
            const int px = x + dx;
            if (px < 0 || px >= page.width)
                continue;
            page.at(px, py) = picture.at(std::clamp(dx, 0, picture.width - 1), sy);
        }
    }
}

bool build_atlas(const std::vector<NamedPicture>& pictures, int max_side, int gutter, Atlas& out, std::string& error)
{
    // Sizes go in the pictures' order, and places[i] is then used for pictures[i], so the order
    // must not change. The gutter is handed to the packer along with the sizes.
    std::vector<PackSize> sizes;
    for (const auto& p : pictures)
        sizes.push_back(PackSize{p.picture.width, p.picture.height});
    PackResult packed;
    if (!pack_smallest(sizes, max_side, gutter, packed, error))
        return false;
    // A new page of the packed size replaces any earlier one before the pictures are copied in.
    out.page = Picture(packed.page_width, packed.page_height);
    out.places = packed.places;
    out.gutter = gutter;
    for (size_t i = 0; i < pictures.size(); ++i)
        blit_extruded(pictures[i].picture, packed.places[i].x, packed.places[i].y, gutter, out.page);
    return true;
}

// aX and aY come from the places, matched by index, so this needs the same picture vector
// build_atlas was given. aW and aH are the picture's own size, without its gutter.
std::string atlas_xml(const std::vector<NamedPicture>& pictures, const Atlas& atlas)
{
    pugi::xml_document document;
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    pugi::xml_node images = document.append_child("images");
    images.append_attribute("width") = atlas.page.width;
    images.append_attribute("height") = atlas.page.height;
    images.append_attribute("gutter") = atlas.gutter;
    for (size_t i = 0; i < pictures.size(); ++i) {
        pugi::xml_node image = images.append_child("image");
        image.append_attribute("id") = pictures[i].id.c_str();
        image.append_attribute("aX") = atlas.places[i].x;
        image.append_attribute("aY") = atlas.places[i].y;
        image.append_attribute("aW") = pictures[i].picture.width;
        image.append_attribute("aH") = pictures[i].picture.height;
    }
    std::ostringstream xml;
    // The text is indented by two spaces and written as UTF-8 after the declaration added above.
    document.save(xml, "  ", pugi::format_indent, pugi::encoding_utf8);
    return xml.str();
}

}  // namespace artgen
