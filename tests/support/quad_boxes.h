// The screen boxes of drawn quads, for tests that look where a picture was
// drawn: every four vertices in drawing order make one quad (as sprites and
// meshes hand them to the renderer); a box is the quad's centre and size.
#pragma once

#include "engine/core/vertex.h"
#include "support/recording_gpu_device.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace kix_test {

struct QuadBox
{
    float cx, cy, w, h;
};

// Every vertex of the device's recorded draws, in order.
inline std::vector<KIX::KS_VERTEX> recorded_vertices(const KIX::KC_RECORDING_GPU_DEVICE& device)
{
    std::vector<KIX::KS_VERTEX> out;
    for (const auto& d : device.draws) {
        const size_t n = d.vertices.size() / sizeof(KIX::KS_VERTEX);
        const size_t first = out.size();
        out.resize(first + n);
        std::memcpy(out.data() + first, d.vertices.data(), n * sizeof(KIX::KS_VERTEX));
    }
    return out;
}

inline std::vector<QuadBox> quad_boxes(const std::vector<KIX::KS_VERTEX>& v)
{
    std::vector<QuadBox> boxes;
    for (size_t q = 0; q + 4 <= v.size(); q += 4) {
        float x0 = v[q].position.x, x1 = x0, y0 = v[q].position.y, y1 = y0;
        for (size_t i = q + 1; i < q + 4; ++i) {
            x0 = std::min(x0, v[i].position.x);
            x1 = std::max(x1, v[i].position.x);
            y0 = std::min(y0, v[i].position.y);
            y1 = std::max(y1, v[i].position.y);
        }
        boxes.push_back({(x0 + x1) / 2.0f, (y0 + y1) / 2.0f, x1 - x0, y1 - y0});
    }
    return boxes;
}

// The boxes of the given size (to half a pixel).
inline std::vector<QuadBox> boxes_sized(const std::vector<QuadBox>& boxes, float w, float h)
{
    std::vector<QuadBox> found;
    for (const QuadBox& b : boxes)
        if (std::abs(b.w - w) < 0.5f && std::abs(b.h - h) < 0.5f)
            found.push_back(b);
    return found;
}

}  // namespace kix_test
