// gAutoTransform: reading from XML and relative placement.
#include "framework/auto_transform.h"

#include "framework/screen_size.h"

namespace KIX_GF {

gAutoTransform::gAutoTransform(pugi::xml_node element) { read(element); }

// by_str parses the text first; auto_x and auto_y then override only their coordinate. Example:
// auto_x="0.5" on a screen 1366 wide gives x 683. A missing attribute leaves both the fraction and
// the parsed coordinate as they were.
void gAutoTransform::read(pugi::xml_node element)
{
    by_str(element.child_value());
    if (pugi::xml_attribute ax = element.attribute("auto_x")) {
        auto_x = ax.as_float();
        pos.x = auto_x * static_cast<float>(screen_width());
    }
    if (pugi::xml_attribute ay = element.attribute("auto_y")) {
        auto_y = ay.as_float();
        pos.y = auto_y * static_cast<float>(screen_height());
    }
}

// Uses the screen size at the time of the call; the stored fractions let the owner place the
// transform again after the width changes.
void gAutoTransform::set_relative(float fx, float fy)
{
    auto_x = fx;
    auto_y = fy;
    pos.x = fx * static_cast<float>(screen_width());
    pos.y = fy * static_cast<float>(screen_height());
}

void gAutoTransform::set_parent(KIX::KS_TRANSFORM3* transform, const KIX::KS_TRANSFORM3* parent)
{
    if (transform != nullptr)
        transform->parent = parent;
}

}  // namespace KIX_GF
