// game::gElement_Sprite: one picture of the field, a KC_MESH on an atlas
// texture together with the id it was cut by. It holds one use of its
// texture in the repository and gives it back when destroyed. The view owns
// its element sprites; the passes position, turn and colour them.
#pragma once

#include <pugixml.hpp>

#include <string>

namespace KIX {
class KC_MESH;
}

namespace game {

class gElement_Sprite
{
public:
    // Builds the quad on `texture` (a repository resource name); `id` is
    // kept for recording only.
    gElement_Sprite(const char* texture, std::string id);
    ~gElement_Sprite();
    gElement_Sprite(const gElement_Sprite&) = delete;
    gElement_Sprite& operator=(const gElement_Sprite&) = delete;

    KIX::KC_MESH* mesh = nullptr;
    std::string id;
};

// Builds a sprite on `texture` and cuts it from the image of `id` in
// `atlas` with the usual 1/4096 inset.
gElement_Sprite* cut_element(const pugi::xml_document& atlas, const char* texture, const std::string& id);

}  // namespace game
