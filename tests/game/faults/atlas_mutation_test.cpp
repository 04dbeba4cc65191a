// Damaged atlas descriptions: seeded truncations, byte flips and extreme
// numbers of the generated game elements atlas, and pictures whose numbers
// lie far outside any texture. Every picture of a description that parses
// cuts a quad whose size is a whole number of pixels inside the int range
// and whose texture window is finite; NaN and the infinities read 0.
#include "tests/game/view/view_fixture.h"

#include "engine/PRIMITIVES/mesh.h"
#include "game/view/atlas_cut.h"
#include "game/view/element_sprite.h"
#include "support/mutation.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

struct AtlasMutation : view_test::ViewFixture
{
    void fill() override
    {
        ViewFixture::fill();
        put("page.png", gui_test::white_png(1024, 512));
    }

    // Cuts the picture and checks what any cut must give.
    static void cut_and_check(pugi::xml_node image, game::gElement_Sprite& sprite)
    {
        game::atlas_cut(image, sprite.mesh);
        game::atlas_cut_half_texel(image, sprite.mesh);
        EXPECT_EQ(sprite.mesh->width(), static_cast<float>(game::atlas_pixels(image, "aW")));
        EXPECT_EQ(sprite.mesh->height(), static_cast<float>(game::atlas_pixels(image, "aH")));
        for (int corner = 0; corner < 4; ++corner) {
            EXPECT_TRUE(std::isfinite(sprite.mesh->quad[corner].u));
            EXPECT_TRUE(std::isfinite(sprite.mesh->quad[corner].v));
        }
    }
};

TEST_F(AtlasMutation, NumbersFarOutOfRangeCutWithinTheIntRange)
{
    const struct
    {
        const char* text;
        int pixels;
    } cases[] = {{"1e30", INT_MAX},
                 {"-1e30", INT_MIN},
                 {"3e9", INT_MAX},
                 {"99999999999999999999", INT_MAX},
                 {"2147483647", INT_MAX},
                 {"nan", 0},
                 {"inf", 0},
                 {"-inf", 0},
                 {"", 0},
                 {"30.9", 30},
                 {"-4.5", -4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const std::string v = c.text;
        pugi::xml_document atlas;
        const std::string xml =
            "<images><image id='a' aX='" + v + "' aY='" + v + "' aW='" + v + "' aH='" + v + "'/></images>";
        ASSERT_TRUE(atlas.load_string(xml.c_str()));
        const pugi::xml_node image = game::atlas_find(atlas, "a");
        for (const char* name : {"aX", "aY", "aW", "aH"})
            EXPECT_EQ(game::atlas_pixels(image, name), c.pixels) << name;
        game::gElement_Sprite sprite("graphics/main page.png", "a");
        cut_and_check(image, sprite);
    }
}

TEST_F(AtlasMutation, DamagedDescriptionsCutEveryPictureSoundly)
{
    const std::string good =
        kix_test::read_text_file(std::string(FLUMO_RESOURCES_DIR) + "/xml/atlas/game_elements_atlas.xml");
    ASSERT_FALSE(good.empty());
    game::gElement_Sprite sprite("graphics/main page.png", "any");
    int parsed = 0;
    int refused = 0;
    for (const kix_test::MUTANT& mutant : kix_test::make_mutants(good, 4242u, {40, 40, 80})) {
        SCOPED_TRACE(mutant.what);
        pugi::xml_document atlas;
        if (!atlas.load_buffer(mutant.bytes.data(), mutant.bytes.size()) || !atlas.child("images")) {
            ++refused;
            continue;
        }
        ++parsed;
        for (pugi::xml_node image : atlas.child("images").children())
            cut_and_check(image, sprite);
    }
    RecordProperty("parsed", parsed);
    RecordProperty("refused", refused);
    EXPECT_GT(parsed, 40);
    EXPECT_GT(refused, 20);
}

}  // namespace
