// The movable pipe piece: its cut from the atlas, float angles and quarter
// turns, tints with hide and show, the bonus look and the texture use it
// holds.
#include "game/play/pipe_piece.h"

#include "tests/game/play/play_fixture.h"

#include "engine/PRIMITIVES/mesh.h"
#include "game/view/atlas_cut.h"

#include <filesystem>
#include <fstream>

namespace {

using game::gPipe_Piece;

struct PipePieceTest : play_test::PlayFixture
{
    // How many holders the repository counts for the atlas texture, to see the uses a piece takes
    // and gives back.
    int atlas_uses() { return repo->find("graphics/main game_elements_atlas.png")->use_count; }
};

TEST_F(PipePieceTest, BuildCutsThePictureOfItsTypeWithTheInset)
{
    gPipe_Piece piece;
    piece.build(0);  // 0 stands for 1
    EXPECT_EQ(piece.type(), 1);
    EXPECT_FALSE(piece.is_bonus());
    EXPECT_EQ(piece.angle(), 0);
    const KIX::KC_MESH* mesh = piece.mesh();
    ASSERT_NE(mesh, nullptr);
    // The size comes from the fixture's pipe1 rectangle, aW 30 and aH 40.
    EXPECT_FLOAT_EQ(mesh->width(), 30);
    EXPECT_FLOAT_EQ(mesh->height(), 40);
    const float inset = 1.0f / 4096.0f;
    // Texture coordinates are the pixel rectangle over the 1024 x 512 page, pulled in by 1/4096 on
    // each side: u runs from 10/1024 + inset to (10 + 30)/1024 - inset.
    EXPECT_FLOAT_EQ(mesh->quad[0].u, 10.0f / 1024 + inset);
    EXPECT_FLOAT_EQ(mesh->quad[0].v, 20.0f / 512 + inset);
    EXPECT_FLOAT_EQ(mesh->quad[2].u, 40.0f / 1024 - inset);
    EXPECT_FLOAT_EQ(mesh->quad[2].v, 60.0f / 512 - inset);
    // Building takes one use of the atlas, and destroy gives it back and drops the mesh.
    EXPECT_EQ(atlas_uses(), 1);
    piece.destroy();
    EXPECT_EQ(piece.mesh(), nullptr);
    EXPECT_EQ(atlas_uses(), 0);
}

TEST_F(PipePieceTest, QuarterTurnsReadBackAsWholeDegrees)
{
    gPipe_Piece piece;
    piece.build(1);
    for (int degrees : {0, 90, 180, 270}) {
        piece.set_angle(static_cast<float>(degrees));
        EXPECT_EQ(piece.angle(), degrees);
    }
    piece.set_angle(270);
    // Turning from 270 wraps to 0, not 360.
    piece.rotate();
    EXPECT_EQ(piece.angle(), 0);
    for (int start : {0, 90, 180, 270}) {
        piece.set_angle(static_cast<float>(start));
        std::vector<int> seen;
        for (int i = 0; i < 4; ++i) {
            piece.rotate();
            seen.push_back(piece.angle());
        }
        EXPECT_EQ(seen.back(), start);
        // Four quarter turns return to the start, and the first is the start plus 90 modulo 360,
        // so 270 gives 0.
        EXPECT_EQ(seen[0], (start + 90) % 360);
    }
    // The stored radians are the float product, exactly.
    piece.set_angle(90);
    // EXPECT_EQ, not a near match: the stored value must be exactly the float product of degrees
    // and 0.017453292.
    EXPECT_EQ(piece.mesh()->get_transform()->rotation.z, 90.0f * 0.017453292f);
}

TEST_F(PipePieceTest, HideAndShowKeepTheLastTint)
{
    gPipe_Piece piece;
    piece.build(1);
    EXPECT_TRUE(piece.is_visible());
    EXPECT_EQ(piece.saved_color().argb(), 0xFFFFFFFFu);
    piece.tint_dim();
    // The dim tint is alpha 0x96 (150) over grey 0x64 (100) on every channel.
    EXPECT_EQ(piece.mesh()->get_vertex_color(3), 0x96646464u);
    piece.hide();
    EXPECT_FALSE(piece.is_visible());
    // Hiding zeroes only the alpha and keeps the grey, while saved_color remembers the dim tint
    // for show.
    EXPECT_EQ(piece.mesh()->get_vertex_color(0), 0x00646464u);
    EXPECT_EQ(piece.saved_color().argb(), 0x96646464u);
    piece.show();
    EXPECT_TRUE(piece.is_visible());
    EXPECT_EQ(piece.mesh()->get_vertex_color(0), 0x96646464u);
    piece.tint_normal();
    EXPECT_EQ(piece.mesh()->get_vertex_color(2), 0xFFFFFFFFu);
}

TEST_F(PipePieceTest, BonusLookKeepsPlaceAndTurnAndIsBuiltOnce)
{
    gPipe_Piece piece;
    piece.build(7);
    // The fixture lists pipe7 twice; the first entry at aY 0 is used, not the later 1 x 1 one.
    EXPECT_FLOAT_EQ(piece.mesh()->quad[0].v, 0.0f / 512 + 1.0f / 4096) << "first of two equal ids wins";
    piece.set_position(300, 711);
    piece.set_angle(90);
    piece.set_bonus(true);
    EXPECT_TRUE(piece.is_bonus());
    EXPECT_EQ(piece.position().x, 300);
    EXPECT_EQ(piece.position().y, 711);
    EXPECT_EQ(piece.angle(), 90);
    // The bonus picture is pipe7_bonus at aY 60, put on while position and angle stay.
    EXPECT_FLOAT_EQ(piece.mesh()->quad[0].v, 60.0f / 512 + 1.0f / 4096);
    const KIX::KC_MESH* bonus_mesh = piece.mesh();
    piece.set_bonus(true);
    // A second set_bonus(true) keeps the same mesh.
    EXPECT_EQ(piece.mesh(), bonus_mesh);
    EXPECT_EQ(atlas_uses(), 1) << "the replaced quad gave its use back";
    piece.move_by(-100, 9);
    // move_by is relative: 300 - 100 = 200 and 711 + 9 = 720.
    EXPECT_EQ(piece.position().x, 200);
    EXPECT_EQ(piece.position().y, 720);
    piece.set_type(1);  // the completion preview: fresh at the origin
    EXPECT_EQ(piece.position().x, 0);
    EXPECT_EQ(piece.angle(), 0);
    EXPECT_FALSE(piece.is_bonus());
}

TEST_F(PipePieceTest, MissingPictureGivesAnEmptyQuad)
{
    gPipe_Piece piece;
    // Type 5 has no entry in the fixture atlas, so the quad is built with zero size instead of
    // failing.
    piece.build(5);  // not in this atlas
    EXPECT_FLOAT_EQ(piece.mesh()->width(), 0);
    EXPECT_FLOAT_EQ(piece.mesh()->height(), 0);
    EXPECT_EQ(gPipe_Piece::picture_id(12, true), "main_elements_pipes_pipe12_bonus");
}

// The completion preview reshapes a piece for every open connection in
// every frame: the atlas description is parsed once for all those shapes,
// and again only when the file on disk changes.
TEST_F(PipePieceTest, TheAtlasDescriptionIsParsedOnceForEveryShape)
{
    // The parse counter is shared, so only its growth from here is checked.
    const unsigned before = game::atlas_parse_count();
    gPipe_Piece piece;
    // Eighty shape changes over twenty frames, with three different types, still cost a single
    // parse.
    for (int frame = 0; frame < 20; ++frame)
        for (int type : {1, 7, 5, 1})
            piece.set_type(type);
    EXPECT_EQ(game::atlas_parse_count() - before, 1u);
    EXPECT_FLOAT_EQ(piece.mesh()->width(), 30);

    // The description rewritten (another size): read again, once.
    const auto path = std::filesystem::path(files->resources_folder) / "xml/atlas/game_elements_atlas.xml";
    std::ofstream(path) << "<images><image id='main_elements_pipes_pipe1' aX='10' aY='20' aW='32' aH='44'/></images>";
    piece.set_type(1);
    piece.set_type(1);
    // The first set_type after the rewrite parses again and the second does not, so the count
    // grows by exactly one.
    EXPECT_EQ(game::atlas_parse_count() - before, 2u);
    EXPECT_FLOAT_EQ(piece.mesh()->width(), 32);
    EXPECT_FLOAT_EQ(piece.mesh()->height(), 44);
}

TEST_F(PipePieceTest, FlightFieldsAndAFlightOfNoTime)
{
    gPipe_Piece piece;
    piece.set_flight_start(1, 2);
    piece.set_flight_end(3, 4);
    piece.set_flight_duration(0.5f);
    piece.set_flight_elapsed(0.25f);
    EXPECT_EQ(piece.flight_start().y, 2);
    EXPECT_EQ(piece.flight_end().x, 3);
    // The fraction is elapsed over duration, 0.25 / 0.5 = 0.5.
    EXPECT_FLOAT_EQ(piece.flight_fraction(), 0.5f);
    piece.set_flight_duration(0);  // ends at once instead of dividing by zero
    EXPECT_FLOAT_EQ(piece.flight_fraction(), 1.0f);
}

}  // namespace
