// The device's texture helpers in their general form, through a lock.
#include "engine/platform/gpu/gpu_device.h"

#include <cstring>

namespace KIX {

// A blank texture is made first; if pixels are given and writing them fails, it is released and
// null returned, so callers never receive a half-filled texture; null pixels give a blank one.
KC_GPU_TEXTURE* KC_GPU_DEVICE::create_texture_with_pixels(int width, int height, const std::uint32_t* pixels)
{
    KC_GPU_TEXTURE* texture = create_texture(width, height, false);
    if (texture && pixels && write_texture(texture, width, height, pixels) != GPU_OK) {
        release_texture(texture);
        return nullptr;
    }
    return texture;
}

int KC_GPU_DEVICE::write_texture(KC_GPU_TEXTURE* texture, int width, int height, const std::uint32_t* pixels)
{
    int pitch = 0;
    // Null texture or pixels fail before any lock is taken, so nothing needs unlocking.
    auto* bits = static_cast<std::uint8_t*>(texture && pixels ? lock_texture(texture, pitch) : nullptr);
    if (!bits)
        return GPU_FAILED;
    // Rows go one at a time because the lock's pitch may exceed width * 4: width 100 copies 400
    // bytes into rows pitch bytes apart.
    for (int row = 0; row < height; ++row)
        std::memcpy(bits + static_cast<size_t>(row) * pitch, pixels + static_cast<size_t>(row) * width,
                    static_cast<size_t>(width) * 4);
    return unlock_texture(texture);
}

}  // namespace KIX
