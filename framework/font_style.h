// gFontStyle: a font of the library named in XML attributes (fntName,
// fntColor, fntHotSpot), with its colour and hot spot. Depends on the font
// library and the hot-spot keywords of sprite.h. It owns nothing: the font
// belongs to the library.
#pragma once

#include <string>

#include <pugixml.hpp>

#include "engine/core/color.h"
#include "framework/sprite.h"

namespace KIX {
class KC_FONT;
}

namespace KIX_GF {

class gFontManager;

class gFontStyle
{
public:
    gFontStyle() = default;
    gFontStyle(pugi::xml_node element, const gFontManager* fonts);

    // False (and nothing changed) without an element, a library or fntName;
    // otherwise stores the name, colour and hot spot and answers whether the
    // library holds that font.
    bool read(pugi::xml_node element, const gFontManager* fonts);

    KIX::KC_FONT* font = nullptr;
    std::string font_name;
    KIX::KS_COLOR color;  // opaque white
    unsigned hot_spot = HS_MID;
};

}  // namespace KIX_GF
