// The renderer's textures: PNG bytes decoded into device textures, empty
// textures for pixel upload, the registry of live textures and the default
// texture handed out whenever a picture cannot be made.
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
    KC_GPU_TEXTURE* gpu = decoded && device ? device->create_texture(width, height, false) : nullptr;
    if (gpu) {
        int pitch = 0;
        auto* bits = static_cast<std::uint8_t*>(device->lock_texture(gpu, pitch));
        bool filled = bits != nullptr;
        if (bits) {
            for (int row = 0; row < height; ++row)
                std::memcpy(bits + static_cast<size_t>(row) * pitch, pixels + static_cast<size_t>(row) * width,
                            static_cast<size_t>(width) * 4);
        }
        filled = filled && device->unlock_texture(gpu) == GPU_OK;
        if (filled)
            return register_texture(gpu, width, height);
        device->release_texture(gpu);
    }
    if (!default_texture) {
        show_message_box("defaultTexture not exist!!!", "error");
        return nullptr;
    }
    return default_texture;
}

KS_TEXTURE* KC_RENDERER::create_texture_from_memory(const void* bytes, int size)
{
    KS_PNG_PICTURE picture;
    bool decoded = png_decode(bytes, size, picture);
    return texture_from_picture(decoded, picture.width, picture.height, picture.pixels.data());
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
    auto* bits = static_cast<std::uint8_t*>(lock_texture(texture));
    if (!bits)
        return false;
    // The device texture may be larger than the picture; copy the picture's rows.
    int width = texture->size.x, height = texture->size.y;
    const auto* source = static_cast<const std::uint8_t*>(pixels);
    for (int row = 0; row < height; ++row)
        std::memcpy(bits + static_cast<size_t>(row) * texture_pitch, source + static_cast<size_t>(row) * width * 4,
                    static_cast<size_t>(width) * 4);
    return unlock_texture(texture);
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
