// The image control: presses and clicks for any key over it, the code its
// update keeps returning, and a size change that leaves the hit area alone.
#include <gtest/gtest.h>

#include "engine/gui/hit_zone.h"
#include "engine/gui/image.h"
#include "gui_test_support.h"

using namespace KIX;
using namespace gui_test;

namespace {

// Both images use the same 64 x 32 texture. later sits far away at (500, 500), so it lies after
// image in the walks without ever being under the mouse.
struct Image : ::testing::Test
{
    Screen screen;
    KS_TEXTURE picture = texture_of(64, 32);
    KC_GUI_IMAGE* image = new KC_GUI_IMAGE(21, &picture);
    KC_GUI_IMAGE* later = new KC_GUI_IMAGE(22, &picture);  // a sibling after it
    void SetUp() override
    {
        image->set_position(100, 100, 0);
        later->set_position(500, 500, 0);
        screen.root.add(image);
        screen.root.add(later);
    }
};

// Each of the three keys over the image first reports EVT_PRESS, then on release returns the
// image's own event with EVT_CLICK.
TEST_F(Image, AnyKeyOverItPressesAndClicks)
{
    screen.move(100, 100);
    for (int key : {KEY_LBUTTON, KEY_RBUTTON, KEY_SPACE}) {
        screen.press(key);
        EXPECT_EQ(image->get_event_code(), EVT_PRESS) << key;
        KS_GUI_EVENT* e = screen.release(key);
        ASSERT_EQ(e, &image->event) << key;
        EXPECT_EQ(e->code, EVT_CLICK);
    }
}

// After the press, each update returns the image's event again. The update walk stops there, so
// later keeps its focus. A press at (300, 300) resets the code to EVT_NONE, and update then
// returns null.
TEST_F(Image, UpdateRepeatsTheCodeUntilAKeyAwayClearsIt)
{
    screen.move(100, 100);
    screen.press();
    later->focused = true;
    EXPECT_EQ(screen.root.update(), &image->event);
    EXPECT_EQ(screen.root.update(), &image->event);
    EXPECT_TRUE(later->focused);  // the update walk leaves later siblings alone
    screen.move(300, 300);
    screen.press();
    EXPECT_EQ(image->get_event_code(), EVT_NONE);
    EXPECT_EQ(screen.root.update(), nullptr);
}

// set_size changes only the drawn size to 200. The hit zone keeps width 64, so (150, 100) stays
// outside it.
TEST_F(Image, SetSizeChangesTheQuadOnly)
{
    EXPECT_FLOAT_EQ(image->get_width(), 64);
    image->set_size(200, 100);
    EXPECT_FLOAT_EQ(image->get_width(), 200);
    EXPECT_FLOAT_EQ(image->hit_zone->width, 64);
    EXPECT_FALSE(image->hit_zone->contains(150, 100));
}

TEST(ImageUnloaded, ReportsNothingAndMeasuresZero)
{
    Screen screen;
    // An image given by name has no texture loaded: it reports nothing, measures 0, and only
    // stores a new name.
    KC_GUI_IMAGE image(1, std::string("gui pic.png"));
    image.set_anchor(ANCHOR_TOP_LEFT);
    EXPECT_EQ(image.on_key_down(), nullptr);
    EXPECT_EQ(image.on_key_up(), nullptr);
    EXPECT_FLOAT_EQ(image.get_height(), 0);
    image.set_texture_name("gui other.png");
    EXPECT_EQ(image.texture_name, "gui other.png");
}

}  // namespace
