// gFontManager: the font library. Loads every bitmap font that a font list
// ("xml fonts.xml" in the game) names, once, and hands the fonts out by
// name; windows, popups and start-up code take their KC_FONT from it rather
// than loading fonts themselves. fGetFonts() is the game's one library.
// Depends on the repository (lists, descriptions, glyph textures) and
// KC_FONT. It keeps one repository use of each glyph texture until
// release_textures; it never reloads a font by itself.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/PRIMITIVES/FONT/font.h"

namespace KIX_GF {

class gFontManager
{
public:
    // The text buffer every font is built with.
    static constexpr int FONT_BUFFER_SIZE = 600;

    gFontManager() = default;
    ~gFontManager();
    gFontManager(const gFontManager&) = delete;
    gFontManager& operator=(const gFontManager&) = delete;

    // Adds the fonts of a list document (root `fonts`, one element per font
    // with the attributes name, texture and xml); the first font of a name
    // wins. False only when the list is missing or has no `fonts`.
    bool load(const std::string& list_name);
    // The font of exactly that name, or null.
    KIX::KC_FONT* find(const std::string& name) const;
    // Hands every glyph texture back and collects garbage; the fonts stay
    // listed but must not be drawn afterwards. A second call does nothing.
    void release_textures();

    size_t size() const { return fonts_.size(); }

private:
    std::map<std::string, std::unique_ptr<KIX::KC_FONT>> fonts_;
    bool released_ = false;
};

// The game's font library, made on first use and kept to the end of the run.
gFontManager* fGetFonts();

}  // namespace KIX_GF
