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
#include <set>
#include <string>
#include <vector>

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
    // that can be read wins: an entry whose description is missing leaves
    // the name free for a later entry. False only when the list is missing or has no `fonts`. With
    // at_first_use the fonts are only declared: each is built when it is
    // first asked for, or by make_next, so a start builds only what it draws.
    bool load(const std::string& list_name, bool at_first_use = false);
    // The font of exactly that name (built now if it was waiting), or null.
    KIX::KC_FONT* find(const std::string& name) const;
    // Builds one declared font not built yet; false when none was left.
    bool make_next();
    // Hands every glyph texture back and collects garbage; the fonts stay
    // listed but must not be drawn afterwards. A second call does nothing.
    void release_textures();
    // Back to an empty library, as made: the textures given back first
    // (unless they went already), every font, declaration and failure
    // forgotten. A font handed out before must not be used afterwards.
    void clear();

    // The fonts built so far, and those declared but not built yet.
    size_t size() const { return fonts_.size(); }
    size_t waiting() const { return waiting_.size(); }  // names, not entries

private:
    // Where a declared font's picture and description are.
    struct Declared
    {
        std::string texture;
        std::string description;
    };

    // The font built from the first of the name's entries whose description
    // can be read, or null (and nothing kept) when none can.
    KIX::KC_FONT* make(const std::string& name) const;

    // Built on first use from const lookups.
    mutable std::map<std::string, std::unique_ptr<KIX::KC_FONT>> fonts_;
    // Every entry of a name not built yet, in list order: an unreadable one
    // leaves the name to the next.
    mutable std::map<std::string, std::vector<Declared>> waiting_;
    // The descriptions of a name that turned out unreadable: never read
    // twice, but a later entry of the name with another one is still tried.
    mutable std::map<std::string, std::set<std::string>> failed_;
    bool released_ = false;
};

// The game's font library, made on first use and kept to the end of the run.
gFontManager* fGetFonts();

}  // namespace KIX_GF
