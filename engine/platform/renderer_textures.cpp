// The renderer's textures: PNG bytes decoded into device textures, empty
// textures for pixel upload, the registry of live textures and the default
// texture handed out whenever a picture cannot be made.
#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/platform/message_box.h"
#include "engine/platform/renderer.h"
#include "engine/platform/texture_png.h"

namespace KIX {

KS_TEXTURE* KC_RENDERER::register_texture(KC_GPU_TEXTURE* gpu, int width, int height)
{
    auto* record = new KS_TEXTURE;
    record->texture = gpu;
    record->size = KS_VECTOR2I(width, height);
    texture_registry[gpu] = record;
    return record;
}

KS_TEXTURE* KC_RENDERER::texture_from_picture(bool decoded, int width, int height, const u32* pixels)
{
    // One call: the device copies the decoded words into its own storage.
    KC_GPU_TEXTURE* gpu = decoded && device ? device->create_texture_with_pixels(width, height, pixels) : nullptr;
    if (gpu)
        return register_texture(gpu, width, height);
    if (!default_texture) {
        show_message_box("defaultTexture not exist!!!", "error");
        return nullptr;
    }
    return default_texture;
}

KS_TEXTURE* KC_RENDERER::create_texture_from_memory(const void* bytes, int size)
{
    KS_PNG_PICTURE picture;
    picture.pixels.swap(decode_buffer);
    const bool decoded = png_decode(bytes, size, picture);
    KS_TEXTURE* texture = texture_from_picture(decoded, picture.width, picture.height, picture.pixels.data());
    // The texture holds the pixels now; the words are not kept with it. The
    // buffer waits for the next picture, and goes a few frames after the last.
    if (picture.pixels.capacity() * sizeof(u32) <= KEPT_DECODE_BYTES) {
        picture.pixels.swap(decode_buffer);
        give_back_countdown = std::max(give_back_countdown, GIVE_BACK_FRAMES);
    }
    return texture;
}

KS_TEXTURE* KC_RENDERER::create_texture_from_file(const char* file_name)
{
    std::vector<char> bytes;
    if (file_name) {
        std::ifstream file(file_name, std::ios::binary);
        if (file)
            bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    return create_texture_from_memory(bytes.data(), static_cast<int>(bytes.size()));
}

KS_TEXTURE* KC_RENDERER::create_texture(int width, int height)
{
    if (!device)
        return nullptr;
    KC_GPU_TEXTURE* gpu = device->create_texture(width, height, false);
    if (!gpu)
        return nullptr;
    return register_texture(gpu, width, height);
}

void* KC_RENDERER::lock_texture(KS_TEXTURE* texture)
{
    if (!texture || !texture->texture || !device)
        return nullptr;
    return device->lock_texture(texture->texture, texture_pitch);
}

bool KC_RENDERER::unlock_texture(KS_TEXTURE* texture)
{
    if (!texture || !texture->texture || !device)
        return false;
    return device->unlock_texture(texture->texture) == GPU_OK;
}

bool KC_RENDERER::upload_pixels(KS_TEXTURE* texture, const void* pixels)
{
    if (!pixels)
        return false;
    if (!texture || !texture->texture || !device)
        return false;
    return device->write_texture(texture->texture, texture->size.x, texture->size.y,
                                 static_cast<const std::uint32_t*>(pixels)) == GPU_OK;
}

void KC_RENDERER::release_texture(KS_TEXTURE* texture)
{
    if (!texture)
        return;
    if (default_texture && texture->texture == default_texture->texture)
        return;
    auto found = texture_registry.find(texture->texture);
    // A record this renderer did not make is not ours to free.
    if (found == texture_registry.end() || found->second != texture)
        return;
    if (current_texture == texture) {
        flush();
        current_texture = nullptr;
    }
    if (device)
        device->release_texture(texture->texture);
    texture_registry.erase(found);
    delete texture;
}

bool texture_upload_pixels(KS_TEXTURE* texture, const void* pixels)
{
    return g_renderer && g_renderer->upload_pixels(texture, pixels);
}

}  // namespace KIX
