// Atlas composition and description.
#include "tools/artgen/atlas.h"

#include <algorithm>

namespace artgen {

namespace {

std::string xml_escape(const std::string& text)
{
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

}  // namespace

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
    std::vector<PackSize> sizes;
    for (const auto& p : pictures)
        sizes.push_back(PackSize{p.picture.width, p.picture.height});
    PackResult packed;
    if (!pack_smallest(sizes, max_side, gutter, packed, error))
        return false;
    out.page = Picture(packed.page_width, packed.page_height);
    out.places = packed.places;
    for (size_t i = 0; i < pictures.size(); ++i)
        blit_extruded(pictures[i].picture, packed.places[i].x, packed.places[i].y, gutter, out.page);
    return true;
}

std::string atlas_xml(const std::vector<NamedPicture>& pictures, const Atlas& atlas)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<images width=\"" +
                      std::to_string(atlas.page.width) + "\" height=\"" + std::to_string(atlas.page.height) + "\">\n";
    for (size_t i = 0; i < pictures.size(); ++i) {
        xml += "  <image id=\"" + xml_escape(pictures[i].id) + "\" aX=\"" + std::to_string(atlas.places[i].x) +
               "\" aY=\"" + std::to_string(atlas.places[i].y) + "\" aW=\"" + std::to_string(pictures[i].picture.width) +
               "\" aH=\"" + std::to_string(pictures[i].picture.height) + "\"/>\n";
    }
    xml += "</images>\n";
    return xml;
}

}  // namespace artgen
