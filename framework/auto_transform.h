// gAutoTransform: a KS_TRANSFORM3 whose position can be given as fractions
// of the current screen size (auto_x, auto_y), so windows keep their place
// on either screen width. Usable wherever a KS_TRANSFORM3 is, also as a
// parent. Depends on the core transform, pugixml and screen_size.h. It does
// not follow later size changes by itself: the owner re-applies the fractions.
#pragma once

#include <pugixml.hpp>

#include "engine/core/transform.h"

namespace KIX_GF {

class gAutoTransform : public KIX::KS_TRANSFORM3
{
public:
    gAutoTransform() = default;
    explicit gAutoTransform(pugi::xml_node element);

    // The element's text as a transform (position, pivot, rotation, scale);
    // then the attributes auto_x and auto_y, when present, place x and y as
    // fractions of the current screen width and height.
    void read(pugi::xml_node element);
    void set_relative(float fx, float fy);
    // Sets the transform's parent link; a null transform is left alone.
    static void set_parent(KIX::KS_TRANSFORM3* transform, const KIX::KS_TRANSFORM3* parent);

    float auto_x = 0.0f;  // 0 = not relative
    float auto_y = 0.0f;
};

}  // namespace KIX_GF
