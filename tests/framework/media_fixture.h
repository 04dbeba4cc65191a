// A data root with one folder pack of pictures and XML ("media"), a renderer
// on the recording device with a frame begun, a repository over them and an
// input state for the mouse: what sprite, font and cursor tests stand on.
// The corners of the quads handed to the renderer read back as screen points.
#pragma once

#include "tests/engine/gui/gui_test_support.h"

#include <cstring>
#include <vector>

namespace framework_test {

struct Corner
{
    float x, y;
};

struct MediaFixture : gui_test::RepositoryFixture
{
    MediaFixture() : RepositoryFixture("media") {}

    void SetUp() override
    {
        RepositoryFixture::SetUp();
        ASSERT_EQ(renderer.begin_frame(), 1);
    }

    KIX::KC_RECORDING_GPU_DEVICE* device() { return static_cast<KIX::KC_RECORDING_GPU_DEVICE*>(renderer.get_device()); }

    // Every vertex drawn since the last call, in order.
    std::vector<KIX::KS_VERTEX> drawn_vertices()
    {
        renderer.flush();
        std::vector<KIX::KS_VERTEX> out;
        for (const auto& d : device()->draws) {
            const size_t n = d.vertices.size() / sizeof(KIX::KS_VERTEX);
            const size_t first = out.size();
            out.resize(first + n);
            std::memcpy(out.data() + first, d.vertices.data(), n * sizeof(KIX::KS_VERTEX));
        }
        device()->clear_record();
        return out;
    }
};

}  // namespace framework_test
