// Texture atlas descriptions and the cut rule every atlas sprite of the game
// follows: an XML file (root `images`, one child per picture with the pixel
// rectangle aX, aY, aW, aH under its `id`) read as a plain file under the
// data root, and a quad on the atlas texture sized to the picture with its
// texture window shrunk by an inset so neighbours never bleed in.
// Depends on pugixml and KC_MESH; loads no texture itself.
#pragma once

#include <pugixml.hpp>

namespace KIX {
class KC_MESH;
}

namespace game {

// The description and texture of the game elements atlas.
inline constexpr const char* GAME_ELEMENTS_ATLAS_XML = "xml/atlas/game_elements_atlas.xml";
inline constexpr const char* GAME_ELEMENTS_ATLAS_TEXTURE = "graphics/main game_elements_atlas.png";
// The usual inset of a cut: 1/4096 of the texture on every side.
inline constexpr float ATLAS_INSET = 1.0f / 4096.0f;

// Parses the description file (path relative to the data root, which is the
// current folder). A missing or broken file leaves the document without
// `images`, so every lookup finds nothing; the result tells which.
bool atlas_load(pugi::xml_document& document, const char* path = GAME_ELEMENTS_ATLAS_XML);

// The first child of `images` whose `id` is exactly `id`; empty when none.
pugi::xml_node atlas_find(const pugi::xml_document& document, const char* id);

// The picture `id` of the description at `path` (relative to the data root),
// from a copy parsed once and kept for the run with an index by id. Pipe
// pieces and explosions are cut many times a frame (the completion preview
// reshapes a piece for every open connection) and a parse costs far more
// than the cut. The file is read again only when its size or time on disk
// changes; a missing or broken file gives empty pictures, as atlas_load.
pugi::xml_node atlas_image(const char* id, const char* path = GAME_ELEMENTS_ATLAS_XML);
// How many times atlas_image has parsed a description file (tests and
// benchmarks read it).
unsigned atlas_parse_count();
// A number of the picture (aX, aY, aW or aH) cut to whole pixels: 0 when
// missing, not a number or infinite, held inside the int range when too
// large for it.
int atlas_pixels(pugi::xml_node image, const char* name);

// Sizes a freshly built quad to the picture (aW x aH truncated to whole
// pixels), anchors it at its centre and sets its texture window to the
// picture's rectangle shrunk by `inset` (a fraction of the texture). An
// empty picture gives a zero-sized quad; a quad without a texture size
// keeps a zero window instead of dividing by nothing.
void atlas_cut(pugi::xml_node image, KIX::KC_MESH* sprite, float inset = ATLAS_INSET);

// The same cut with different insets across and down (fractions of the
// texture); the obstacle pieces use half a texel: 0.5 / width, 0.5 / height.
void atlas_cut_xy(pugi::xml_node image, KIX::KC_MESH* sprite, float inset_x, float inset_y);
void atlas_cut_half_texel(pugi::xml_node image, KIX::KC_MESH* sprite);

}  // namespace game
