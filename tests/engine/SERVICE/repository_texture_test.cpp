// Textures through the repository, on a renderer over the recording device:
// use counts, collection, pack removal and the default texture for pictures
// that are missing or damaged.
#include "tests/engine/platform/files_test_fixture.h"

#include "engine/SERVICE/repository.h"
#include "engine/platform/renderer.h"
#include "engine/platform/texture.h"
#include "support/png_fixture.h"
#include "support/recording_gpu_device.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace KIX;

// A white picture as PNG file bytes.
std::string png_bytes(int width, int height)
{
    // Every pixel is 0xFFFFFFFF, sized width by height.
    const std::vector<unsigned char> png =
        make_png(width, height, std::vector<u32>(static_cast<size_t>(width * height), 0xFFFFFFFFu));
    return std::string(png.begin(), png.end());
}

// The renderer must be initialised over the recording device before any getter runs, since failed
// pictures fall back to its default texture.
class RepositoryTextureTest : public kix_test::DataRootTest
{
protected:
    void SetUp() override
    {
        DataRootTest::SetUp();
        renderer.use_device(std::make_unique<KC_RECORDING_GPU_DEVICE>());
        ASSERT_EQ(renderer.init(nullptr, 0.1f, 0.0f), 1);
        ASSERT_NE(renderer.default_texture, nullptr);
        put("gfx/a.png", png_bytes(4, 2));
        std::string damaged = png_bytes(4, 2);
        // Cutting the file in half keeps its start but loses the rest of the picture data, giving
        // a damaged PNG.
        damaged.resize(damaged.size() / 2);
        put("gfx/damaged.png", damaged);
        put("gfx/text.png", "no picture at all");
        ASSERT_EQ(repo.add_pack("gfx", nullptr), PACK_ADDED);
    }

    KC_RENDERER renderer;
    KC_REPOSITORY repo;
};

TEST_F(RepositoryTextureTest, TextureUsesAreCountedAndCollected)
{
    KS_TEXTURE* texture = repo.get_texture("gfx a.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_NE(texture, renderer.default_texture);
    EXPECT_EQ(texture->size.x, 4);
    EXPECT_EQ(texture->size.y, 2);
    // The bare name reaches the same record and the same texture, adding a second use.
    EXPECT_EQ(repo.get_texture("a.png"), texture);

    // Each release of a counted texture gives 1; two gets need two releases before collection
    // unloads it.
    EXPECT_EQ(repo.release_texture(texture), 1);
    EXPECT_EQ(repo.find("gfx a.png")->use_count, 1);
    EXPECT_EQ(repo.collect_garbage(), 0);
    EXPECT_EQ(repo.release_texture(texture), 1);
    EXPECT_EQ(repo.collect_garbage(), 1);
    EXPECT_FALSE(repo.find("gfx a.png")->loaded);

    KS_TEXTURE* again = repo.get_texture("gfx a.png");
    EXPECT_NE(again, renderer.default_texture) << "read and made again";
    EXPECT_EQ(repo.find("gfx a.png")->use_count, 1);

    // The default texture is not counted as a use of any record, so releasing it gives 0.
    EXPECT_EQ(repo.release_texture(renderer.default_texture), 0);
}

TEST_F(RepositoryTextureTest, MissingOrDamagedPicturesGiveTheDefaultTexture)
{
    // "a b c" has two blanks and finds no record at all, yet still gets the default texture.
    for (const char* name : {"gfx missing.png", "gfx damaged.png", "gfx text.png", "a b c"})
        EXPECT_EQ(repo.get_texture(name), renderer.default_texture) << name;
    // A damaged picture's record keeps the default texture, which a
    // collection never gives back to the renderer.
    KS_RESOURCE* damaged = repo.find("gfx damaged.png");
    EXPECT_TRUE(damaged->loaded);
    repo.release_texture_named("gfx damaged.png");
    EXPECT_GE(repo.collect_garbage(), 1);
    // After collection the damaged picture is tried again and falls back to the default once more.
    EXPECT_EQ(repo.get_texture("gfx damaged.png"), renderer.default_texture);
    // The default texture's device texture survives the collection.
    EXPECT_NE(renderer.default_texture->texture, nullptr);
}

TEST_F(RepositoryTextureTest, PackRemovedWhileATextureIsInUse)
{
    KS_TEXTURE* texture = repo.get_texture("gfx a.png");
    // The pack is only marked while its texture is in use, so the texture stays findable.
    EXPECT_EQ(repo.remove_pack("gfx"), 1);
    EXPECT_NE(repo.find_pack("gfx"), nullptr);
    EXPECT_EQ(repo.get_texture("gfx a.png"), texture) << "still findable while in use";
    repo.release_texture(texture);
    EXPECT_EQ(repo.collect_garbage(), 0);
    repo.release_texture(texture);
    EXPECT_EQ(repo.collect_garbage(), 1);
    EXPECT_EQ(repo.find_pack("gfx"), nullptr);
    // Once the pack is gone the name finds no record, and the getter falls back to the default
    // texture.
    EXPECT_EQ(repo.get_texture("gfx a.png"), renderer.default_texture);
}

}  // namespace
