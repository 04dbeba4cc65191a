// KS_TEXTURE: the record every texture user holds (meshes, fonts, controls):
// the device texture and the size of the picture it was made from. Records
// are made, registered and destroyed only by the renderer (renderer.h);
// decoding PNG bytes is texture_png.h. Depends on the vector types and the
// device interface.
#pragma once

#include "engine/core/vector2i.h"
#include "engine/platform/gpu/gpu_device.h"

namespace KIX {

struct KS_TEXTURE
{
    KC_GPU_TEXTURE* texture = nullptr;  // null only in a freshly constructed record
    KS_VECTOR2I size;                   // of the picture, in pixels
};

// Fills a texture from width x height 0xAARRGGBB words (rows top to bottom)
// through the renderer in g_renderer; false when there is none or the
// upload failed.
bool texture_upload_pixels(KS_TEXTURE* texture, const void* pixels);

}  // namespace KIX
