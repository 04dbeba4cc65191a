// gSprite9: a resizable frame drawn from nine pictures: four corners that
// keep their size, four edges that stretch along one side and a middle that
// stretches both ways, laid out around the frame's centre. The corners give
// its smallest size. Built from nine file names or from an element with the
// attributes ul, up, ur, lt, mid, rt, dl, dn, dr. Depends on G_SPRITE.
// It does not tile the edges: their texture rectangles stay the whole
// picture unless an owner changes them.
#pragma once

#include <string>

#include <pugixml.hpp>

#include "engine/core/transform.h"
#include "framework/sprite.h"

namespace KIX_GF {

class gSprite9
{
public:
    // Indices of the parts, in the order they are kept and drawn.
    enum PART
    {
        UL = 0,  // upper-left corner
        UP,      // upper edge
        UR,      // upper-right corner
        RT,      // right edge
        DR,      // lower-right corner
        DN,      // lower edge
        DL,      // lower-left corner
        LT,      // left edge
        MID,     // middle
        PART_COUNT
    };

    gSprite9();
    // Files in the order ul, up, ur, lt, mid, rt, dl, dn, dr; an empty name
    // leaves that part without a picture.
    gSprite9(const std::string& ul, const std::string& up, const std::string& ur, const std::string& lt,
             const std::string& mid, const std::string& rt, const std::string& dl, const std::string& dn,
             const std::string& dr);
    explicit gSprite9(pugi::xml_node element);
    gSprite9(const gSprite9&) = delete;
    gSprite9& operator=(const gSprite9&) = delete;

    void read_xml(pugi::xml_node element);
    // Loads the nine pictures, measures the smallest size, takes it as the
    // size when none was set, and lays the parts out.
    void load_textures();
    void release_textures();
    // At least the smallest size the corners allow.
    void set_size(int width, int height);
    // The centre of the middle part.
    void set_position(float x, float y);
    void draw();

    float get_width() const { return width; }
    float get_height() const { return height; }
    float get_min_width() const { return min_width; }
    float get_min_height() const { return min_height; }
    KIX::KS_TRANSFORM3* get_transform() { return &transform; }
    G_SPRITE& part(PART which) { return parts[which]; }

private:
    void set_files(const std::string names[PART_COUNT]);
    void link_parts();
    void layout();
    void place();
    // Sizes of a part, 0 for a part without a picture.
    float part_width(PART which) const;
    float part_height(PART which) const;
    // The width of the first part that has a picture, 0 when neither has.
    float width_of(PART first, PART second) const;
    float height_of(PART first, PART second) const;
    // The corner columns and rows around the middle.
    float left_width() const { return width_of(UL, DL); }
    float right_width() const { return width_of(UR, DR); }
    float top_height() const { return height_of(UL, UR); }
    float bottom_height() const { return height_of(DL, DR); }

    KIX::KS_TRANSFORM3 transform;
    G_SPRITE parts[PART_COUNT];
    float width = -1.0f;
    float height = -1.0f;
    float min_width = -1.0f;
    float min_height = -1.0f;
};

}  // namespace KIX_GF
