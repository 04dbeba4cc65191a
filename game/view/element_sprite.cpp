// Element sprites: build, cut, release.
#include "game/view/element_sprite.h"

#include "engine/PRIMITIVES/mesh.h"
#include "engine/SERVICE/repository.h"
#include "game/view/atlas_cut.h"

namespace game {

gElement_Sprite::gElement_Sprite(const char* texture, std::string id_) : id(std::move(id_))
{
    // Without a repository the mesh is built on a null texture, and the destructor then has
    // nothing to give back.
    KIX::KS_TEXTURE* t = KIX::g_repository ? KIX::g_repository->get_texture(texture) : nullptr;
    mesh = new KIX::KC_MESH(t, nullptr);
}

gElement_Sprite::~gElement_Sprite()
{
    // The texture is checked first, so a null texture is never handed back to the repository.
    if (mesh && mesh->get_texture() && KIX::g_repository)
        KIX::g_repository->release_texture(mesh->get_texture());
    delete mesh;
}

gElement_Sprite* cut_element(const pugi::xml_document& atlas, const char* texture, const std::string& id)
{
    auto* sprite = new gElement_Sprite(texture, id);
    // The caller owns the returned sprite and must delete it to return its texture use.
    atlas_cut(atlas_find(atlas, id.c_str()), sprite->mesh);
    return sprite;
}

}  // namespace game
