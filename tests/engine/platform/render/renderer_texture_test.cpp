// Textures on the recording device: PNG bytes to pixels, the registry, the
// default texture on failure, pixel upload order.
#include <png.h>

#include <cstring>

#include "engine/platform/texture_png.h"
#include "render_fixture.h"

namespace KIX {
namespace {

using Textures = RecordingRendererTest;

TEST_F(Textures, PngBytesBecomeARegisteredTextureOfThePicturesSize)
{
    // After the round trip through PNG encoding and decoding, the device must hold these six
    // pixels exactly as given.
    const std::vector<u32> pixels = {0xffff0000u, 0x8000ff00u, 0x000000ffu, 0xff123456u, 0xffffffffu, 0x00000000u};
    std::vector<unsigned char> png = make_png(3, 2, pixels);
    size_t before = renderer.texture_registry.size();
    KS_TEXTURE* texture = renderer.create_texture_from_memory(png.data(), static_cast<int>(png.size()));
    ASSERT_NE(texture, renderer.default_texture);
    EXPECT_EQ(texture->size, KS_VECTOR2I(3, 2));
    EXPECT_EQ(device->pixels(texture->texture), pixels);
    EXPECT_EQ(renderer.texture_registry.size(), before + 1);
    // The registry is keyed by the device texture and maps back to the very record that was
    // returned.
    EXPECT_EQ(renderer.texture_registry.at(texture->texture), texture);
}

TEST_F(Textures, BytesThatAreNotAPictureGiveTheDefaultTexture)
{
    std::vector<unsigned char> png = make_png(4, 4, std::vector<u32>(16, 0xffffffffu));
    // Half a valid PNG: a correct header followed by cut-off data.
    std::vector<unsigned char> truncated(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    const std::string text = "not a picture at all";
    size_t before = renderer.texture_registry.size();
    struct CASE
    {
        const void* bytes;
        int size;
    };
    // Plain text, the truncated PNG, a null pointer with size zero, and only seven bytes, shorter
    // than the eight-byte PNG signature.
    const CASE cases[] = {{text.data(), static_cast<int>(text.size())},
                          {truncated.data(), static_cast<int>(truncated.size())},
                          {nullptr, 0},
                          {png.data(), 7}};
    for (const CASE& c : cases)
        EXPECT_EQ(renderer.create_texture_from_memory(c.bytes, c.size), renderer.default_texture);
    EXPECT_EQ(renderer.create_texture_from_file("/nonexistent/picture.png"), renderer.default_texture);
    // None of the failures, nor the missing file, may add a registry entry; they all hand out the
    // shared default texture.
    EXPECT_EQ(renderer.texture_registry.size(), before);

    // A device that cannot make the texture gives the default one as well.
    device->fail_texture_create = true;
    // A device that cannot create textures gives the default for decoded pictures but null from
    // create_texture, so callers of the two must check differently.
    EXPECT_EQ(renderer.create_texture_from_memory(png.data(), static_cast<int>(png.size())), renderer.default_texture);
    EXPECT_EQ(renderer.create_texture(2, 2), nullptr);
}

TEST_F(Textures, WithoutADefaultTextureAFailureGivesNull)
{
    KS_TEXTURE* saved = renderer.default_texture;
    // Removing the default texture leaves a failed decode with no fallback; the saved pointer is
    // put back before any check so the fixture still owns its default texture.
    renderer.default_texture = nullptr;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(renderer.create_texture_from_memory("xx", 2), nullptr);
    std::string shown = ::testing::internal::GetCapturedStderr();
    renderer.default_texture = saved;
    EXPECT_NE(shown.find("defaultTexture not exist!!!"), std::string::npos);
}

TEST_F(Textures, ReleasingTheDefaultTextureDoesNothing)
{
    KS_TEXTURE* fallback = renderer.default_texture;
    // Releasing the default texture is ignored: it keeps its registry entry and the device sees no
    // release_texture.
    renderer.release_texture(fallback);
    EXPECT_EQ(renderer.default_texture, fallback);
    EXPECT_EQ(renderer.texture_registry.count(fallback->texture), 1u);
    EXPECT_EQ(device->count("release_texture"), 0);
}

TEST_F(Textures, ReleasingOneTextureKeepsTheOther)
{
    KS_TEXTURE* first = renderer.create_texture(4, 4);
    KS_TEXTURE* second = renderer.create_texture(4, 4);
    KC_GPU_TEXTURE* first_gpu = first->texture;
    renderer.release_texture(first);
    EXPECT_EQ(renderer.texture_registry.count(first_gpu), 0u);
    EXPECT_EQ(renderer.texture_registry.at(second->texture), second);
    // A record the renderer never made is left alone.
    KS_TEXTURE stranger;
    stranger.texture = second->texture;
    renderer.release_texture(&stranger);
    EXPECT_EQ(renderer.texture_registry.at(second->texture), second);
}

TEST_F(Textures, ReleasingTheBatchTextureDrawsWhatUsesItFirst)
{
    KS_TEXTURE* texture = renderer.create_texture(4, 4);
    KC_GPU_TEXTURE* gpu = texture->texture;
    // The quad is queued in the batch with this texture, not drawn yet.
    draw_quad(texture, STATE_MESH_DEFAULT | STATE_SCREEN);
    // Releasing the texture the batch is using must first flush the queued quad, which draws with
    // the old device texture, and then drop it as current_texture.
    renderer.release_texture(texture);
    ASSERT_EQ(device->draws.size(), 1u);
    EXPECT_EQ(device->draws[0].texture, gpu);
    EXPECT_EQ(renderer.current_texture, nullptr);
}

TEST_F(Textures, UploadKeepsThePixelOrder)
{
    KS_TEXTURE* texture = renderer.create_texture(2, 2);
    const u32 pixels[4] = {0xff000001u, 0xff000002u, 0xff000003u, 0xff000004u};
    // The free function and the renderer's upload_pixels are both used; the four pixels must come
    // back in the same order they were given.
    EXPECT_TRUE(texture_upload_pixels(texture, pixels));
    EXPECT_EQ(device->pixels(texture->texture), (std::vector<u32>{pixels, pixels + 4}));

    // A failed lock makes the upload return false and leaves the earlier pixels untouched.
    device->fail_texture_lock = true;
    const u32 other[4] = {};
    EXPECT_FALSE(renderer.upload_pixels(texture, other));
    EXPECT_EQ(device->pixels(texture->texture)[0], 0xff000001u);
}

// After a change of screen the decode buffer kept between pictures goes
// once the asked number of frames were presented, not before; a second
// request restarts the count, and the textures themselves are untouched.
TEST_F(Textures, MemoryIsGivenBackAfterTheAskedFramesWithTheDecodeBuffer)
{
    std::vector<unsigned char> png = make_png(8, 8, std::vector<u32>(64, 0xff00ff00u));
    KS_TEXTURE* texture = renderer.create_texture_from_memory(png.data(), static_cast<int>(png.size()));
    ASSERT_NE(texture, renderer.default_texture);
    // Decoding keeps the buffer afterwards and already schedules it to be given back.
    ASSERT_GT(renderer.decode_buffer_bytes(), 0u);
    EXPECT_TRUE(renderer.give_back_pending()) << "the buffer goes a few frames after the last picture";

    renderer.give_back_memory_after(2);
    EXPECT_TRUE(renderer.give_back_pending());
    // One frame of the two asked has been presented, so the buffer must still be there.
    ASSERT_EQ(renderer.end_frame(), 0);
    EXPECT_GT(renderer.decode_buffer_bytes(), 0u) << "given back a frame early";
    // A second request restarts the count, so two more full frames are needed from here on.
    renderer.give_back_memory_after(2);  // another change of screen: two frames again
    ASSERT_EQ(renderer.begin_frame(), 1);
    ASSERT_EQ(renderer.end_frame(), 0);
    EXPECT_TRUE(renderer.give_back_pending());
    ASSERT_EQ(renderer.begin_frame(), 1);
    ASSERT_EQ(renderer.end_frame(), 0);
    // Only after both frames is the buffer freed and nothing left pending, while the texture's
    // pixels stay on the device.
    EXPECT_FALSE(renderer.give_back_pending());
    EXPECT_EQ(renderer.decode_buffer_bytes(), 0u);
    EXPECT_EQ(device->pixels(texture->texture), std::vector<u32>(64, 0xff00ff00u));

    // A picture after it decodes as before.
    KS_TEXTURE* next = renderer.create_texture_from_memory(png.data(), static_cast<int>(png.size()));
    ASSERT_NE(next, renderer.default_texture);
    EXPECT_EQ(device->pixels(next->texture), std::vector<u32>(64, 0xff00ff00u));
}

// Pictures made a frame or two apart (a window loaded a frame) share the
// buffer; it goes a few frames after the last of them, with no change of
// screen asked.
TEST_F(Textures, TheDecodeBufferGoesAFewFramesAfterTheLastPicture)
{
    std::vector<unsigned char> png = make_png(8, 8, std::vector<u32>(64, 0xff0000ffu));
    // One full frame: a successful begin followed by a successful end.
    const auto present = [&] { return renderer.begin_frame() == 1 && renderer.end_frame() == 0; };
    // Closes the frame the fixture leaves open, so that every later frame is a full present.
    ASSERT_EQ(renderer.end_frame(), 0);
    for (int picture = 0; picture < 2; ++picture) {
        ASSERT_NE(renderer.create_texture_from_memory(png.data(), static_cast<int>(png.size())),
                  renderer.default_texture);
        // One frame short of the give-back count after each picture, so the buffer must survive;
        // the second picture restarts the count.
        for (int frame = 1; frame < KC_RENDERER::GIVE_BACK_FRAMES; ++frame)
            ASSERT_TRUE(present());
        EXPECT_GT(renderer.decode_buffer_bytes(), 0u) << "picture " << picture;
    }
    // The one remaining frame reaches the count, and the buffer goes with nothing still pending.
    ASSERT_TRUE(present());
    EXPECT_EQ(renderer.decode_buffer_bytes(), 0u);
    EXPECT_FALSE(renderer.give_back_pending());
}

// A button's picture leaves its buffer for the next one; a picture the size
// of a page panel or larger does not keep what it grew beside its texture.
TEST_F(Textures, OnlyASmallPicturesDecodeBufferIsKept)
{
    const struct
    {
        int width, height;
        bool kept;
    } cases[] = {{8, 8, true}, {380, 78, true}, {400, 400, true}, {920, 540, false}, {652, 1605, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        // Each case starts with no buffer, so a buffer kept by an earlier, smaller case cannot
        // make a large picture look kept.
        renderer.free_decode_buffer();
        std::vector<u32> pixels(static_cast<size_t>(c.width) * c.height, 0xff336699u);
        std::vector<unsigned char> png = make_png(c.width, c.height, pixels);
        KS_TEXTURE* texture = renderer.create_texture_from_memory(png.data(), static_cast<int>(png.size()));
        ASSERT_NE(texture, renderer.default_texture);
        EXPECT_EQ(renderer.decode_buffer_bytes() > 0, c.kept);
        EXPECT_EQ(device->pixels(texture->texture), pixels);
    }
}

TEST(Png, GreyPictureWithoutAlphaReadsBackOpaque)
{
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = 2;
    image.height = 1;
    image.format = PNG_FORMAT_GRAY;
    const unsigned char grey[2] = {0x80, 0x10};
    std::vector<unsigned char> png(1024);
    png_alloc_size_t size = png.size();
    // The simplified libpng writer encodes two grey pixels with no alpha channel.
    ASSERT_TRUE(png_image_write_to_memory(&image, png.data(), &size, 0, grey, 0, nullptr));
    KS_PNG_PICTURE picture;
    ASSERT_TRUE(png_decode(png.data(), static_cast<int>(size), picture));
    // Each grey value is copied into all three colour channels, with alpha fully opaque.
    EXPECT_EQ(picture.pixels, (std::vector<u32>{0xff808080u, 0xff101010u}));
    // Eight bytes hold no more than the signature, so decoding fails, and a failed decode leaves
    // the output pixels empty rather than stale.
    EXPECT_FALSE(png_decode(png.data(), 8, picture));
    EXPECT_TRUE(picture.pixels.empty());
}

}  // namespace
}  // namespace KIX
