// The GL device's frame pacing: each present leaves a fence for its frame
// and the next frame's drawing (begin_scene) waits for it, so a loop the
// swap does not hold back (the offscreen video driver's) never has more
// than one frame queued in a threaded software rasteriser. Frames must
// still come out whole and in order, and a device destroyed with a frame
// pending must go cleanly.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/platform/gpu/gl_device.h"
#include "engine/platform/gpu/gl_surface.h"

namespace KIX {
namespace {

TEST(GlFramePacing, EveryFrameComesOutWholeAndInOrderWithNothingPendingWhileDrawing)
{
    KC_GL_SURFACE surface(32, 8);
    ASSERT_TRUE(surface.ok()) << surface.error();
    KC_GL_DEVICE device;
    KS_GPU_PRESENT present;
    present.present_interval = 0;
    ASSERT_EQ(device.create(surface.window(), present, GPU_DEVICE_TYPE::HARDWARE, GPU_VERTEX_PROCESSING::HARDWARE),
              GPU_OK);
    EXPECT_FALSE(device.frame_pending());
    for (std::uint32_t frame = 1; frame <= 40; ++frame) {
        const std::uint32_t color = 0xff000000u | frame * 0x060301u;
        ASSERT_EQ(device.begin_scene(), GPU_OK);
        EXPECT_FALSE(device.frame_pending()) << "frame " << frame << " is drawn over one still queued";
        ASSERT_EQ(device.clear(GPU_CLEAR_TARGET, color, 1.0f, 0), GPU_OK);
        std::uint32_t pixel = 0;
        ASSERT_TRUE(device.read_pixels(31, 7, 1, 1, &pixel));
        EXPECT_EQ(pixel, color) << "frame " << frame;
        ASSERT_EQ(device.end_scene(), GPU_OK);
        ASSERT_EQ(device.present(), GPU_OK);
        EXPECT_TRUE(device.frame_pending()) << "frame " << frame;
    }
    // The device goes at the end of the scope with the last frame's fence held.
}

}  // namespace
}  // namespace KIX
