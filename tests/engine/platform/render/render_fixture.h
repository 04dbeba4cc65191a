// Shared pieces of the renderer tests: a renderer on the recording device
// inside an open frame and quads (PNG bytes come from support/png_fixture.h).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/platform/renderer.h"
#include "support/png_fixture.h"
#include "support/recording_gpu_device.h"

namespace KIX {

// Four corners (x, y)-(x + w, y + h) in the given colour, u v 0..u_max.
struct KS_TEST_QUAD
{
    KS_VERTEX v[4];
    static constexpr u16 indices[6] = {0, 1, 2, 0, 2, 3};

    KS_TEST_QUAD(float x, float y, float w, float h, u32 color = 0xffffffffu, float u_max = 1.0f, float v_max = 1.0f)
    {
        v[0].set_position(x, y, 0);
        v[1].set_position(x + w, y, 0);
        v[2].set_position(x + w, y + h, 0);
        v[3].set_position(x, y + h, 0);
        v[0].set_uv(0, 0);
        v[1].set_uv(u_max, 0);
        v[2].set_uv(u_max, v_max);
        v[3].set_uv(0, v_max);
        for (KS_VERTEX& vertex : v)
            vertex.set_color(color);
    }
};

// A renderer on the recording device, initialised, with a frame begun and
// the record of the set-up cleared.
class RecordingRendererTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto owned = std::make_unique<KC_RECORDING_GPU_DEVICE>();
        device = owned.get();
        renderer.use_device(std::move(owned));
        ASSERT_EQ(renderer.init(nullptr, 0.1f, 0.0f), 1);
        ASSERT_EQ(renderer.begin_frame(), 1);
        device->clear_record();
    }

    void draw_quad(KS_TEXTURE* texture, u32 word, float x = 0, float y = 0)
    {
        KS_TEST_QUAD quad(x, y, 10, 10);
        KS_RENDER_STATE state(word);
        renderer.batch(quad.v, texture, &state, 4, KS_TEST_QUAD::indices, 6);
    }

    KC_RENDERER renderer;
    KC_RECORDING_GPU_DEVICE* device = nullptr;
};

}  // namespace KIX
