// gFontStyle: reading a font style from XML attributes.
#include "framework/font_style.h"

#include "framework/font_manager.h"

namespace KIX_GF {

gFontStyle::gFontStyle(pugi::xml_node element, const gFontManager* fonts) { read(element, fonts); }

bool gFontStyle::read(pugi::xml_node element, const gFontManager* fonts)
{
    if (!element || fonts == nullptr)
        return false;
    // fntName is checked before anything is stored, which is what keeps a failed read from
    // changing the style.
    const pugi::xml_attribute name = element.attribute("fntName");
    if (!name)
        return false;
    font_name = name.value();
    // Colour and hot spot are optional; when absent, the earlier values (white and HS_MID on a
    // fresh style) stay.
    if (const pugi::xml_attribute c = element.attribute("fntColor"))
        color = KIX::color_from_hex(c.value());
    if (const pugi::xml_attribute spot = element.attribute("fntHotSpot"))
        hot_spot = hot_spot_by_name(spot.value());
    // find may build a waiting font now; the name stays stored even when null comes back.
    font = fonts->find(font_name);
    return font != nullptr;
}

}  // namespace KIX_GF
