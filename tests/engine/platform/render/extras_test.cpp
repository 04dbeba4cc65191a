// The renderer extras: the 3D camera, render targets, the stencil mask,
// lights and the 3D world matrix on the recording device; and one offscreen
// OpenGL frame that draws into a render target through a stencil mask, reads
// it back and shows the target's picture on the back buffer.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/PRIMITIVES/mesh.h"
#include "engine/platform/gpu/gl_surface.h"
#include "engine/platform/render_extras.h"
#include "render_fixture.h"

namespace KIX {
namespace {

class Extras : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto owned = std::make_unique<KC_RECORDING_GPU_DEVICE>();
        device = owned.get();
        renderer.use_device(std::move(owned));
        ASSERT_EQ(renderer.init(nullptr, 0.1f, 0.0f), 1);
        device->clear_record();
    }

    KC_RENDERER renderer;
    KC_RECORDING_GPU_DEVICE* device = nullptr;
};

TEST_F(Extras, NewCameraStandsWhereTheScreenCameraDoes)
{
    renderer.set_mode(1024, 768, false, false);
    std::unique_ptr<KC_CAMERA> camera(create_camera(renderer, 0, 0));
    EXPECT_FLOAT_EQ(camera->eye.x, 512.5f);
    EXPECT_FLOAT_EQ(camera->eye.y, -384.5f);
    EXPECT_NEAR(camera->eye.z, -928.27f, 0.01f);
    set_camera(renderer, camera.get());
    EXPECT_EQ(renderer.camera, camera.get());
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(device->matrices[1][i], renderer.screen_view.m[i], 1e-3f) << "view element " << i;
    }
    // Moving forward goes along +z; a world-space draw now uses the camera.
    camera->move(10, 0, 0);
    EXPECT_NEAR(camera->eye.z, -918.27f, 0.01f);
    EXPECT_FLOAT_EQ(device->matrices[1][14], -camera->eye.z);
    renderer.use_world_matrices();
    EXPECT_FLOAT_EQ(device->matrices[1][14], -camera->eye.z);
    set_camera(renderer, nullptr);
    EXPECT_NEAR(device->matrices[1][14], renderer.screen_view.m[14], 1e-3f);
}

TEST_F(Extras, CameraTurnsKeepItsAxesSquare)
{
    KC_CAMERA camera(nullptr, 100, 100);
    camera.rotate(0.3f, -0.2f, 0.1f);
    EXPECT_FLOAT_EQ(camera.yaw, 0.3f);
    EXPECT_FLOAT_EQ(camera.pitch, -0.2f);
    const KS_VECTOR3 axes[3] = {camera.get_right(), camera.get_up(), camera.get_look()};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(axes[i].length(), 1.0f, 1e-5f);
        EXPECT_NEAR(axes[i].dot(axes[(i + 1) % 3]), 0.0f, 1e-5f);
    }
    // set_angles records the angles and puts the default axes back without
    // turning; a quarter yaw from there looks along +x.
    camera.set_angles(1.5707964f, 0.5f, 0.25f);
    EXPECT_FLOAT_EQ(camera.yaw, 1.5707964f);
    EXPECT_FLOAT_EQ(camera.roll, 0.25f);
    EXPECT_NEAR(camera.get_look().z, 1.0f, 1e-6f);
    EXPECT_NEAR(camera.get_up().y, 1.0f, 1e-6f);
    camera.set_yaw(1.5707964f);
    EXPECT_NEAR(camera.get_look().x, 1.0f, 1e-5f);
}

TEST_F(Extras, RenderTargetsGetRisingIdsAndAreDrawnOutsideFrames)
{
    KS_RENDER_TARGET* a = create_render_target(renderer, 32, 16);
    KS_RENDER_TARGET* b = create_render_target(renderer, 8, 8);
    EXPECT_EQ(a->id, 0u);
    EXPECT_EQ(b->id, 1u);
    EXPECT_EQ(renderer.render_targets.size(), 2u);

    EXPECT_EQ(end_target(renderer), -1);
    ASSERT_EQ(renderer.begin_frame(), 1);
    EXPECT_EQ(begin_target(renderer, a), -1);  // a frame is open
    ASSERT_EQ(renderer.end_frame(), 0);

    device->clear_record();
    ASSERT_EQ(begin_target(renderer, a), 1);
    EXPECT_EQ(renderer.frame_state, 2);
    EXPECT_TRUE(device->has("clear 7 00000000 1 0"));
    EXPECT_EQ(renderer.begin_frame(), -1);
    EXPECT_EQ(renderer.end_frame(), -1);
    EXPECT_EQ(end_target(renderer), 0);
    EXPECT_EQ(renderer.frame_state, 1);
    EXPECT_EQ(device->count("render_target"), 2);

    // A failed scene start or clear leaves the state idle and the back buffer
    // with its own projection in place.
    for (int* result : {&device->begin_scene_result, &device->clear_result}) {
        *result = GPU_FAILED;
        device->clear_record();
        EXPECT_EQ(begin_target(renderer, b), result == &device->begin_scene_result ? 0 : -1);
        EXPECT_EQ(renderer.frame_state, 1);
        EXPECT_TRUE(device->has("render_target null"));
        EXPECT_EQ(std::vector<float>(device->matrices[2], device->matrices[2] + 16),
                  std::vector<float>(renderer.screen_projection.m, renderer.screen_projection.m + 16));
        *result = GPU_OK;
    }

    delete_render_target(renderer, a);
    EXPECT_EQ(renderer.render_targets.count(0), 0u);
    renderer.reset();  // remakes only the targets that still exist
    EXPECT_NE(b->texture, nullptr);
    EXPECT_EQ(create_render_target(renderer, 4, 4)->id, 2u);
}

TEST_F(Extras, MaskMarksThenShowsInsideTheMark)
{
    begin_mask(renderer);
    EXPECT_EQ(g_mask_reference, 255);
    use_mask(renderer);
    EXPECT_EQ(g_mask_reference, 253);
    end_mask(renderer);
    const std::vector<std::string> want = {
        "clear 4 ffffffff 1 0", "stencil 1",       "stencil_func 7 255", "stencil_ops 2 0",
        "stencil_func 1 254",   "stencil_ops 2 2", "stencil 0"};
    EXPECT_EQ(device->events, want);
}

TEST_F(Extras, LightsMaterialsWorldMatrixAndShader)
{
    KS_LIGHT light;
    EXPECT_EQ(set_light(renderer, 2, &light), 1);
    enable_light(renderer, 2, true);
    enable_lighting(renderer, true);
    KS_GPU_MATERIAL material;
    set_material(renderer, &material);
    EXPECT_TRUE(device->has("light 2"));
    EXPECT_TRUE(device->has("enable_light 2 1"));
    EXPECT_TRUE(device->has("lighting 1"));
    EXPECT_TRUE(device->has("material"));

    renderer.world_matrix.set_identity();
    KS_TRANSFORM3 t;
    t.set_position(1, 2, 3);
    multiply_world(renderer, &t);
    EXPECT_FLOAT_EQ(device->matrices[0][12], 1);
    EXPECT_FLOAT_EQ(device->matrices[0][13], -2);  // y up in the 3D convention
    EXPECT_FLOAT_EQ(device->matrices[0][14], 3);
    multiply_world(renderer, &t);  // it accumulates
    EXPECT_FLOAT_EQ(renderer.world_matrix.m[13], -4);

    EXPECT_NE(create_quad_buffer(renderer), nullptr);
    EXPECT_EQ(create_quad_buffer(renderer), renderer.quad_buffer);
    EXPECT_EQ(load_vertex_shader(renderer), -1);
}

TEST_F(Extras, QuadBufferOutlivesResetsFailedOnesIncluded)
{
    const int base = device->live_buffers;
    ASSERT_NE(create_quad_buffer(renderer), nullptr);
    EXPECT_EQ(device->live_buffers, base + 1);
    renderer.reset();
    ASSERT_NE(renderer.quad_buffer, nullptr);
    EXPECT_EQ(renderer.quad_buffer->bytes, 4 * GPU_VERTEX_STRIDE);
    device->reset_result = GPU_FAILED;
    renderer.reset();
    EXPECT_EQ(renderer.quad_buffer, nullptr);
    device->reset_result = GPU_OK;
    EXPECT_EQ(renderer.begin_frame(), RENDER_DEVICE_RESET);  // the retry
    EXPECT_NE(renderer.quad_buffer, nullptr);
    EXPECT_EQ(device->live_buffers, base + 1);
}

TEST(ExtrasGl, TargetDrawnThroughAStencilMaskAndShownOnScreen)
{
    constexpr int SIZE = 64, T = 32;
    KC_GL_SURFACE surface(SIZE, SIZE);
    if (!surface.ok())
        GTEST_SKIP() << "no offscreen GL surface: " << surface.error();
    KC_RENDERER renderer;
    ASSERT_EQ(renderer.init(surface.window(), 0.1f, 0.0f), 1);
    renderer.set_mode(SIZE, SIZE, false, false);
    renderer.clear_color = 0xff000000u;
    const std::vector<unsigned char> png = make_png(1, 1, {0xffffffffu});
    KS_TEXTURE* white = renderer.create_texture_from_memory(png.data(), static_cast<int>(png.size()));

    KS_RENDER_TARGET* target = create_render_target(renderer, T, T);
    ASSERT_EQ(begin_target(renderer, target), 1);
    // The mark: an invisible 8x8 square at (8, 8).
    KC_MESH mark(white, nullptr);
    mark.set_filter(FILTER_POINT);
    mark.set_size(8, 8);
    mark.set_position(8, 8, 0);
    mark.set_color(0x00000000u);
    begin_mask(renderer);
    mark.draw();
    use_mask(renderer);
    // A red square over the whole target shows only inside the mark.
    KC_MESH paint(white, nullptr);
    paint.set_filter(FILTER_POINT);
    paint.set_size(T, T);
    paint.set_color(0xffff0000u);
    paint.draw();
    end_mask(renderer);
    std::vector<u32> px(T * T, 0u);
    ASSERT_TRUE(renderer.read_pixels(0, 0, T, T, px.data()));
    EXPECT_EQ(end_target(renderer), 0);
    // Target pixel (x, y) is logical pixel (x, y): red exactly on the mark.
    for (int y = 0; y < T; ++y) {
        for (int x = 0; x < T; ++x) {
            const bool inside = x >= 8 && x < 16 && y >= 8 && y < 16;
            ASSERT_EQ(px[y * T + x], inside ? 0xffff0000u : 0x00000000u) << x << "," << y;
        }
    }

    // The target's picture drawn on the back buffer at (20, 10).
    KS_TEXTURE shown;
    render_target_texture(target, shown);
    KC_MESH picture(&shown, nullptr);
    picture.set_filter(FILTER_POINT);
    picture.set_position(20, 10, 0);
    std::vector<u32> screen(SIZE * SIZE, 0u);
    ASSERT_EQ(renderer.begin_frame(), 1);
    picture.draw();
    ASSERT_TRUE(renderer.read_pixels(0, 0, SIZE, SIZE, screen.data()));
    EXPECT_EQ(renderer.end_frame(), 0);
    // Every pixel of the picture lands where it was drawn, the rest stays clear.
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            const bool red = x >= 20 + 8 && x < 20 + 16 && y >= 10 + 8 && y < 10 + 16;
            ASSERT_EQ(screen[y * SIZE + x], red ? 0xffff0000u : 0xff000000u) << x << "," << y;
        }
    }
    delete_render_target(renderer, target);
}

}  // namespace
}  // namespace KIX
