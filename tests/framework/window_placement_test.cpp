// Window placement: the start, target and end of every effect in every
// placement mode on both screen widths, and the re-placement when the
// width switches between 1024 and 1366.
#include <gtest/gtest.h>

#include <string>

#include "framework/screen_size.h"
#include "window_test_support.h"

using namespace KIX_GF;
using namespace window_test;

namespace {

// A pixel position expected for one of a window's transforms.
struct Point
{
    float x, y;
};

// One keyword used for both _typeOpen and _typeClose, with the start and end it should give. The
// open fields say where the window comes from and the close fields where it goes. For SH_MOVE_UP
// with fy = 0.5, the start y is 2 * 0.5 * 768 = 768 and the end y is (-1 * 0.5 - 0.1) * 768 =
// -460.8.
struct Effect
{
    // The last table entry spells a keyword in lower case, and the table expects no movement from
    // it: start and end both sit on the target.
    const char* keyword;
    // Fractions of the screen for the two fraction-based modes, as
    // multiples of the target fractions (fx, fy) plus a shift.
    float open_ax, open_bx, open_ay, open_by;  // start = (ax*fx + bx, ay*fy + by)
    float close_ax, close_bx, close_ay, close_by;
    // Pixels for a window placed at (200, 100).
    Point pix_open, pix_close;
};

// Stays, twice the target, or beyond the opposite edge; pixel windows at
// (200, 100) come from 50 pixels above their mirror image or 30 to its left.
const Effect kEffects[] = {
    {"SH_MOMENTAL", 1, 0, 1, 0, 1, 0, 1, 0, {200, 100}, {200, 100}},
    {"SH_FADE", 1, 0, 1, 0, 1, 0, 1, 0, {200, 100}, {200, 100}},
    {"SH_MOVE_UP", 1, 0, 2, 0, 1, 0, -1, -0.1f, {200, 200}, {200, -150}},
    {"SH_MOVE_DOWN", 1, 0, -1, -0.1f, 1, 0, 2, 0, {200, -150}, {200, 200}},
    {"SH_MOVE_LEFT", 2, 0, 1, 0, -1, 0, 1, 0, {400, 100}, {-230, 100}},
    {"SH_MOVE_RIGHT", -1, 0, 1, 0, 2, 0, 1, 0, {-230, 100}, {400, 100}},
    {"sh_move_up", 1, 0, 1, 0, 1, 0, 1, 0, {200, 100}, {200, 100}},  // case counts: target to target
};

struct Mode
{
    const char* attributes;
    float fx, fy;  // target fractions
};

// Each mode is crossed with all seven effects, so the first test builds 21 windows for each width.
const Mode kFractionModes[] = {
    {R"(_typePos="POS_MIDDLE_SCREEN" _position="0.1 0.1")", 0.5f, 0.5f},  // _position ignored
    {R"(_typePos="POS_FRACTION" _position="0.25 0.5")", 0.25f, 0.5f},
    {R"(_position="0.75 0.125")", 0.5f, 0.5f},  // no _typePos: the middle of the screen
};

// The 1e-3 tolerance absorbs float rounding in fraction times width. The what text names the
// attributes and the width, so a failure points at its case.
void expect_at(const gAutoTransform& t, float x, float y, const std::string& what)
{
    EXPECT_NEAR(t.pos.x, x, 1e-3f) << what;
    EXPECT_NEAR(t.pos.y, y, 1e-3f) << what;
}

struct Placement : WindowFixture
{
    // Resetting before setting the size makes the chosen width the one the screen starts from,
    // which the wide-screen test below checks through screen_design_width.
    void on_width(int w)
    {
        screen_reset();
        screen_set_size(w, 768);
    }
};

TEST_F(Placement, EveryEffectInTheFractionModesAtBothWidths)
{
    for (int width : {1024, 1366}) {
        on_width(width);
        const float W = static_cast<float>(width), H = 768.0f;
        for (const Mode& mode : kFractionModes) {
            for (const Effect& e : kEffects) {
                // The same keyword drives the opening and the closing, so one window checks both
                // the open and the close columns of its effect.
                const std::string attrs =
                    std::string(mode.attributes) + " _typeOpen=\"" + e.keyword + "\" _typeClose=\"" + e.keyword + "\"";
                auto w = make_window(attrs);
                const std::string what = attrs + " at " + std::to_string(width);
                expect_at(w->target, mode.fx * W, mode.fy * H, what + " target");
                // With POS_FRACTION (0.25, 0.5) and SH_MOVE_LEFT at 1024 wide, the start is ((2 *
                // 0.25 + 0) * 1024, (1 * 0.5 + 0) * 768) = (512, 384).
                expect_at(w->start, (e.open_ax * mode.fx + e.open_bx) * W, (e.open_ay * mode.fy + e.open_by) * H,
                          what + " start");
                expect_at(w->end, (e.close_ax * mode.fx + e.close_bx) * W, (e.close_ay * mode.fy + e.close_by) * H,
                          what + " end");
                // Before any opening, the live transform sits on the start.
                expect_at(*w->live, w->start.pos.x, w->start.pos.y, what + " live");
                // The start also keeps its y as a fraction of the height.
                EXPECT_FLOAT_EQ(w->start.auto_y * H, w->start.pos.y) << what;  // placed by fractions
            }
        }
    }
}

// Pixel placements do not depend on the width, so both widths expect the same table values.
TEST_F(Placement, EveryEffectInPixelsAtBothWidths)
{
    for (int width : {1024, 1366}) {
        on_width(width);
        for (const Effect& e : kEffects) {
            const std::string attrs = std::string(R"(_typePos="POS_IN_PIX" _position="200 100" _typeOpen=")") +
                                      e.keyword + "\" _typeClose=\"" + e.keyword + "\"";
            auto w = make_window(attrs);
            const std::string what = attrs + " at " + std::to_string(width);
            expect_at(w->target, 200, 100, what + " target");
            expect_at(w->start, e.pix_open.x, e.pix_open.y, what + " start");
            expect_at(w->end, e.pix_close.x, e.pix_close.y, what + " end");
            expect_at(*w->live, e.pix_open.x, e.pix_open.y, what + " live");
            // A pixel window carries no horizontal fraction on its target.
            EXPECT_EQ(w->target.auto_x, 0.0f) << what;
        }
    }
}

// The default window is centred and uses SH_MOVE_DOWN. On 1024 x 768 its target is (512, 384), its
// start y is (-1 * 0.5 - 0.1) * 768 = -460.8 and its end y is 2 * 0.5 * 768 = 768.
TEST_F(Placement, CentredDialogNumbersAndShortPosition)
{
    auto w = make_window(R"(_typeOpen="SH_MOVE_DOWN" _typeClose="SH_MOVE_DOWN")");
    expect_at(w->target, 512, 384, "target");
    expect_at(w->start, 512, -460.8f, "start");
    expect_at(w->end, 512, 768, "end");
    // POS_IN_PIX with only one number in _position leaves the target at the origin.
    auto pix = make_window(R"(_typePos="POS_IN_PIX" _position="200")");
    expect_at(pix->target, 0, 0, "a short _position keeps 0, 0");
}

TEST_F(Placement, CentredWindowSwitchesWidthWithoutDrift)
{
    auto w = make_window(R"(_typeOpen="SH_MOVE_DOWN" _typeClose="SH_MOVE_UP")");
    // Copies of the three transforms taken at 1024 wide, for comparing after the switches.
    const gAutoTransform start = w->start, target = w->target, end = w->end;
    // The new size is set first, and switch_screen_width is given the width being left. The centre
    // moves by (1366 - 1024) / 2 = 171, and the target lands on 1366 / 2 = 683.
    screen_set_size(1366, 768);
    w->switch_screen_width(1024);
    EXPECT_FLOAT_EQ(w->start.pos.x, start.pos.x + 171);
    EXPECT_FLOAT_EQ(w->target.pos.x, 683);
    EXPECT_FLOAT_EQ(w->end.pos.x, end.pos.x + 171);
    EXPECT_FLOAT_EQ(w->live->pos.x, start.pos.x + 171);  // outside the fraction mode: moved by 171
    EXPECT_FLOAT_EQ(w->target.pos.y, target.pos.y);
    // Three more round trips come before the last switch back. If each switch rounded, the error
    // would build up and the exact comparisons below would fail.
    for (int i = 0; i < 3; ++i) {
        screen_set_size(1024, 768);
        w->switch_screen_width(1366);
        screen_set_size(1366, 768);
        w->switch_screen_width(1024);
    }
    screen_set_size(1024, 768);
    w->switch_screen_width(1366);
    EXPECT_EQ(w->start.pos.x, start.pos.x);  // exactly the saved values
    EXPECT_EQ(w->target.pos.x, target.pos.x);
    EXPECT_EQ(w->end.pos.x, end.pos.x);
    EXPECT_FLOAT_EQ(w->live->pos.x, start.pos.x);
}

// Mended: a window switched while it opens arrives on its new target.
TEST_F(Placement, AnOpeningUnderwayEndsOnTheNewTarget)
{
    // The 0.5 s opening, at 0.1 s a frame, is two frames in when the width switches. Six more
    // frames let it finish, and it must stop on 0.5 * 1366 = 683, not on the old target 512.
    auto w = make_window(R"(_typePos="POS_FRACTION" _position="0.5 0.2")");
    w->open();
    frames(*w, 2);
    screen_set_size(1366, 768);
    w->switch_screen_width(1024);
    frames(*w, 6);
    EXPECT_EQ(w->get_state(), WS_OPENED);
    EXPECT_FLOAT_EQ(w->live->pos.x, 683);
}

TEST_F(Placement, WindowLaidOutForTheWideScreenSwitchesToo)
{
    // Resetting first makes 1366 the design width, and the later size change keeps it.
    screen_reset();
    screen_set_size(1366, 768);  // the design width
    auto w = make_window("");
    EXPECT_FLOAT_EQ(w->target.pos.x, 683);
    screen_set_size(1024, 768);
    // Going from 1366 to 1024 moves the centred target to 1024 / 2 = 512.
    w->switch_screen_width(1366);
    EXPECT_FLOAT_EQ(w->target.pos.x, 512);
    EXPECT_EQ(screen_design_width(), 1366);
}

TEST_F(Placement, FractionWindowRestsOnItsTargetAfterASwitch)
{
    // This window is never opened. Its SH_MOVE_LEFT start is 2 * 0.25 of the width.
    auto w = make_window(R"(_typePos="POS_FRACTION" _position="0.25 0.5" _typeOpen="SH_MOVE_LEFT")");
    screen_set_size(1366, 768);
    w->switch_screen_width(1024);
    expect_at(w->target, 0.25f * 1366, 384, "target");
    expect_at(w->start, 0.5f * 1366, 384, "start");
    // In POS_FRACTION mode the switch puts the live transform on the target. The centred window in
    // CentredWindowSwitchesWidthWithoutDrift instead keeps it on its start moved by 171.
    expect_at(*w->live, 0.25f * 1366, 384, "live rests on the target");
}

TEST_F(Placement, PixelWindowsKeepTheirPlacementsAndHudPanelsTheirTarget)
{
    // The three windows take different paths through the switch: a plain pixel window, a pixel
    // window named HUD_MONEY and a fraction window named HUD_TROPHY.
    auto w = make_window(R"(_typePos="POS_IN_PIX" _position="200 100" _typeOpen="SH_MOVE_RIGHT")");
    auto hud = make_window(R"(_name="HUD_MONEY" _typePos="POS_IN_PIX" _position="200 100")");
    auto trophy = make_window(R"(_name="HUD_TROPHY" _typePos="POS_FRACTION" _position="0.5 0.25")");
    screen_set_size(1366, 768);
    for (auto* win : {w.get(), hud.get(), trophy.get()})
        win->switch_screen_width(1024);
    expect_at(w->target, 200, 100, "pixel target");
    expect_at(w->start, -230, 100, "pixel start");
    // The pixel window's start stays at -230, but its live transform is moved by the 171 of the
    // centre shift.
    EXPECT_FLOAT_EQ(w->live->pos.x, -230 + 171);
    expect_at(*hud->live, 200, 100, "a HUD panel placed in pixels rests on its target");
    // HUD_TROPHY is placed by fractions, yet its target stays at (0.5 * 1024, 0.25 * 768) = (512,
    // 192).
    expect_at(trophy->target, 512, 192, "HUD_TROPHY keeps its placements");
    expect_at(*trophy->live, 683, 192, "but its live transform follows the fractions");
}

TEST_F(Placement, SwitchingToTheSameWidthDoesNothing)
{
    // The third argument is the window's inner XML: one image with a base transform and a second
    // transform for the 1366 layout.
    auto w = make_window("", nullptr, R"(<GUI><IMAGE ID="1" TEXTURE="t">
        <TRANSFORM>10 0 0 0 0 0 0 0 0 1 1 1</TRANSFORM><TRANSFORM_1366>50 0 0 0 0 0 0 0 0 1 1 1</TRANSFORM_1366>
        </IMAGE></GUI>)");
    KIX::KC_GUI_OBJECT* image = w->get_gui()->find_by_id(1);
    // A hand-set position that only a real change of width may overwrite.
    image->transform->pos.x = 99;
    // The screen is still 1024 wide from the fixture, so switching from 1024 leaves the image
    // alone.
    w->switch_screen_width(1024);
    EXPECT_FLOAT_EQ(image->transform->pos.x, 99);
    screen_set_size(1366, 768);
    w->switch_screen_width(1024);
    EXPECT_FLOAT_EQ(image->transform->pos.x, 50);  // the top controls take the wide layout
    // After the switch the parent chain still runs from the image to the GUI root and on to the
    // window's live transform.
    EXPECT_EQ(image->transform->parent, w->get_gui()->object->transform);
    EXPECT_EQ(w->get_gui()->object->transform->parent, w->live);
}

TEST_F(Placement, BackgroundCentresOnTheScreen)
{
    auto w = make_window(
        "", nullptr,
        R"(<background START_COLOR="0 0 0 0" END_COLOR="128 0 0 0" SIZE="1400 800">ui shade.png</background>)");
    ASSERT_NE(w->background, nullptr);
    // The background is 1400 wide. Its pivot sits at half that, 700, and is placed on the screen
    // centre 512, which centres it.
    EXPECT_FLOAT_EQ(w->background->transform->pos.x, 512);
    EXPECT_FLOAT_EQ(w->background->transform->pivot.x, 700);
    // A colour's first number is its alpha, so START_COLOR 0 0 0 0 starts the fade fully
    // transparent.
    EXPECT_EQ(w->background->get_color().argb(), 0x00000000u);
    screen_set_size(1366, 768);
    w->switch_screen_width(1024);
    // After the switch the background centres on the 1366 x 768 screen at (683, 384).
    EXPECT_FLOAT_EQ(w->background->transform->pos.x, 683);
    EXPECT_FLOAT_EQ(w->background->transform->pos.y, 384);
}

}  // namespace
