// The repository's bridge to the renderer's textures.
#include "engine/SERVICE/repository_texture.h"

namespace KIX
{

KS_TEXTURE* repository_texture_from_bytes(const void*, int)
{
    return nullptr;
}

void repository_texture_release(KS_TEXTURE*) {}

KS_TEXTURE* repository_default_texture()
{
    return nullptr;
}

} // namespace KIX
