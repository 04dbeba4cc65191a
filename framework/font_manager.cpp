// gFontManager: reading the font list and handing fonts out by name.
#include "framework/font_manager.h"

#include <pugixml.hpp>

#include "engine/SERVICE/repository.h"

namespace KIX_GF {

using namespace KIX;

gFontManager::~gFontManager() = default;

bool gFontManager::load(const std::string& list_name)
{
    if (g_repository == nullptr)
        return false;
    pugi::xml_document* list = g_repository->get_xml(list_name.c_str());
    if (list == nullptr)
        return false;
    const pugi::xml_node fonts = list->child("fonts");
    if (!fonts) {
        g_repository->release_xml(list);
        return false;
    }
    for (pugi::xml_node entry = fonts.first_child(); entry; entry = entry.next_sibling()) {
        if (entry.type() != pugi::node_element)
            continue;
        const pugi::xml_attribute name = entry.attribute("name");
        const pugi::xml_attribute texture = entry.attribute("texture");
        const pugi::xml_attribute description = entry.attribute("xml");
        if (!name || !texture || !description || fonts_.count(name.value()) != 0)
            continue;
        pugi::xml_document* glyphs = g_repository->get_xml(description.value());
        if (glyphs == nullptr)
            continue;
        // A missing picture gives the default texture: the font still lays
        // text out, drawn with the stand-in.
        KS_TEXTURE* page = g_repository->get_texture(texture.value());
        auto font = std::make_unique<KC_FONT>(glyphs->child("font"), page, FONT_BUFFER_SIZE);
        g_repository->release_xml(glyphs);
        fonts_.emplace(name.value(), std::move(font));
        released_ = false;
    }
    g_repository->release_xml(list);
    return true;
}

KC_FONT* gFontManager::find(const std::string& name) const
{
    const auto it = fonts_.find(name);
    return it != fonts_.end() ? it->second.get() : nullptr;
}

void gFontManager::release_textures()
{
    // The repository counts uses: giving a texture back twice would take a
    // use that belongs to someone else.
    if (released_ || g_repository == nullptr)
        return;
    released_ = true;
    for (const auto& [name, font] : fonts_)
        g_repository->release_texture(font->get_texture());
    g_repository->collect_garbage();
}

gFontManager* fGetFonts()
{
    static gFontManager fonts;
    return &fonts;
}

}  // namespace KIX_GF
