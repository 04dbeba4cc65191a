// gFontManager: reading the font list and handing fonts out by name.
#include "framework/font_manager.h"

#include <pugixml.hpp>

#include <algorithm>

#include "engine/SERVICE/repository.h"

namespace KIX_GF {

using namespace KIX;

gFontManager::~gFontManager() = default;

bool gFontManager::load(const std::string& list_name, bool at_first_use)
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
        if (!name || !texture || !description)
            continue;
        const std::string key = name.value();
        const Declared declared{texture.value(), description.value()};
        const auto failed = failed_.find(key);
        if (fonts_.count(key) != 0 || (failed != failed_.end() && failed->second.count(declared.description) != 0))
            continue;
        std::vector<Declared>& entries = waiting_[key];
        const bool known = std::any_of(entries.begin(), entries.end(), [&](const Declared& d) {
            return d.texture == declared.texture && d.description == declared.description;
        });
        if (!known)
            entries.push_back(declared);
        released_ = false;
        if (!at_first_use)
            make(key);
    }
    g_repository->release_xml(list);
    return true;
}

KC_FONT* gFontManager::make(const std::string& name) const
{
    const auto it = waiting_.find(name);
    if (it == waiting_.end() || g_repository == nullptr)
        return nullptr;
    const std::vector<Declared> entries = std::move(it->second);
    waiting_.erase(it);
    for (const Declared& declared : entries) {
        pugi::xml_document* glyphs = g_repository->get_xml(declared.description.c_str());
        if (glyphs == nullptr) {
            failed_[name].insert(declared.description);
            continue;
        }
        // A missing picture gives the default texture: the font still lays
        // text out, drawn with the stand-in.
        KS_TEXTURE* page = g_repository->get_texture(declared.texture.c_str());
        auto font = std::make_unique<KC_FONT>(glyphs->child("font"), page, FONT_BUFFER_SIZE);
        g_repository->release_xml(glyphs);
        KC_FONT* made = font.get();
        fonts_.emplace(name, std::move(font));
        return made;
    }
    return nullptr;
}

bool gFontManager::make_next()
{
    if (waiting_.empty())
        return false;
    // A copy: building the font erases the name it was waiting under.
    const std::string name = waiting_.begin()->first;
    make(name);
    return true;
}

KC_FONT* gFontManager::find(const std::string& name) const
{
    const auto it = fonts_.find(name);
    return it != fonts_.end() ? it->second.get() : make(name);
}

void gFontManager::release_textures()
{
    // The repository counts uses: giving a texture back twice would take a
    // use that belongs to someone else.
    if (released_ || g_repository == nullptr)
        return;
    released_ = true;
    // A font not built yet is not built after the textures went back.
    waiting_.clear();
    for (const auto& [name, font] : fonts_)
        g_repository->release_texture(font->get_texture());
    g_repository->collect_garbage();
}

void gFontManager::clear()
{
    release_textures();
    fonts_.clear();
    waiting_.clear();
    failed_.clear();
    released_ = false;
}

gFontManager* fGetFonts()
{
    static gFontManager fonts;
    return &fonts;
}

}  // namespace KIX_GF
