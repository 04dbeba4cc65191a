// Device life and the frame on the recording device: creation fallbacks,
// lost and reset devices, frame order, modes, the screen camera and the
// letterbox.
#include <cmath>

#include "engine/platform/render_extras.h"
#include "render_fixture.h"

namespace KIX {
namespace {

// Each test gets a renderer that drives a fresh recording device, so the test can script failures
// and read back the device's event log while the renderer owns it.
class Frame : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The raw pointer is taken before the move, because after use_device the unique_ptr is
        // empty and only the renderer owns the device.
        auto owned = std::make_unique<KC_RECORDING_GPU_DEVICE>();
        device = owned.get();
        renderer.use_device(std::move(owned));
    }

    KC_RENDERER renderer;
    // Non-owning view of the renderer's device; it stays valid only while the renderer keeps that
    // device, which is why the tests that replace or release the device stop using it.
    KC_RECORDING_GPU_DEVICE* device = nullptr;
};

TEST_F(Frame, InitMakesDeviceBuffersDefaultTextureAndCamera)
{
    // Init with defaults must register the renderer globally, create the three device buffers at
    // the sizes recorded in the event log, and make a 16x16 default texture whose 256 pixels are
    // all zero.
    ASSERT_EQ(renderer.init(nullptr, 0.1f, 0.0f), 1);
    EXPECT_EQ(g_renderer, &renderer);
    EXPECT_TRUE(device->has("create_buffer vertex 294912"));
    EXPECT_TRUE(device->has("create_buffer index 49140"));
    EXPECT_TRUE(device->has("create_buffer point 81920"));
    ASSERT_NE(renderer.default_texture, nullptr);
    EXPECT_EQ(renderer.default_texture->size, KS_VECTOR2I(16, 16));
    EXPECT_EQ(device->pixels(renderer.default_texture->texture), std::vector<u32>(256, 0u));
    EXPECT_EQ(renderer.current_state.value, 0x20002u);
    // 0.5 x 769 / tan(22.5 degrees) is the camera distance; far is five of it.
    EXPECT_NEAR(renderer.far_plane, 5 * 928.27f, 0.1f);
    // In the row-vector layout the other tests use (translation in m[12..14]), m[14] is the view's
    // z translation, so it must equal the camera distance itself.
    EXPECT_NEAR(renderer.screen_view.m[14], 928.27f, 0.01f);
}

TEST_F(Frame, DeviceCreationFallsBackThroughSevenAttempts)
{
    // The first three device creations fail, so the fourth attempt, hardware with mixed vertex
    // processing, is the one that succeeds; events[3] shows the three failed creates logged
    // nothing else before it.
    device->create_failures = 3;
    ASSERT_EQ(renderer.init(nullptr, 0.1f, 0.0f), 1);
    EXPECT_EQ(device->create_calls, 4);
    EXPECT_EQ(device->events[3], "create hardware mixed");
    EXPECT_EQ(renderer.vertex_processing, GPU_VERTEX_PROCESSING::MIXED);

    KC_RENDERER failing;
    auto owned = std::make_unique<KC_RECORDING_GPU_DEVICE>();
    // Seven failures spend every attempt: init gives -1 after exactly seven calls, and a renderer
    // with no device refuses to begin a frame.
    owned->create_failures = 7;
    KC_RECORDING_GPU_DEVICE* second = owned.get();
    failing.use_device(std::move(owned));
    EXPECT_EQ(failing.init(nullptr, 0.1f, 0.0f), -1);
    EXPECT_EQ(second->create_calls, 7);
    EXPECT_EQ(failing.begin_frame(), -1);
}

TEST_F(Frame, FrameOrderIsEnforced)
{
    ASSERT_EQ(renderer.init(nullptr, 0.1f, 0.0f), 1);
    // Order is begin then end: an end with no frame open gives -1, a second begin gives -1, and a
    // good end gives 0.
    EXPECT_EQ(renderer.end_frame(), -1);
    ASSERT_EQ(renderer.begin_frame(), 1);
    EXPECT_TRUE(device->has("clear 3 ff444444 1 0"));
    EXPECT_EQ(renderer.begin_frame(), -1);
    EXPECT_EQ(renderer.end_frame(), 0);
    EXPECT_EQ(renderer.end_frame(), -1);

    // A failed begin_scene gives 0 and leaves no frame open, since the next begin_frame is
    // accepted; a failed clear gives -1 yet frame_state is still 1 afterwards.
    device->begin_scene_result = GPU_FAILED;
    EXPECT_EQ(renderer.begin_frame(), 0);
    device->begin_scene_result = GPU_OK;
    device->clear_result = GPU_FAILED;
    EXPECT_EQ(renderer.begin_frame(), -1);
    EXPECT_EQ(renderer.frame_state, 1);
}

TEST_F(Frame, LostDeviceSkipsFramesUntilItCanBeReset)
{
    ASSERT_EQ(renderer.init(nullptr, 0.1f, 0.0f), 1);
    device->clear_record();
    // A lost device cannot be reset yet, so begin_frame gives -1 before any begin_scene or reset
    // reaches the device.
    device->cooperative_level = GPU_DEVICE_LOST;
    EXPECT_EQ(renderer.begin_frame(), -1);
    EXPECT_EQ(device->count("begin_scene"), 0);
    EXPECT_EQ(device->count("reset"), 0);

    // Once the device reports it can be reset, one begin_frame resets it, releases and recreates
    // all three buffers, and restores the initial render state value, returning
    // RENDER_DEVICE_RESET instead of drawing.
    device->cooperative_level = GPU_DEVICE_NOT_RESET;
    EXPECT_EQ(renderer.begin_frame(), RENDER_DEVICE_RESET);
    EXPECT_EQ(device->count("reset"), 1);
    EXPECT_EQ(device->count("release_buffer"), 3);
    EXPECT_EQ(device->count("create_buffer"), 3);
    EXPECT_EQ(renderer.current_state.value, 0x20002u);

    device->cooperative_level = GPU_OK;
    EXPECT_EQ(renderer.begin_frame(), 1);
    EXPECT_EQ(device->live_buffers, 3);
}

TEST_F(Frame, FailedResetIsRetriedWithoutReleasingTwice)
{
    ASSERT_EQ(renderer.init(nullptr, 0.1f, 0.0f), 1);
    device->cooperative_level = GPU_DEVICE_NOT_RESET;
    // A failed reset leaves the buffers released (none live, vertex_buffer null); the renderer
    // must remember this so it does not release them again.
    device->reset_result = GPU_FAILED;
    EXPECT_EQ(renderer.begin_frame(), RENDER_DEVICE_RESET);
    EXPECT_EQ(device->live_buffers, 0);
    EXPECT_EQ(renderer.vertex_buffer, nullptr);

    // The device says it is fine again, but the buffers are gone: reset first.
    device->cooperative_level = GPU_OK;
    device->reset_result = GPU_OK;
    device->clear_record();
    // The retry resets and recreates the three buffers with no release_buffer in the cleared log;
    // only the call after that draws a frame.
    EXPECT_EQ(renderer.begin_frame(), RENDER_DEVICE_RESET);
    EXPECT_EQ(device->count("release_buffer"), 0);
    EXPECT_EQ(device->live_buffers, 3);
    EXPECT_EQ(renderer.begin_frame(), 1);
}

TEST_F(Frame, BatchWithoutBuffersDrawsNothing)
{
    ASSERT_EQ(renderer.init(nullptr, 0.1f, 0.0f), 1);
    device->cooperative_level = GPU_DEVICE_NOT_RESET;
    device->reset_result = GPU_FAILED;
    renderer.begin_frame();
    KS_TEST_QUAD quad(0, 0, 4, 4);
    KS_RENDER_STATE state(STATE_SCREEN | (PRIMITIVE_TRIANGLES << STATE_PRIMITIVE_SHIFT));
    // With the buffers gone after the failed reset, batching six indices over a quad must queue
    // nothing: vertex_count stays 0.
    renderer.batch(quad.v, nullptr, &state, 4, KS_TEST_QUAD::indices, 6);
    EXPECT_EQ(renderer.vertex_count, 0);
}

TEST_F(Frame, SetModeWithTheSameWindowedModeDoesNothing)
{
    ASSERT_EQ(renderer.init(nullptr, 0.1f, 0.0f), 1);
    device->clear_record();
    // 1024x768 windowed is the size init already set, so no reset is sent; a different size resets
    // the device in windowed mode.
    renderer.set_mode(1024, 768, false, false);
    EXPECT_EQ(device->count("reset"), 0);
    renderer.set_mode(800, 600, false, false);
    EXPECT_TRUE(device->has("reset 800x600 windowed"));
}

// The desktop is 1920x1080 (aspect 1.778). For 1024x768 (aspect 1.333) the x scale is 1.333 /
// 1.778 = 0.75; for 1366x768 (aspect 1.7786) the y scale is 1.7778 / 1.7786 = 0.99951, so the
// wider side is the one shrunk.
TEST_F(Frame, LetterboxKeepsTheLogicalShapeOnTheDesktop)
{
    struct CASE
    {
        int width, height;
        bool full, keep;
        float x_scale, y_scale;
    };
    const CASE cases[] = {
        {1024, 768, true, true, 0.75f, 1.0f},     // bars left and right
        {1366, 768, true, true, 1.0f, 0.99951f},  // a hair too wide
        {1920, 1080, true, true, 1.0f, 1.0f},     // fills the desktop, though the
                                                  // back buffer already had its size
        {1024, 768, true, false, 1.0f, 1.0f},     // stretched, no letterbox
        {640, 480, false, true, 1.0f, 1.0f},      // windowed: never
    };
    ASSERT_EQ(renderer.init(nullptr, 0.1f, 0.0f), 1);
    for (const CASE& c : cases) {
        // Modes run in sequence on one renderer, so each case also checks that a mode change
        // replaces the previous letterbox instead of building on it.
        renderer.set_mode(c.width, c.height, c.full, c.keep);
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_NEAR(renderer.letterbox.m[0], c.x_scale, 1e-5f);
        EXPECT_NEAR(renderer.letterbox.m[5], c.y_scale, 1e-5f);
        if (c.full && c.keep) {
            EXPECT_EQ(renderer.real_width, 1920);
            EXPECT_EQ(renderer.present.back_buffer_width, 1920);
        }
        EXPECT_EQ(renderer.logical_width, c.width);
    }
    // Full screen keeping the desktop compares the logical size with the
    // desktop-sized back buffer, so the same call resets again.
    renderer.set_mode(1024, 768, true, true);
    // The log is cleared between the two identical calls so only the second call's reset is
    // counted.
    device->clear_record();
    renderer.set_mode(1024, 768, true, true);
    EXPECT_EQ(device->count("reset"), 1);
}

TEST_F(Frame, ScreenCameraPutsLogicalPixelsOnPixels)
{
    ASSERT_EQ(renderer.init(nullptr, 0.1f, 0.0f), 1);
    // Project (x, y, 0) through world x view x projection; the viewport maps
    // x_ndc -1..1 to 0..W: landing at x * W / (W + 1) keeps every pixel within
    // its own cell.
    const KS_MATRIX4 wvp =
        matrix_multiply(matrix_multiply(renderer.screen_world, renderer.screen_view), renderer.screen_projection);
    // Corners and middles of the 1024x768 logical screen; for x = 1023 the expected landing is
    // 1023 x 1024 / 1025 = 1022.00, still inside pixel 1022's cell.
    for (float x : {0.0f, 1.0f, 511.0f, 1023.0f}) {
        for (float y : {0.0f, 383.0f, 767.0f}) {
            const float* m = wvp.m;
            float cx = x * m[0] + y * m[4] + m[12];
            float cy = x * m[1] + y * m[5] + m[13];
            // cw is the homogeneous w of the projected point; dividing by it gives normalised
            // device coordinates.
            float cw = x * m[3] + y * m[7] + m[15];
            // The y term is flipped because normalised y grows upward while screen rows grow
            // downward.
            float sx = (cx / cw + 1) * 0.5f * 1024, sy = (1 - cy / cw) * 0.5f * 768;
            EXPECT_NEAR(sx, x * 1024 / 1025, 0.01f);
            EXPECT_NEAR(sy, y * 768 / 769, 0.01f);
        }
    }
}

TEST_F(Frame, DisplayModesAreLandscapeSixtyHertz)
{
    ASSERT_EQ(renderer.init(nullptr, 0.1f, 0.0f), 1);
    // The list starts with a dummy entry so the test shows get_display_modes replaces the contents
    // instead of appending to them.
    std::vector<KS_VECTOR2I> modes{{1, 1}};
    renderer.get_display_modes(modes);
    EXPECT_EQ(modes, (std::vector<KS_VECTOR2I>{{640, 480}, {1024, 768}, {1920, 1080}}));
}

TEST_F(Frame, ReleaseAllLeavesNothingToDrawWith)
{
    ASSERT_EQ(renderer.init(nullptr, 0.1f, 0.0f), 1);
    // After release_all every entry point must refuse: no device, no default texture, begin_frame
    // and clear_stencil give -1, and create_texture gives null.
    EXPECT_EQ(renderer.release_all(), 1);
    EXPECT_EQ(renderer.default_texture, nullptr);
    EXPECT_EQ(renderer.get_device(), nullptr);
    EXPECT_EQ(renderer.begin_frame(), -1);
    EXPECT_EQ(renderer.create_texture(4, 4), nullptr);
    EXPECT_EQ(renderer.clear_stencil(), -1);
}

TEST_F(Frame, ClearsSendTheirFlags)
{
    ASSERT_EQ(renderer.init(nullptr, 0.1f, 0.0f), 1);
    device->clear_record();
    EXPECT_EQ(renderer.clear_buffers(GPU_CLEAR_TARGET, true, false), 1);
    EXPECT_EQ(renderer.clear_stencil(), 1);
    EXPECT_EQ(renderer.clear_depth(), 1);
    // Each clear call logs exactly one device clear in call order, carrying its flags, colour,
    // depth and stencil values; clear_depth sends its own colour and depth values rather than the
    // frame's.
    EXPECT_EQ(device->events,
              (std::vector<std::string>{"clear 5 ff444444 1 0", "clear 4 ff444444 1 0", "clear 2 00000000 10 0"}));
    device->clear_result = GPU_FAILED;
    EXPECT_EQ(renderer.clear_stencil(), -1);
}

TEST(RendererEnd, GivesBackEveryDeviceObject)
{
    // Ended directly, through release_all first, or by a replacing device:
    // either way the device holds nothing the renderer made when it goes.
    enum ENDING
    {
        DESTROYED,
        RELEASE_ALL,
        REPLACED
    };
    for (ENDING ending : {DESTROYED, RELEASE_ALL, REPLACED}) {
        // Starts at -1 so that a device which never reports what it still holds fails the final
        // check.
        int leftovers = -1;
        {
            KC_RENDERER renderer;
            auto owned = std::make_unique<KC_RECORDING_GPU_DEVICE>();
            // The recording device writes, through this pointer, the count of objects it still
            // holds when it is destroyed.
            owned->leftovers = &leftovers;
            renderer.use_device(std::move(owned));
            ASSERT_EQ(renderer.init(nullptr, 0.1f, 0.0f), 1);
            // A texture from PNG bytes, a blank texture, a render target and a quad buffer each
            // leave one more kind of device object to be given back.
            const std::vector<unsigned char> png = make_png(2, 1, {0xff0000ffu, 0xff00ff00u});
            ASSERT_NE(renderer.create_texture_from_memory(png.data(), static_cast<int>(png.size())),
                      renderer.default_texture);
            ASSERT_NE(renderer.create_texture(4, 4), nullptr);
            create_render_target(renderer, 8, 8);
            ASSERT_NE(create_quad_buffer(renderer), nullptr);
            renderer.reset();
            if (ending == RELEASE_ALL)
                renderer.release_all();
            if (ending == REPLACED) {
                renderer.use_device(std::make_unique<KC_RECORDING_GPU_DEVICE>());
                // Checked right after the replacement: giving the renderer a new device must
                // already have destroyed the old one with nothing left on it.
                EXPECT_EQ(leftovers, 0);
                EXPECT_EQ(renderer.init(nullptr, 0.1f, 0.0f), 1);
            }
        }
        // Checked after the scope so the renderer's destructor, and with it the last device, has
        // run in every ending.
        EXPECT_EQ(leftovers, 0) << "ending " << ending;
    }
}

}  // namespace
}  // namespace KIX
