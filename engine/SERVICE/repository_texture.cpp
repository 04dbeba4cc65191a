// The repository's bridge to the renderer's textures.
#include "engine/SERVICE/repository_texture.h"

#include "engine/platform/renderer.h"

namespace KIX {

KS_TEXTURE* repository_texture_from_bytes(const void* bytes, int size)
{
    // Without a renderer no texture is made and the caller gets null.
    return g_renderer ? g_renderer->create_texture_from_memory(bytes, size) : nullptr;
}

void repository_texture_release(KS_TEXTURE* texture)
{
    // A null texture and a missing renderer are both ignored, so whatever from_bytes returned can
    // be handed back here.
    if (g_renderer && texture)
        g_renderer->release_texture(texture);
}

KS_TEXTURE* repository_default_texture() { return g_renderer ? g_renderer->default_texture : nullptr; }

}  // namespace KIX
