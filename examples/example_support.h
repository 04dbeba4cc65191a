// What the examples share: where their font is, how they read a file, how
// those on the game's generated data open its packs and texts, and how
// they give back their input hooks.
// The font is made by the font maker at build time (KIX_EXAMPLE_FONT_STEM);
// KIX_EXAMPLE_FONT=STEM in the environment picks another one.
#pragma once

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/SERVICE/repository.h"
#include "engine/core/callback.h"
#include "engine/platform/hooks.h"
#include "framework/font_manager.h"
#include "framework/strings.h"

namespace example {

// The path of the font's description and page without ".xml" / ".png";
// null when there is none.
inline const char* font_stem()
{
    if (const char* stem = std::getenv("KIX_EXAMPLE_FONT"))
        return stem;
#ifdef KIX_EXAMPLE_FONT_STEM
    return KIX_EXAMPLE_FONT_STEM;
#else
    return nullptr;
#endif
}

// The whole file, or nothing when it cannot be read.
inline std::vector<char> read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The generated data's packs: "xml", then every pack its resource list names.
inline void add_game_packs(KIX::KC_REPOSITORY& repository)
{
    repository.add_pack("xml", nullptr);
    if (pugi::xml_document* list = repository.get_xml("xml resource_list.xml")) {
        for (pugi::xml_node entry : list->document_element().children())
            repository.add_pack(entry.attribute("value").value(), nullptr);
        repository.release_xml(list);
    }
}

// The game's strings and fonts, from the packs add_game_packs opened.
inline void load_game_texts()
{
    KIX_GF::strings_load("xml strings.xml");
    KIX_GF::fGetFonts()->load("xml fonts.xml");
}

// Deletes the close, key and mouse hooks an example made and clears them.
inline void release_input_hooks()
{
    for (KIX::KS_CALLBACK** hook : {&KIX::g_on_close, &KIX::g_on_key_down, &KIX::g_on_key_up, &KIX::g_on_mouse_move}) {
        delete *hook;
        *hook = nullptr;
    }
}

}  // namespace example
