// The framework's small facilities: the screen size and auto-positioned
// transforms, countdown texts, platform codes and the binary file.
#include "framework/auto_transform.h"
#include "framework/binary_file.h"
#include "framework/gameplay.h"
#include "framework/platform_code.h"
#include "framework/screen_size.h"
#include "framework/time_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include <pugixml.hpp>

namespace {

using namespace KIX_GF;

// Each screen test starts and ends from the reset state. The design size is fixed by the first
// size set, so without the reset one test's size would carry into the next.
struct ScreenTest : ::testing::Test
{
    void SetUp() override { screen_reset(); }
    void TearDown() override { screen_reset(); }
};

TEST_F(ScreenTest, RelativePositionsFollowTheCurrentSizeAndTheDesignSizeStays)
{
    // After a reset the size reads 1024 by 768 while the design width is 0, which is how the state
    // with no size set yet shows.
    EXPECT_EQ(screen_width(), 1024);
    EXPECT_EQ(screen_height(), 768);
    EXPECT_EQ(screen_design_width(), 0);
    screen_set_size(1024, 768);
    // The first call fixed the design size at 1024 x 768; this second call changes only the
    // current size.
    screen_set_size(1366, 768);
    EXPECT_EQ(screen_width(), 1366);
    EXPECT_EQ(screen_design_width(), 1024) << "the first call fixes the design size";
    EXPECT_EQ(screen_design_height(), 768);

    gAutoTransform t;
    EXPECT_FLOAT_EQ(t.scale.x, 1);
    EXPECT_EQ(t.parent, nullptr);
    // Fractions are taken against the current size, 0.5 x 1366 = 683 and 0.5 x 768 = 384, and the
    // fraction itself is kept in auto_x.
    t.set_relative(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(t.pos.x, 683);
    EXPECT_FLOAT_EQ(t.pos.y, 384);
    EXPECT_FLOAT_EQ(t.auto_x, 0.5f);

    // A gAutoTransform is a transform: it can be a parent.
    KIX::KS_TRANSFORM3 child;
    // Only the child's parent pointer changes, so the child's world x below equals the parent's
    // 683.
    gAutoTransform::set_parent(&child, &t);
    EXPECT_EQ(child.parent, &t);
    gAutoTransform::set_parent(nullptr, &t);  // nothing to do
    EXPECT_FLOAT_EQ(child.world().pos.x, 683);
}

TEST_F(ScreenTest, ReadingTakesTheTextThenTheFractions)
{
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string("<a>"
                                "<T auto_y='0.25'>40 50 0 1 2 0 0 0 0 1 1 1</T>"
                                "<U auto_x='0.5'>40 50 0</U>"
                                "<V>1 2 3 4 5 6 0 0 0.5 2 3 1</V>"
                                "</a>"));
    // The text is read as position, pivot, rotation and scale, three numbers each; V's third,
    // ninth and eleventh numbers land in pos.z, rotation.z and scale.y. A fraction attribute then
    // overrides only its own axis.
    const gAutoTransform t(doc.child("a").child("T"));
    EXPECT_FLOAT_EQ(t.pos.x, 40) << "x from the text";
    // The text's 50 is replaced by the fraction, 0.25 x 768.
    EXPECT_FLOAT_EQ(t.pos.y, 192) << "y = 0.25 x 768";
    EXPECT_FLOAT_EQ(t.pivot.y, 2);
    EXPECT_FLOAT_EQ(t.auto_x, 0);
    EXPECT_FLOAT_EQ(t.auto_y, 0.25f);

    gAutoTransform u;
    // A position set beforehand shows that read starts over rather than keeping old values: U
    // holds only three numbers, so y ends at 0 and x is 0.5 x 1024.
    u.set_position(7, 7, 7);
    u.read(doc.child("a").child("U"));
    EXPECT_FLOAT_EQ(u.pos.x, 512) << "a short text is the identity, then the fraction";
    EXPECT_FLOAT_EQ(u.pos.y, 0);

    const gAutoTransform v(doc.child("a").child("V"));
    EXPECT_FLOAT_EQ(v.pos.z, 3);
    EXPECT_FLOAT_EQ(v.rotation.z, 0.5f);
    EXPECT_FLOAT_EQ(v.scale.y, 3);
}

TEST(TimeText, SplitsAndFormatsCountdowns)
{
    struct Case
    {
        float seconds;
        const wchar_t* text;
    };
    // Hours appear only from 3600 seconds up, and fractions are dropped: 125.9 gives 02:05 and
    // 59.99 gives 00:59. A negative time is split field by field, so -65 gives minutes -1 and
    // seconds -5.
    for (const Case& c : {Case{3725, L"01:02:05"}, Case{125.9f, L"02:05"}, Case{36000, L"10:00:00"}, Case{0, L"00:00"},
                          Case{59.99f, L"00:59"}, Case{3600, L"01:00:00"}, Case{-65, L"-1:-5"}})
        EXPECT_EQ(time_text(c.seconds), c.text) << c.seconds;

    // The outputs start at 9 to show that each one is written. 3725.5 = 1 x 3600 + 2 x 60 + 5,
    // with the half second dropped.
    int h = 9, m = 9, s = 9;
    split_seconds(3725.5f, h, m, s);
    EXPECT_EQ(h, 1);
    EXPECT_EQ(m, 2);
    EXPECT_EQ(s, 5);
    // Times beyond an int and NaN stay defined.
    split_seconds(1e20f, h, m, s);
    EXPECT_GT(h, 0);
    // NaN sets all three fields to zero.
    split_seconds(std::numeric_limits<float>::quiet_NaN(), h, m, s);
    EXPECT_EQ(h + m + s, 0);
}

TEST(PlatformCode, NamesAndCodesGoBothWays)
{
    // Codes 0 to 3 round-trip through their names.
    for (int code = 0; code <= 3; ++code)
        EXPECT_EQ(platform_code(platform_name(code)), code) << platform_name(code);
    EXPECT_EQ(platform_name(0), "WINDOWS");
    // A code out of range gets the name of code 0.
    EXPECT_EQ(platform_name(-5), "WINDOWS");
    EXPECT_EQ(platform_name(3), "ANDROID");
    // An empty or unmatched name gives code 0, the same as WINDOWS.
    EXPECT_EQ(platform_code(""), 0);
    EXPECT_EQ(platform_code("osx"), 0) << "the first character, exactly";
    EXPECT_EQ(platform_code("Ipad"), 2);
}

struct BinaryFileTest : ::testing::Test
{
    std::filesystem::path path;
    void SetUp() override
    {
        // The file is named after the running test, so the two binary tests never share a file.
        // Any leftover from an earlier run is removed so the open starts from nothing.
        path = std::filesystem::temp_directory_path() /
               ("kix_binary_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove(path);
    }
    void TearDown() override { std::filesystem::remove(path); }
};

TEST_F(BinaryFileTest, ValuesAndStringsComeBackAsWritten)
{
    gBinaryFile file;
    EXPECT_FALSE(file.write(std::int32_t{1})) << "closed: nothing happens";
    ASSERT_TRUE(file.open(path.string())) << "a missing file is created";
    // The embedded zeros show that strings are stored by length, not cut at the first zero.
    const std::string with_zeros("a\0b\0\0c", 6);
    EXPECT_TRUE(file.write(std::int32_t{-7}));
    EXPECT_TRUE(file.write(std::uint32_t{0xDEADBEEFu}));
    EXPECT_TRUE(file.write(1.5f));
    EXPECT_TRUE(file.write(-2.25));
    EXPECT_TRUE(file.write(std::uint8_t{200}));
    EXPECT_TRUE(file.write_string(with_zeros));
    EXPECT_TRUE(file.write_string(""));
    EXPECT_TRUE(file.write_line_end());
    file.close();
    EXPECT_FALSE(file.is_open());
    // The fixed values take 4 + 4 + 4 + 8 + 1 bytes. Each string is a 4-byte length plus its bytes
    // (4 + 6, then 4 + 0), followed by the one line-end byte.
    EXPECT_EQ(std::filesystem::file_size(path), 4u + 4 + 4 + 8 + 1 + 4 + 6 + 4 + 1);

    // Opening again keeps the contents; values are little-endian bytes.
    ASSERT_TRUE(file.open(path.string()));
    // -7 as a 32-bit little-endian value is F9 FF FF FF.
    unsigned char first[4] = {};
    ASSERT_TRUE(file.read(first, 4));
    EXPECT_EQ(first[0], 0xF9);
    EXPECT_EQ(first[3], 0xFF);
    std::uint32_t u = 0;
    float f = 0;
    double d = 0;
    std::uint8_t b = 0;
    // empty starts as "x" to show that reading a zero-length string clears it.
    std::string text, empty = "x";
    EXPECT_TRUE(file.read(u));
    EXPECT_TRUE(file.read(f));
    EXPECT_TRUE(file.read(d));
    EXPECT_TRUE(file.read(b));
    EXPECT_TRUE(file.read_string(text));
    EXPECT_TRUE(file.read_string(empty));
    EXPECT_EQ(u, 0xDEADBEEFu);
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(d, -2.25);
    EXPECT_EQ(b, 200);
    EXPECT_EQ(text, with_zeros);
    EXPECT_EQ(empty, "");
    std::uint8_t newline = 0;
    EXPECT_TRUE(file.read(newline));
    EXPECT_EQ(newline, '\n');

    // At the end: a short read leaves the value alone.
    std::int32_t past = 42;
    EXPECT_FALSE(file.read(past));
    EXPECT_EQ(past, 42);
}

TEST_F(BinaryFileTest, AStoredLengthPastTheEndReadsNothing)
{
    {
        // The ofstream is closed at the end of this scope, so its bytes are on disk before
        // gBinaryFile opens the path.
        std::ofstream out(path, std::ios::binary);
        const unsigned char bytes[] = {0xFF, 0xFF, 0xFF, 0x7F, 'a', 'b'};  // 2 GiB asked for, 2 bytes there
        out.write(reinterpret_cast<const char*>(bytes), sizeof bytes);
    }
    gBinaryFile file;
    ASSERT_TRUE(file.open(path.string()));
    std::string text = "kept";
    // The stored length asks for more bytes than are left, so the read fails and text is
    // untouched.
    EXPECT_FALSE(file.read_string(text));
    EXPECT_EQ(text, "kept");

    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        const unsigned char bytes[] = {0xFE, 0xFF, 0xFF, 0xFF};  // a negative length
        out.write(reinterpret_cast<const char*>(bytes), sizeof bytes);
    }
    // The same object is opened again, now on the rewritten file.
    ASSERT_TRUE(file.open(path.string()));
    EXPECT_FALSE(file.read_string(text));
    EXPECT_EQ(text, "kept");
}

TEST(Gameplay, IsAnInterfaceWithTwoClearFlags)
{
    // G_GAMEPLAY cannot be instantiated and can be deleted through a base pointer.
    EXPECT_TRUE(std::is_abstract_v<G_GAMEPLAY>);
    EXPECT_TRUE(std::has_virtual_destructor_v<G_GAMEPLAY>);
}

}  // namespace
