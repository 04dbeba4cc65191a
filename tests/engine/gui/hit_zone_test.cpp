// Hit zones: strict rectangle edges, scale, rotation, the quick-rejection
// square, circles and the parent chain.
#include <gtest/gtest.h>

#include <numbers>

#include "engine/gui/hit_zone.h"

using namespace KIX;

namespace {

struct Point
{
    float x, y;
    bool inside;
};

struct RectZone : ::testing::Test
{
    // 100 x 40 with its pivot at the centre, placed at (200, 100).
    KS_TRANSFORM3 t;
    KS_HIT_ZONE zone{HIT_RECT, &t, 100, 40, 0, 0};
    void SetUp() override
    {
        t.set_position(200, 100, 0);
        t.set_pivot(50, 20, 0);
    }
    void check(const std::vector<Point>& points)
    {
        for (const Point& p : points)
            EXPECT_EQ(zone.contains(p.x, p.y), p.inside) << p.x << ", " << p.y;
    }
};

TEST_F(RectZone, EdgesAreOutside)
{
    check({{150.5f, 100, true},
           {249.5f, 119.5f, true},
           {200, 100, true},
           {150, 100, false},
           {250, 100, false},
           {200, 80, false},
           {200, 120, false}});
}

TEST_F(RectZone, ScaleDoesNotChangeTheArea)
{
    t.set_scale(2, 2, 1);
    check({{150.5f, 100, true},
           {249.5f, 119.5f, true},
           {150, 100, false},
           {250, 100, false},
           {200, 79.9f, false},
           {200, 120, false}});
}

TEST_F(RectZone, QuarterTurnSwapsTheAxes)
{
    t.set_rotation(0, 0, std::numbers::pi_v<float> / 2);
    check({{200, 140, true},
           {200, 149, true},
           {200, 150, false},
           {240, 100, false},
           {219, 100, true},
           {221, 100, false},
           {200, 61, true}});
}

TEST_F(RectZone, TurnedCornersBeyondTheSquareAreCut)
{
    // An eighth of a turn carries a corner 53.9 pixels right of the centre,
    // past the half side (50) of the rejection square: that tip is lost.
    t.set_rotation(0, 0, std::numbers::pi_v<float> / 8);
    EXPECT_TRUE(zone.contains(248, 100.6f));
    EXPECT_FALSE(zone.contains(252, 100.6f));
}

TEST_F(RectZone, FollowsTheParentChain)
{
    KS_TRANSFORM3 parent;
    parent.set_position(1000, 0, 0);
    t.parent = &parent;
    EXPECT_TRUE(zone.contains(1200, 100));
    EXPECT_FALSE(zone.contains(200, 100));
}

TEST(CircleZone, StrictRadiusIgnoringScale)
{
    KS_TRANSFORM3 t;
    KS_HIT_ZONE zone;
    zone.set(HIT_CIRCLE, &t, 15, 0, 0, 0);
    const Point points[] = {{10, 10, true}, {15, 0, false}, {11, 11, false}, {0, -14.9f, true}};
    for (float scale : {1.0f, 3.0f}) {
        t.set_scale(scale, scale, 1);
        for (const Point& p : points)
            EXPECT_EQ(zone.contains(p.x, p.y), p.inside) << p.x << ", " << p.y << " scale " << scale;
    }
}

TEST(NoZone, ContainsNothing)
{
    KS_TRANSFORM3 t;
    KS_HIT_ZONE empty;
    EXPECT_FALSE(empty.contains(0, 0));
    KS_HIT_ZONE odd(7, &t, 100, 100, 0, 0);
    EXPECT_FALSE(odd.contains(1, 1));
}

}  // namespace
