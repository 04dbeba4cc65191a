// Panels: press, drag and click; the drag's end on any release; focus loss;
// sizing of the single-texture and the nine-piece panel.
#include <gtest/gtest.h>

#include <array>

#include "engine/gui/hit_zone.h"
#include "engine/gui/panel.h"
#include "engine/gui/panel9.h"
#include "gui_test_support.h"

using namespace KIX;
using namespace gui_test;

namespace {

// The fixture builds a 200 x 100 panel with id 12, placed at (300, 200) on the screen's root. Its
// callbacks are logged, and on_grab is logged as well, so each drag step appears in fired() as
// GRAB.
struct Panel : ::testing::Test
{
    Screen screen;
    KS_TEXTURE picture = texture_of(200, 100);
    KC_GUI_PANEL* panel = new KC_GUI_PANEL(12, &picture);
    void SetUp() override
    {
        panel->set_position(300, 200, 0);
        screen.root.add(panel);
        log_callbacks(*panel);
        panel->on_grab = logging_callback<GRAB>();
    }
    float x() const { return panel->transform->pos.x; }
    float y() const { return panel->transform->pos.y; }
    // A null event is mapped to EVT_NONE, so one EXPECT_EQ covers both "no event" and "an event
    // with a code".
    int32_t code(KS_GUI_EVENT* e) const { return e ? e->code : EVT_NONE; }
};

TEST_F(Panel, PressDragsAndClicks)
{
    EXPECT_EQ(code(screen.move(310, 205)), EVT_ENTER);
    EXPECT_EQ(screen.press(), nullptr);
    EXPECT_EQ(panel->get_event_code(), EVT_PRESS);
    // The grab offset is the mouse minus the position at the press: 310 - 300 = 10 and 205 - 200 =
    // 5.
    EXPECT_EQ(panel->grab_x, 10);
    EXPECT_EQ(panel->grab_y, 5);
    const int moves[][2] = {{320, 215}, {350, 205}, {351, 206}};
    // Each drag move puts the panel at the mouse minus the grab offset; for example (351, 206)
    // places it at (341, 201).
    for (const auto& m : moves) {
        EXPECT_EQ(code(screen.move(m[0], m[1])), EVT_DRAG);
        EXPECT_FLOAT_EQ(x(), static_cast<float>(m[0] - 10));
        EXPECT_FLOAT_EQ(y(), static_cast<float>(m[1] - 5));
    }
    // A release that ends a drag still reports a click.
    EXPECT_EQ(code(screen.release()), EVT_CLICK);
    EXPECT_EQ(screen.root.last_event_id(), 12);
    EXPECT_EQ(code(screen.move(360, 210)), EVT_NONE);  // no longer follows
    // The panel stays where the last drag step left it: 351 - 10 = 341.
    EXPECT_FLOAT_EQ(x(), 341);
    // The press logs DOWN, each of the three drag moves logs one GRAB, and the release logs UP.
    EXPECT_EQ(fired(), (std::vector<Fired>{
                           {ENTER, panel}, {DOWN, panel}, {GRAB, panel}, {GRAB, panel}, {GRAB, panel}, {UP, panel}}));
}

TEST_F(Panel, EnteringDuringADragReportsTheDrag)
{
    screen.move(300, 200);
    screen.press();
    fired().clear();
    panel->hovered = false;  // as if the mouse had slipped out on a fast move
    // The move re-enters the panel and fires ENTER, but it reports the drag rather than the entry.
    EXPECT_EQ(code(screen.move(305, 200)), EVT_DRAG);
    EXPECT_EQ(fired(), (std::vector<Fired>{{ENTER, panel}, {GRAB, panel}}));
}

TEST_F(Panel, ReleaseAnywhereEndsTheDrag)
{
    screen.move(300, 200);
    screen.press();
    panel->movable = false;  // lets the mouse leave the panel behind
    screen.move(900, 700);
    panel->movable = true;
    EXPECT_EQ(screen.release(), nullptr);  // away from it: no click ...
    EXPECT_FALSE(panel->dragging);         // ... but the drag is over
    // Once the release is seen, moves no longer drag. The panel is still at 300 because it was
    // fixed while the mouse moved away.
    EXPECT_EQ(code(screen.move(880, 700)), EVT_NONE);
    EXPECT_FLOAT_EQ(x(), 300);
}

TEST_F(Panel, AReleaseTheWalkNeverBroughtStillEndsTheDrag)
{
    screen.move(300, 200);
    screen.press();
    screen.input.on_key_up(KEY_LBUTTON);  // released, but no key-up walk reached the panel
    // By the next move the button is up, so the panel ends its drag instead of following the mouse
    // to 320.
    screen.input.end_frame();
    EXPECT_EQ(code(screen.move(320, 200)), EVT_NONE);
    EXPECT_FALSE(panel->dragging);
    EXPECT_FLOAT_EQ(x(), 300);
}

TEST_F(Panel, PressOutsideDropsTheFocus)
{
    screen.move(300, 200);
    screen.press();
    screen.release();
    screen.move(900, 700);
    screen.press();
    EXPECT_FALSE(panel->focused);
    screen.move(300, 200);
    // The press happened elsewhere, so a release over the panel reports nothing.
    EXPECT_EQ(screen.release(), nullptr);
}

TEST_F(Panel, FixedPanelClicksButNeverMoves)
{
    panel->movable = false;
    screen.move(300, 200);
    screen.press();
    EXPECT_EQ(code(screen.move(320, 210)), EVT_NONE);
    EXPECT_FLOAT_EQ(x(), 300);
    EXPECT_EQ(code(screen.release()), EVT_CLICK);
}

TEST(PanelSize, FirstLoadTakesTheTextureSizeThenStretchesCentred)
{
    Screen screen;
    // A panel given only a picture name stays unbuilt. Its size request is kept but not applied,
    // and mouse moves report nothing.
    KC_GUI_PANEL panel(1, std::string("gui back.png"));
    panel.set_size(50, 50);  // before the build: only stored
    EXPECT_FLOAT_EQ(panel.get_width(), 0);
    EXPECT_EQ(panel.on_mouse_move(), nullptr);

    KS_TEXTURE picture = texture_of(200, 100);
    KC_GUI_PANEL built(2, &picture);
    // A panel built from a texture starts at the texture's size.
    EXPECT_EQ(built.width, 200);
    built.set_size(400, 60);
    EXPECT_FLOAT_EQ(built.get_width(), 400);
    // The pivot moves to half the new size (400 x 60 gives 200, 30), so the panel stays centred on
    // its position.
    EXPECT_FLOAT_EQ(built.transform->pivot.x, 200);
    EXPECT_FLOAT_EQ(built.transform->pivot.y, 30);
}

struct Nine : ::testing::Test
{
    Screen screen;
    // Corners 10 x 8, edges and centre 4 x 4.
    KS_TEXTURE corner = texture_of(10, 8), edge = texture_of(4, 4);
    // The nine pieces go row by row from the top left: corners at 0, 2, 6 and 8, the centre at 4.
    std::array<KS_TEXTURE*, 9> textures{&corner, &edge, &corner, &edge, &edge, &edge, &corner, &edge, &corner};
    KC_GUI_PANEL9 panel{4, textures};

    // Left, top, right and bottom of a piece in the panel's own frame.
    std::array<float, 4> box(int piece)
    {
        KC_MESH* m = panel.pieces[static_cast<size_t>(piece)];
        const KS_VECTOR3 p = m->get_transform()->pivot;
        // Each piece's box is measured from its pivot, which sits at the panel's position.
        return {-p.x, -p.y, m->width() - p.x, m->height() - p.y};
    }
};

TEST_F(Nine, StartsAtItsMinimumAndStretches)
{
    // The minimum is two corners: 2 x 10 = 20 wide and 2 x 8 = 16 high.
    EXPECT_EQ(panel.min_width, 20);
    EXPECT_EQ(panel.min_height, 16);
    EXPECT_FLOAT_EQ(panel.get_width(), 20);
    panel.set_size(100, 50);
    using P = KC_GUI_PANEL9;
    // At 100 x 50 the half sizes are 50 and 25. The corners take 10 and 8 of that, leaving the
    // centre -40 to 40 and -17 to 17. Edges keep their 4-pixel thickness and sit against the
    // centre, so the top edge spans -21 to -17.
    EXPECT_EQ(box(P::CENTRE), (std::array<float, 4>{-40, -17, 40, 17}));
    EXPECT_EQ(box(P::TOP_LEFT), (std::array<float, 4>{-50, -25, -40, -17}));
    EXPECT_EQ(box(P::TOP), (std::array<float, 4>{-40, -21, 40, -17}));
    EXPECT_EQ(box(P::RIGHT), (std::array<float, 4>{40, -17, 44, 17}));
    EXPECT_EQ(box(P::BOTTOM_RIGHT), (std::array<float, 4>{40, 17, 50, 25}));
    EXPECT_FLOAT_EQ(panel.hit_zone->width, 100);
}

TEST_F(Nine, ShrinksNoFurtherThanItsCorners)
{
    panel.set_size(0, 0);
    // The size is clamped at the minimum, and the centre shrinks to nothing.
    EXPECT_EQ(panel.width, 20);
    EXPECT_EQ(panel.height, 16);
    using P = KC_GUI_PANEL9;
    EXPECT_FLOAT_EQ(panel.pieces[P::CENTRE]->width(), 0);
    EXPECT_EQ(box(P::TOP_LEFT)[2], box(P::TOP_RIGHT)[0]);  // the corners touch
    EXPECT_EQ(box(P::TOP_LEFT)[3], box(P::BOTTOM_LEFT)[1]);
}

TEST_F(Nine, DragsOnlyWhenMadeMovable)
{
    screen.root.add(new KC_GUI_PANEL9(5, textures));
    auto* nine = static_cast<KC_GUI_PANEL9*>(screen.root.find_by_id(5));
    nine->set_position(100, 100, 0);
    // The zone covers the drawn frame, centred on the position.
    EXPECT_TRUE(nine->hit_zone->contains(90.5f, 92.5f));
    EXPECT_TRUE(nine->hit_zone->contains(109.5f, 107.5f));
    EXPECT_FALSE(nine->hit_zone->contains(110, 100));
    EXPECT_FALSE(nine->hit_zone->contains(100, 92));
    screen.move(95, 95);
    screen.press();
    EXPECT_EQ(nine->get_event_code(), EVT_PRESS);
    screen.move(110, 100);
    // A nine-piece panel starts fixed, so this move leaves it in place.
    EXPECT_FLOAT_EQ(nine->transform->pos.x, 100);
    nine->movable = true;
    screen.move(120, 100);
    // The grab offset comes from the press: 95 - 100 = -5. Once movable, a move to 120 places the
    // panel at 120 - (-5) = 125.
    EXPECT_FLOAT_EQ(nine->transform->pos.x, 125);
}

}  // namespace
