// The framework's player profile: XML attributes, value forms, the raw
// stream form and the name rule.
#include "framework/player.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>

namespace {

// gPlayer leaves the two reserved hooks to subclasses, so empty overrides make it constructible;
// its constructors are inherited.
struct TestPlayer : KIX_GF::gPlayer
{
    using gPlayer::gPlayer;
    void reserved_hook1() override {}
    void reserved_hook2() override {}
};

// The node belongs to doc, which must outlive it; a parse failure is reported, but the test goes
// on.
pugi::xml_node parse_element(pugi::xml_document& doc, const char* text)
{
    EXPECT_TRUE(doc.load_string(text));
    return doc.document_element();
}

TEST(Player, ConstructionDefaults)
{
    // The name constructor starts at half volume with cursor and full screen on, unlike the XML
    // constructor below, which reads missing attributes as 0 and false.
    TestPlayer player(L"Ann");
    EXPECT_EQ(player.get_name(), L"Ann");
    EXPECT_FLOAT_EQ(player.get_sound_volume(), 50.0f);
    EXPECT_FLOAT_EQ(player.get_music_volume(), 50.0f);
    EXPECT_TRUE(player.get_game_cursor());
    EXPECT_TRUE(player.full_screen);
}

TEST(Player, MissingAttributesReadAsZeroAndFalse)
{
    pugi::xml_document doc;
    TestPlayer player(parse_element(doc, "<player name='Bo'/>"));
    EXPECT_EQ(player.get_name(), L"Bo");
    EXPECT_EQ(player.get_sound_volume(), 0.0f);
    EXPECT_EQ(player.get_music_volume(), 0.0f);
    EXPECT_FALSE(player.get_game_cursor());
    EXPECT_FALSE(player.full_screen);
}

TEST(Player, SaveWritesFiveAttributesInOrder)
{
    // A wide name with non-ASCII characters, which save writes as UTF-8.
    TestPlayer player(L"Zo\u00eb \u6f22");
    // The value is written with six significant digits, as "33.3333", so it reads back as 33.3333
    // and not as the stored value.
    player.set_sound_volume(33.333332f);
    player.set_music_volume(12.5f);
    player.set_game_cursor(false);
    pugi::xml_document doc;
    player.save(doc.append_child("player"));
    std::vector<std::string> names;
    for (pugi::xml_attribute a : doc.document_element().attributes())
        names.push_back(a.name());
    EXPECT_EQ(names, (std::vector<std::string>{"name", "sound_volume", "music_volume", "game_cursor", "full_screen"}));
    pugi::xml_node e = doc.document_element();
    EXPECT_STREQ(e.attribute("name").value(), "Zo\xc3\xab \xe6\xbc\xa2");
    EXPECT_STREQ(e.attribute("sound_volume").value(), "33.3333");
    EXPECT_STREQ(e.attribute("music_volume").value(), "12.5");
    EXPECT_STREQ(e.attribute("game_cursor").value(), "false");
    EXPECT_STREQ(e.attribute("full_screen").value(), "true");

    TestPlayer back(e);
    EXPECT_EQ(back.get_name(), player.get_name());
    EXPECT_FLOAT_EQ(back.get_sound_volume(), 33.3333f);
    EXPECT_FLOAT_EQ(back.get_music_volume(), 12.5f);
    EXPECT_FALSE(back.get_game_cursor());
    EXPECT_TRUE(back.full_screen);
}

TEST(Player, WholeVolumesWriteWithoutDecimals)
{
    EXPECT_EQ(KIX_GF::xml_float_text(50.0f), "50");
    EXPECT_EQ(KIX_GF::xml_float_text(0.0f), "0");
    EXPECT_EQ(KIX_GF::xml_float_text(100.0f), "100");
}

TEST(Player, FlagTexts)
{
    struct Case
    {
        const char* text;
        bool value;
    };
    // Both flags follow one rule: each text in the first row reads as true, while "no", "0",
    // "false" and the empty text read as false.
    const Case cases[] = {{"yes", true}, {"Y", true},  {"1", true},      {"true", true}, {"T", true},
                          {"no", false}, {"0", false}, {"false", false}, {"", false}};
    for (const Case& c : cases) {
        pugi::xml_document doc;
        pugi::xml_node e = doc.append_child("p");
        e.append_attribute("game_cursor") = c.text;
        e.append_attribute("full_screen") = c.text;
        TestPlayer player(e);
        EXPECT_EQ(player.get_game_cursor(), c.value) << c.text;
        EXPECT_EQ(player.full_screen, c.value) << c.text;
    }
}

TEST(Player, NameRule)
{
    struct Case
    {
        std::wstring name;
        bool acceptable;
    };
    // A name of exactly NAME_MAX_LENGTH characters passes and one more character fails; empty
    // names, tab, newline, an embedded NUL, DEL, the C1 code 0x85, the line separator and a lone
    // high surrogate are all refused.
    const Case cases[] = {
        {L"Ann", true},
        {L"J\u00fcrgen M\u00fcller", true},
        {std::wstring(KIX_GF::gPlayer::NAME_MAX_LENGTH, L'x'), true},
        {std::wstring(KIX_GF::gPlayer::NAME_MAX_LENGTH + 1, L'x'), false},
        {L"", false},
        {L"tab\there", false},
        {L"line\nbreak", false},
        {std::wstring(L"nul") + L'\0' + L"x", false},
        {L"del\x7f", false},
        {L"c1\x85", false},
        {L"sep\u2028", false},
        {L"half\xD800", false},
    };
    // The size is printed because it tells the cases apart.
    for (const Case& c : cases)
        EXPECT_EQ(KIX_GF::gPlayer::is_acceptable_name(c.name), c.acceptable) << c.name.size();
}

TEST(Player, RawStreamRoundTrip)
{
    TestPlayer player(L"R\u00e9my");
    player.set_sound_volume(10.0f);
    player.set_music_volume(90.5f);
    player.set_game_cursor(false);
    player.full_screen = true;
    std::stringstream bytes;
    KIX_GF::player_write_raw(player, bytes);
    // The raw form is the name in UTF-8 ending in a newline, then ten bytes; the damage test below
    // shows that the first eight hold the two volumes.
    EXPECT_EQ(bytes.str().size(), std::string("R\xc3\xa9my\n").size() + 10u);

    TestPlayer back;
    ASSERT_TRUE(KIX_GF::player_read_raw(back, bytes));
    EXPECT_EQ(back.get_name(), player.get_name());
    EXPECT_EQ(back.get_sound_volume(), 10.0f);
    EXPECT_EQ(back.get_music_volume(), 90.5f);
    EXPECT_FALSE(back.get_game_cursor());
    EXPECT_TRUE(back.full_screen);
}

// A damaged raw profile may hold any bits where the volumes lie: they are
// held to 0..100 (NaN gives half), and the name and flags still read.
TEST(Player, RawStreamVolumesAreHeldToAPercent)
{
    struct Case
    {
        float stored, read;
    };
    const Case cases[] = {
        {-5.0f, 0.0f},
        {1e30f, 100.0f},
        {-std::numeric_limits<float>::infinity(), 0.0f},
        {100.5f, 100.0f},
        {std::numeric_limits<float>::quiet_NaN(), 50.0f},
        {0.0f, 0.0f},
        {42.5f, 42.5f},
    };
    for (const Case& c : cases) {
        TestPlayer player(L"Vol");
        player.set_game_cursor(false);
        player.full_screen = true;
        std::stringstream bytes;
        KIX_GF::player_write_raw(player, bytes);
        std::string raw = bytes.str();
        const float volumes[2] = {c.stored, c.stored};
        // Offset 4 is just past "Vol\n", so the two floats overwrite both volumes in native byte
        // order.
        raw.replace(4, sizeof volumes, reinterpret_cast<const char*>(volumes), sizeof volumes);
        std::stringstream damaged(raw);
        TestPlayer back;
        ASSERT_TRUE(KIX_GF::player_read_raw(back, damaged)) << c.stored;
        EXPECT_EQ(back.get_sound_volume(), c.read) << c.stored;
        EXPECT_EQ(back.get_music_volume(), c.read) << c.stored;
        EXPECT_EQ(back.get_name(), L"Vol");
        EXPECT_FALSE(back.get_game_cursor());
        EXPECT_TRUE(back.full_screen);
    }
}

TEST(Player, RawStreamShortOrBadLeavesProfile)
{
    TestPlayer player(L"Keep");
    // "Other\n" followed by only two bytes is shorter than the ten needed, so reading fails and
    // leaves the name "Keep".
    std::stringstream short_bytes("Other\n\x01\x02");
    EXPECT_FALSE(KIX_GF::player_read_raw(player, short_bytes));
    EXPECT_EQ(player.get_name(), L"Keep");

    std::stringstream failed;
    // A stream already in a failed state also reads as a failure without touching the profile.
    failed.setstate(std::ios::failbit);
    EXPECT_FALSE(KIX_GF::player_read_raw(player, failed));
    EXPECT_EQ(player.get_name(), L"Keep");
}

}  // namespace
