// gSprite9: measuring and laying out the nine parts (see the header).
#include "framework/sprite9.h"

#include <algorithm>

#include "engine/platform/render_state.h"

namespace KIX_GF {

using namespace KIX;

namespace {

// Attribute names in the order of the file-name constructor.
const char* const kAttributes[gSprite9::PART_COUNT] = {"ul", "up", "ur", "lt", "mid", "rt", "dl", "dn", "dr"};
// Maps each attribute index to its part index, because the parts are kept in PART order (around
// the frame, middle last) and not in attribute order; e.g. attribute 3, "lt", goes to LT, index 7.
const gSprite9::PART kAttributeParts[gSprite9::PART_COUNT] = {gSprite9::UL, gSprite9::UP,  gSprite9::UR,
                                                              gSprite9::LT, gSprite9::MID, gSprite9::RT,
                                                              gSprite9::DL, gSprite9::DN,  gSprite9::DR};

}  // namespace

gSprite9::gSprite9() { link_parts(); }

gSprite9::gSprite9(const std::string& ul, const std::string& up, const std::string& ur, const std::string& lt,
                   const std::string& mid, const std::string& rt, const std::string& dl, const std::string& dn,
                   const std::string& dr)
{
    // Kept in attribute order so set_files can map each name through kAttributeParts.
    const std::string names[PART_COUNT] = {ul, up, ur, lt, mid, rt, dl, dn, dr};
    set_files(names);
    link_parts();
}

gSprite9::gSprite9(pugi::xml_node element)
{
    // A missing attribute reads as an empty value, which leaves that part without a picture.
    read_xml(element);
    link_parts();
}

void gSprite9::read_xml(pugi::xml_node element)
{
    std::string names[PART_COUNT];
    for (int i = 0; i < PART_COUNT; ++i)
        names[i] = element.attribute(kAttributes[i]).value();
    set_files(names);
}

// names[] in attribute order.
void gSprite9::set_files(const std::string names[PART_COUNT])
{
    // An empty name is skipped, so the part keeps whatever file it had before.
    for (int i = 0; i < PART_COUNT; ++i)
        if (!names[i].empty())
            parts[kAttributeParts[i]].set_file(names[i]);
}

void gSprite9::link_parts()
{
    // Every part hangs from the frame's transform, so set_position moves all nine together.
    for (G_SPRITE& p : parts)
        p.get_transform()->parent = &transform;
    // Each edge wraps its texture along the side it stretches, and the middle wraps both ways.
    parts[UP].set_address(ADDRESS_WRAP_U);
    parts[DN].set_address(ADDRESS_WRAP_U);
    parts[LT].set_address(ADDRESS_WRAP_V);
    parts[RT].set_address(ADDRESS_WRAP_V);
    parts[MID].set_address(ADDRESS_WRAP);
}

// A part without a picture counts as 0, so a missing corner adds nothing to the smallest size.
float gSprite9::part_width(PART which) const { return parts[which].is_loaded() ? parts[which].get_width() : 0.0f; }

float gSprite9::part_height(PART which) const { return parts[which].is_loaded() ? parts[which].get_height() : 0.0f; }

float gSprite9::width_of(PART first, PART second) const
{
    // Falls back to the second part; e.g. with UL missing and DL 12 wide, left_width is 12.
    return parts[first].is_loaded() ? part_width(first) : part_width(second);
}

float gSprite9::height_of(PART first, PART second) const
{
    return parts[first].is_loaded() ? part_height(first) : part_height(second);
}

void gSprite9::load_textures()
{
    for (G_SPRITE& p : parts)
        p.load_texture();
    // E.g. corner columns 16 and 16 wide give a min_width of 32. A size set before this call is
    // kept as it is, even below the minimum; -1 means no size was set.
    min_width = left_width() + right_width();
    min_height = top_height() + bottom_height();
    if (width == -1.0f)
        width = min_width;
    if (height == -1.0f)
        height = min_height;
    layout();
}

void gSprite9::release_textures()
{
    for (G_SPRITE& p : parts)
        p.release_texture();
}

void gSprite9::set_size(int w, int h)
{
    // Clamps to the minimum, e.g. min_width 32 and w 20 give 32. Before load_textures the minimum
    // is still -1, so any size passes.
    width = std::max(min_width, static_cast<float>(w));
    height = std::max(min_height, static_cast<float>(h));
    layout();
}

void gSprite9::set_position(float x, float y) { transform.set_position(x, y, 0.0f); }

void gSprite9::layout()
{
    // Never below 0, also for a size set before the corners were measured.
    const float cw = std::max(0.0f, width - left_width() - right_width());
    // E.g. height 100 with top and bottom rows of 16 gives a middle 68 high.
    const float ch = std::max(0.0f, height - top_height() - bottom_height());
    // Only the middle and the edges are resized; the corners keep their picture size.
    parts[MID].set_size(cw, ch);
    parts[UP].set_width(cw);
    parts[DN].set_width(cw);
    parts[LT].set_height(ch);
    parts[RT].set_height(ch);
    // Placing comes after sizing, since the offsets come from the middle's size.
    place();
}

void gSprite9::place()
{
    // Middle width, taken from the upper or then the lower edge when the middle has no picture; 0
    // when none of the three has one.
    float a = 0.0f;
    if (parts[MID].is_loaded())
        a = part_width(MID);
    else if (parts[UP].is_loaded())
        a = part_width(UP);
    else if (parts[DN].is_loaded())
        a = part_width(DN);
    // Middle height, falling back to the left and then the right edge.
    float b = 0.0f;
    if (parts[MID].is_loaded())
        b = part_height(MID);
    else if (parts[LT].is_loaded())
        b = part_height(LT);
    else if (parts[RT].is_loaded())
        b = part_height(RT);
    // Half sizes, e.g. a middle 68 wide gives c = 34, so UL's lower-right corner sits 34 left of
    // the frame's centre.
    const float c = a / 2.0f;
    const float d = b / 2.0f;
    // A positive offset moves a part left and up: each edge touches the
    // middle's side, each corner the middle's corner.
    parts[MID].set_hot_spot(HS_MID, 0.0f, 0.0f);
    parts[UL].set_hot_spot(HS_DR, c, d);
    parts[UP].set_hot_spot(HS_MD, 0.0f, d);
    parts[UR].set_hot_spot(HS_DL, -c, d);
    parts[LT].set_hot_spot(HS_MR, c, 0.0f);
    parts[RT].set_hot_spot(HS_ML, -c, 0.0f);
    parts[DL].set_hot_spot(HS_UR, c, -d);
    parts[DN].set_hot_spot(HS_MU, 0.0f, -d);
    parts[DR].set_hot_spot(HS_UL, -c, -d);
}

void gSprite9::draw()
{
    // Parts without a picture are skipped.
    for (G_SPRITE& p : parts)
        if (p.is_loaded())
            p.draw();
}

}  // namespace KIX_GF
