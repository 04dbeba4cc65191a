// The water gauge (sweeps, needle, the two fills clipped to sectors, the
// hurry warning at the two-star point) and the inscription's flights.
#include "tests/game/screens/hud_fixture.h"

#include "engine/PRIMITIVES/mesh.h"
#include "engine/gui/image.h"
#include "game/screens/hud_windows.h"

#include <cmath>

namespace {

using namespace game;
using hud_test::HudFixture;

constexpr float PI = 3.1415927f;

struct HudWater : HudFixture
{
    void SetUp() override
    {
        HudFixture::SetUp();
        gauge = make<HUD_PANEL_WATER_INDICATOR>(
            "HUD_PANEL_WATER_INDICATOR", hud_test::image(1, "gauge.png", "5 6") + hud_test::image(3, "gauge.png") +
                                             hud_test::image(4, "gauge.png") + hud_test::image(6, "needle.png"));
        inscription =
            make<HUD_PANEL_WATER_INSCRIPTION>("HUD_PANEL_WATER_INSCRIPTION", hud_test::wlabel(1, "", "0 300"));
        ASSERT_TRUE(gauge && inscription);
    }
    float needle() const { return hud_control<KIX::KC_GUI_IMAGE>(*gauge, 6)->transform->rotation.z; }
    KIX::KS_VERTEX* quad(int id) const { return hud_control<KIX::KC_GUI_IMAGE>(*gauge, id)->sprite->quad; }
    float label_x() const { return hud_control<KIX::KC_GUI_WLABEL>(*inscription, 1)->transform->pos.x; }
    bool label_shown() const { return hud_control<KIX::KC_GUI_WLABEL>(*inscription, 1)->visible; }

    std::unique_ptr<HUD_PANEL_WATER_INDICATOR> gauge;
    std::unique_ptr<HUD_PANEL_WATER_INSCRIPTION> inscription;
};

TEST_F(HudWater, SweepsNeedleAndFills)
{
    gauge->setup(100, 150);
    EXPECT_NEAR(gauge->threshold_angle, PI / 2, 1e-5);
    EXPECT_NEAR(needle(), -PI / 2, 1e-5);
    EXPECT_EQ(gauge->fill_angle, 0.0f);
    const struct
    {
        int ms, sweep;
        float needle, fill;
    } cases[] = {
        {50000, 1, 0.0f, PI / 2},         // half way: needle up
        {100000, 1, PI / 2, PI},          // exactly t3 is still the first sweep, full
        {100001, 2, PI / 2, PI},          // one millisecond more: the second sweep
        {125000, 2, PI / 4, 3 * PI / 4},  // emptying back
        {200000, 2, -PI / 2, 0.0f},       // empty at twice t3
    };
    for (const auto& c : cases) {
        gauge->update(c.ms, nullptr);
        EXPECT_EQ(gauge->sweep, c.sweep) << c.ms;
        EXPECT_NEAR(needle(), c.needle, 1e-4) << c.ms;
        EXPECT_NEAR(gauge->fill_angle, c.fill, 1e-4) << c.ms;
    }
    // The screen point: the window in the middle of the screen, the gauge
    // 5, 6 from its centre.
    EXPECT_FLOAT_EQ(gauge->get_gauge_position().x, 517.0f);
    EXPECT_FLOAT_EQ(gauge->get_gauge_position().y, 390.0f);
    // Placed by fractions, top middle, and not yet moved in.
    auto placed = make<HUD_PANEL_WATER_INDICATOR>("HUD_PANEL_WATER_INDICATOR", hud_test::image(1, "gauge.png", "0 -33"),
                                                  "_typePos='POS_FRACTION' _position='0.5 0.1'");
    ASSERT_TRUE(placed);
    EXPECT_FLOAT_EQ(placed->get_gauge_position().x, 512.0f);
    EXPECT_FLOAT_EQ(placed->get_gauge_position().y, 76.8f - 33.0f);
}

// The centre of gravity of the kept part of the square (the rows meeting at
// a range limit place their vertices differently but keep the same area).
KIX::KS_VECTOR2 centroid(const KIX::KS_VERTEX* q)
{
    double a = 0, cx = 0, cy = 0;
    for (int i = 0; i < 4; ++i) {
        const auto& p = q[i].position;
        const auto& n = q[(i + 1) % 4].position;
        const double cross = double(p.x) * n.y - double(n.x) * p.y;
        a += cross;
        cx += (p.x + n.x) * cross;
        cy += (p.y + n.y) * cross;
    }
    return {float(cx / (3 * a)), float(cy / (3 * a))};
}

TEST_F(HudWater, SectorClippingCutsTheTexture)
{
    const float s = 130.0f, h = 65.0f;
    const struct
    {
        float a, cx, cy;
    } cases[] = {
        {0.0f, h, 3 * s / 4},        // lower half
        {PI / 4, s / 3, 2 * s / 3},  // lower-left triangle
        {PI / 2, s / 4, h},          // left half
        {3 * PI / 4, s / 3, s / 3},  // upper-left triangle
        {PI, h, s / 4},              // upper half
    };
    for (const auto& c : cases) {
        gauge->set_sector(3, c.a);
        const KIX::KS_VERTEX* q = quad(3);
        const KIX::KS_VECTOR2 g = centroid(q);
        EXPECT_NEAR(g.x, c.cx, 0.01) << c.a;
        EXPECT_NEAR(g.y, c.cy, 0.01) << c.a;
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(q[i].u, q[i].position.x / s, 1e-6);
            EXPECT_NEAR(q[i].v, q[i].position.y / s, 1e-6);
        }
    }
    // Between the limits: at pi/8 the line rises from the left edge.
    gauge->set_sector(3, PI / 8);
    EXPECT_NEAR(quad(3)[0].position.y, h - h * std::tan(PI / 8), 1e-3);
    EXPECT_NEAR(quad(3)[1].position.y, s - quad(3)[0].position.y, 1e-3);
    gauge->set_sector(6, 1.0f);  // not a fill: clipped all the same, never past its quad
    gauge->set_sector(99, 1.0f);
}

TEST_F(HudWater, FillsSplitAtTheTwoStarPoint)
{
    gauge->setup(100, 150);
    gauge->update(125000, nullptr);  // fill 3pi/4: image 3 stops at pi/2, image 4 goes on
    EXPECT_NEAR(centroid(quad(3)).x, 32.5f, 0.01);
    EXPECT_NEAR(centroid(quad(4)).y, 130.0f / 3, 0.01);
    gauge->update(40000, nullptr);  // below the point: image 4 at angle 0
    EXPECT_NEAR(quad(4)[0].position.y, 65.0f, 1e-3);
}

TEST_F(HudWater, HurryWarningWhenTheSecondSweepPassesTheTwoStarPoint)
{
    const struct
    {
        int t3, t2;
        std::vector<int> timeline;
        bool warned;
    } cases[] = {
        {100, 150, {100000, 140000, 149999}, false},
        {100, 150, {100000, 140000, 150000}, true},
        {100, 150, {120000, 170000}, true},  // jumped across in one update
        {100, 150, {50000, 140000, 160000}, true},
        {100, 200, {150000, 199999}, false},  // t2 = 2 t3: only exactly at the end
        {100, 200, {150000, 200000}, true},
        {100, 250, {150000, 200000}, false},                 // threshold below the dial
        {100, 100, {50000, 100000, 150000, 200000}, false},  // t2 = t3: never beyond the point
        {0, 300, {0, 1, 5000}, false},                       // no three-star time: no division
    };
    for (const auto& c : cases) {
        inscription->hide();
        gauge->setup(c.t3, c.t2);
        for (int ms : c.timeline)
            gauge->update(ms, inscription.get());
        EXPECT_EQ(inscription->phase != 0, c.warned) << c.t3 << "/" << c.t2 << " to " << c.timeline.back();
    }
    gauge->setup(100, 150);
    gauge->update(100000, nullptr);
    gauge->update(160000, nullptr);  // no inscription window: no warning, no crash
}

TEST_F(HudWater, InscriptionFliesInRestsAndFliesOut)
{
    inscription->show_water_started();
    EXPECT_EQ(text_of(*inscription, 1), L"Water is flowing!");
    EXPECT_EQ(inscription->phase, 1);
    EXPECT_EQ(label_x(), -150.0f);
    const struct
    {
        int now, phase;
        float x;
    } timeline[] = {
        {1000, 1, -150.0f},                      // the first update takes its clock
        {1500, 1, 181.0f},                       // half way in: (512 + 150) / 2 - 150
        {2000, 2, 512.0f},                       // at the centre after 1 s
        {2999, 2, 512.0f},  {3000, 3, 512.0f},   // leaves after resting 1 s
        {3500, 3, 843.0f},  {4000, 0, 1174.0f},  // gone after 3 s in all
    };
    for (const auto& t : timeline) {
        inscription->update(t.now);
        EXPECT_EQ(inscription->phase, t.phase) << t.now;
        EXPECT_NEAR(label_x(), t.x, 0.01) << t.now;
    }
    EXPECT_FALSE(label_shown());
}

TEST_F(HudWater, InscriptionTextsWidthAndDegenerateTimes)
{
    for (auto [ms, text] : std::vector<std::pair<int, std::wstring>>{{15000, L"Pump: -15 s"}, {1500, L"Pump: -1 s"}}) {
        inscription->show_equipment_bonus(ms);
        EXPECT_EQ(text_of(*inscription, 1), text);
    }
    inscription->show_hurry_warning();
    EXPECT_EQ(text_of(*inscription, 1), L"Hurry up!");

    KIX_GF::screen_set_size(1366, 768);
    inscription->show_water_started();
    KIX_GF::screen_set_size(1024, 768);  // a width change during the flight does not move its end
    EXPECT_EQ(inscription->end_x, 1516.0f);
    for (int now : {1, 100000, 200000, 300000})
        inscription->update(now);
    EXPECT_EQ(inscription->phase, 0);
    EXPECT_NEAR(label_x(), 1516.0f, 0.01);

    // A fly time not above the rest time jumps instead of dividing by zero.
    inscription->fly_time = 1.0f;
    inscription->rest_time = 1.0f;
    inscription->show_hurry_warning();
    inscription->update(1);
    EXPECT_EQ(inscription->phase, 2);
    EXPECT_TRUE(std::isfinite(label_x()));
    inscription->update(1001);
    EXPECT_EQ(inscription->phase, 0);

    inscription->hide();
    EXPECT_EQ(inscription->phase_start_ms, -1);
    EXPECT_FALSE(label_shown());
}

}  // namespace
