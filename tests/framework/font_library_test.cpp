// The font library over a real repository: names resolve to fonts built
// from their descriptions and pictures, the first entry of a name wins,
// broken entries are skipped without taking a texture, textures go back
// once; and the font style read from XML attributes.
#include "framework/font_manager.h"
#include "framework/font_style.h"

#include "tests/framework/media_fixture.h"

namespace {

using namespace KIX;
using namespace KIX_GF;

std::string description(int line_height)
{
    return "<font><common lineHeight='" + std::to_string(line_height) +
           "' base='10' scaleW='64' scaleH='32' pages='1'/>"
           "<chars><char id='65' x='0' y='0' width='10' height='12' xoffset='0' yoffset='0' xadvance='11'/></chars>"
           "</font>";
}

struct FontLibraryTest : framework_test::MediaFixture
{
    void fill() override
    {
        put("a.png", gui_test::white_png(64, 32));
        put("b.png", gui_test::white_png(64, 32));
        put("c.png", gui_test::white_png(8, 8));
        put("a.xml", description(20));
        put("b.xml", description(30));
        put("fonts.xml", "<fonts>"
                         "<font name='big' texture='media a.png' xml='media a.xml'/>"
                         "<font name='big' texture='media b.png' xml='media b.xml'/>"  // a second 'big'
                         "<any name='small' texture='media b.png' xml='media b.xml'/>"
                         "<font name='lost' texture='media a.png' xml='media missing.xml'/>"
                         "<font name='bare' xml='media a.xml'/>"
                         "<font name='blank' texture='' xml='media a.xml'/>"
                         "<font name='hollow' texture='media c.png' xml='media notfont.xml'/>"
                         "</fonts>");
        put("notfont.xml", "<glyphs/>");
        put("nofonts.xml", "<list><font name='x' texture='media a.png' xml='media a.xml'/></list>");
        // An unreadable first entry, then a readable one of the same name.
        put("late.xml", "<fonts>"
                        "<font name='late' texture='media a.png' xml='media missing.xml'/>"
                        "<font name='late' texture='media b.png' xml='media b.xml'/>"
                        "</fonts>");
        put("again.xml", "<fonts><font name='lost' texture='media b.png' xml='media b.xml'/></fonts>");
    }
};

TEST_F(FontLibraryTest, NamesResolveAndTheFirstEntryOfANameWins)
{
    gFontManager fonts;
    ASSERT_TRUE(fonts.load("media fonts.xml"));
    EXPECT_EQ(fonts.size(), 4u) << "big, small, blank and hollow";
    KC_FONT* big = fonts.find("big");
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->get_line_height(), 20) << "the first 'big' entry";
    EXPECT_EQ(big->get_texture(), repo->get_texture("media a.png"));
    repo->release_texture_named("media a.png");
    ASSERT_NE(fonts.find("small"), nullptr);
    EXPECT_EQ(fonts.find("small")->get_line_height(), 30) << "an element of any name describes a font";
    // A present but empty texture name gives the stand-in picture.
    ASSERT_NE(fonts.find("blank"), nullptr);
    EXPECT_EQ(fonts.find("blank")->get_texture(), renderer.default_texture);
    // A description without `font` gives a font without glyphs.
    ASSERT_NE(fonts.find("hollow"), nullptr);
    EXPECT_EQ(fonts.find("hollow")->find_glyph('A'), nullptr);

    EXPECT_EQ(uses("media a.png"), 1) << "one use for 'big' (the lost entry took none)";
    EXPECT_EQ(uses("media b.png"), 1) << "one use for 'small'; the second 'big' took none";
    for (const char* absent : {"lost", "bare", "Big", "bi", "big ", ""})
        EXPECT_EQ(fonts.find(absent), nullptr) << absent;

    // Loading again adds nothing new and takes nothing twice.
    EXPECT_TRUE(fonts.load("media fonts.xml"));
    EXPECT_EQ(fonts.size(), 4u);
    EXPECT_EQ(uses("media a.png"), 1);
}

TEST_F(FontLibraryTest, AMissingListOrOneWithoutFontsAddsNothing)
{
    gFontManager fonts;
    EXPECT_FALSE(fonts.load("media absent.xml"));
    EXPECT_FALSE(fonts.load("media nofonts.xml"));
    EXPECT_EQ(fonts.size(), 0u);
    EXPECT_EQ(uses("media a.png"), 0);
    EXPECT_EQ(uses("media nofonts.xml"), 0) << "the list went back";
    EXPECT_EQ(fonts.find("x"), nullptr);
}

TEST_F(FontLibraryTest, TexturesGoBackOnceAndAreCollected)
{
    G_SPRITE also_uses_b("media b.png");
    also_uses_b.load_texture();
    {
        gFontManager fonts;
        ASSERT_TRUE(fonts.load("media fonts.xml"));
        EXPECT_EQ(uses("media b.png"), 2);
        fonts.release_textures();
        EXPECT_EQ(uses("media a.png"), 0);
        EXPECT_FALSE(repo->find("media a.png")->loaded) << "garbage collected";
        EXPECT_EQ(uses("media b.png"), 1);
        fonts.release_textures();
        EXPECT_EQ(uses("media b.png"), 1) << "the sprite's use is not taken";
        EXPECT_NE(fonts.find("big"), nullptr) << "the fonts stay listed";
    }
    EXPECT_EQ(uses("media b.png"), 1);
}

// A second start in one process empties the library first: the textures go
// back (once), no name stays, and the list loads again with fresh pictures.
TEST_F(FontLibraryTest, ClearGivesTheTexturesBackAndForgetsEveryName)
{
    gFontManager fonts;
    ASSERT_TRUE(fonts.load("media fonts.xml"));
    ASSERT_NE(fonts.find("big"), nullptr);
    fonts.clear();
    EXPECT_EQ(uses("media a.png"), 0);
    EXPECT_EQ(uses("media b.png"), 0);
    EXPECT_EQ(fonts.size(), 0u);
    EXPECT_EQ(fonts.waiting(), 0u);
    EXPECT_EQ(fonts.find("big"), nullptr);
    fonts.release_textures();
    fonts.clear();  // nothing more to give back
    EXPECT_EQ(uses("media a.png"), 0);

    ASSERT_TRUE(fonts.load("media fonts.xml", true));
    KIX::KC_FONT* big = fonts.find("big");
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->get_line_height(), 20);
    EXPECT_EQ(uses("media a.png"), 1);
}

// A list read for first use builds nothing: a font is built when found,
// make_next builds the others one at a time, an unreadable entry is found
// null; fonts not built when the textures went back are never built.
TEST_F(FontLibraryTest, FontsForFirstUseAreBuiltWhenFoundOrOneAtATime)
{
    gFontManager fonts;
    ASSERT_TRUE(fonts.load("media fonts.xml", true));
    EXPECT_EQ(fonts.size(), 0u);
    EXPECT_EQ(fonts.waiting(), 5u) << "big, small, lost, blank and hollow";
    EXPECT_EQ(uses("media a.png"), 0);
    EXPECT_EQ(uses("media b.png"), 0);

    ASSERT_NE(fonts.find("small"), nullptr);
    EXPECT_EQ(fonts.find("small")->get_line_height(), 30);
    EXPECT_EQ(uses("media b.png"), 1);
    EXPECT_EQ(uses("media a.png"), 0) << "no other font was built";
    EXPECT_EQ(fonts.find("lost"), nullptr);
    EXPECT_EQ(fonts.find("lost"), nullptr) << "asked again: still none, no second read";

    int built = 0;
    while (fonts.make_next())
        ++built;
    EXPECT_EQ(built, 3) << "big, blank and hollow";
    EXPECT_EQ(fonts.size(), 4u);
    ASSERT_NE(fonts.find("big"), nullptr);
    EXPECT_EQ(fonts.find("big")->get_line_height(), 20) << "the first 'big' entry";
    EXPECT_EQ(uses("media a.png"), 1);

    gFontManager unused;
    ASSERT_TRUE(unused.load("media fonts.xml", true));
    unused.release_textures();
    EXPECT_EQ(unused.find("big"), nullptr);
    EXPECT_FALSE(unused.make_next());
    EXPECT_EQ(uses("media a.png"), 1) << "only the first library's";
}

// An entry whose description cannot be read does not hold its name: a later
// entry of that name, in the same list or in another, is built, whether the
// fonts are built at once or at first use.
TEST_F(FontLibraryTest, AnUnreadableEntryLeavesItsNameToALaterOne)
{
    for (bool at_first_use : {false, true}) {
        SCOPED_TRACE(at_first_use ? "built at first use" : "built at once");
        gFontManager fonts;
        ASSERT_TRUE(fonts.load("media late.xml", at_first_use));
        KC_FONT* late = fonts.find("late");
        ASSERT_NE(late, nullptr);
        EXPECT_EQ(late->get_line_height(), 30) << "the second entry's description";
        EXPECT_EQ(uses("media a.png"), 0) << "the unreadable entry took no picture";
        EXPECT_EQ(uses("media b.png"), 1);

        ASSERT_TRUE(fonts.load("media fonts.xml", at_first_use));
        EXPECT_EQ(fonts.find("lost"), nullptr);
        ASSERT_TRUE(fonts.load("media again.xml", at_first_use));
        ASSERT_NE(fonts.find("lost"), nullptr) << "declared again with a description that reads";
        EXPECT_EQ(fonts.find("lost")->get_line_height(), 30);
        fonts.clear();
    }
}

TEST_F(FontLibraryTest, TheGamesLibraryIsOne)
{
    EXPECT_NE(fGetFonts(), nullptr);
    EXPECT_EQ(fGetFonts(), fGetFonts());
}

TEST_F(FontLibraryTest, FontStyleNamesALibraryFont)
{
    gFontManager fonts;
    ASSERT_TRUE(fonts.load("media fonts.xml"));
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<s>"
                                "<ok fntName='big' fntColor='0x80FF0000' fntHotSpot='HS_DR'/>"
                                "<unknown fntName='huge' fntColor='zz' fntHotSpot='hs_dr'/>"
                                "<plain fntName='small'/>"
                                "<nameless fntColor='FF00FF00'/>"
                                "</s>"));
    const pugi::xml_node s = doc.child("s");

    gFontStyle ok(s.child("ok"), &fonts);
    EXPECT_EQ(ok.font, fonts.find("big"));
    EXPECT_EQ(ok.color.value, 0x80FF0000u);
    EXPECT_EQ(ok.hot_spot, HS_DR);

    gFontStyle style;
    EXPECT_FALSE(style.read(s.child("nameless"), &fonts));
    EXPECT_FALSE(style.read(s.child("ok"), nullptr));
    EXPECT_FALSE(style.read(pugi::xml_node(), &fonts));
    EXPECT_EQ(style.font_name, "") << "left unchanged";
    EXPECT_EQ(style.color.value, 0xFFFFFFFFu);

    EXPECT_FALSE(style.read(s.child("unknown"), &fonts));
    EXPECT_EQ(style.font, nullptr);
    EXPECT_EQ(style.font_name, "huge");
    EXPECT_EQ(style.color.value, 0u) << "unreadable hexadecimal is 0";
    EXPECT_EQ(style.hot_spot, HS_MID);

    EXPECT_TRUE(style.read(s.child("plain"), &fonts));
    EXPECT_EQ(style.font, fonts.find("small"));
    EXPECT_EQ(style.color.value, 0u) << "a missing colour keeps the last one";
}

}  // namespace
