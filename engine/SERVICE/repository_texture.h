// The repository's narrow bridge to the renderer's textures.
//
// Depends on the renderer (g_renderer). Does nothing without a renderer:
// textures then come out null, and releases are ignored.
#pragma once

namespace KIX {

struct KS_TEXTURE;

// A texture from image bytes; the default texture when they are no image.
KS_TEXTURE* repository_texture_from_bytes(const void* bytes, int size);
// Gives a texture back to the renderer (never the default texture).
void repository_texture_release(KS_TEXTURE* texture);
// The renderer's default texture, or null without a renderer.
KS_TEXTURE* repository_default_texture();

}  // namespace KIX
