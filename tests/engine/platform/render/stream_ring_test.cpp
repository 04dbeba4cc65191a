// The GL device's stream ring: copies whose end falls exactly on a section's
// end. The placement rules are checked against a model of which sections the
// graphics side may still be reading (never write into one, never past the
// ring); the real device then draws through every boundary, twice round the
// ring, and each draw must land.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/platform/gpu/gl_device.h"
#include "engine/platform/gpu/gl_surface.h"
#include "engine/platform/gpu/stream_ring.h"

namespace KIX {
namespace {

constexpr size_t kRing = 8u << 20;  // the device's ring grown for 2 MB draws: four sections of 2 MB
constexpr size_t kSections = 4;
constexpr size_t kSection = kRing / kSections;

// Feeds copies of the given sizes, in turn, for three laps' worth, checking
// each placement: inside one section, inside the ring, in the section the
// ring is writing, and never in a section closed and not yet waited for.
void run_copies(const std::vector<size_t>& sizes)
{
    bool in_use[kSections] = {};
    size_t open = 0, position = 0, boundaries = 0, laps = 0;
    for (size_t n = 0; laps < 3 && n < 100000; ++n) {
        const size_t bytes = sizes[n % sizes.size()];
        const KS_RING_PLACE place = ring_place(position, bytes, kRing, kSections);
        SCOPED_TRACE(testing::Message() << "copy " << n << " of " << bytes << " bytes at " << position);
        if (place.closed >= 0) {
            ASSERT_EQ(static_cast<size_t>(place.closed), open) << "only the open section is closed";
            ASSERT_EQ(static_cast<size_t>(place.entered), (open + 1) % kSections);
            in_use[open] = true;            // fenced: draws may still read it
            in_use[place.entered] = false;  // the device waits for its fence
            open = static_cast<size_t>(place.entered);
            laps += open == 0;
        } else {
            ASSERT_EQ(place.entered, -1);
        }
        ASSERT_LE(place.offset + bytes, kRing) << "past the ring's end";
        ASSERT_EQ(place.offset / kSection, open) << "outside the open section";
        ASSERT_EQ((place.offset + bytes - 1) / kSection, open) << "across a section's end";
        ASSERT_FALSE(in_use[open]) << "into a section still in use";
        ASSERT_EQ(place.offset % 64, 0u);
        ASSERT_GE(place.next_position, place.offset + bytes);
        position = place.next_position;
        if (place.next_position % kSection == 0)
            ++boundaries;
    }
    EXPECT_EQ(laps, 3u);
    EXPECT_GE(boundaries, 3 * kSections) << "the sizes never ended a copy on a section's end";
}

TEST(StreamRing, CopiesEndingOnEachSectionEndNeverOverlapASectionInUseNorPassTheEnd)
{
    const std::vector<std::vector<size_t>> cases = {
        {kSection},                        // every copy fills a section
        {kSection / 2},                    // two to a section
        {kSection - 64, 64},               // a large copy, then a small one closing the section
        {kSection - 256, 200},             // the closing copy rounds up onto the end
        {kSection - 64, 64, kSection},     // a full copy right after an exact end
        {kSection / 4, kSection / 4 - 1},  // rounding carries the position onto the end
    };
    for (const std::vector<size_t>& sizes : cases) {
        SCOPED_TRACE(testing::Message() << "first size " << sizes[0]);
        run_copies(sizes);
    }
}

TEST(StreamRing, CopyThatFitsStaysAndOneThatDoesNotMovesOn)
{
    struct CASE
    {
        size_t position, bytes, offset;
        int closed, entered;
    };
    const CASE cases[] = {
        {0, 1, 0, -1, -1},
        {0, kSection, 0, -1, -1},
        {kSection - 64, 64, kSection - 64, -1, -1},
        {kSection, 64, kSection, 0, 1},  // exactly on the first end
        {kSection + 64, kSection - 64, kSection + 64, -1, -1},
        {kSection + 64, kSection, 2 * kSection, 1, 2},  // does not fit what is left
        {kRing, 64, 0, 3, 0},                           // exactly on the ring's end: back to the start
        {kRing - 64, 128, 0, 3, 0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.position << ", " << c.bytes << " bytes");
        const KS_RING_PLACE place = ring_place(c.position, c.bytes, kRing, kSections);
        EXPECT_EQ(place.offset, c.offset);
        EXPECT_EQ(place.closed, c.closed);
        EXPECT_EQ(place.entered, c.entered);
    }
}

TEST(StreamRing, GrowsOnlyForACopyNoSectionHoldsAndNeverPastTheLargest)
{
    constexpr size_t kMB = 1u << 20;
    struct CASE
    {
        size_t size, bytes, grown;
    };
    const CASE cases[] = {
        {kMB, 1, kMB},                  // small draws keep the small ring
        {kMB, kMB / 4, kMB},            // exactly a section
        {kMB, kMB / 4 + 1, 2 * kMB},    // a byte more: twice the ring
        {kMB, 2 * kMB - 256, 8 * kMB},  // doubled until a section holds it
        {kMB, 4 * kMB, 16 * kMB},       // up to the largest ring
        {kMB, 5 * kMB, 16 * kMB},       // beyond it: client memory, the ring stays at the largest
        {16 * kMB, 5 * kMB, 16 * kMB},
    };
    for (const CASE& c : cases)
        EXPECT_EQ(ring_size_for(c.size, c.bytes, 4, 16 * kMB), c.grown) << c.size << " " << c.bytes;
}

// One vertex: position, normal, 0xAARRGGBB colour, u v.
struct VERTEX
{
    float x, y, z, nx, ny, nz;
    std::uint32_t color;
    float u, v;
};
static_assert(sizeof(VERTEX) == GPU_VERTEX_STRIDE);

TEST(StreamRingGl, DrawsEndingOnEverySectionEndAllLandTwiceRoundTheRing)
{
    KC_GL_SURFACE surface(64, 16);
    ASSERT_TRUE(surface.ok()) << surface.error();
    KC_GL_DEVICE device;
    KS_GPU_PRESENT present;
    present.present_interval = 0;
    ASSERT_EQ(device.create(surface.window(), present, GPU_DEVICE_TYPE::HARDWARE, GPU_VERTEX_PROCESSING::HARDWARE),
              GPU_OK);

    // The ring starts small and grows for the first filler to four sections
    // of 2 MB. A filler draw of degenerate triangles whose copy (58,246 vertices,
    // rounded to 64 bytes) leaves exactly 256 bytes in a section, then a quad
    // of six vertices (216 bytes, rounded to 256) that ends on the section's end.
    constexpr int kFillerVertices = 58246;
    static_assert(((kFillerVertices * GPU_VERTEX_STRIDE + 63) / 64) * 64 + 256 == kSection);
    KC_GPU_BUFFER* filler = device.create_buffer(GPU_BUFFER_KIND::VERTEX, kFillerVertices * GPU_VERTEX_STRIDE);
    KC_GPU_BUFFER* quad = device.create_buffer(GPU_BUFFER_KIND::VERTEX, 6 * GPU_VERTEX_STRIDE);
    ASSERT_NE(filler, nullptr);
    ASSERT_NE(quad, nullptr);
    void* zeros = device.lock_buffer(filler, 0, kFillerVertices * GPU_VERTEX_STRIDE, GPU_LOCK::DISCARD);
    ASSERT_NE(zeros, nullptr);
    std::memset(zeros, 0, static_cast<size_t>(kFillerVertices) * GPU_VERTEX_STRIDE);
    device.unlock_buffer(filler);

    device.set_blend_enable(false);
    device.set_depth_enable(false);
    device.set_lighting(false);
    device.set_cull_none();
    device.set_texture(nullptr);
    device.set_vertex_format(GPU_VERTEX_FORMAT::VERTEX);
    ASSERT_EQ(device.begin_scene(), GPU_OK);
    ASSERT_EQ(device.clear(GPU_CLEAR_TARGET, 0xff000000u, 1.0f, 0), GPU_OK);

    // Eight sections (two laps), each closed by a quad in its own column of
    // eight pixels, in its own colour.
    constexpr int kDraws = 2 * static_cast<int>(kSections);
    auto colour = [](int i) { return 0xff000000u | static_cast<std::uint32_t>(0x20 * (i + 1)) << 8 | 0x80u; };
    for (int i = 0; i < kDraws; ++i) {
        device.set_stream(filler, GPU_VERTEX_STRIDE);
        ASSERT_EQ(device.draw(GPU_PRIMITIVE::TRIANGLE_LIST, 1, (kFillerVertices - 1) / 3), GPU_OK);
        auto* v = static_cast<VERTEX*>(device.lock_buffer(quad, 0, 6 * GPU_VERTEX_STRIDE, GPU_LOCK::DISCARD));
        ASSERT_NE(v, nullptr);
        const float left = -1.0f + 0.25f * static_cast<float>(i), right = left + 0.25f;
        const float corners[6][2] = {{left, -1}, {right, -1}, {right, 1}, {left, -1}, {right, 1}, {left, 1}};
        for (int k = 0; k < 6; ++k)
            v[k] = {corners[k][0], corners[k][1], 0.5f, 0, 0, 1, colour(i), 0, 0};
        device.unlock_buffer(quad);
        device.set_stream(quad, GPU_VERTEX_STRIDE);
        ASSERT_EQ(device.draw(GPU_PRIMITIVE::TRIANGLE_LIST, 0, 2), GPU_OK);
    }
    std::vector<std::uint32_t> pixels(64 * 16);
    ASSERT_TRUE(device.read_pixels(0, 0, 64, 16, pixels.data()));
    for (int i = 0; i < kDraws; ++i)
        EXPECT_EQ(pixels[8 * 64 + 8 * i + 4], colour(i)) << "the quad closing section " << i;
    device.release_buffer(filler);
    device.release_buffer(quad);
}

}  // namespace
}  // namespace KIX
